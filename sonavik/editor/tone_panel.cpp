/*
 * Pictures the tone being edited: one period of its waveform, its partials, the typed notes and
 * the sound last computed. When the form signals a changed tone, the panel's refresh has the tone
 * functions work out points, bars, notes and warnings, and hands them to three views that keep
 * their own copies and paint from those. A click or key in the spectrum travels the other way,
 * through a signal, to the form, which plays that partial alone. The form's observed player
 * reports when a sound starts and ends; from this the melody view gets its sound strip and moving
 * playhead, and a later refresh decides whether that sound still matches the tone.
 */
#include "sonavik/editor/tone_panel.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/sound_player.h"
#include "audio/wav_reader.h"
#include "gui/look.h"
#include "gui/translation.h"
#include "platform/number_text.h"
#include "sonavik/editor/tform1.h"

namespace sonavik::editor {
namespace {

// Inside the panel's box (client coordinates).
constexpr QRect kWaveformPlace{8, 20, 408, 84};
// From the waveform down the places take rows 20–103, 110–241, 244–287 and 292–433, so they do not
// overlap. A new height here means moving those below it; arrangeForLargeView comes back to these
// places when it is given an empty size.
constexpr QRect kSpectrumPlace{8, 110, 408, 132};
constexpr QRect kWarningPlace{8, 244, 408, 44};
constexpr QRect kMelodyPlace{8, 292, 408, 142};

const QColor kCurve{0x3A, 0x6E, 0xA5};
const QColor kGrid{0xB4, 0xB4, 0xB4};
const QColor kCaption{0x6D, 0x6D, 0x6D};
// The alpha of 0x90 lets the fill show what lies beneath, so notes that overlap in time at nearly
// the same pitch can still be told apart.
const QColor kNoteFill{0x3A, 0x6E, 0xA5, 0x90};

constexpr int kLabelMargin = 22;      // left of the waveform's and the melody's plots
constexpr int kWaveformPoints = 400;  // about one a pixel

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A frequency on a bar's label, to a tenth of a hertz, in the user's separator.
QString tenths(double value, const std::string& separator) {
    // 261.6256 becomes 2616 and then 261.6. A value such as -0.04 rounds to negative zero, which
    // compares equal to 0 and is replaced below, so no minus sign stands before a zero.
    const double rounded = std::nearbyint(value * 10) / 10;
    return fromUtf8(platform::formatGeneral(rounded == 0 ? 0.0L : rounded, separator));
}

// What the panel's pictures say of the sound, as gui::coreText matches it; the spectrum's list
// nests an item a level.
const char* const kDescriptionTemplates[] = {
    QT_TRANSLATE_NOOP("sonavik::core",
                      "Deltone %1 af %2 ligger over %3 Hz, halvdelen af samplerate %4, og lyder "
                      "som forkerte toner."),
    QT_TRANSLATE_NOOP("sonavik::core", "Tone %1 varer ud over %2 s og bliver skåret af."),
    QT_TRANSLATE_NOOP("sonavik::core", "Tone %1 slutter, før den begynder."),
    QT_TRANSLATE_NOOP("sonavik::core", "tone %1 (%2 Hz, med vibrato op til %3 Hz)"),
    QT_TRANSLATE_NOOP("sonavik::core", "tone %1 (%2 Hz)"),
    QT_TRANSLATE_NOOP("sonavik::core", "Bølgeform: stilhed"),
    QT_TRANSLATE_NOOP("sonavik::core", "Bølgeform: én periode af tonen, fra %1 til %2"),
    QT_TRANSLATE_NOOP("sonavik::core", "Spektrum: %1; over halvdelen af samplerate: deltone %2"),
    QT_TRANSLATE_NOOP("sonavik::core", "Spektrum: %1"),
    QT_TRANSLATE_NOOP("sonavik::core", "deltone %1 %2 %, %3"),
    QT_TRANSLATE_NOOP("sonavik::core", "deltone %1 %2 %"),
    QT_TRANSLATE_NOOP("sonavik::core", "Melodi: ingen toner"),
    QT_TRANSLATE_NOOP("sonavik::core", "Melodi: %1 tone på %2 Hz, mellem %3 og %4 ms"),
    QT_TRANSLATE_NOOP("sonavik::core", "Melodi: %1 toner på %2 Hz, mellem %3 og %4 ms"),
    QT_TRANSLATE_NOOP("sonavik::core", "Melodi: %1 toner fra %2 Hz til %3 Hz, mellem %4 og %5 ms"),
};

QString shownCoreText(const std::string& danish) {
    return gui::coreText("sonavik::core", danish, kDescriptionTemplates);
}

void fillWhite(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, gui::style::kWhite);
    painter.setPen(kGrid);
    // A one-pixel pen draws the right and bottom edges just beyond the rectangle it is given, so
    // the frame is taken in by one to stay inside the fill.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace

// --------------------------------------------------------------------------- the waveform

WaveformView::WaveformView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LydBoelgeform"));
    setAccessibleName(QCoreApplication::translate("sonavik::editor::TonePanel", "Bølgeform"));
}

// The points are one period at even spacing, in the tone's own units; paintEvent does the scaling.
// An empty vector is allowed and leaves the axes without a curve.
void WaveformView::setPoints(std::vector<double> points) {
    points_ = std::move(points);
    update();
}

void WaveformView::setTextPixels(int pixels) {
    pixels_ = pixels;
    update();
}

void WaveformView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fillWhite(painter, rect());
    const int margin = scaled(kLabelMargin);
    const QRectF plot(margin, 6, width() - margin - 6, height() - 12);
    // Starting from 1 keeps the marks at 1 and -1 inside the plot for a quiet tone and keeps the
    // division below from meeting zero for a silent one. Points that are not finite are passed
    // over, or one of them would flatten the whole curve.
    double peak = 1;
    for (const double point : points_) {
        if (std::isfinite(point))
            peak = std::max(peak, std::fabs(point));
    }
    // The factor 1.25 leaves a fifth of each half free: in a plot 100 high with a peak of 2, the
    // scale is 50 / 2.5 = 20, so the peak stands 40 pixels from the middle.
    const double scale = plot.height() / 2 / (peak * 1.25);
    const double middle = plot.center().y();
    const auto yOf = [&](double value) { return middle - value * scale; };

