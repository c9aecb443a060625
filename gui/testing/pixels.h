#pragma once

#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QtGlobal>
#include <vector>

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

// Where a group box draws its caption: the style's label rectangle, from the option the box
// paints with.
inline QRect groupBoxCaptionRect(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                       &box);
}

// The box painted alone, its background and frame and caption, without its controls.
inline QImage groupBoxAlone(QGroupBox& box) {
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(box.palette().color(QPalette::Window));
    box.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The pixels of the box's frame, in the box's coordinates: whatever the box paints in a colour
// other than its background, outside its caption.
inline std::vector<QPoint> groupBoxFramePixels(QGroupBox& box) {
    const QImage image = groupBoxAlone(box);
    const QRgb background = box.palette().color(QPalette::Window).rgb();
    const QRect caption = groupBoxCaptionRect(box);
    std::vector<QPoint> frame;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background && !caption.contains(x, y))
                frame.emplace_back(x, y);
        }
    }
    return frame;
}

}  // namespace gui::testing
