#include "harmoval/view/pictures.h"

#include <QPainter>

// Placeholder pictures of the right sizes; the real drawings replace this file.
namespace harmoval::pictures {
namespace {
QPixmap blank(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::white);
    return p;
}
}  // namespace

QIcon windowIcon() {
    QIcon icon;
    icon.addPixmap(blank(16, 16));
    icon.addPixmap(blank(32, 32));
    return icon;
}
QPixmap grandPiano() { return blank(49, 41); }
QPixmap triadButton() { return blank(107, 71); }
QPixmap choraleButton() { return blank(104, 93); }
QPixmap jazzChoraleButton() { return blank(103, 93); }

}  // namespace harmoval::pictures