    painter.setFont(gui::style::font(pixels_));
    painter.setPen(QPen(kGrid, 1, Qt::DashLine));
    for (const double mark : {1.0, -1.0})
        painter.drawLine(QPointF(plot.left(), yOf(mark)), QPointF(plot.right(), yOf(mark)));
    painter.setPen(QPen(kCaption, 1));
    painter.drawLine(QPointF(plot.left(), middle), QPointF(plot.right(), middle));
    const int row = scaled(12);
    const QRectF labels(0, 0, margin - 3, row);
    painter.drawText(labels.translated(0, yOf(1) - row / 2), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("1"));
    painter.drawText(labels.translated(0, middle - row / 2), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));
    painter.drawText(labels.translated(0, yOf(-1) - row / 2), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("-1"));
    painter.drawText(QRectF(plot.left(), 0, plot.width() - 2, row), Qt::AlignRight | Qt::AlignTop,
                     QCoreApplication::translate("sonavik::editor::TonePanel", "én periode"));

    if (points_.empty())
        return;
    QPainterPath curve;
    const auto count = static_cast<double>(points_.size());
    // One round more than there are points: 400 points give 401 vertices, the last at the right
    // edge with the first point's value.
    for (std::size_t j = 0; j <= points_.size(); ++j) {
        // The period closes on its own start.
        const double value = points_[j % points_.size()];
        // A value that is not finite is drawn on the zero line, since a painter path accepts no
        // such coordinates.
        const QPointF at(plot.left() + plot.width() * static_cast<double>(j) / count,
                         yOf(std::isfinite(value) ? value : 0));
        if (j == 0)
            curve.moveTo(at);
        else
            curve.lineTo(at);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCurve, 1.5));
    painter.drawPath(curve);
}

// --------------------------------------------------------------------------- the spectrum

SpectrumView::SpectrumView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LydSpektrum"));
    setAccessibleName(QCoreApplication::translate("sonavik::editor::TonePanel", "Spektrum"));
    // Focus by Tab as well as by click, without which keyPressEvent would not be reached from the
    // keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QCoreApplication::translate(
        "sonavik::editor::TonePanel", "Klik på en deltone for at høre melodien med den alene"));
}

// An empty firstNoteHz means that the first note has no frequency to show: the bars then get a
// dash for it and the caption under them is shortened.
void SpectrumView::setSpectrum(const std::array<tone::PartialBar, kPartialCount>& bars,
                               const tone::HalfRate& half, std::optional<double> firstNoteHz,
                               const std::string& decimalSeparator) {
    bars_ = bars;
    half_ = half;
    firstNoteHz_ = firstNoteHz;
    decimalSeparator_ = decimalSeparator;
    describe();
    update();
}

// Partials count from 1. Each column begins where the one before it ends, so rounding leaves no
// gap: with ten partials in a width of 408, the first takes 0–39 and the second 40–80, one pixel
// wider.
QRect SpectrumView::column(int partial) const {
    const int left = (partial - 1) * width() / kPartialCount;
    const int right = partial * width() / kPartialCount;
    return {left, 0, right - left, height()};
}

// The text a screen reader gets holds both the bars and the chosen partial, so setSpectrum and
// choose must both call this after their change.
void SpectrumView::describe() {
    setAccessibleDescription(shownCoreText(tone::spectrumDescription(bars_, half_)) +
                             QCoreApplication::translate(
                                 "sonavik::editor::TonePanel",
                                 ". Valgt: deltone %1; mellemrum spiller melodien med den alene.")
                                 .arg(chosen_));
}

// Moves the choice without playing anything. The clamp makes the arrow keys stop at the ends: Left
// on partial 1 stays on 1.
void SpectrumView::choose(int partial) {
    chosen_ = std::clamp(partial, 1, kPartialCount);
    describe();
    update();
}

void SpectrumView::setTextPixels(int pixels) {
    pixels_ = pixels;
    update();
}

