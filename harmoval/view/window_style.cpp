/*
 * Gives the whole application one Qt style and a default font sized in pixels.
 */
#include "harmoval/view/window_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace harmoval::style {

QFont font(int pixelSize, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Steers Qt to a sans-serif substitute where DejaVu Sans is missing.
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void applyApplicationLook() {
    // QApplication takes ownership of the style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(font(kDefaultPixels));
}

}  // namespace harmoval::style
