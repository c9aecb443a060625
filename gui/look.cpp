#include "gui/look.h"

#include <QApplication>
#include <QStyleFactory>

namespace gui::style {

QFont font(int pixelSize, bool bold) {
    QFont f(QString::fromLatin1(kFontFamily));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void applyApplicationLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(font(kDefaultPixels));
}

}  // namespace gui::style