void SpectrumView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fillWhite(painter, rect());
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont small = gui::style::font(pixels_);
    const QFont number = gui::style::font(pixels_ + 1, true);
    // Frequencies too wide for their columns (large text in a narrow panel) take two rows, the
    // even partials' under the odd ones'.
    const QFontMetrics smallMetrics(small);
    int widestHz = 0;
    for (const tone::PartialBar& bar : bars_) {
        if (firstNoteHz_)
            widestHz = std::max(widestHz, smallMetrics.horizontalAdvance(tenths(
                                              bar.partial * *firstNoteHz_, decimalSeparator_)));
    }
    // The first column stands for them all, as widths differ by a pixel at most; the 2 leaves a
    // little air between neighbouring figures.
    const bool staggered = widestHz > column(1).width() - 2;
    const int dialRow = scaled(12);
    const int barsTop = scaled(36);
    // The space under the bars holds the number, the frequency and the caption. A second row of
    // frequencies needs 12 more, hence 54 instead of 42.
    const int barsBottom = height() - scaled(staggered ? 54 : 42);
    // Stays 0 when no bar has a finite magnitude above zero; the shares are then 0 and the word
    // for silence is written over the picture.
    double largest = 0;
    for (const tone::PartialBar& bar : bars_) {
        if (std::isfinite(bar.magnitude))
            largest = std::max(largest, bar.magnitude);
    }
    painter.setFont(small);
    for (const tone::PartialBar& bar : bars_) {
        const QRect place = column(bar.partial);
        const int centre = place.center().x();
        // Red marks a partial that half_ reports as over half the sample rate, the same result the
        // warning text is made from.
        const QColor colour = half_.over(bar.partial) ? gui::style::kRed : kCurve;

        // The phase: a hand pointing right for a pure sine, up for a pure cosine.
        const double radius = scaled(7);
        painter.setPen(QPen(kGrid, 1));
        painter.drawEllipse(QPointF(centre, dialRow), radius, radius);
        // A partial with no strength has no phase to show, so its dial stays empty.
        if (bar.magnitude != 0) {
            // Degrees to radians. The sine is subtracted below because y grows downwards on the
            // screen: 90 degrees must land above the centre.
            const double angle = bar.phaseDegrees * std::numbers::pi / 180;
            painter.setPen(QPen(colour, 1.5));
            painter.drawLine(QPointF(centre, dialRow), QPointF(centre + radius * std::cos(angle),
                                                               dialRow - radius * std::sin(angle)));
        }

        // The bar, scaled to the largest, with its share of the tone above it.
        const double share =
            largest > 0 && std::isfinite(bar.magnitude) ? bar.magnitude / largest : 0;
        // With 54 pixels between top and bottom, a magnitude of 0.5 beside a largest of 0.8 has
        // the share 0.625 and becomes 34 pixels high.
        const int barHeight = static_cast<int>(std::lround(share * (barsBottom - barsTop)));
        painter.fillRect(QRect(centre - 10, barsBottom - barHeight, 20, barHeight), colour);
        painter.setPen(colour);
        // The percentage is of the magnitude itself, not of the largest bar: 0.5 reads 50 %
        // however tall it is drawn. The clamp keeps a huge or infinite magnitude within what
        // llround can return.
        const long long percent = std::llround(std::clamp(bar.magnitude * 100, -1e12, 1e12));
        // Centred on its bar, and kept inside the picture.
        const QString shareText = QStringLiteral("%1 %").arg(percent);
        const int shareWidth =
            std::max(place.width(), smallMetrics.horizontalAdvance(shareText) + 2);
        const int shareLeft = std::clamp(centre - shareWidth / 2, 0, width() - shareWidth);
        painter.drawText(
            QRect(shareLeft, barsBottom - barHeight - scaled(13), shareWidth, scaled(12)),
            Qt::AlignHCenter | Qt::AlignBottom, shareText);

        // Its number, and its frequency for the first note.
        painter.setFont(number);
        painter.drawText(QRect(place.left(), barsBottom + 2, place.width(), scaled(13)),
                         Qt::AlignCenter, QString::number(bar.partial));
        // Back to the small font, for the frequency here and for the share above the next bar,
        // which is written before any font is set again.
        painter.setFont(small);
        const QString hz = firstNoteHz_ ? tenths(bar.partial * *firstNoteHz_, decimalSeparator_)
                                        : QStringLiteral("–");
        // In the staggered layout the even partials drop from 15 to 27, one text row of 12, so a
        // wide figure has its neighbours above or below it instead of beside it.
        const int hzTop = barsBottom + scaled(staggered && bar.partial % 2 == 0 ? 27 : 15);
        const int hzWidth = std::max(place.width(), smallMetrics.horizontalAdvance(hz) + 2);
        const int hzLeft = std::clamp(centre - hzWidth / 2, 0, width() - hzWidth);
        painter.drawText(QRect(hzLeft, hzTop, hzWidth, scaled(12)), Qt::AlignCenter, hz);
    }
    painter.setPen(kCaption);
    painter.drawLine(QPoint(2, barsBottom), QPoint(width() - 3, barsBottom));
    painter.drawText(QRect(4, height() - scaled(14), width() - 8, scaled(12)),
                     Qt::AlignHCenter | Qt::AlignVCenter,
                     firstNoteHz_
                         ? QCoreApplication::translate("sonavik::editor::TonePanel",
                                                       "deltone og dens frekvens i Hz ved tone 1")
                         : QCoreApplication::translate("sonavik::editor::TonePanel", "deltone"));
    if (largest == 0)
        painter.drawText(QRect(0, barsTop, width(), barsBottom - barsTop), Qt::AlignCenter,
                         QCoreApplication::translate("sonavik::editor::TonePanel", "stilhed"));
    if (hasFocus()) {
        painter.setPen(QPen(gui::style::kWindowText, 1, Qt::DotLine));
        // Without smoothing the one-pixel dotted frame falls on whole pixels and stays sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawRect(column(chosen_).adjusted(2, 2, -3, -3));
    }
}

