/*
 * Works out the roughness of the lattice's thirds and fifths and paints it as meters under their
 * nodes, with a legend for the scale and the triad. refresh() fills thirds_, fifths_ and triad_
 * from the document, the timbre and the sample rate; painting, tooltips and accessible
 * descriptions only read them, so refresh() must follow a change in any of the three. writeTips()
 * then extends tooltips the readout has just written. Layer and legend are separate children of
 * the window, and setMetersShown keeps both in step with the menu entry and the stored setting.
 */
#include "harmoval/view/roughness_layer.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "gui/widgets.h"
#include "harmoval/model/tuning_document.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/timbre_choice.h"

namespace harmoval {
namespace {

// The stored choice is found by this exact text; with another key the meters would start hidden
// again.
const QString kShownKey = QStringLiteral("klang/visRuhed");
const QColor kTrackColour(0x80, 0x80, 0x80);

int rowOf(bool third) {
    return third ? kThirdRow : kFifthRow;
}

// The legend's pieces from its left: the caption, "glat", the gradient, "ru", the triad.
struct LegendLayout {
    QRect caption, smooth, gradient, rough, triad;
};
// The texts are measured in the legend's current font and language, and each piece starts from the
// right edge of the one before. Painting and the two rect getters share this function, so the
// places they give cannot differ.
LegendLayout legendLayout(const QWidget& legend, const QString& triad) {
    const QFontMetrics metrics(legend.font());
    const int h = legend.height();
    const auto next = [&](int left, const QString& text) {
        return QRect(left, 0, metrics.horizontalAdvance(text), h);
    };
    LegendLayout l;
    l.caption = next(0, RoughnessLayer::tr("Ruhed:"));
    // QRect::right() is the last pixel inside, so adding 5 leaves 4 empty pixels: a caption 40
    // wide ends at 39 and "glat" starts at 44.
    l.smooth = next(l.caption.right() + 5, RoughnessLayer::tr("glat"));
    l.gradient = QRect(l.smooth.right() + 4, 3, RoughnessLegend::kGradientLength, h - 6);
    l.rough = next(l.gradient.right() + 4, RoughnessLayer::tr("ru"));
    l.triad = next(l.rough.right() + 12, triad);
    return l;
}

}  // namespace

// The lattice, the document and the timbre are kept by reference and must outlive the layer. The
// lattice must already have its rails and nodes, since their geometry is read and filters are
// installed here. The figures stay at their defaults until the first refresh().
RoughnessLayer::RoughnessLayer(const Lattice& lattice, const TuningDocument& document,
                               const TimbreChoice& timbre, RateOf sampleRate, QWidget* window)
    : QWidget(window),
      lattice_(lattice),
      document_(document),
      timbre_(timbre),
      sampleRate_(std::move(sampleRate)) {
    setObjectName(QStringLiteral("roughnessLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A null QRect joined with another gives the other, so the first rail needs no special case.
    // The rails are measured instead of the nodes, because the nodes move with the tuning.
    QRect area;
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const int row : {kThirdRow, kFifthRow}) {
            area |= lattice_.rail(c, row)->geometry();
            // The meters are painted here but placed by the nodes, so the layer has to hear when a
            // node moves; see eventFilter.
            lattice_.node(c, row)->installEventFilter(this);
        }
    }
    // Room for a meter beside the outermost columns and under the lowest nodes.
    setGeometry(area.adjusted(-kMeterLength, 0, kMeterLength, 2 * kMeterGap + kMeterHeight + 8));
    // The legend is a child of the window, not of this layer, so hiding the layer does not hide it
    // and it needs its own setVisible call.
    legend_ = new RoughnessLegend(window);
    setAccessibleName(tr("Ruhed af terts og kvint"));
    // The stored choice is applied directly, without writing it back. There is no menu entry yet;
    // addTo later takes its check mark from shown_.
    shown_ = QSettings().value(kShownKey, false).toBool();
    setVisible(shown_);
    legend_->setVisible(shown_);
    raise();
}

void RoughnessLayer::setMetersShown(bool shown) {
    if (shown_ != shown) {
        // The setting is written only on a real change, so the repeated call that comes back from
        // the menu entry writes nothing.
        shown_ = shown;
        QSettings().setValue(kShownKey, shown);
    }
    setVisible(shown);
    legend_->setVisible(shown);
    if (shown)
        raise();
    // setChecked raises toggled, which calls this method again. That second call finds shown_ and
    // the check mark already equal and ends there.
    if (action_ != nullptr && action_->isChecked() != shown)
        action_->setChecked(shown);
}

// The reference points into the tables, so its contents change with the next refresh(). The column
// must be from 1 to 13.
const IntervalRoughness& RoughnessLayer::figures(int column, bool third) const {
    return third ? thirds_[column] : fifths_[column];
}

void RoughnessLayer::refresh() {
    const consonance::Magnitudes magnitudes =
        roughnessMagnitudes(sound::partialMagnitudes(timbre_.timbre()));
    const TuningState& tuning = document_.tuning();
    // The rate is asked for at every refresh, as the caller's function may answer differently over
    // time; an empty std::function would throw here.
    const int rate = sampleRate_();
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        thirds_[c] = intervalRoughness(tuning, magnitudes, c, Interval::third, rate);
        fifths_[c] = intervalRoughness(tuning, magnitudes, c, Interval::fifth, rate);
    }
    // A key column outside the lattice is moved to the nearest end, so the label lookups below
    // stay within the columns.
    const int key = std::clamp(document_.keyColumn(), kFirstColumn, kLastColumn);
    // The namespace is spelled out because the member triadRoughness() would otherwise hide the
    // free function of the same name.
    triad_ = harmoval::triadRoughness(tuning, magnitudes, key, rate);
    const QString name =
        tr("treklangen %1–%2–%3: %4")
            .arg(lattice_.nameLabel(key)->text(),
                 lattice_.nameLabel(pitchClassOfNode(key, kThirdRow))->text(),
                 lattice_.nameLabel(pitchClassOfNode(key, kFifthRow))->text(), figureText(triad_));
    // The legend must have its text before describe() runs, since describe() reads it back through
    // triad().
    legend_->setTriad(name);
    describe();
    update();
}

