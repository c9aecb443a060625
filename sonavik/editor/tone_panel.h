#pragma once

#include <QFont>
#include <QGroupBox>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "sonavik/editor/tone_picture.h"

class QLabel;

namespace audio {
class SoundPlayer;
}

namespace sonavik::editor {

class TForm1;

// The size of a picture's smallest text (its other texts and the rows they stand in grow with
// it): 10 pixels on the desktop, more in «Stor visning» on a projector.
class PictureText {
  public:
    static constexpr int kDesktopPixels = 10;
    int textPixels() const { return pixels_; }

  protected:
    // value, laid out for kDesktopPixels, for the text size now.
    int scaled(int value) const {
        return static_cast<int>(std::lround(value * static_cast<double>(pixels_) / kDesktopPixels));
    }
    int pixels_ = kDesktopPixels;
};

// One period of the tone as the renderer will compute it: the axis at 0 and the range ±1 marked.
class WaveformView final : public QWidget, public PictureText {
  public:
    explicit WaveformView(QWidget* parent);
    void setTextPixels(int pixels);
    void setPoints(std::vector<double> points);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<double> points_;
};

// The ten partials as bars, each with its number, its frequency for the first note and a mark of
// its phase; red where the partial reaches half the sample rate. A click on a bar, or Space or
// Enter on the bar chosen with the arrow keys, plays the melody with that partial alone.
class SpectrumView final : public QWidget, public PictureText {
    Q_OBJECT
  public:
    explicit SpectrumView(QWidget* parent);
    void setTextPixels(int pixels);
    void setSpectrum(const std::array<tone::PartialBar, kPartialCount>& bars,
                     const tone::HalfRate& half, std::optional<double> firstNoteHz,
                     const std::string& decimalSeparator);
    int chosenPartial() const { return chosen_; }
    // The rectangle of partial k's column (1 ... 10).
    QRect column(int partial) const;

  signals:
    void playPartial(int partial);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void choose(int partial);
    void describe();

    std::array<tone::PartialBar, kPartialCount> bars_{};
    tone::HalfRate half_;
    std::optional<double> firstNoteHz_;
    std::string decimalSeparator_;
    int chosen_ = 1;
};

// The melody on a time axis 0 ... 5500 ms against frequency (logarithmic), every note shaped by
// the envelope; beneath it the last sound computed, as the extremes of its samples per pixel
// column, greyed out and marked once the tone has changed since; while the sound plays, a playhead
// at the device's own position across both.
class MelodyView final : public QWidget, public PictureText {
  public:
    MelodyView(QWidget* parent, const audio::SoundPlayer& player);
    void setTextPixels(int pixels);
    void setMelody(const tone::TypedMelody& melody);
    void soundStarts(std::span<const std::uint8_t> wavImage);
    void soundEnded();
    // Whether the sound shown is still the one the current tone gives.
    void setSoundCurrent(bool current);
    bool soundCurrent() const { return soundCurrent_; }
    // Where the playhead was last drawn (ms into the sound); none while nothing plays.
    std::optional<double> playheadMs() const { return playheadMs_; }
    bool showsSound() const { return !extremes_.empty(); }
    // The pixel column of a time on the axis.
    int columnAt(double ms) const;

    // A label of the axes as it is drawn: its text in its font, in a rectangle of the picture
    // measured to hold the whole text.
    struct AxisLabel {
        QString text;
        QFont font;
        QRect rect;
        int flags = 0;
    };
    std::vector<AxisLabel> axisLabels() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect notesArea() const;
    QRect soundArea() const;
    // The frequency range drawn, as powers of two; none without a sounding note.
    std::optional<std::pair<double, double>> octaveRange() const;
    // The frequency axis' labels at its bottom and top.
    std::pair<QString, QString> frequencyLabels() const;
    // Left of the plots: room for the widest label beside them.
    int plotLeft() const;
    QFont labelFont() const;

    const audio::SoundPlayer& player_;
    struct Note {
        double frequencyHz;
        std::vector<tone::EnvelopePoint> shape;
    };
    std::vector<Note> notes_;
    std::vector<tone::ColumnExtremes> extremes_;
    bool playing_ = false;
    bool soundCurrent_ = true;
    std::int32_t soundRate_ = 0;
    std::optional<double> playheadMs_;
};

// The panel "Lyden" beside the laid-out area: the waveform, the spectrum, the warning about
// half the sample rate and the melody, redrawn whenever the window's tone changes.
class TonePanel final : public QGroupBox {
  public:
    // The panel's outer width beside the laid-out area, and its place in the widget it fills.
    static constexpr int kWidth = 440;

    TonePanel(TForm1& form, QWidget* parent);
    ~TonePanel() override;

    // Reads the window's state and fields again and redraws what changed.
    void refresh();

    // «Stor visning»: the panel laid out anew in a room of size (its pictures one above the
    // other, sharing its height), its pictures' smallest text textPixels high; back as on the
    // desktop with an empty size.
    void arrangeForLargeView(QSize size, int textPixels);

    const tone::HalfRate& halfRate() const { return half_; }
    QString warning() const;
    MelodyView& melodyView() { return *melody_; }
    SpectrumView& spectrumView() { return *spectrum_; }

  private:
    TForm1& form_;
    WaveformView* waveform_ = nullptr;
    SpectrumView* spectrum_ = nullptr;
    QLabel* warning_ = nullptr;
    MelodyView* melody_ = nullptr;
    // What the melody was last read from: the document's texts and the values that stand in for
    // a text that does not convert.
    struct TypedInputs {
        std::uint64_t revision = 0;
        std::int32_t noteCount = 0;
        std::int32_t sampleRate = 0;
        std::int32_t fmMode = 0;
        Table<std::int32_t, 3> envTimes;
        Table<std::int32_t, 2> envLevels;
        double modFrequency = 0;
        double modDepth = 0;
        bool operator==(const TypedInputs&) const = default;
    };
    TypedInputs typedFrom_;
    // The state the sound shown was played from, to tell when the tone has changed since.
    std::optional<SynthState> soundFrom_;
    tone::HalfRateReckoner halfRate_;
    std::optional<tone::TypedMelody> typed_;
    tone::HalfRate half_;
};

}  // namespace sonavik::editor