void SpectrumView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The inverse of column(): in a width of 408 with ten partials, x = 100 gives 1000 / 408 = 2,
    // plus 1, so partial 3. The max avoids dividing by zero, and the clamp catches a position
    // outside the picture.
    const int partial =
        std::clamp(event->position().toPoint().x() * kPartialCount / std::max(width(), 1) + 1, 1,
                   kPartialCount);
    // The choice moves before the signal is sent, so the frame and the description already name
    // the partial when its handler runs.
    choose(partial);
    emit playPartial(partial);
}

void SpectrumView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            choose(chosen_ - 1);
            return;
        case Qt::Key_Right:
            choose(chosen_ + 1);
            return;
        case Qt::Key_Home:
            choose(1);
            return;
        case Qt::Key_End:
            choose(kPartialCount);
            return;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit playPartial(chosen_);
            return;
        default:
            // Keys not used here go to the base class, which lets them travel on to the parent;
            // the cases above return without that and so keep theirs.
            QWidget::keyPressEvent(event);
    }
}

void SpectrumView::focusInEvent(QFocusEvent* event) {
    // The dotted frame is drawn only with focus, so gaining and losing it both need a repaint.
    update();
    QWidget::focusInEvent(event);
}

void SpectrumView::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

// ----------------------------------------------------------------------------- the melody

MelodyView::MelodyView(QWidget* parent, const audio::SoundPlayer& player)
    : QWidget(parent), player_(player) {
    setObjectName(QStringLiteral("LydMelodi"));
    setAccessibleName(QCoreApplication::translate("sonavik::editor::TonePanel", "Melodi"));
}

namespace {

// A frequency of the axis as a label: whole hertz, or three digits and a power of ten for the
// extreme notes a typed field allows.
QString hertzLabel(double hz) {
    // 440.4 reads "440", while 12345678 is cut to three digits with an exponent. The limit also
    // keeps the rounding away from values too large for an integer.
    const QString value =
        hz < 1e7 ? QString::number(std::llround(hz)) : QLocale().toString(hz, 'g', 3);
    return value + QStringLiteral(" Hz");
}

// The room a label takes as it is laid out and drawn, a pixel more either way.
QSize labelSize(const QFontMetrics& metrics, const QString& text) {
    // The rectangle offered is far larger than any label, so the text is measured on one line
    // without wrapping.
    return metrics.boundingRect(QRect(0, 0, 1 << 16, 1 << 16), Qt::AlignLeft | Qt::AlignTop, text)
        .size()
        .grownBy({1, 0, 1, 0});
}

// The widest label of the sound strip: the level of a sample, at most 128 either way.
const QString kWidestLevel = QStringLiteral("-128");
constexpr int kLabelGap = 3;  // between a label and its plot

}  // namespace

QFont MelodyView::labelFont() const {
    return gui::style::font(pixels_);
}

// The ends of the frequency axis as base-2 logarithms of hertz, so one unit is an octave. Empty
// when no note has a usable frequency; callers then leave out the notes and their labels.
std::optional<std::pair<double, double>> MelodyView::octaveRange() const {
    // A little below the lowest note to a little above the highest (two octaves at least).
    double low = 0;
    double high = 0;
    for (const Note& note : notes_) {
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // values; log2 needs a positive number.
        if (!(note.frequencyHz > 0) || !std::isfinite(note.frequencyHz))
            continue;
        // Zero stands for "none yet", which is free to use because the test above lets no zero
        // through.
        low = low == 0 ? note.frequencyHz : std::min(low, note.frequencyHz);
        high = std::max(high, note.frequencyHz);
    }
    if (!(low > 0))
        return std::nullopt;
    double bottom = std::log2(low) - 0.3;
    double top = std::log2(high) + 0.3;
    // A single note at 440 Hz would span only 0.6 octave. Its middle is kept and an octave laid on
    // either side, giving an axis from 220 to 880 Hz; this also keeps the divisor in paintEvent
    // well above zero.
    if (top - bottom < 2) {
        const double middle = (top + bottom) / 2;
        bottom = middle - 1;
        top = middle + 1;
    }
    return std::pair(bottom, top);
}

// These name the ends of the axis, not the lowest and highest notes: for a lone 440 Hz they read
// "220 Hz" and "880 Hz".
std::pair<QString, QString> MelodyView::frequencyLabels() const {
    const auto range = octaveRange();
    if (!range)
        return {};
    return {hertzLabel(std::exp2(range->first)), hertzLabel(std::exp2(range->second))};
}

