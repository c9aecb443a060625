// Writes the desktop icons of both programs from their own drawing code, so that the menu's
// icons are the windows' icons and cannot drift from them:
//   icon_writer OUTDIR
// writes OUTDIR/hicolor/<N>x<N>/apps/<id>.png for every size of kSizes and
// OUTDIR/hicolor/scalable/apps/<id>.svg for each program. Exits 1 if a file cannot be written.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cstdio>
#include <functional>

#include "harmoval/view/pictures.h"
#include "sonavik/editor/pictures.h"

namespace {

// The sizes of the hicolor theme that desktops look for in menus, panels and software centres.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The SVG is drawn with the full drawing, at the size of the largest PNG.
constexpr int kSvgSize = 256;

struct Program {
    const char* iconName;
    const char* title;
    std::function<void(QPainter&, int)> paint;
};

bool writePng(const Program& program, int size, const QString& folder) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        program.paint(painter, size);
    }
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
    const QString path = dir + '/' + program.iconName + ".png";
    return QDir().mkpath(dir) && image.save(path, "PNG");
}

bool writeSvg(const Program& program, const QString& folder) {
    const QString dir = folder + "/hicolor/scalable/apps";
    if (!QDir().mkpath(dir)) {
        return false;
    }
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kSvgSize, kSvgSize));
    svg.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
    svg.setTitle(program.title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    program.paint(painter, kSvgSize);
    if (!painter.end()) {
        return false;
    }
    // The generator gives the size in millimetres at its own resolution, which renderers turn
    // back into other pixel counts; icon themes expect the size in pixels.
    QString text = QString::fromUtf8(buffer.data());
    text.replace(QRegularExpression(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\"")),
                 QStringLiteral("<svg width=\"%1\" height=\"%1\"").arg(kSvgSize));
    QFile file(dir + '/' + program.iconName + ".svg");
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: icon_writer OUTDIR\n");
        return 2;
    }
    const QString folder = arguments.at(1);
    const Program programs[] = {
        {HS_HARMOVAL_ID, "Harmoval", harmoval::pictures::paintIcon},
        {HS_SONAVIK_ID, "Sonavik", sonavik::pictures::paintIcon},
    };
    for (const Program& program : programs) {
        for (int size : kSizes) {
            if (!writePng(program, size, folder)) {
                std::fprintf(stderr, "icon_writer: cannot write the %dx%d icon of %s in %s\n", size,
                             size, program.title, qPrintable(folder));
                return 1;
            }
        }
        if (!writeSvg(program, folder)) {
            std::fprintf(stderr, "icon_writer: cannot write the SVG icon of %s in %s\n",
                         program.title, qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
