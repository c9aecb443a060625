#include "gui/picture_export.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

#include "gui/look.h"

namespace gui {
namespace {

// The heading's text and the room around it, in window pixels.
constexpr int kHeadingMargin = 6;
QFont headingFont() {
    return style::font(style::kHeadingPixels, true);
}

// The caption line of a sheet, and the gap beneath it, in points.
constexpr qreal kCaptionPoints = 10;
constexpr qreal kCaptionGapPoints = 8;
constexpr qreal kSheetMarginMm = 15;
// The resolution of the PDF pages: the widgets' own bitmaps (the style's shaded faces) stay
// sharp at the scales a page asks for.
constexpr int kPdfDotsPerInch = 300;
// A window pixel on a printed sheet is about a third of a millimetre: four dots to one is
// about 300 dots per inch, as sharp as the eye sees on paper.
constexpr qreal kPrintedBitmapScale = 4;

}  // namespace

Picture widgetPicture(QWidget* widget, const QRegion& area) {
    const QRegion source = area.isEmpty() ? QRegion(widget->rect()) : area;
    Picture picture;
    picture.size = source.boundingRect().size();
    picture.paint = [target = QPointer<QWidget>(widget), source](QPainter& painter) {
        if (target == nullptr)
            return;
        // A widget paints its whole background whatever the region; the parts left out stay
        // white.
        painter.save();
        painter.setClipRegion(source.translated(-source.boundingRect().topLeft()),
                              Qt::IntersectClip);
        target->render(&painter, QPoint(), source,
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.restore();
    };
    return picture;
}

namespace {

// Where the heading's lines go: across the picture's width, wrapped at blanks.
QRectF headingRoom(const Picture& picture) {
    return {kHeadingMargin, kHeadingMargin,
            static_cast<qreal>(std::max(1, picture.size.width() - 2 * kHeadingMargin)), 1e6};
}
constexpr int kHeadingFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

int headingHeight(const Picture& picture) {
    if (picture.heading.isEmpty())
        return 0;
    const QRectF lines = QFontMetricsF(headingFont())
                             .boundingRect(headingRoom(picture), kHeadingFlags, picture.heading);
    return static_cast<int>(std::ceil(lines.height())) + 2 * kHeadingMargin;
}

QSize pictureSize(const Picture& picture) {
    return picture.size + QSize(0, headingHeight(picture));
}

void paintPicture(QPainter& painter, const Picture& picture) {
    const QSize whole = pictureSize(picture);
    painter.save();
    painter.fillRect(QRect(QPoint(), whole), style::kWhite);
    const int band = headingHeight(picture);
    if (band > 0) {
        painter.setFont(headingFont());
        painter.setPen(style::kWindowText);
        painter.drawText(headingRoom(picture), kHeadingFlags, picture.heading);
    }
    painter.translate(0, band);
    painter.setClipRect(QRect(QPoint(), picture.size), Qt::IntersectClip);
    if (picture.paint)
        picture.paint(painter);
    painter.restore();
}

QImage pictureImage(const Picture& picture, qreal scale) {
    const QSize whole = pictureSize(picture);
    const QSize pixels(std::max(1, static_cast<int>(std::lround(whole.width() * scale))),
                       std::max(1, static_cast<int>(std::lround(whole.height() * scale))));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(style::kWhite);
    // Painted at the scale itself rather than enlarged afterwards: text and lines come out sharp.
    image.setDevicePixelRatio(scale);
    {
        // No render hints of its own: every widget paints as it does in the window.
        QPainter painter(&image);
        paintPicture(painter, picture);
    }
    image.setDevicePixelRatio(1);
    if (!picture.heading.isEmpty())
        image.setText(QStringLiteral("Title"), picture.heading);
    if (!picture.description.isEmpty())
        image.setText(QStringLiteral("Description"), picture.description);
    return image;
}

qreal scaleForWidth(const Picture& picture, int widthPixels) {
    const int width = std::max(1, pictureSize(picture).width());
    return static_cast<qreal>(std::max(1, widthPixels)) / width;
}

QByteArray pngBytes(const Picture& picture, qreal scale) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pictureImage(picture, scale).save(&buffer, "PNG");
    return bytes;
}

QByteArray svgBytes(const Picture& picture, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize whole = pictureSize(picture);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(whole);
    svg.setViewBox(QRect(QPoint(), whole));
    svg.setTitle(title);
    svg.setDescription(picture.description);
    {
        QPainter painter(&svg);
        paintPicture(painter, picture);
    }
    return bytes;
}

QString SheetCaption::text(const QLocale& locale) const {
    QString line = program;
    if (!subject.isEmpty())
        line += QStringLiteral(" – ") + subject;
    if (date.isValid())
        line += QStringLiteral(" – ") + locale.toString(date, QLocale::LongFormat);
    return line;
}

QPageSize::PageSizeId paperFor(const QLocale& locale) {
    // Where Letter is the paper in the shops and the printers; everywhere else it is A4.
    static constexpr std::array kLetterCountries{
        QLocale::UnitedStates,
        QLocale::Canada,
        QLocale::Mexico,
        QLocale::Philippines,
        QLocale::Chile,
        QLocale::Colombia,
        QLocale::Venezuela,
        QLocale::CostaRica,
        QLocale::Guatemala,
        QLocale::Panama,
        QLocale::DominicanRepublic,
        QLocale::PuertoRico,
        QLocale::ElSalvador,
        QLocale::Nicaragua,
    };
    const bool letter = std::find(kLetterCountries.begin(), kLetterCountries.end(),
                                  locale.territory()) != kLetterCountries.end();
    return letter ? QPageSize::Letter : QPageSize::A4;
}

QPageLayout::Orientation sheetOrientation(const Picture& picture) {
    const QSize whole = pictureSize(picture);
    return whole.width() > whole.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QRectF sheetPictureRect(const QRectF& printable, qreal captionHeight, QSize picture) {
    const QRectF room = printable.adjusted(0, captionHeight, 0, 0);
    if (picture.isEmpty() || room.isEmpty())
        return {room.topLeft(), QSizeF()};
    const qreal scale = std::min(room.width() / picture.width(), room.height() / picture.height());
    const QSizeF shown = QSizeF(picture) * scale;
    // Centred across the page, at the top beneath the caption.
    return {QPointF(room.left() + (room.width() - shown.width()) / 2, room.top()), shown};
}

bool paintSheet(QPagedPaintDevice& device, const Picture& picture, const QString& caption) {
    const int dotsPerInch = device.logicalDpiY();
    const qreal dotsPerPoint = dotsPerInch / 72.0;
    const QRectF page = device.pageLayout().paintRectPixels(dotsPerInch);
    const QRectF printable(QPointF(), page.size());
    QFont font =
        style::font(std::max(1, static_cast<int>(std::lround(kCaptionPoints * dotsPerPoint))));
    const QFontMetricsF metrics(font);
    const qreal captionHeight = metrics.height() + kCaptionGapPoints * dotsPerPoint;

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(font);
    painter.setPen(style::kWindowText);
    painter.drawText(QPointF(0, metrics.ascent()),
                     metrics.elidedText(caption, Qt::ElideRight, printable.width()));

    const QSize whole = pictureSize(picture);
    const QRectF place = sheetPictureRect(printable, captionHeight, whole);
    if (!place.isEmpty()) {
        painter.translate(place.topLeft());
        painter.scale(place.width() / whole.width(), place.height() / whole.height());
        if (device.devType() == QInternal::Printer) {
            // A widget renders onto a printer through a bitmap of its own size, which would blur
            // on paper: it goes there as a bitmap of the printer's own resolution instead.
            const qreal dotsPerPixel = place.width() / whole.width();
            const QImage sharp = pictureImage(picture, std::min(dotsPerPixel, kPrintedBitmapScale));
            painter.drawImage(QRectF(QPointF(), QSizeF(whole)), sharp);
        } else {
            paintPicture(painter, picture);
        }
    }
    return painter.end();
}

QPageLayout sheetLayout(const Picture& picture, QPageSize::PageSizeId paper) {
    const qreal m = kSheetMarginMm;
    return {QPageSize(paper), sheetOrientation(picture), QMarginsF(m, m, m, m),
            QPageLayout::Millimeter};
}

QByteArray pdfBytes(const Picture& picture, const QPageLayout& layout, const QString& caption,
                    const QString& title, const QString& program) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(layout);
        pdf.setResolution(kPdfDotsPerInch);
        pdf.setTitle(title);
        pdf.setCreator(program);
        if (!paintSheet(pdf, picture, caption))
            return {};
    }
    return bytes;
}

}  // namespace gui