// The left edge that the notes, the sound strip and the time axis share, through notesArea. The
// widest level label is counted even before there is a sound, so the arrival of one does not shift
// the plot.
int MelodyView::plotLeft() const {
    const QFontMetrics metrics(labelFont());
    const auto [bottom, top] = frequencyLabels();
    const int widest =
        std::max({labelSize(metrics, bottom).width(), labelSize(metrics, top).width(),
                  labelSize(metrics, kWidestLevel).width()});
    // Never wider than half the picture, whatever a field holds.
    return std::min(std::max(scaled(kLabelMargin + 12), widest + kLabelGap), width() / 2);
}

// The 62 kept free at the bottom holds the figures of the time axis and, below them, the sound
// strip, whose top is 44 from the lower edge.
QRect MelodyView::notesArea() const {
    const int left = plotLeft();
    return {left, 4, width() - left - 6, height() - 4 - scaled(62)};
}

// Takes left edge and width from the notes, so that one moment lies in the same column in both and
// the playhead can be a single line through them.
QRect MelodyView::soundArea() const {
    const QRect notes = notesArea();
    return {notes.left(), height() - scaled(44), notes.width(), scaled(40)};
}

// Times before the start or past the end land on the edge columns. The width less one makes the
// last moment the last pixel inside: in an area 401 wide, half the duration lies 200 from the
// left.
int MelodyView::columnAt(double ms) const {
    const QRect area = notesArea();
    const double share = std::clamp(ms / kMelodyDurationMs, 0.0, 1.0);
    return area.left() + static_cast<int>(std::lround(share * (area.width() - 1)));
}

// Works out text, place and alignment without painting, so paintEvent needs nothing but to draw
// the result. The seconds must be added first, because the unit's placing looks at the last label
// in the list.
std::vector<MelodyView::AxisLabel> MelodyView::axisLabels() const {
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    const QRect notes = notesArea();
    const QRect sound = soundArea();
    // The room a text takes as it is laid out and drawn, a pixel more either way.
    const auto textSize = [&metrics](const QString& text) { return labelSize(metrics, text); };
    // One height for all labels, measured on a text with figures, a minus sign and both units, so
    // they line up whatever each contains.
    const int lineHeight = textSize(QStringLiteral("0123456789-ms Hz")).height();
    std::vector<AxisLabel> labels;
    // Right-aligned against a plot's left edge, its middle at y.
    const auto besidePlot = [&](const QString& text, int y) {
        const int w = textSize(text).width();
        // Keeps the label inside the picture at the top and bottom; the inner max keeps the
        // clamp's limits in order when the view is lower than one line.
        const int top = std::clamp(y - lineHeight / 2, 0, std::max(0, height() - lineHeight));
        labels.push_back({text, font, QRect(notes.left() - kLabelGap - w, top, w, lineHeight),
                          Qt::AlignRight | Qt::AlignVCenter});
    };
    // The seconds under the time axis, each centred on its mark and kept inside the picture.
    const int timeTop = notes.bottom() + 2;
    for (int ms = 0; ms <= kMelodyDurationMs; ms += 1000) {
        const QString text = QString::number(ms);
        const int w = textSize(text).width();
        const int left = std::clamp(columnAt(ms) - w / 2, 0, std::max(0, width() - w));
        labels.push_back({text, font, QRect(left, timeTop, w, lineHeight), Qt::AlignCenter});
    }
    const QString unit = QStringLiteral("ms");
    const int unitWidth = textSize(unit).width();
    const QRect unitPlace(notes.right() + 1 - unitWidth, timeTop, unitWidth, lineHeight);
    // labels.back() is the last second here. The unit gets a label of its own only if more than
    // the usual gap remains between the two.
    if (labels.back().rect.right() + kLabelGap >= unitPlace.left()) {
        // No room between the last second and the plot's end (large text): the unit follows
        // the last second's figure.
        AxisLabel& last = labels.back();
        last.text += QStringLiteral(" ") + unit;
        const int w = textSize(last.text).width();
        last.rect = QRect(std::clamp(columnAt(kMelodyDurationMs) -
                                         textSize(QString::number(kMelodyDurationMs)).width() / 2,
                                     0, std::max(0, width() - w)),
                          timeTop, w, lineHeight);
    } else {
        labels.push_back({unit, font, unitPlace, Qt::AlignRight | Qt::AlignVCenter});
    }
    const auto [bottom, top] = frequencyLabels();
    if (!bottom.isEmpty()) {
        // Half a line in from the edge, so each label ends level with its end of the axis instead
        // of straddling it.
        besidePlot(bottom, notes.bottom() - lineHeight / 2);
        besidePlot(top, notes.top() + lineHeight / 2);
    }
    if (!extremes_.empty()) {
        // Must be worked out as in paintEvent, or the figures would not fit the drawn height.
        // Starting from 1 gives silence a scale too. max needs no abs: where it is negative, min
        // lies lower still and counts for more.
        int loudestSample = 1;
        for (const tone::ColumnExtremes& column : extremes_) {
            if (!column.empty())
                loudestSample = std::max({loudestSample, std::abs(column.min), column.max});
        }
        besidePlot(QString::number(loudestSample), sound.top() + lineHeight / 2);
        besidePlot(QStringLiteral("-%1").arg(loudestSample), sound.bottom() - lineHeight / 2);
    }
    return labels;
}

void MelodyView::setTextPixels(int pixels) {
    pixels_ = pixels;
    // The sound's columns follow the plot's width.
    update();
}

