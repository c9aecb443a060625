#pragma once

#include <QImage>
#include <QPixmap>
#include <QtGlobal>

// Pixel tests of the windows' pictures: colours by kind rather than exact values, so that a
// picture may be drawn a little differently (antialiasing, a font) and still pass.
namespace gui::testing {

// Opaque enough to be seen, and clearly red.
inline bool isRed(QRgb c) {
    return qAlpha(c) > 128 && qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}

// Opaque enough to be seen, and near black.
inline bool isDark(QRgb c) {
    return qAlpha(c) > 128 && qMax(qRed(c), qMax(qGreen(c), qBlue(c))) < 90;
}

// The number of pixels of the image that pass the test.
inline int countPixels(const QImage& image, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The pixels of the outermost rows and columns that are not fully transparent. Anything there
// on a button picture means a stem, a clef or a letter runs off the picture and is cut.
inline int opaqueBorderPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool border =
                x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            count += border && qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
        }
    }
    return count;
}

// The pixmap as 32-bit ARGB, so that pixel() gives alpha as drawn.
inline QImage argb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace gui::testing