QString RoughnessLayer::figureText(double roughness) const {
    return QString::number(roughness, 'f', 2)
        .replace(QLatin1Char('.'), QString::fromStdString(gui::decimalSeparator(*this)));
}

QString RoughnessLayer::intervalName(int column, bool third) const {
    const QString root = lattice_.nameLabel(column)->text();
    const QString upper = lattice_.nameLabel(pitchClassOfNode(column, rowOf(third)))->text();
    return third ? tr("Tertsen %1–%2").arg(root, upper) : tr("Kvinten %1–%2").arg(root, upper);
}

// Lines are appended to the tooltip as it stands, so two calls without the readout writing its
// tips in between would list everything twice.
void RoughnessLayer::writeTips() const {
    if (!shown_ && timbre_.timbre().builtIn)
        return;
    const QString separator = QString::fromStdString(gui::decimalSeparator(*this));
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const bool third : {true, false}) {
            NodeShape* node = lattice_.node(c, rowOf(third));
            if (pitchClassOfNode(c, rowOf(third)) == kFixedPitchClass)
                continue;  // C's own node: the tip says it stays where it is
            const IntervalRoughness& f = figures(c, third);
            QStringList lines{node->toolTip(),
                              tr("Ruhed med denne klang: %1").arg(figureText(f.roughness))};
            const QString root = lattice_.nameLabel(c)->text();
            const QString upper = lattice_.nameLabel(pitchClassOfNode(c, rowOf(third)))->text();
            // At most kTipBeats pairs are listed and the rest counted: of 7 pairs, 4 are listed
            // and the closing line says 3 more. That line calls the rest weaker, so f.beats has to
            // come with the strongest first.
            const int listed = std::min<int>(kTipBeats, static_cast<int>(f.beats.size()));
            for (int i = 0; i < listed; ++i) {
                const consonance::Beat& beat = f.beats[i];
                // For a third on C the line can pair partial 5 of C with partial 4 of E, which lie
                // close because 5 times the root is 4 times a pure third above it.
                lines << tr("%1. deltone af %2 og %3. af %4: %5 svævninger i sekundet")
                             .arg(beat.lower)
                             .arg(root)
                             .arg(beat.upper)
                             .arg(upper)
                             .arg(QString::number(beat.rateHz, 'f', 1)
                                      .replace(QLatin1Char('.'), separator));
            }
            if (f.beats.size() > static_cast<std::size_t>(listed))
                lines << tr("og %1 par mere, der svæver svagere").arg(f.beats.size() - listed);
            if (f.beats.empty())
                lines << tr("Ingen af deltonerne svæver hørbart");
            node->setToolTip(lines.join(QLatin1Char('\n')));
        }
    }
}

// The meters exist only as paint, so this text is how a screen reader gets their figures. The
// legend receives the same description.
void RoughnessLayer::describe() {
    QStringList parts;
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const bool third : {true, false})
            parts << tr("%1: %2").arg(intervalName(c, third),
                                      figureText(figures(c, third).roughness));
    }
    setAccessibleDescription(tr("Ruhed i den valgte klang, fra 0 (glat) op: %1; %2.")
                                 .arg(parts.join(QStringLiteral("; ")), legend_->triad()));
    legend_->setAccessibleDescription(accessibleDescription());
}

