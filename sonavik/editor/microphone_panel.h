#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "analysis/recording.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace audio {
class SdlCapture;
}

namespace sonavik::editor {

class LevelMeter;

// The microphone as a source of «Analysér lyd…»: the input chosen from those found, a live level
// with «for svagt» and «overstyret», and a recording while «Optag» is held or for a chosen 1 to 5
// seconds. It listens only while it is shown (start, stop). Without a microphone it says so and
// offers nothing to press.
class MicrophonePanel final : public QWidget {
    Q_OBJECT
  public:
    explicit MicrophonePanel(QWidget* parent = nullptr);
    ~MicrophonePanel() override;

    // A recording has been made (its samples at its rate, one channel), from the input named.
    std::function<void(analysis::Recording recording, const QString& input)> recorded;
    // A recording begins.
    std::function<void()> began;
    // What was heard in the last thirtieth of a second, for a live picture.
    std::function<void(std::span<const float> samples, int sampleRate)> listened;

    // Opens the chosen input and listens, 30 times a second; whether an input opened.
    bool start();
    void stop();

    // The sign under the level: «for svagt», «overstyret» or «godt niveau».
    QString levelSign() const;
    // The loudest sample of the last thirtieth of a second, in dB full scale.
    double levelDb() const { return levelDb_; }

    // The level limits: quieter than this is too weak to analyse, louder than this is cut off.
    static constexpr double kTooWeakDb = -40.0;
    static constexpr double kOverdrivenDb = -1.0;
    // The longest recording while the button is held.
    static constexpr int kLongestHoldSeconds = 30;

  private:
    void findInputs();
    void listen();
    void beginRecording(int samples);
    void endRecording();

    std::unique_ptr<audio::SdlCapture> capture_;
    bool inputsFound_ = false;
    QComboBox* inputs_ = nullptr;
    LevelMeter* meter_ = nullptr;
    QLabel* sign_ = nullptr;
    QLabel* none_ = nullptr;
    QPushButton* hold_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QPushButton* timed_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<float> block_;
    std::vector<float> heard_;
    bool recording_ = false;
    std::size_t wanted_ = 0;  // samples of a timed recording; 0 while the button is held
    double levelDb_ = -200;
};

}  // namespace sonavik::editor
