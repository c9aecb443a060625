#pragma once

#include <QImage>
#include <QWidget>
#include <span>
#include <vector>

#include "analysis/tone_analysis.h"

// The pictures of «Analysér lyd…»: the recording's waveform with its stable part and envelope,
// its spectrogram, and the stable part's spectrum with the ten partials marked.
namespace sonavik::editor {

// The waveform (each pixel column the lowest and highest sample under it), the stable part
// shaded, the amplitude curve and the fitted envelope's lines over it.
class WaveformPicture final : public QWidget {
    Q_OBJECT
  public:
    explicit WaveformPicture(QWidget* parent = nullptr);
    // Nothing shown for an empty recording; tone may be null (not analysed).
    void showRecording(std::span<const float> samples, int sampleRate,
                       const analysis::ToneAnalysis* tone);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<float> samples_;
    int sampleRate_ = 0;
    bool analysed_ = false;
    analysis::ToneAnalysis tone_;
};

// Time from left to right, frequency upwards (to a little above the tenth partial, or 5 kHz), the
// level as a colour from dark blue (-90 dB) to yellow (0 dB).
class SpectrogramPicture final : public QWidget {
    Q_OBJECT
  public:
    explicit SpectrogramPicture(QWidget* parent = nullptr);
    void showRecording(std::span<const float> samples, int sampleRate, double topHz);
    // Live input: the newest samples (at least a frame of 2048, else nothing) as a column at the
    // right, the picture moving left, up to topHz.
    void appendLive(std::span<const float> samples, int sampleRate, double topHz);
    // The picture's colour at a level (dB full scale).
    static QRgb colourOf(double db);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    double topHz_ = 0;
};

// Levels in dB over frequency, the ten partials marked with their numbers at their peaks.
class SpectrumPicture final : public QWidget {
    Q_OBJECT
  public:
    explicit SpectrumPicture(QWidget* parent = nullptr);
    void showTone(const analysis::ToneAnalysis* tone);
    // Where partial k (1 ... 10) is marked, in the widget's coordinates (for tests).
    QPointF markOf(int k) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF plotArea() const;
    bool analysed_ = false;
    analysis::ToneAnalysis tone_;
};

}  // namespace sonavik::editor