// Replaces the notes alone. The sound strip keeps what was last played; whether it still fits is
// told separately through setSoundCurrent.
void MelodyView::setMelody(const tone::TypedMelody& melody) {
    notes_.clear();
    for (const tone::TypedNote& note : melody.notes)
        notes_.push_back({note.frequencyHz, tone::envelopeShape(melody, note)});
    update();
}

// The image is reduced to one lowest and highest sample a column before this returns, so the view
// keeps no reference to the caller's bytes.
void MelodyView::soundStarts(std::span<const std::uint8_t> wavImage) {
    audio::WavPcm8Mono wav;
    std::span<const std::uint8_t> samples;
    // Zero stands for "no readable sound". An image that cannot be read, or has no samples, leaves
    // it so, and playing_ then stays false.
    soundRate_ = 0;
    if (audio::readWavPcm8Mono(wavImage, wav) && !wav.samples.empty()) {
        samples = wav.samples;
        soundRate_ = wav.sampleRate;
    }
    // The sound's columns on the same axis as the notes: 5.5 s across the plot.
    extremes_ = tone::columnExtremes(samples, soundArea().width());
    soundCurrent_ = true;
    playing_ = soundRate_ > 0;
    playheadMs_.reset();
    update();
}

// The columns stay, so the finished sound remains in the strip; only the playhead goes.
void MelodyView::soundEnded() {
    playing_ = false;
    playheadMs_.reset();
    update();
}

void MelodyView::setSoundCurrent(bool current) {
    // refresh may call this at every change of the tone, mostly with the same answer, which then
    // costs no repaint.
    if (current == soundCurrent_)
        return;
    soundCurrent_ = current;
    update();
}

void MelodyView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fillWhite(painter, rect());
    const QRect notes = notesArea();
    const QRect sound = soundArea();
    painter.setFont(labelFont());

    // The time axis, a mark every second.
    painter.setPen(kGrid);
    for (int ms = 0; ms <= kMelodyDurationMs; ms += 1000) {
        const int x = columnAt(ms);
        painter.drawLine(x, notes.top(), x, notes.bottom());
    }
    painter.setPen(kCaption);
    for (const AxisLabel& label : axisLabels())
        painter.drawText(label.rect, label.flags, label.text);

    // Frequency, logarithmic.
    std::int64_t loudest = 1;
    for (const Note& note : notes_) {
        if (!(note.frequencyHz > 0) || !std::isfinite(note.frequencyHz))
            continue;
        // One maximum over all drawable notes, so their thicknesses can be compared. Levels come
        // from typed fields and may be enormous, hence the cap, which is applied again when the
        // bands are drawn.
        for (const tone::EnvelopePoint& point : note.shape)
            loudest = std::max(loudest, std::min<std::int64_t>(std::llabs(point.level), 1 << 30));
    }
    if (const auto range = octaveRange()) {
        const double bottom = range->first;
        const double top = range->second;
        // Equal intervals get equal distances: on an axis from 220 to 880 Hz, 440 Hz has the share
        // 0.5 and lies halfway up.
        const auto yOf = [&](double hz) {
            return notes.bottom() - (std::log2(hz) - bottom) / (top - bottom) * notes.height();
        };
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the thickness in pixels at the loudest level. With the 0.5 added below, the loudest
        // point is 11 pixels thick and a silent one still shows as a line of 1.
        const double thickest = 5;
        for (const Note& note : notes_) {
            if (!(note.frequencyHz > 0) || !std::isfinite(note.frequencyHz) || note.shape.empty())
                continue;
            const double y = yOf(note.frequencyHz);
            QPainterPath band;
            for (const tone::EnvelopePoint& point : note.shape) {
                const double half =
                    std::min<double>(std::llabs(point.level), 1 << 30) * thickest / loudest + 0.5;
                const QPointF at(columnAt(point.ms), y - half);
                if (band.elementCount() == 0)
                    band.moveTo(at);
                else
                    band.lineTo(at);
            }
            // The upper edge was laid from left to right; going back from right to left along the
            // lower edge makes a closed outline that does not cross itself.
            for (auto point = note.shape.rbegin(); point != note.shape.rend(); ++point) {
                const double half =
                    std::min<double>(std::llabs(point->level), 1 << 30) * thickest / loudest + 0.5;
                band.lineTo(QPointF(columnAt(point->ms), y + half));
            }
            band.closeSubpath();
            painter.setPen(QPen(kCurve, 1));
            painter.setBrush(kNoteFill);
            painter.drawPath(band);
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The strip's frame is drawn next with drawRect, which would fill the strip if the notes'
        // brush were still set.
        painter.setBrush(Qt::NoBrush);
    }

    // The sound, once computed; greyed out with a word once the tone has changed since.
    painter.setPen(kGrid);
    painter.drawRect(sound.adjusted(0, 0, -1, -1));
    if (extremes_.empty()) {
        painter.setPen(kCaption);
        // On two lines where one is too narrow (a longer language in the large view).
        painter.drawText(sound, Qt::AlignCenter | Qt::TextWordWrap,
                         QCoreApplication::translate("sonavik::editor::TonePanel",
                                                     "Lyden vises her, når den er beregnet."));
    } else {
        int loudestSample = 1;
        for (const tone::ColumnExtremes& column : extremes_) {
            if (!column.empty())
                loudestSample = std::max({loudestSample, std::abs(column.min), column.max});
        }
        painter.setPen(soundCurrent_ ? kCurve : kGrid);
        const double middle = sound.center().y();
        // The loudest sample reaches 2 pixels from the strip's edge, so a quiet sound fills it as
        // a loud one does; the labels beside it tell the difference. In a strip 40 high with a
        // loudest sample of 90, each level is 0.2 pixel.
        const double scale = (sound.height() / 2.0 - 2) / loudestSample;
        // The columns were counted for the width the strip had when the sound started; the smaller
        // of the two counts keeps the lines inside it if it has become narrower.
        const std::size_t columns = std::min(extremes_.size(), std::size_t(sound.width()));
        for (std::size_t c = 0; c < columns; ++c) {
            const tone::ColumnExtremes& column = extremes_[c];
            if (column.empty())
                continue;
            const int x = sound.left() + static_cast<int>(c);
            painter.drawLine(QPointF(x, middle - column.max * scale),
                             QPointF(x, middle - column.min * scale));
        }
        if (!soundCurrent_) {
            // On a white ground of its own, so that it reads over the greyed sound.
            const QString outOfDate = QCoreApplication::translate(
                "sonavik::editor::TonePanel", "lyden er ikke beregnet for de nuværende toner");
            // Cut to the inside of the strip, so that the white ground does not wipe out the
            // frame.
            const QRect text =
                painter.fontMetrics()
                    .boundingRect(sound, Qt::AlignCenter | Qt::TextWordWrap, outOfDate)
                    .adjusted(-4, -1, 4, 1)
                    .intersected(sound.adjusted(1, 1, -1, -1));
            painter.fillRect(text, gui::style::kWhite);
            painter.setPen(kCaption);
            painter.drawText(sound, Qt::AlignCenter | Qt::TextWordWrap, outOfDate);
        }
    }

    // The playhead, where the device is now.
    if (playing_) {
        // No answer from the player means no line in this frame, but the next frame is still asked
        // for, so the line appears once there is a position.
        if (const std::optional<std::int64_t> played = player_.playedSamples()) {
            // 11025 samples at a rate of 22050 are 500 ms. The rate cannot be zero here, as
            // playing_ is set only when it is above zero.
            playheadMs_ = static_cast<double>(*played) * 1000 / soundRate_;
            const int x = columnAt(*playheadMs_);
            painter.setPen(QPen(gui::style::kRed, 2));
            painter.drawLine(x, notes.top(), x, sound.bottom());
        }
        // Timers wait while a sound plays, but painting goes on: the next frame follows this one.
        update();
    }
}

