// A window that plays a sound through the programs' own player, from a timer tick that stops
// itself, as Sonavik's "SPIL!" does: after that tick nothing of the program's own wakes the event
// loop again. The window is a button over a field, each half its height. It reports on stdout what
// it handled and when (milliseconds since its start):
//   sound begins MS / sound ended MS / typed TEXT at MS / closed at MS
// Usage: held_input_probe SOUND_MS
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <string>

#include "audio/wav_image.h"
#include "gui/responsive_player.h"

namespace {

QElapsedTimer clock_;

void report(const std::string& line) {
    std::printf("%s %lld\n", line.c_str(), static_cast<long long>(clock_.elapsed()));
    std::fflush(stdout);
}

class ProbeWindow final : public QWidget {
  public:
    explicit ProbeWindow(int soundMs) : soundMs_(soundMs) {
        setWindowTitle("held_input_probe");
        auto* layout = new QVBoxLayout(this);
        auto* button = new QPushButton("SPIL!");
        edit_ = new QLineEdit;
        layout->addWidget(button);
        layout->addWidget(edit_);
        resize(240, 100);
        timer_.setInterval(100);
        connect(button, &QPushButton::clicked, &timer_, qOverload<>(&QTimer::start));
        connect(&timer_, &QTimer::timeout, this, [this] {
            timer_.stop();
            audio::WavImage image(11025, audio::wavSampleCount(soundMs_, 11025));
            for (std::int32_t i = 0; i < image.sampleCount(); ++i)
                image.appendSample(i % 50 < 25 ? 60 : -60);
            report("sound begins");
            player_.start(std::move(image).release(), [] { report("sound ended"); });
        });
        connect(edit_, &QLineEdit::textEdited, this,
                [](const QString& text) { report("typed " + text.toStdString() + " at"); });
        // The button keeps the focus until the field is clicked: a focused field's blinking
        // cursor would wake the event loop by itself.
        button->setFocus();
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        report("closed at");
        event->accept();
    }

  private:
    int soundMs_;
    QLineEdit* edit_;
    QTimer timer_;
    gui::ResponsivePlayer player_;
};

}  // namespace

int main(int argc, char** argv) {
    clock_.start();
    QApplication app(argc, argv);
    ProbeWindow window(argc > 1 ? std::stoi(argv[1]) : 3000);
    window.show();
    return app.exec();
}