// The meter is centred under the node. QRect::bottom() is the last row inside, hence the 1: a 20
// by 20 node at (100, 50) has its centre at x 109 and its bottom at 69, which puts the meter at
// (94, 73).
QRect RoughnessLayer::meterRect(int column, bool third) const {
    const QRect node = lattice_.node(column, rowOf(third))->geometry();
    return QRect(node.center().x() - kMeterLength / 2, node.bottom() + 1 + kMeterGap, kMeterLength,
                 kMeterHeight);
}

QColor RoughnessLayer::colourOf(double roughness) {
    // The hue runs from 120 down to 0: a roughness of 0.25 gives t = 0.5 and hue 60, yellow. The
    // clamp keeps the hue in range above kScaleTop.
    const double t = std::clamp(roughness / kScaleTop, 0.0, 1.0);
    return QColor::fromHsv(static_cast<int>(std::lround(120 * (1 - t))), 230, 215);
}

void RoughnessLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const bool third : {true, false}) {
            // isHidden is true only for a node hidden itself, not for one whose window is not yet
            // on screen.
            if (lattice_.node(c, rowOf(third))->isHidden())
                continue;
            // meterRect answers in window coordinates; taking off the layer's position gives the
            // painter's own.
            const QRect track = meterRect(c, third).translated(-pos());
            const double r = figures(c, third).roughness;
            // A roughness of 0.2 fills 30 * 0.2 / 0.5 = 12 pixels. Anything above 0 gets at least
            // one pixel, so slight roughness can be told from none, and 0.6 stops at the full 30.
            const int length =
                std::clamp<int>(static_cast<int>(std::lround(kMeterLength * r / kScaleTop)),
                                r > 0 ? 1 : 0, kMeterLength);
            painter.fillRect(QRect(track.topLeft(), QSize(length, track.height())), colourOf(r));
            painter.setPen(kTrackColour);
            // drawRect's one-pixel outline reaches one pixel past the width and height, so the
            // rectangle is shrunk to keep the frame on the track.
            painter.drawRect(track.adjusted(0, 0, -1, -1));
        }
    }
}

// No meter position is stored, so a repaint is enough to follow the node. The event is passed on
// and the node still handles it.
bool RoughnessLayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        update();
    return QWidget::eventFilter(watched, event);
}

void RoughnessLayer::addTo(QMenu& menu) {
    action_ = menu.addAction(tr("Vis &ruhed"));
    action_->setObjectName(QStringLiteral("actVisRuhed"));
    action_->setCheckable(true);
    action_->setChecked(shown_);
    // Connected after setChecked, so giving the entry its first state does not run setMetersShown.
    connect(action_, &QAction::toggled, this, &RoughnessLayer::setMetersShown);
}

RoughnessLegend::RoughnessLegend(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("roughnessLegend"));
    setGeometry(kArea);
    setAccessibleName(RoughnessLayer::tr("Ruhed: glat til ru"));
}

// The text is kept for painting and also for RoughnessLayer::describe, which reads it from here.
void RoughnessLegend::setTriad(const QString& text) {
    triad_ = text;
    update();
}

QRect RoughnessLegend::gradientRect() const {
    return legendLayout(*this, triad_).gradient;
}

QRect RoughnessLegend::triadRect() const {
    return legendLayout(*this, triad_).triad;
}

void RoughnessLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const LegendLayout l = legendLayout(*this, triad_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(l.caption, Qt::AlignLeft | Qt::AlignVCenter, RoughnessLayer::tr("Ruhed:"));
    painter.drawText(l.smooth, Qt::AlignLeft | Qt::AlignVCenter, RoughnessLayer::tr("glat"));
    painter.drawText(l.rough, Qt::AlignLeft | Qt::AlignVCenter, RoughnessLayer::tr("ru"));
    painter.drawText(l.triad, Qt::AlignLeft | Qt::AlignVCenter, triad_);
    QLinearGradient gradient(l.gradient.topLeft(), l.gradient.topRight());
    // The stops are taken from colourOf itself, at roughness 0, 0.25 and 0.5, so the legend's
    // green, yellow and red match the meters.
    for (const double at : {0.0, 0.5, 1.0})
        gradient.setColorAt(at, RoughnessLayer::colourOf(at * RoughnessLayer::kScaleTop));
    painter.fillRect(l.gradient, gradient);
}

}  // namespace harmoval