// ------------------------------------------------------------------------------- the panel

TonePanel::TonePanel(TForm1& form, QWidget* parent)
    : QGroupBox(QCoreApplication::translate("sonavik::editor::TonePanel", "Lyden"), parent),
      form_(form) {
    setObjectName(QStringLiteral("Lyden"));
    waveform_ = new WaveformView(this);
    waveform_->setGeometry(kWaveformPlace);
    spectrum_ = new SpectrumView(this);
    spectrum_->setGeometry(kSpectrumPlace);
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("LydAdvarsel"));
    warning_->setWordWrap(true);
    warning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = warning_->palette();
    palette.setColor(QPalette::WindowText, gui::style::kRed);
    warning_->setPalette(palette);
    warning_->setGeometry(kWarningPlace);
    melody_ = new MelodyView(this, form.observedPlayer());
    melody_->setGeometry(kMelodyPlace);

    const auto playAlone = [this](int partial) { form_.playPartialAlone(partial); };
    connect(spectrum_, &SpectrumView::playPartial, this, playAlone);
    connect(&form, &TForm1::toneChanged, this, &TonePanel::refresh);
    const auto starts = [this](std::span<const std::uint8_t> image) {
        melody_->soundStarts(image);
        // The tone as "SPIL!" reads it now: what the sound was made from (for one partial alone,
        // the tone it was taken from).
        const auto from =
            tone::stateAsFieldsStand(form_.state(), form_.document(), form_.decimalSeparator());
        // Emptied first: if the fields do not convert, nothing is known of what the sound was made
        // from, and the next refresh marks it as out of date.
        soundFrom_.reset();
        if (const SynthState* state = std::get_if<SynthState>(&from))
            soundFrom_ = *state;
        melody_->setAccessibleDescription(
            shownCoreText(tone::melodyDescription(typed_.value_or(tone::TypedMelody{}),
                                                  form_.decimalSeparator())) +
            QCoreApplication::translate("sonavik::editor::TonePanel", "; lyden spiller"));
    };
    const auto ends = [this] {
        // Playback must be ended before refresh runs, which replaces the words saying that the
        // sound plays with those for a computed or outdated one.
        melody_->soundEnded();
        refresh();
    };
    form.observedPlayer().watch(starts, ends);
    // The first filling, as no signal has come yet; it also sets typed_, which the later parts of
    // refresh rely on.
    refresh();
}

TonePanel::~TonePanel() {
    // Both callbacks hold this panel's address, so they are taken out before it and its views are
    // gone; a sound ending later would otherwise call into a destroyed object.
    form_.observedPlayer().watch({}, {});
}

