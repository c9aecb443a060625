/*
 * Lets the user pick a microphone, shows its level and records from it, either while a button is
 * held or for a set number of seconds. start() opens the input and a timer, and listen() takes
 * what capture_ has heard at each tick: it updates the meter, passes the block to listened and,
 * during a recording, appends it to heard_. wanted_ tells the two kinds apart: 0 for a held
 * button, otherwise the number of samples to reach. Both end in endRecording(), which gives the
 * result to recorded.
 */
#include "sonavik/editor/microphone_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "audio/sdl_capture.h"

namespace sonavik::editor {

// The level as a bar from -60 dB to 0 dB full scale, with the two limits marked.
class LevelMeter final : public QWidget {
  public:
    explicit LevelMeter(QWidget* parent) : QWidget(parent) {
        setMinimumSize(160, 18);
        setObjectName(QStringLiteral("niveau"));
    }
    void setLevel(double db) {
        db_ = db;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.fillRect(r, palette().base());
        // Maps decibels to a place on the bar: -30 dB lies in the middle, and anything below -60
        // dB at the left edge. The starting level of -200 therefore draws an empty bar.
        const auto xOf = [&](double db) {
            return r.left() + std::clamp((db + 60.0) / 60.0, 0.0, 1.0) * r.width();
        };
        // The same comparisons as in levelSign(), so that colour and words agree; a change to one
        // needs the other.
        const QColor colour = db_ >= MicrophonePanel::kOverdrivenDb ? QColor(200, 30, 30)
                              : db_ < MicrophonePanel::kTooWeakDb   ? QColor(230, 150, 20)
                                                                    : QColor(40, 160, 60);
        p.fillRect(QRectF(r.topLeft(), QPointF(xOf(db_), r.bottom())), colour);
        p.setPen(palette().color(QPalette::Text));
        for (double limit : {MicrophonePanel::kTooWeakDb, MicrophonePanel::kOverdrivenDb})
            p.drawLine(QPointF(xOf(limit), r.top()), QPointF(xOf(limit), r.bottom()));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r);
    }

  private:
    double db_ = -200;
};

MicrophonePanel::MicrophonePanel(QWidget* parent)
    : QWidget(parent), capture_(std::make_unique<audio::SdlCapture>()) {
    auto* row = new QHBoxLayout(this);
    inputs_ = new QComboBox(this);
    inputs_->setObjectName(QStringLiteral("mikrofoner"));
    inputs_->setAccessibleName(tr("Mikrofon"));
    inputs_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    none_ = new QLabel(tr("Der blev ikke fundet nogen mikrofon."), this);
    none_->setObjectName(QStringLiteral("lbIngenMikrofon"));
    meter_ = new LevelMeter(this);
    meter_->setAccessibleName(tr("Niveau"));
    sign_ = new QLabel(this);
    sign_->setObjectName(QStringLiteral("lbNiveau"));
    sign_->setMinimumWidth(fontMetrics().horizontalAdvance(tr("overstyret")) + 8);
    hold_ = new QPushButton(tr("Optag (hold nede)"), this);
    hold_->setObjectName(QStringLiteral("btnOptagHold"));
    seconds_ = new QSpinBox(this);
    seconds_->setObjectName(QStringLiteral("sekunder"));
    seconds_->setRange(1, 5);
    seconds_->setValue(2);
    seconds_->setSuffix(tr(" s"));
    seconds_->setAccessibleName(tr("Optagelsens længde"));
    timed_ = new QPushButton(tr("Optag i"), this);
    timed_->setObjectName(QStringLiteral("btnOptagTid"));
    row->addWidget(inputs_);
    row->addWidget(none_);
    row->addWidget(meter_, 1);
    row->addWidget(sign_);
    row->addWidget(hold_);
    row->addWidget(timed_);
    row->addWidget(seconds_);
    none_->hide();

    timer_ = new QTimer(this);
    // Integer division gives 33 ms, about thirty looks a second.
    timer_->setInterval(1000 / 30);
    connect(timer_, &QTimer::timeout, this, &MicrophonePanel::listen);
    connect(hold_, &QPushButton::pressed, this, [this] { beginRecording(0); });
    // The recording may already have ended in listen(), at the longest hold, or in stop(); letting
    // go of the button must not end it a second time.
    connect(hold_, &QPushButton::released, this, [this] {
        if (recording_ && wanted_ == 0)
            endRecording();
    });
    // The length becomes a number of samples at the click, with the rate capture_ has then: 2 s at
    // 48000 Hz is 96000.
    connect(timed_, &QPushButton::clicked, this,
            [this] { beginRecording(seconds_->value() * capture_->sampleRate()); });
    // activated comes from the user's choice, not from changes in code, so filling the list in
    // findInputs() does not open a device.
    connect(inputs_, &QComboBox::activated, this, [this] { start(); });
}

