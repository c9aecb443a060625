// The desktop's icons are the windows' icons: the PNGs that icon_writer wrote, at the sizes the
// windows carry (16 and 32), equal the window icons pixel for pixel, and every other size and
// the SVG show the same picture, scaled.
#include <QIcon>
#include <QImage>
#include <QSvgRenderer>
#include <QTest>
#include <cmath>

#include "harmoval/view/pictures.h"
#include "sonavik/editor/pictures.h"

namespace {

QString iconFolder() {
    return QString::fromLocal8Bit(qgetenv("HS_ICON_FOLDER"));
}

QIcon windowIcon(const QString& id) {
    return id == QStringLiteral(HS_HARMOVAL_ID) ? harmoval::pictures::windowIcon()
                                                : sonavik::pictures::windowIcon();
}

QImage png(const QString& id, int size) {
    return QImage(
               QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(iconFolder()).arg(size).arg(id))
        .convertToFormat(QImage::Format_ARGB32);
}

// The mean difference per channel between two images of one size, 0..255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                   std::abs(p.blue() - q.blue()) + std::abs(p.alpha() - q.alpha());
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

}  // namespace

class IconsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY2(!iconFolder().isEmpty(), "HS_ICON_FOLDER is not set"); }

    void windowSizesAreTheWindowIcon_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("size");
        for (const char* id : {HS_HARMOVAL_ID, HS_SONAVIK_ID}) {
            for (int size : {16, 32}) {
                QTest::addRow("%s %d", id, size) << QString::fromLatin1(id) << size;
            }
        }
    }
    void windowSizesAreTheWindowIcon() {
        QFETCH(QString, id);
        QFETCH(int, size);
        const QImage written = png(id, size);
        QCOMPARE(written.size(), QSize(size, size));
        const QImage window = windowIcon(id)
                                  .pixmap(QSize(size, size))
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(window.size(), QSize(size, size));
        QCOMPARE(written, window);
    }

    // Every larger PNG, shrunk to 32 pixels, and the SVG drawn at 32 pixels look like the
    // 32-pixel window icon: the same drawing, not another picture or an empty square.
    void largerSizesAndTheSvgShowTheSamePicture_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("size");  // 0: the SVG
        for (const char* id : {HS_HARMOVAL_ID, HS_SONAVIK_ID}) {
            for (int size : {48, 64, 128, 256, 0}) {
                QTest::addRow("%s %d", id, size) << QString::fromLatin1(id) << size;
            }
        }
    }
    void largerSizesAndTheSvgShowTheSamePicture() {
        QFETCH(QString, id);
        QFETCH(int, size);
        const QImage window =
            windowIcon(id).pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
        QImage shrunk;
        if (size == 0) {
            QSvgRenderer svg(
                QStringLiteral("%1/hicolor/scalable/apps/%2.svg").arg(iconFolder(), id));
            QVERIFY(svg.isValid());
            QCOMPARE(svg.defaultSize(), QSize(256, 256));
            shrunk = QImage(32, 32, QImage::Format_ARGB32);
            shrunk.fill(Qt::transparent);
            QPainter painter(&shrunk);
            svg.render(&painter);
        } else {
            const QImage written = png(id, size);
            QCOMPARE(written.size(), QSize(size, size));
            shrunk = written.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
        }
        // Edges blur when a picture is shrunk; another picture or an empty one differs by far
        // more (the two icons differ by about 40 from each other).
        const double difference = meanDifference(shrunk, window);
        QVERIFY2(difference < 12, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
    }

    // The two programs' icons are not the same picture, which the bound above relies on.
    void theTwoIconsDiffer() {
        const QImage piano = png(QStringLiteral(HS_HARMOVAL_ID), 32);
        const QImage apple = png(QStringLiteral(HS_SONAVIK_ID), 32);
        QVERIFY(meanDifference(piano, apple) > 24);
    }
};

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
