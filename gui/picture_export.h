#pragma once

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;
class QWidget;

// The windows' pictures as files and on paper: one picture of what a window shows (a widget, a
// part of one, or a drawing of its own) written as PNG, SVG or PDF, or printed. A picture carries
// a heading that says what it shows, so that it stands on its own on a worksheet.
namespace gui {

// One picture a window offers.
struct Picture {
    QString name;         // in the chooser, in the user's language: "Gitteret med aflæsningen"
    QString fileStem;     // the file name suggested, without extension: "harmoval-gitter"
    QString heading;      // the line above the drawing (may be empty): "Pythagoræisk stemning"
    QString description;  // one or two sentences of what the drawing shows (SVG's <desc>)
    QSize size;           // the drawing's size in the window's pixels
    // Paints the drawing into (0, 0, size) of painter as the window shows it now.
    std::function<void(QPainter&)> paint;
};

// A widget, or area of it (its own coordinates; empty: all of it), as it paints now with its
// children, at 1 picture pixel per window pixel: the area's bounding rectangle, white where the
// area leaves parts of it out.
Picture widgetPicture(QWidget* widget, const QRegion& area = {});

// The height of the heading band above the drawing (window pixels), 0 without a heading.
int headingHeight(const Picture& picture);
// The picture's whole size: the drawing, and the heading band above it.
QSize pictureSize(const Picture& picture);
// Paints the whole picture into (0, 0, pictureSize) of painter: a white ground, the heading, the
// drawing beneath it.
void paintPicture(QPainter& painter, const Picture& picture);

// The picture as an image of scale times its size in pixels (1 as the window shows it, 2 twice as
// sharp); scale must be positive. The image carries the heading and description as PNG text.
QImage pictureImage(const Picture& picture, qreal scale);
// The scale that makes the picture widthPixels wide (at least 1 pixel).
qreal scaleForWidth(const Picture& picture, int widthPixels);
QByteArray pngBytes(const Picture& picture, qreal scale);

// The picture as SVG: vector drawing with its texts as text, titled title, described by the
// picture's description, its size in window pixels.
QByteArray svgBytes(const Picture& picture, const QString& title);

// What a sheet of paper says besides the picture: one caption line above it naming the program,
// the temperament or instrument, and the date.
struct SheetCaption {
    QString program;  // "Harmoval"
    QString subject;  // "Pythagoræisk stemning", "Instrument: trompet.sonavik"
    QDate date;
    // "Harmoval – Pythagoræisk stemning – 31. december 2026", the date in locale's long form.
    QString text(const QLocale& locale) const;
};

// The paper of the user's region: Letter where it is the custom (the United States, Canada,
// Mexico and a few countries of the Americas and Asia), A4 everywhere else.
QPageSize::PageSizeId paperFor(const QLocale& locale);

// Landscape for a picture wider than tall, portrait otherwise.
QPageLayout::Orientation sheetOrientation(const Picture& picture);

// Lays one sheet out on device, whose page layout (size, orientation, margins) is already set:
// the caption at the top of the printable area, the picture beneath it as large as fits without
// changing its proportions. For PDF files and printers alike; on a printer, which Qt hands a
// widget's drawing only as a bitmap of the widget's own size, the picture goes as a bitmap of
// the printer's resolution instead (Qt's own "print to file" gets the vector PDF from pdfBytes).
// False when the device could not be painted on (a printer that went away).
bool paintSheet(QPagedPaintDevice& device, const Picture& picture, const QString& caption);
// Where paintSheet puts the picture's whole size (heading included) on a page with this
// printable area (device pixels) and caption line height.
QRectF sheetPictureRect(const QRectF& printable, qreal captionHeight, QSize picture);

// The page of a sheet: the paper, landscape where the picture is wider than tall, 15 mm margins.
QPageLayout sheetLayout(const Picture& picture, QPageSize::PageSizeId paper);

// The picture on one page of paper as PDF, drawing and text as vectors: the caption, the title
// and the program as the document's properties.
QByteArray pdfBytes(const Picture& picture, const QPageLayout& layout, const QString& caption,
                    const QString& title, const QString& program);

}  // namespace gui
