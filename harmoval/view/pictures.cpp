#include "harmoval/view/pictures.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>
#include <initializer_list>

#include "gui/look.h"

// Every picture is drawn here at the exact pixel size it is shown at, on a transparent
// background, so that it sits cleanly on the button face and the window's grey.
namespace harmoval::pictures {
namespace {

const QColor noteRed(0xd0, 0x10, 0x10);
const QColor wordColour(0x20, 0x20, 0x30);
const QColor staffColour(0x40, 0x40, 0x40);
const QColor pianoBlack(0x14, 0x14, 0x18);
const QColor pianoShine(0x5a, 0x5a, 0x66);
const QColor pianoGold(0xd8, 0xa0, 0x30);
const QColor keyWhite(0xfc, 0xfc, 0xf8);

QPixmap transparentCanvas(int width, int height) {
    QPixmap canvas(width, height);
    canvas.fill(Qt::transparent);
    return canvas;
}

void beginPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// ---------------------------------------------------------------- the grand piano

// The piano is seen from the audience's side: keyboard on the left, the tail on the right, the
// lid propped open towards the viewer, a strip of the gold frame showing under it. Drawn on a
// 32 x 26 grid.
void drawGrandPiano(QPainter& p) {
    p.setPen(Qt::NoPen);

    // The frame under the lid, with the prop stick in front of it.
    p.setBrush(pianoGold);
    p.drawPolygon(QPolygonF{{11, 7.5}, {30, 12.5}, {11, 12.5}});
    p.setBrush(pianoBlack);
    p.drawRect(QRectF(15, 8.5, 1, 4));

    // The lid.
    p.drawPolygon(QPolygonF{{9, 1}, {32, 11.5}, {31, 12.5}, {11, 7.5}, {11, 12.5}, {9, 12.5}});
    p.setPen(QPen(pianoShine, 0.75));
    p.drawLine(QPointF(10, 2.5), QPointF(29, 11));
    p.setPen(Qt::NoPen);

    // The case, its rim catching the light.
    QPainterPath caseShape;
    caseShape.moveTo(7, 12.5);
    caseShape.lineTo(30, 12.5);
    caseShape.quadTo(32, 12.5, 32, 14.75);
    caseShape.quadTo(32, 17, 30, 17);
    caseShape.lineTo(7, 17);
    caseShape.closeSubpath();
    p.setBrush(pianoBlack);
    p.drawPath(caseShape);
    p.setBrush(pianoShine);
    p.drawRect(QRectF(8, 13, 22, 1));

    // Keyboard: white keys seen from slightly above, black keys at their back, key slip below.
    p.setBrush(keyWhite);
    p.drawRect(QRectF(1, 11, 7, 3));
    p.setBrush(pianoBlack);
    for (qreal x : {2.0, 4.0, 6.0}) {
        p.drawRect(QRectF(x, 11, 1, 1.75));
    }
    p.drawRect(QRectF(0, 14, 8, 2.5));
    p.drawRect(QRectF(0, 10.5, 1, 4));

    // Legs with their casters, the far one in a softer black; the pedal lyre.
    p.setBrush(pianoShine);
    p.drawRect(QRectF(16, 17, 2, 5));
    p.setBrush(pianoBlack);
    p.drawRect(QRectF(2, 16, 3, 8));
    p.drawRect(QRectF(27, 17, 3, 7));
    p.drawRect(QRectF(1.5, 24, 4, 1));
    p.drawRect(QRectF(26.5, 24, 4, 1));
    p.drawRect(QRectF(8, 17, 1, 6));
    p.drawRect(QRectF(7, 23, 3, 1));
}

QPixmap pianoPicture(int width, int height, qreal scale) {
    QPixmap canvas = transparentCanvas(width, height);
    QPainter p(&canvas);
    beginPainting(p);
    // Whole-pixel offsets keep the grid's edges on pixel edges wherever the scale allows.
    p.translate(std::floor((width - 32 * scale) / 2), std::floor((height - 26 * scale) / 2));
    p.scale(scale, scale);
    drawGrandPiano(p);
    return canvas;
}

// At 16 x 16 the piano is redrawn on whole pixels; a scaled-down copy would be a grey smudge.
void drawSmallPiano(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(pianoGold);
    p.drawPolygon(QPolygonF{{5, 4}, {15, 7}, {5, 7}});
    p.setBrush(pianoBlack);
    p.drawPolygon(QPolygonF{{4, 1}, {16, 6}, {15, 7}, {5, 4}, {5, 7}, {4, 7}});
    p.drawRect(QRectF(3, 7, 12, 2));
    p.drawRect(QRectF(15, 7, 1, 1.5));
    // Keyboard: black keys alternating at the back of the white ones, key slip below.
    p.drawRect(QRectF(0, 7, 4, 1));
    p.setBrush(keyWhite);
    p.drawRect(QRectF(0, 5, 4, 2));
    p.setBrush(pianoBlack);
    p.drawRect(QRectF(0, 5, 1, 1));
    p.drawRect(QRectF(2, 5, 1, 1));
    // Legs and the pedal lyre.
    p.drawRect(QRectF(1, 8, 1, 6));
    p.drawRect(QRectF(4, 9, 1, 3));
    p.drawRect(QRectF(13, 9, 1, 5));
}

QPixmap smallPiano() {
    QPixmap canvas = transparentCanvas(16, 16);
    QPainter p(&canvas);
    beginPainting(p);
    drawSmallPiano(p);
    return canvas;
}

// ---------------------------------------------------------------- notes on a staff

struct Staff {
    qreal left;
    qreal right;
    qreal top;    // y of the top line, on a pixel centre so that the lines are one pixel sharp
    qreal space;  // distance between two lines, whole pixels
    qreal lineY(int line) const { return top + line * space; }
    // Position 0 is the bottom line, each step up is half a space.
    qreal positionY(int position) const { return lineY(4) - position * space / 2; }
};

// The five lines, left out wherever `gaps` covers them.
void drawStaff(QPainter& p, const Staff& staff, const QPainterPath& gaps = {}) {
    p.save();
    if (!gaps.isEmpty()) {
        QPainterPath visible;
        visible.addRect(QRectF(p.window()));
        p.setClipPath(visible.subtracted(gaps));
    }
    p.setPen(QPen(staffColour, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (int line = 0; line < 5; ++line) {
        p.drawLine(QPointF(staff.left, staff.lineY(line)), QPointF(staff.right, staff.lineY(line)));
    }
    p.restore();
}

enum class Stem { up, down };

struct Note {
    qreal x;       // centre of the head
    int position;  // on the staff, see Staff::positionY
    bool filled = true;
};

// Note heads fill a staff space and lean like engraved ones.
constexpr qreal headTilt = -22;
qreal headHalfWidth(qreal space) {
    const qreal rx = space * 0.66;
    const qreal ry = space * 0.47;
    const qreal t = qDegreesToRadians(headTilt);
    return std::sqrt(rx * rx * std::cos(t) * std::cos(t) + ry * ry * std::sin(t) * std::sin(t));
}

void drawNoteHead(QPainter& p, QPointF centre, qreal space, bool filled) {
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), space * 0.66, space * 0.47);
    if (!filled) {
        // A half note's hollow is a narrow ellipse tilted further than the head.
        QPainterPath hollow;
        hollow.addEllipse(QPointF(0, 0), space * 0.5, space * 0.2);
        QTransform tilt;
        tilt.rotate(-18);
        head = head.subtracted(tilt.map(hollow));
    }
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.rotate(headTilt);
    p.setPen(Qt::NoPen);
    p.setBrush(noteRed);
    p.drawPath(place.map(head));
}

// The stem's outer edge lies on a whole pixel, so a stem of whole-pixel width stays sharp.
// Returns the end of the stem away from the head.
QPointF drawStem(QPainter& p, const Staff& staff, const Note& note, Stem stem, qreal width,
                 qreal length) {
    const qreal y = staff.positionY(note.position);
    const qreal reach = headHalfWidth(staff.space) - 0.4;
    p.setPen(Qt::NoPen);
    p.setBrush(noteRed);
    if (stem == Stem::up) {
        const qreal right = std::round(note.x + reach);
        p.drawRect(QRectF(right - width, y - length, width, length - staff.space * 0.15));
        return {right - width / 2, y - length};
    }
    const qreal left = std::round(note.x - reach);
    p.drawRect(QRectF(left, y + staff.space * 0.15, width, length - staff.space * 0.15));
    return {left + width / 2, y + length};
}

// A note with its stem on the side that engravers choose: up below the middle line.
void drawNote(QPainter& p, const Staff& staff, const Note& note, qreal stemWidth) {
    const Stem stem = note.position < 4 ? Stem::up : Stem::down;
    drawStem(p, staff, note, stem, stemWidth, staff.space * 3.5);
    drawNoteHead(p, QPointF(note.x, staff.positionY(note.position)), staff.space, note.filled);
}

// Two eighth notes under one beam, stems down.
void drawBeamedPair(QPainter& p, const Staff& staff, const Note& first, const Note& second,
                    qreal stemWidth) {
    const qreal length = staff.space * 3;
    const QPointF a = drawStem(p, staff, first, Stem::down, stemWidth, length);
    const QPointF b = drawStem(p, staff, second, Stem::down, stemWidth, length);
    const qreal thickness = staff.space * 0.55;
    p.drawPolygon(QPolygonF{{a.x() - stemWidth / 2, a.y()},
                            {b.x() + stemWidth / 2, b.y()},
                            {b.x() + stemWidth / 2, b.y() - thickness},
                            {a.x() - stemWidth / 2, a.y() - thickness}});
    for (const Note& n : {first, second}) {
        drawNoteHead(p, QPointF(n.x, staff.positionY(n.position)), staff.space, true);
    }
}

// The pause sign that closes each line of a chorale.
void drawFermata(QPainter& p, QPointF base, qreal space) {
    const qreal w = space * 1.1;
    QPainterPath arc;
    arc.moveTo(base.x() - w, base.y());
    arc.cubicTo(base.x() - w, base.y() - w * 1.15, base.x() + w, base.y() - w * 1.15, base.x() + w,
                base.y());
    arc.lineTo(base.x() + w - 1.2, base.y());
    arc.cubicTo(base.x() + w - 1.2, base.y() - w * 0.8, base.x() - w + 1.2, base.y() - w * 0.8,
                base.x() - w + 1.2, base.y());
    arc.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(noteRed);
    p.drawPath(arc);
    p.drawEllipse(QPointF(base.x(), base.y() - 1.5), space * 0.22, space * 0.22);
}

void drawSharp(QPainter& p, QPointF centre, qreal space) {
    const qreal x = std::round(centre.x());
    const qreal y = centre.y();
    p.setPen(Qt::NoPen);
    p.setBrush(noteRed);
    p.drawRect(QRectF(x - 2, y - space * 1.25, 1, space * 2.4));
    p.drawRect(QRectF(x + 1, y - space * 1.4, 1, space * 2.4));
    const qreal half = space * 0.5;
    const qreal rise = space * 0.18;
    const qreal thick = space * 0.3;
    for (qreal dy : {-space * 0.4, space * 0.4}) {
        const qreal yy = y + dy;
        p.drawPolygon(QPolygonF{{x - half - 0.5, yy + rise + thick / 2},
                                {x + half + 0.5, yy - rise + thick / 2},
                                {x + half + 0.5, yy - rise - thick / 2},
                                {x - half - 0.5, yy + rise - thick / 2}});
    }
}

void drawFlat(QPainter& p, QPointF centre, qreal space) {
    const qreal x = std::round(centre.x()) - 2;
    const qreal y = centre.y();
    p.setPen(Qt::NoPen);
    p.setBrush(noteRed);
    p.drawRect(QRectF(x, y - space * 1.75, 1.2, space * 2.25));
    QPainterPath bowl;
    bowl.moveTo(x + 0.6, y + space * 0.5);
    bowl.cubicTo(x + space * 1.3, y - space * 0.1, x + space * 0.9, y - space * 0.75, x + 0.6,
                 y - space * 0.15);
    bowl.lineTo(x + 0.6, y + space * 0.1);
    bowl.cubicTo(x + space * 0.55, y - space * 0.4, x + space * 0.7, y, x + 0.6, y + space * 0.5);
    bowl.closeSubpath();
    p.drawPath(bowl);
}

// A G clef drawn as one pen stroke: the spiral round the G line, the loop above the staff, the
// descending stem with its hook and dot. `gLine` is the y of the second line from the bottom.
void drawTrebleClef(QPainter& p, qreal x, qreal gLine, qreal space) {
    // Points in staff spaces, x to the right and y upwards from the G line.
    auto at = [&](qreal u, qreal v) { return QPointF(x + u * space, gLine - v * space); };
    QPainterPath clef;
    clef.moveTo(at(0.3, 0.55));
    clef.cubicTo(at(-0.35, 0.6), at(-0.7, -0.1), at(-0.35, -0.7));
    clef.cubicTo(at(0.0, -1.2), at(0.95, -1.1), at(1.0, -0.25));
    clef.cubicTo(at(1.05, 0.6), at(0.25, 1.0), at(-0.25, 1.5));
    clef.cubicTo(at(-0.9, 2.1), at(-0.8, 3.2), at(-0.15, 3.75));
    clef.cubicTo(at(0.35, 4.2), at(0.55, 3.6), at(0.4, 3.1));
    clef.cubicTo(at(0.25, 2.5), at(0.0, 1.0), at(0.05, -0.5));
    clef.cubicTo(at(0.1, -1.6), at(0.12, -2.0), at(-0.15, -2.3));
    clef.cubicTo(at(-0.45, -2.6), at(-0.85, -2.45), at(-0.8, -2.1));
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(staffColour, space * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(clef);
    p.setPen(Qt::NoPen);
    p.setBrush(staffColour);
    p.drawEllipse(at(-0.5, -2.0), space * 0.3, space * 0.3);
    p.restore();
}

QPainterPath plusShape(QPointF centre, qreal arm, qreal thickness) {
    const qreal r = thickness / 4;
    QPainterPath across;
    across.addRoundedRect(QRectF(centre.x() - arm, centre.y() - thickness / 2, 2 * arm, thickness),
                          r, r);
    QPainterPath upright;
    upright.addRoundedRect(QRectF(centre.x() - thickness / 2, centre.y() - arm, thickness, 2 * arm),
                           r, r);
    return across.united(upright);
}

// The chorale pictures' words in the user's language ("Koral" and "Jazz-koral" in Danish).
QString choraleWord() {
    return QCoreApplication::translate("harmoval::pictures", "Koral");
}
QString jazzChoraleWord() {
    return QCoreApplication::translate("harmoval::pictures", "Jazz-koral");
}
// The wider of the two, which sets the size of both.
QString widestWord() {
    return jazzChoraleWord().size() >= choraleWord().size() ? jazzChoraleWord() : choraleWord();
}

// The word over a chorale picture: bold, at the size at which "Jazz-koral" just fits, so that the
// two pictures side by side share one size. Centred by its ink rather than by its advance, which
// carries the letters' side bearings.
void drawWord(QPainter& p, const QString& word, const QRectF& box) {
    QFont font(QString::fromLatin1(gui::style::kFontFamily));
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setPixelSize(20);
    while (font.pixelSize() > 9 &&
           QFontMetricsF(font).tightBoundingRect(widestWord()).width() > box.width() - 8) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(word);
    const qreal baseline = std::round(box.center().y() + metrics.capHeight() / 2);
    const qreal x = std::round(box.center().x() - ink.center().x());
    p.setFont(font);
    p.setPen(wordColour);
    p.drawText(QPointF(x, baseline), word);
}

}  // namespace

QIcon windowIcon() {
    QIcon icon;
    icon.addPixmap(smallPiano());
    icon.addPixmap(pianoPicture(32, 32, 1.0));
    return icon;
}

void paintIcon(QPainter& painter, int size) {
    painter.save();
    beginPainting(painter);
    if (size < 32) {
        painter.scale(size / 16.0, size / 16.0);
        drawSmallPiano(painter);
    } else {
        const qreal scale = size / 32.0;
        painter.translate(0, std::floor((size - 26 * scale) / 2));
        painter.scale(scale, scale);
        drawGrandPiano(painter);
    }
    painter.restore();
}

QPixmap grandPiano() {
    return pianoPicture(49, 41, 1.5);
}

QPixmap triadButton() {
    QPixmap canvas = transparentCanvas(107, 71);
    QPainter p(&canvas);
    beginPainting(p);
    const Staff staff{3, 104, 19.5, 9};
    const QPainterPath plus = plusShape(QPointF(62.5, staff.lineY(2)), 10.5, 5);
    QPainterPathStroker margin;
    margin.setWidth(6);
    drawStaff(p, staff, margin.createStroke(plus).united(plus));
    drawTrebleClef(p, 12, staff.lineY(3), staff.space);
    drawNote(p, staff, {36, 1}, 2);
    drawNote(p, staff, {88, 3}, 2);
    p.setBrush(noteRed);
    p.drawPath(plus);
    return canvas;
}

QPixmap choraleButton() {
    QPixmap canvas = transparentCanvas(104, 93);
    QPainter p(&canvas);
    beginPainting(p);
    drawWord(p, choraleWord(), QRectF(0, 1, 104, 26));
    const Staff staff{3, 101, 45.5, 8};
    drawStaff(p, staff);
    drawTrebleClef(p, 11, staff.lineY(3), staff.space);
    drawNote(p, staff, {36, 1}, 2);
    drawNote(p, staff, {60, 3}, 2);
    drawNote(p, staff, {84, 4, false}, 2);
    drawFermata(p, QPointF(84, staff.lineY(0) - 4), staff.space);
    return canvas;
}

QPixmap jazzChoraleButton() {
    QPixmap canvas = transparentCanvas(103, 93);
    QPainter p(&canvas);
    beginPainting(p);
    drawWord(p, jazzChoraleWord(), QRectF(0, 1, 103, 26));
    const Staff staff{3, 100, 45.5, 8};
    drawStaff(p, staff);
    drawTrebleClef(p, 11, staff.lineY(3), staff.space);
    drawNote(p, staff, {31, 1}, 2);
    drawSharp(p, QPointF(50, staff.positionY(4)), staff.space);
    drawFlat(p, QPointF(74, staff.positionY(6)), staff.space);
    drawBeamedPair(p, staff, {62, 4}, {87, 6}, 2);
    return canvas;
}

}  // namespace harmoval::pictures
