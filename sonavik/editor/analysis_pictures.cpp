/*
 * Draws a recorded tone as three plain Qt pictures: waveform, spectrogram and spectrum. The show
 * calls copy or convert what they are given and ask for a repaint, and the paint events later work
 * from that stored state, so the caller's samples need not outlive the call. The spectrogram
 * becomes an image as soon as data arrives and painting just scales it, while the other two are
 * drawn afresh from their numbers. A single floor of -90 dB sets the bottom of both the colour
 * scale and the spectrum's axis.
 */
#include "sonavik/editor/analysis_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "analysis/spectrum.h"

namespace sonavik::editor {
namespace {

constexpr double kFloorDb = -90.0;

QRectF inner(const QWidget& w) {
    return QRectF(w.rect()).adjusted(4, 4, -4, -4);
}

void frame(QPainter& p, const QWidget& w) {
    p.fillRect(w.rect(), w.palette().base());
    p.setPen(w.palette().color(QPalette::Mid));
    // The half-pixel inset puts the one-pixel line on pixel centres; on the bare rectangle the
    // right and bottom sides would fall just outside the widget.
    p.drawRect(QRectF(w.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace

WaveformPicture::WaveformPicture(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(90);
}

// Without a tone the previous tone_ stays in place, so painting must ask analysed_ before it reads
// any of it.
void WaveformPicture::showRecording(std::span<const float> samples, int sampleRate,
                                    const analysis::ToneAnalysis* tone) {
    samples_.assign(samples.begin(), samples.end());
    sampleRate_ = sampleRate;
    analysed_ = tone != nullptr;
    if (tone != nullptr)
        tone_ = *tone;
    update();
}

void WaveformPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    frame(p, *this);
    if (samples_.empty() || sampleRate_ <= 0)
        return;
    const QRectF area = inner(*this);
    const double n = static_cast<double>(samples_.size());
    const auto xOf = [&](double sample) { return area.left() + sample / n * area.width(); };
    // Levels run from 1 at the top to -1 at the bottom. Louder values are clamped, so they stay
    // inside the frame.
    const auto yOf = [&](double v) {
        return area.center().y() - std::clamp(v, -1.0, 1.0) * area.height() / 2;
    };
    if (analysed_) {
        const QRectF stable(QPointF(xOf(static_cast<double>(tone_.stableBegin)), area.top()),
                            QPointF(xOf(static_cast<double>(tone_.stableEnd)), area.bottom()));
        p.fillRect(stable, QColor(255, 236, 160));
    }
    p.setPen(QColor(30, 90, 170));
    const int columns = static_cast<int>(area.width());
    for (int c = 0; c < columns; ++c) {
        // The samples are shared out by proportion, so the columns cover the recording without
        // gaps. When there are fewer samples than columns, several columns show the same one: with
        // 100 samples over 400 columns, columns 0 to 3 all draw sample 0, because to is at least
        // from + 1.
        const auto from = static_cast<std::size_t>(c * n / columns);
        const auto to = std::max(from + 1, static_cast<std::size_t>((c + 1) * n / columns));
        float low = samples_[from], high = samples_[from];
        for (std::size_t i = from; i < std::min(to, samples_.size()); ++i) {
            low = std::min(low, samples_[i]);
            high = std::max(high, samples_[i]);
        }
        // Half a pixel in, the vertical line runs through the middle of its column.
        const double x = area.left() + c + 0.5;
        p.drawLine(QPointF(x, yOf(high)), QPointF(x, yOf(low)));
    }
    if (!analysed_)
        return;
    // The amplitude curve, one point a millisecond, and the envelope's lines over it.
    const double perMs = sampleRate_ / 1000.0;
    QPainterPath curve;
    for (std::size_t j = 0; j < tone_.amplitudeCurve.size(); ++j) {
        // The curve counts milliseconds but xOf wants samples. At 44100 Hz perMs is 44.1, so point
        // 100 lands at sample 4410, on the same time scale as the waveform.
        const QPointF point(xOf(static_cast<double>(j) * perMs), yOf(tone_.amplitudeCurve[j]));
        if (j == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 140, 60), 1.5));
    p.drawPath(curve);
    const analysis::EnvelopeFit& e = tone_.envelope;
    // The corners of the envelope in milliseconds and level. A start of 20, an attack of 30 and a
    // decay of 50 put the peak at 50 ms and the beginning of the sustain at 100 ms, which then
    // runs level until the release starts.
    const double points[][2] = {
        {e.startMs, 0},
        {e.startMs + e.attackMs, e.peakLevel},
        {e.startMs + e.attackMs + e.decayMs, e.sustainLevel},
        {e.releaseStartMs, e.sustainLevel},
        {e.releaseStartMs + e.releaseMs, 0},
    };
    QPainterPath lines;
    for (int i = 0; i < 5; ++i) {
        const QPointF point(xOf(points[i][0] * perMs), yOf(points[i][1]));
        if (i == 0)
            lines.moveTo(point);
        else
            lines.lineTo(point);
    }
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawPath(lines);
}

SpectrogramPicture::SpectrogramPicture(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(80);
}

// Maps the floor to t = 0 and full scale to t = 1, clamping levels outside. At -45 dB t is 0.5:
// red is 204, green is still 0 and about to rise, and the blue sine is at its top before the last
// factor dims it.
QRgb SpectrogramPicture::colourOf(double db) {
    const double t = std::clamp((db - kFloorDb) / -kFloorDb, 0.0, 1.0);
    // Dark blue, through purple and red, to yellow.
    const int r = static_cast<int>(255 * std::min(1.0, t * 1.6));
    const int g = static_cast<int>(255 * std::clamp((t - 0.5) * 2, 0.0, 1.0));
    const int b = static_cast<int>(255 * std::clamp(0.35 + 0.65 * std::sin(t * 3.14159), 0.0, 1.0) *
                                   (1 - t * 0.8));
    return qRgb(r, g, b);
}

void SpectrogramPicture::showRecording(std::span<const float> samples, int sampleRate,
                                       double topHz) {
    // Dropping the old image first means that a recording too short for one frame leaves an empty
    // frame on screen, not the previous picture.
    image_ = QImage();
    topHz_ = std::min(topHz, sampleRate / 2.0);
    constexpr std::size_t kFrame = 2048;
    if (samples.size() < kFrame || sampleRate <= 0) {
        update();
        return;
    }
    // Some 400 columns whatever the length: the picture is drawn scaled to its width.
    const std::size_t hop = std::max<std::size_t>(256, (samples.size() - kFrame) / 400 + 1);
    // The bins up to topHz_: 5000 Hz at 44100 Hz gives 5000 / 44100 * 2048, cut to 232. The
    // minimum of two keeps the image from having no height.
    const std::size_t bins =
        std::max<std::size_t>(2, static_cast<std::size_t>(topHz_ / sampleRate * kFrame));
    // Ten seconds at 44100 Hz are 441000 samples, so hop is 438952 / 400 + 1 = 1098. The size
    // check above also keeps that unsigned subtraction from wrapping round.
    const analysis::Spectrogram s =
        analysis::spectrogram(samples, sampleRate, kFrame, hop, bins, kFloorDb);
    image_ = QImage(static_cast<int>(s.frames), static_cast<int>(s.bins), QImage::Format_RGB32);
    // The levels lie frame after frame, bins values to a frame. Image rows count downwards, so bin
    // 0, the lowest frequency, goes in the bottom row.
    for (std::size_t f = 0; f < s.frames; ++f)
        for (std::size_t b = 0; b < s.bins; ++b)
            image_.setPixel(static_cast<int>(f), static_cast<int>(s.bins - 1 - b),
                            colourOf(s.levelsDb[f * s.bins + b]));
    update();
}

void SpectrogramPicture::appendLive(std::span<const float> samples, int sampleRate, double topHz) {
    constexpr std::size_t kFrame = 2048;
    constexpr int kColumns = 300;
    if (samples.size() < kFrame || sampleRate <= 0)
        return;
    const std::size_t bins = std::max<std::size_t>(
        2, static_cast<std::size_t>(std::min(topHz, sampleRate / 2.0) / sampleRate * kFrame));
    const analysis::Spectrogram s =
        analysis::spectrogram(samples.last(kFrame), sampleRate, kFrame, kFrame, bins, kFloorDb);
    // A picture of another size, such as none at all or one with other bins, can't be scrolled. It
    // is replaced by one filled with the floor's colour, which reads as silence.
    if (image_.width() != kColumns || image_.height() != static_cast<int>(s.bins)) {
        image_ = QImage(kColumns, static_cast<int>(s.bins), QImage::Format_RGB32);
        image_.fill(colourOf(kFloorDb));
    }
    // One column to the left, the new one at the right.
    for (int y = 0; y < image_.height(); ++y) {
        // The cast relies on Format_RGB32, where a pixel is one QRgb. Copying towards lower
        // addresses lets std::copy work within the same row.
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::copy(line + 1, line + kColumns, line);
        line[kColumns - 1] = colourOf(s.levelsDb[s.bins - 1 - static_cast<std::size_t>(y)]);
    }
    update();
}

void SpectrogramPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    frame(p, *this);
    if (image_.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(inner(*this), image_);
}

SpectrumPicture::SpectrumPicture(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(150);
}

// A tone with an empty spectrum counts as no tone, so the later divisions by the number of points
// don't meet zero.
void SpectrumPicture::showTone(const analysis::ToneAnalysis* tone) {
    analysed_ = tone != nullptr && !tone->spectrumDb.empty();
    if (analysed_)
        tone_ = *tone;
    update();
}

// Leaves room for the dB labels at the left, the partials' numbers above and the frequencies
// below. Both markOf and the painting use it, which keeps marks and curve aligned.
QRectF SpectrumPicture::plotArea() const {
    const int text = fontMetrics().height();
    const int label = fontMetrics().horizontalAdvance(QStringLiteral("-90 dB")) + 6;
    return QRectF(rect()).adjusted(label, text + 4, -6, -text - 4);
}

// Uses the same scales as the curve. An amplitude of 0.1 is -20 dB and lies 20/90 of the way down.
// An amplitude of 0 has no logarithm and is put on the floor. Without a tone, or with k out of
// range, the result is the point (0, 0).
QPointF SpectrumPicture::markOf(int k) const {
    if (!analysed_ || k < 1 || k > analysis::kPartials)
        return {};
    const QRectF area = plotArea();
    const double topHz = tone_.spectrumHzPerPoint * static_cast<double>(tone_.spectrumDb.size());
    const analysis::Partial& partial = tone_.partials[k - 1];
    const double db = partial.amplitude > 0 ? 20 * std::log10(partial.amplitude) : kFloorDb;
    const double x = area.left() + partial.frequencyHz / topHz * area.width();
    const double y = area.top() + std::clamp(db / kFloorDb, 0.0, 1.0) * area.height();
    return {x, y};
}

void SpectrumPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    frame(p, *this);
    const QRectF area = plotArea();
    p.setPen(palette().color(QPalette::Mid));
    for (int db = 0; db >= -90; db -= 30) {
        const double y = area.top() + db / kFloorDb * area.height();
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QRectF(0, y - 10, area.left() - 4, 20), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 dB").arg(db));
        p.setPen(palette().color(QPalette::Mid));
    }
    if (!analysed_)
        return;
    const std::size_t n = tone_.spectrumDb.size();
    QPainterPath line;
    for (std::size_t i = 0; i < n; ++i) {
        // Point i stands for i * spectrumHzPerPoint, so the curve ends one step short of the right
        // edge, which is topHz in markOf too.
        const double x =
            area.left() + static_cast<double>(i) / static_cast<double>(n) * area.width();
        const double y =
            area.top() + std::clamp(tone_.spectrumDb[i] / kFloorDb, 0.0, 1.0) * area.height();
        if (i == 0)
            line.moveTo(x, y);
        else
            line.lineTo(x, y);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 90, 170), 1));
    p.drawPath(line);
    p.setPen(QPen(QColor(200, 30, 30), 2));
    for (int k = 1; k <= analysis::kPartials; ++k) {
        if (!tone_.partials[k - 1].found)
            continue;
        const QPointF mark = markOf(k);
        p.drawEllipse(mark, 4, 4);
        p.drawText(QRectF(mark.x() - 15, mark.y() - fontMetrics().height() - 6, 30,
                          fontMetrics().height()),
                   Qt::AlignCenter, QString::number(k));
    }
    // The frequency axis: the fundamental's multiples.
    p.setPen(palette().color(QPalette::Text));
    const double topHz = tone_.spectrumHzPerPoint * static_cast<double>(n);
    // Steps through 1, 2, 4, 6 and so on, leaving out the odd multiples above the first so that
    // the labels have room. The multiples rise, so the first one beyond the axis ends the loop.
    for (int k = 1; k <= analysis::kPartials; k += k < 2 ? 1 : 2) {
        const double hz = k * tone_.fundamentalHz;
        if (hz > topHz)
            break;
        const double x = area.left() + hz / topHz * area.width();
        p.drawText(QRectF(x - 40, area.bottom() + 2, 80, fontMetrics().height()), Qt::AlignCenter,
                   QStringLiteral("%1 Hz").arg(std::lround(hz)));
    }
}

}  // namespace sonavik::editor
