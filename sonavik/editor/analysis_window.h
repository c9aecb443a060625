#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/recording.h"
#include "analysis/tone_analysis.h"
#include "audio/sound_player.h"
#include "gui/messages.h"
#include "sonavik/analysis/recorded_tone.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace sonavik::editor {

class MicrophonePanel;
class SpectrogramPicture;
class SpectrumPicture;
class WaveformPicture;

// «Analysér lyd…»: a recorded note, from a sound file or the microphone, analysed into its pitch,
// ten partials and envelope, shown as pictures and a table; «Brug som klang» makes it Sonavik's
// tone, «Sammenlign» plays the recording and the rebuilt tone one after the other (alternating
// for as long as the button is held).
class AnalysisWindow final : public QDialog {
    Q_OBJECT
  public:
    // What the window asks of Sonavik's window.
    struct Host {
        // The volume the tone will be played at (percent), for its levels.
        std::function<int()> volumePercent;
        // Makes the tone Sonavik's in one undoable step; false where it cannot now (a sound
        // plays).
        std::function<bool(const RecordedTone&)> useTone;
    };

    AnalysisWindow(QWidget* parent, gui::Messages& messages, Host host);
    ~AnalysisWindow() override;

    // Reads and analyses the sound file at path (as «Åbn optagelse…» does after its dialog);
    // whether it gave a tone. A failure is told through the messages, and what was shown stays.
    bool openRecording(const QString& path);
    // Analyses a recording made otherwise (the microphone), described as description.
    bool useRecording(analysis::Recording recording, const QString& description);

    // The analysis shown, if any.
    const std::optional<analysis::ToneAnalysis>& analysis() const { return tone_; }

    // What plays the comparison: by default SDL2's player, moved on from the event loop, which
    // holds no input (the button's release must be seen while it plays). Tests put their own.
    void setSoundPlayer(std::unique_ptr<audio::SoundPlayer> player);

    // The pupil's texts for a recording that could not be read or analysed.
    static QString failureText(analysis::RecordingFailure failure, const QString& name);
    static QString failureText(analysis::AnalysisFailure failure);

  protected:
    // The microphone listens only while its page is shown in a shown window.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void sourceChosen();
    void askForRecording();
    void showAnalysis(const analysis::Recording& recording, const analysis::ToneAnalysis& tone,
                      const QString& description);
    void clear();
    void useAsTone();
    void comparePressed();
    void compareReleased();
    QString noteName(double hz) const;

    gui::Messages& messages_;
    Host host_;
    std::optional<analysis::Recording> recording_;
    std::optional<analysis::ToneAnalysis> tone_;
    std::unique_ptr<audio::SoundPlayer> player_;
    QTimer* service_ = nullptr;
    bool comparing_ = false;
    // Shared with the sequence that plays: whether the button is still held.
    std::shared_ptr<bool> held_;
    // The newest microphone samples, for the live spectrogram.
    std::vector<float> live_;
    // The spectrogram shows the microphone's recording, not the live input, until the next one.
    bool recordingShown_ = false;

    QTabWidget* sources_ = nullptr;
    MicrophonePanel* microphone_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* nowPlaying_ = nullptr;
    WaveformPicture* waveform_ = nullptr;
    SpectrogramPicture* spectrogram_ = nullptr;
    SpectrumPicture* spectrum_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* useButton_ = nullptr;
    QPushButton* compareButton_ = nullptr;
};

}  // namespace sonavik::editor
