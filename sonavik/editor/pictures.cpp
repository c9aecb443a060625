#include "sonavik/editor/pictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>
#include <initializer_list>

#include "gui/look.h"

namespace sonavik::pictures {
namespace {

const QColor paper = gui::style::kWhite;
const QColor inkColour(0x10, 0x10, 0x10);
const QColor axisColour(0x50, 0x50, 0x50);
const QColor envelopeColour = gui::style::kPurple;
const QColor phaseLineColour(0x00, 0x00, 0xff);
const QColor vibratoColour(0xc0, 0x00, 0x00);
const QColor restingPitchColour(0xb8, 0xb8, 0xb8);

// The vibrato diagrams are shown as drawn; the envelope's names are a pixel larger, since the
// folded-in box shrinks that diagram to about half its width and three fifths of its height.
constexpr int kLabelPixels = 11;
constexpr int kEnvelopeLabelPixels = 12;

QPixmap whiteCanvas(int width, int height) {
    QPixmap canvas(width, height);
    canvas.fill(paper);
    return canvas;
}

void beginPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// A dotted line of square dots one and a half pixels apart, drawn on pixel centres so that the
// dots stay crisp, and a little heavier than a hairline so that they survive the window's
// shrinking of the envelope diagram to half its width.
QPen dottedPen(const QColor& colour) {
    QPen pen(colour, 1.0, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({2.0, 2.0});
    return pen;
}

// Text placed by its ink rather than by its advance: `anchor` is where the ink's box puts the
// point named by the alignment (left/centre/right, top/baseline).
void drawLabel(QPainter& p, const QString& text, QPointF anchor, Qt::Alignment alignment,
               int pixels = kLabelPixels) {
    const QFont font = gui::style::font(pixels);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    qreal x = anchor.x() - ink.left();
    if (alignment & Qt::AlignHCenter)
        x = anchor.x() - ink.center().x();
    if (alignment & Qt::AlignRight)
        x = anchor.x() - ink.right();
    // The y of the anchor is the baseline unless the top of the ink is asked for.
    const qreal y = (alignment & Qt::AlignTop) ? anchor.y() - ink.top() : anchor.y();
    p.setFont(font);
    p.setPen(inkColour);
    p.drawText(QPointF(std::round(x), std::round(y)), text);
}

void drawArrowHead(QPainter& p, QPointF tip, QPointF direction) {
    const qreal length = std::hypot(direction.x(), direction.y());
    const QPointF along = direction / length;
    const QPointF across(-along.y(), along.x());
    const qreal size = 6;
    p.setPen(Qt::NoPen);
    p.setBrush(axisColour);
    p.drawPolygon(QPolygonF{tip, tip - along * size + across * size * 0.45,
                            tip - along * size - across * size * 0.45});
}

// ---------------------------------------------------------------- the apple

// An apple drawn on a 32 x 32 grid: a red body with two shoulders and a dimple at the top, a
// brown stalk and a green leaf leaning to the right.
void drawApple(QPainter& p, bool small) {
    QPainterPath body;
    body.moveTo(16, 11);
    body.cubicTo(12.5, 7.5, 3, 8, 3, 18);
    body.cubicTo(3, 25.5, 8, 30.5, 12, 30.5);
    body.cubicTo(13.8, 30.5, 14.6, 29.6, 16, 29.6);
    body.cubicTo(17.4, 29.6, 18.2, 30.5, 20, 30.5);
    body.cubicTo(24, 30.5, 29, 25.5, 29, 18);
    body.cubicTo(29, 8, 19.5, 7.5, 16, 11);
    body.closeSubpath();

    QRadialGradient skin(QPointF(11, 15), 17, QPointF(10, 14));
    skin.setColorAt(0.0, QColor(0xff, 0x70, 0x60));
    skin.setColorAt(0.35, QColor(0xe8, 0x18, 0x14));
    skin.setColorAt(1.0, QColor(0xa8, 0x06, 0x06));
    p.setPen(small ? Qt::NoPen : QPen(QColor(0x80, 0x04, 0x04), 0.8));
    p.setBrush(skin);
    p.drawPath(body);

    // The stalk, and the leaf growing from it.
    p.setPen(QPen(QColor(0x6a, 0x40, 0x18), small ? 2.4 : 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 11.5), QPointF(17.2, 4.5));
    QPainterPath leaf;
    leaf.moveTo(17.6, 7);
    leaf.cubicTo(19, 2, 24, 1, 28.5, 2.2);
    leaf.cubicTo(27, 6.5, 22, 8.8, 17.6, 7);
    leaf.closeSubpath();
    p.setPen(small ? Qt::NoPen : QPen(QColor(0x10, 0x60, 0x10), 0.7));
    p.setBrush(QColor(0x2c, 0xa8, 0x2c));
    p.drawPath(leaf);
    if (!small) {
        p.setPen(QPen(QColor(0x18, 0x70, 0x18), 0.7));
        p.drawLine(QPointF(18.5, 6.5), QPointF(26.5, 2.8));
    }
}

QPixmap applePicture(int size) {
    QPixmap canvas(size, size);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    paintIcon(p, size);
    return canvas;
}

// ---------------------------------------------------------------- the envelope

// Where the phases meet, in pixels of the 296 x 174 picture.
struct EnvelopeLayout {
    qreal start = 12.5;          // the note begins: zero level
    qreal attackEnd = 70.5;      // the peak
    qreal decayEnd = 124.5;      // the sustain level is reached
    qreal releaseStart = 214.5;  // the key is let go
    qreal releaseEnd = 278.5;    // silent again
    qreal zeroY = 140.5;
    qreal peakY = 28.5;
    qreal sustainY = 80.5;
    qreal dottedTop = 14.5;
};

void drawEnvelope(QPainter& p) {
    const EnvelopeLayout e;

    // The time axis under the whole note.
    p.setPen(QPen(axisColour, 1.0));
    p.drawLine(QPointF(e.start - 6, e.zeroY), QPointF(e.releaseEnd + 8, e.zeroY));

    // Phase boundaries and the height of the peak.
    p.setPen(dottedPen(phaseLineColour));
    for (qreal x : {e.attackEnd, e.decayEnd, e.releaseStart, e.releaseEnd}) {
        p.drawLine(QPointF(x, e.dottedTop), QPointF(x, e.zeroY - 1));
    }
    p.drawLine(QPointF(e.start, e.peakY), QPointF(e.releaseEnd + 8, e.peakY));

    // The envelope itself.
    p.setPen(QPen(envelopeColour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{e.start, e.zeroY},
                             {e.attackEnd, e.peakY},
                             {e.decayEnd, e.sustainY},
                             {e.releaseStart, e.sustainY},
                             {e.releaseEnd, e.zeroY}});

    // Each name under its own stretch of the time axis, between the dotted lines.
    const qreal labelTop = e.zeroY + 6;
    drawLabel(p, QStringLiteral("Attack"), {(e.start + e.attackEnd) / 2, labelTop},
              Qt::AlignHCenter | Qt::AlignTop, kEnvelopeLabelPixels);
    drawLabel(p, QStringLiteral("Decay"), {(e.attackEnd + e.decayEnd) / 2, labelTop},
              Qt::AlignHCenter | Qt::AlignTop, kEnvelopeLabelPixels);
    drawLabel(p, QStringLiteral("Sustain"), {(e.decayEnd + e.releaseStart) / 2, labelTop},
              Qt::AlignHCenter | Qt::AlignTop, kEnvelopeLabelPixels);
    drawLabel(p, QStringLiteral("Release"), {(e.releaseStart + e.releaseEnd) / 2, labelTop},
              Qt::AlignHCenter | Qt::AlignTop, kEnvelopeLabelPixels);
}

// ---------------------------------------------------------------- the vibrato diagrams

// Frequency over time: the curve swings round the resting pitch (a faint dotted line) as often as
// `cycles` says; `depth` gives the size of the swing at a point 0 ... 1 of the way along.
struct VibratoLayout {
    int width;
    int height;
    int shownWidth;  // the part the window shows; everything is drawn inside it
    qreal cycles;
    qreal maxSwing;  // pixels from the resting pitch
    qreal (*depth)(qreal along);
};

void drawVibrato(QPainter& p, const VibratoLayout& v) {
    const qreal originX = 14.5;
    const qreal originY = v.height - 22.5;
    const qreal axisTop = 6.0;
    const qreal axisRight = v.shownWidth - 8.0;

    // The curve keeps clear of the label at the top and of the axis at the bottom.
    const qreal curveTop = 24;
    const qreal curveBottom = originY - 8;
    const qreal rest = std::round((curveTop + curveBottom) / 2) + 0.5;
    const qreal curveLeft = originX + 6;
    const qreal curveRight = axisRight - 16;

    p.setPen(dottedPen(restingPitchColour));
    p.drawLine(QPointF(curveLeft, rest), QPointF(curveRight, rest));

    QPainterPath curve;
    const int steps = static_cast<int>((curveRight - curveLeft) * 4);
    for (int i = 0; i <= steps; ++i) {
        const qreal along = static_cast<qreal>(i) / steps;
        const qreal x = curveLeft + along * (curveRight - curveLeft);
        const qreal y = rest - v.maxSwing * v.depth(along) * std::sin(2 * M_PI * v.cycles * along);
        if (i == 0) {
            curve.moveTo(x, y);
        } else {
            curve.lineTo(x, y);
        }
    }
    p.setPen(QPen(vibratoColour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);

    // The axes, with their names by the arrow heads.
    p.setPen(QPen(axisColour, 1.0));
    p.drawLine(QPointF(originX, originY), QPointF(originX, axisTop + 4));
    p.drawLine(QPointF(originX, originY), QPointF(axisRight - 4, originY));
    drawArrowHead(p, {originX, axisTop}, {0, -1});
    drawArrowHead(p, {axisRight, originY}, {1, 0});
    drawLabel(p, QStringLiteral("frekvens"), {originX + 8, axisTop + 1},
              Qt::AlignLeft | Qt::AlignTop);
    drawLabel(p, QStringLiteral("tid"), {axisRight, originY + 6}, Qt::AlignRight | Qt::AlignTop);
}

QPixmap vibratoPicture(const VibratoLayout& layout) {
    QPixmap canvas = whiteCanvas(layout.width, layout.height);
    QPainter p(&canvas);
    beginPainting(p);
    drawVibrato(p, layout);
    return canvas;
}

// Rises from nothing to full depth half-way and dies away to nothing at the end.
qreal swell(qreal along) {
    const qreal s = std::sin(M_PI * along);
    return s * s;
}

qreal steady(qreal) {
    return 1.0;
}

}  // namespace

void paintIcon(QPainter& painter, int size) {
    painter.save();
    beginPainting(painter);
    painter.scale(size / 32.0, size / 32.0);
    drawApple(painter, size < 32);
    painter.restore();
}

QIcon windowIcon() {
    QIcon icon;
    icon.addPixmap(applePicture(16));
    icon.addPixmap(applePicture(32));
    return icon;
}

QPixmap envelopeDiagram() {
    QPixmap canvas = whiteCanvas(296, 174);
    QPainter p(&canvas);
    beginPainting(p);
    drawEnvelope(p);
    return canvas;
}

QPixmap swellingVibrato() {
    return vibratoPicture({261, 116, 261, 9, 32, swell});
}

QPixmap constantVibrato() {
    return vibratoPicture({271, 135, kConstantVibratoShownWidth, 9, 28, steady});
}

}  // namespace sonavik::pictures