void TonePanel::arrangeForLargeView(QSize size, int textPixels) {
    waveform_->setTextPixels(textPixels);
    spectrum_->setTextPixels(textPixels);
    melody_->setTextPixels(textPixels);
    if (size.isEmpty()) {
        waveform_->setGeometry(kWaveformPlace);
        spectrum_->setGeometry(kSpectrumPlace);
        warning_->setGeometry(kWarningPlace);
        melody_->setGeometry(kMelodyPlace);
        return;
    }
    // One above the other as on the desktop, each as tall as its share of the room: the
    // waveform a fifth, the spectrum and the melody a third each, the warning the rest.
    const int left = kWaveformPlace.left();
    const int width = size.width() - 2 * left;
    // Grows with the text, because the group box's title stands above the pictures.
    const int top = kWaveformPlace.top() * textPixels / PictureText::kDesktopPixels;
    const int gap = 6;
    const int room = size.height() - top - 3 * gap - 8;
    const int waveform = room / 5;
    const int spectrum = room / 3;
    const int melody = room / 3;
    // Whatever the divisions drop ends up here, so the four heights add up to the room exactly.
    // For a height of 600 at desktop text size, the room is 554: 110, 184 and 184, which leaves
    // 76.
    const int warning = room - waveform - spectrum - melody;
    waveform_->setGeometry(left, top, width, waveform);
    // QRect::bottom() is the last row inside the rectangle, so one is added before the gap.
    spectrum_->setGeometry(left, waveform_->geometry().bottom() + 1 + gap, width, spectrum);
    warning_->setGeometry(left, spectrum_->geometry().bottom() + 1 + gap, width, warning);
    melody_->setGeometry(left, warning_->geometry().bottom() + 1 + gap, width, melody);
}

QString TonePanel::warning() const {
    return warning_->text();
}

// The order matters: the typed melody is brought up to date first, since the spectrum's colours,
// the first note's frequency and the melody's description are all taken from it.
void TonePanel::refresh() {
    const SynthState& state = form_.state();
    const std::string& separator = form_.decimalSeparator();
    const std::vector<double> points = tone::periodPoints(state, kWaveformPoints);
    waveform_->setAccessibleDescription(
        shownCoreText(tone::waveformDescription(points, separator)));
    waveform_->setPoints(points);

    // The melody's texts are read again only when they, or what stands for a text that does not
    // convert, may have changed: a slider step reads none of them.
    const Instrument& document = form_.document();
    // What the reading of the melody depends on. Anything more that readTypedMelody comes to use
    // must be added here as well, or the notes and warnings would stay as they were after it
    // changed.
    const TypedInputs inputs{
        document.typedRevision(), state.noteCount, state.sampleRate,   state.fmMode,
        state.envTimes,           state.envLevels, state.modFrequency, state.modDepth};
    if (!typed_ || inputs != typedFrom_) {
        tone::TypedMelody typed = tone::readTypedMelody(state, document, separator);
        typedFrom_ = inputs;
        // The inputs can change while the melody they give does not, as when a text is retyped
        // with the same value. The notes, the half-rate check and the warnings are then kept.
        if (!typed_ || *typed_ != typed) {
            half_ = halfRate_.partialsOverHalfRate(typed);
            melody_->setMelody(typed);
            typed_ = std::move(typed);
            // One sentence a line, each in the user's language.
            QStringList lines;
            for (const std::string& danish : {tone::halfRateWarning(half_, separator),
                                              tone::timingWarning(*typed_, separator)}) {
                // Each source gives its sentences on separate lines, or an empty text when it has
                // nothing to say; skipping empty parts keeps blank lines out of the label.
                for (const QString& line :
                     fromUtf8(danish).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                    lines << shownCoreText(line.toStdString());
            }
            warning_->setText(lines.join(QLatin1Char('\n')));
        }
    }
    std::optional<double> firstNoteHz;
    // The list can begin with a later note. Its frequency must not stand under a caption that
    // speaks of tone 1, so the spectrum then gets none.
    if (!typed_->notes.empty() && typed_->notes.front().note == 1)
        firstNoteHz = typed_->notes.front().frequencyHz;
    spectrum_->setSpectrum(tone::spectrum(state), half_, firstNoteHz, separator);
    // The sound shown stays current while "SPIL!" would play the same again; once it is out of
    // date it stays so until the next sound.
    if (melody_->showsSound() && melody_->soundCurrent()) {
        const auto now = tone::stateAsFieldsStand(state, document, separator);
        const SynthState* playable = std::get_if<SynthState>(&now);
        // Three things are needed: the fields convert, the origin of the sound is known, and both
        // states would sound alike. A field that cannot be read therefore also greys the strip.
        melody_->setSoundCurrent(playable != nullptr && soundFrom_ &&
                                 tone::soundsTheSame(*playable, *soundFrom_));
    }
    QString sound;
    if (melody_->showsSound()) {
        sound =
            melody_->soundCurrent()
                ? QCoreApplication::translate("sonavik::editor::TonePanel", "; lyden er beregnet")
                : QCoreApplication::translate("sonavik::editor::TonePanel",
                                              "; lyden er ikke beregnet for de nuværende toner");
    }
    melody_->setAccessibleDescription(shownCoreText(tone::melodyDescription(*typed_, separator)) +
                                      sound);
}

}  // namespace sonavik::editor