MicrophonePanel::~MicrophonePanel() = default;

void MicrophonePanel::findInputs() {
    inputsFound_ = true;
    const std::vector<std::string> names = capture_->inputs();
    inputs_->clear();
    for (const std::string& name : names)
        inputs_->addItem(QString::fromStdString(name), QString::fromStdString(name));
}

bool MicrophonePanel::start() {
    if (!inputsFound_)
        findInputs();
    // With an empty list open() is not called. The list itself is left out of the enabling below,
    // so that after a failed open another microphone can still be chosen.
    const bool opened =
        inputs_->count() > 0 && capture_->open(inputs_->currentData().toString().toStdString());
    inputs_->setVisible(inputs_->count() > 0);
    none_->setVisible(!opened);
    for (QWidget* w : {static_cast<QWidget*>(hold_), static_cast<QWidget*>(timed_),
                       static_cast<QWidget*>(seconds_), static_cast<QWidget*>(meter_)})
        w->setEnabled(opened);
    if (opened)
        timer_->start();
    return opened;
}

// Drops a running recording: recorded is not called, and the samples in heard_ stay unused until
// beginRecording() clears them.
void MicrophonePanel::stop() {
    timer_->stop();
    recording_ = false;
    capture_->close();
}

QString MicrophonePanel::levelSign() const {
    if (levelDb_ >= kOverdrivenDb)
        return tr("overstyret");
    if (levelDb_ < kTooWeakDb)
        return tr("for svagt");
    return tr("godt niveau");
}

void MicrophonePanel::listen() {
    block_.clear();
    capture_->read(block_);
    if (block_.empty())
        return;
    float peak = 0;
    for (float v : block_)
        peak = std::max(peak, std::abs(v));
    // A peak of 0.5 gives about -6 dB. Silence gets -200, since the logarithm of 0 would be minus
    // infinity.
    levelDb_ = peak > 0 ? 20 * std::log10(peak) : -200;
    meter_->setLevel(levelDb_);
    sign_->setText(levelSign());
    // Called whether or not a recording runs. recording_ is tested after it, so a callback that
    // calls stop() also keeps this block out of heard_.
    if (listened)
        listened(block_, capture_->sampleRate());
    if (!recording_)
        return;
    const std::size_t longest =
        wanted_ > 0 ? wanted_
                    : static_cast<std::size_t>(kLongestHoldSeconds) * capture_->sampleRate();
    // The last block is cut to fit: with 96000 wanted and 95500 heard, 500 samples of it are
    // taken. The inner min keeps the unsigned subtraction from wrapping below zero.
    const std::size_t room = longest - std::min(longest, heard_.size());
    heard_.insert(heard_.end(), block_.begin(),
                  block_.begin() + static_cast<std::ptrdiff_t>(std::min(room, block_.size())));
    if (heard_.size() >= longest)
        endRecording();
}

void MicrophonePanel::beginRecording(int samples) {
    if (!capture_->isOpen())
        return;
    // What the device heard before the press is not the note.
    block_.clear();
    capture_->read(block_);
    heard_.clear();
    wanted_ = static_cast<std::size_t>(std::max(samples, 0));
    recording_ = true;
    if (began)
        began();
    // The hold button stays enabled during its own recording, because its release is what ends it.
    // A timed recording locks both buttons, so no press can clear heard_ midway.
    hold_->setEnabled(wanted_ == 0);
    timed_->setEnabled(false);
}

void MicrophonePanel::endRecording() {
    recording_ = false;
    hold_->setEnabled(true);
    timed_->setEnabled(true);
    analysis::Recording recording;
    recording.sampleRate = capture_->sampleRate();
    recording.channels = 1;
    recording.bitsPerSample = 32;
    recording.floatingPoint = true;
    recording.samples = std::move(heard_);
    // A moved-from vector has an unspecified content, so it is emptied explicitly. recorded comes
    // last, when the buttons are free and recording_ is false.
    heard_.clear();
    if (recorded)
        recorded(std::move(recording), inputs_->currentText());
}

}  // namespace sonavik::editor
