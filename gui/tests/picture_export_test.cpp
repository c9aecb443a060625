// The windows' pictures as files: a small widget of known content written as PNG, SVG and PDF and
// read back by independent readers (Qt's image reader, an XML reader, poppler's pdfinfo,
// pdftotext and pdftoppm), and compared with the widget's own rendering.
#include "gui/picture_export.h"

#include <QBuffer>
#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

#include "gui/look.h"

namespace {

// A widget whose picture is easy to recognise: a red block at the left, a blue block at the
// right, and a label with a unit.
class Fixture final : public QWidget {
  public:
    Fixture() {
        setFixedSize(240, 120);
        setAutoFillBackground(true);
        auto* label = new QLabel(QStringLiteral("Frekvens i Hz"), this);
        label->setObjectName(QStringLiteral("enhed"));
        label->setFont(gui::style::font(gui::style::kDefaultPixels));
        label->setGeometry(100, 90, 120, 20);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), gui::style::kButtonFace);
        painter.fillRect(QRect(10, 10, 60, 60), Qt::red);
        painter.fillRect(QRect(170, 10, 60, 60), Qt::blue);
    }
};

gui::Picture fixturePicture(Fixture& widget, const QRegion& area = {}) {
    gui::Picture picture = gui::widgetPicture(&widget, area);
    picture.name = QStringLiteral("Prøven");
    picture.heading = QStringLiteral("Prøvebilledet i Hz");
    picture.description = QStringLiteral("En rød og en blå firkant over en enhed.");
    return picture;
}

// The mean difference of two images of one size, per colour channel (0 ... 255).
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// What a poppler tool prints for a file; fails the test when the tool is missing or fails.
QString runTool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        qWarning("%s is missing: scripts/setup installs poppler-utils", qPrintable(tool));
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The texts of an SVG document: its title, its description and every text element, each
// whitespace-simplified.
struct SvgTexts {
    QString title;
    QString description;
    QStringList texts;
};
SvgTexts readSvg(const QByteArray& svg) {
    SvgTexts found;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("title"))
            found.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        else if (name == QLatin1String("desc"))
            found.description =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        else if (name == QLatin1String("text"))
            found.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    if (xml.hasError())
        found.title = QStringLiteral("XML error: ") + xml.errorString();
    return found;
}

}  // namespace

class PictureExportTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    void pngHasTheSizeAsked_data() {
        QTest::addColumn<int>("widthAsked");  // 0: by scale
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("factor");  // expected size over the picture's own
        QTest::newRow("1x") << 0 << qreal(1) << qreal(1);
        QTest::newRow("2x") << 0 << qreal(2) << qreal(2);
        QTest::newRow("width 600") << 600 << qreal(0) << qreal(2.5);
        QTest::newRow("width 120") << 120 << qreal(0) << qreal(0.5);
    }
    void pngHasTheSizeAsked() {
        QFETCH(int, widthAsked);
        QFETCH(qreal, scale);
        QFETCH(qreal, factor);
        Fixture widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const gui::Picture picture = fixturePicture(widget);
        const QSize whole = gui::pictureSize(picture);
        QCOMPARE(whole.width(), 240);
        QVERIFY(whole.height() > 120);  // the heading band above the drawing

        const qreal used = widthAsked > 0 ? gui::scaleForWidth(picture, widthAsked) : scale;
        QImage read;
        QVERIFY(read.loadFromData(gui::pngBytes(picture, used), "PNG"));
        QCOMPARE(read.size(), (QSizeF(whole) * factor).toSize());
        QCOMPARE(read.text(QStringLiteral("Title")), picture.heading);
        QCOMPARE(read.text(QStringLiteral("Description")), picture.description);
    }

    // The drawing beneath the heading is the widget as it renders itself: exactly at 1x, and
    // the same picture made sharper at 2x.
    void pngIsTheWidgetsOwnRendering() {
        Fixture widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QImage own = widget.grab().toImage();
        const gui::Picture picture = fixturePicture(widget);
        const int band = gui::headingHeight(picture);
        QVERIFY(band > 0);

        QImage once;
        QVERIFY(once.loadFromData(gui::pngBytes(picture, 1), "PNG"));
        QCOMPARE(once.copy(0, band, 240, 120).convertToFormat(QImage::Format_RGB32),
                 own.convertToFormat(QImage::Format_RGB32));
        // The heading is written in the band: dark text on white.
        const QImage heading = once.copy(0, 0, 240, band);
        QVERIFY(heading.pixel(0, 0) == qRgb(255, 255, 255));
        int dark = 0;
        for (int y = 0; y < heading.height(); ++y)
            for (int x = 0; x < heading.width(); ++x)
                dark += qGray(heading.pixel(x, y)) < 100 ? 1 : 0;
        QVERIFY2(dark > 30, "no heading text in the band");

        QImage twice;
        QVERIFY(twice.loadFromData(gui::pngBytes(picture, 2), "PNG"));
        const QImage shrunk =
            twice.copy(0, 2 * band, 480, 240)
                .scaled(240, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(meanDifference(shrunk, own) < 6,
                 qPrintable(QString::number(meanDifference(shrunk, own))));
    }

    // A part of the widget: its bounding rectangle, white outside the part.
    void pngOfAnAreaLeavesTheRestWhite() {
        Fixture widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QRegion area(0, 0, 80, 80);
        area += QRect(160, 0, 80, 120);
        gui::Picture picture = gui::widgetPicture(&widget, area);
        const QImage image = gui::pictureImage(picture, 1);
        QCOMPARE(image.size(), QSize(240, 120));
        QCOMPARE(image.pixel(40, 40), qRgb(255, 0, 0));        // the red block, in the area
        QCOMPARE(image.pixel(200, 40), qRgb(0, 0, 255));       // the blue block, in the area
        QCOMPARE(image.pixel(120, 100), qRgb(255, 255, 255));  // the label, left out
    }

    void svgCarriesTitleDescriptionAndText() {
        Fixture widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const gui::Picture picture = fixturePicture(widget);
        const QByteArray svg = gui::svgBytes(picture, QStringLiteral("Harmoval: prøven"));
        const SvgTexts read = readSvg(svg);
        QCOMPARE(read.title, QStringLiteral("Harmoval: prøven"));
        QCOMPARE(read.description, picture.description);
        QVERIFY2(read.texts.contains(QStringLiteral("Frekvens i Hz")),
                 qPrintable(read.texts.join(QLatin1Char('|'))));
        QVERIFY2(read.texts.contains(picture.heading),
                 qPrintable(read.texts.join(QLatin1Char('|'))));
        // Vector: the blocks are rectangles or paths, not one picture of the whole.
        QVERIFY(!svg.contains("<image"));
    }

    void paperFollowsTheRegion_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::newRow("Denmark") << "da_DK" << int(QPageSize::A4);
        QTest::newRow("United States") << "en_US" << int(QPageSize::Letter);
        QTest::newRow("United Kingdom") << "en_GB" << int(QPageSize::A4);
        QTest::newRow("Canada, French") << "fr_CA" << int(QPageSize::Letter);
        QTest::newRow("Germany") << "de_DE" << int(QPageSize::A4);
        QTest::newRow("Mexico") << "es_MX" << int(QPageSize::Letter);
    }
    void paperFollowsTheRegion() {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        QCOMPARE(int(gui::paperFor(QLocale(locale))), paper);
    }

    void captionNamesProgramSubjectAndDate() {
        const gui::SheetCaption caption{QStringLiteral("Harmoval"),
                                        QStringLiteral("Pythagoræisk stemning"),
                                        QDate(2026, 12, 31)};
        QCOMPARE(
            caption.text(QLocale(QLocale::Danish, QLocale::Denmark)),
            QStringLiteral("Harmoval – Pythagoræisk stemning – torsdag den 31. december 2026"));
        QCOMPARE(caption.text(QLocale(QLocale::English, QLocale::UnitedStates)),
                 QStringLiteral("Harmoval – Pythagoræisk stemning – Thursday, December 31, 2026"));
    }

    // The picture stands beneath the caption, as large as the room allows, its proportions kept.
    void sheetPlacesThePictureBeneathTheCaption_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRectF>("expected");
        // Printable 1000 x 700, caption 100: room 1000 x 600.
        QTest::newRow("wide: full width") << QSize(500, 100) << QRectF(0, 100, 1000, 200);
        QTest::newRow("tall: full height") << QSize(100, 300) << QRectF(400, 100, 200, 600);
    }
    void sheetPlacesThePictureBeneathTheCaption() {
        QFETCH(QSize, picture);
        QFETCH(QRectF, expected);
        QCOMPARE(gui::sheetPictureRect(QRectF(0, 0, 1000, 700), 100, picture), expected);
    }

    // The PDF page: the region's paper size, the caption and the widget's text as text, and the
    // page's picture looking like the widget where the layout put it.
    // And the same sheet on a printer (Qt's PDF printer standing in for a real one), where the
    // drawing goes as a sharp bitmap and only the caption as text.
    void pdfPageReadsBack_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<bool>("printer");
        QTest::newRow("A4") << int(QPageSize::A4) << "A4" << false;
        QTest::newRow("Letter") << int(QPageSize::Letter) << "letter" << false;
        QTest::newRow("A4 printer") << int(QPageSize::A4) << "A4" << true;
    }
    void pdfPageReadsBack() {
        QFETCH(int, paper);
        QFETCH(QString, pageName);
        QFETCH(bool, printer);
        Fixture widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const gui::Picture picture = fixturePicture(widget);
        const QString caption =
            QStringLiteral("Harmoval – Pythagoræisk stemning – 31. december 2026");
        const QPageLayout layout = gui::sheetLayout(picture, QPageSize::PageSizeId(paper));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ark.pdf"));
        if (printer) {
            QPrinter device(QPrinter::HighResolution);
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(path);
            device.setPageLayout(layout);
            device.setDocName(QStringLiteral("Harmoval: prøven"));
            QVERIFY(gui::paintSheet(device, picture, caption));
        } else {
            const QByteArray pdf =
                gui::pdfBytes(picture, layout, caption, QStringLiteral("Harmoval: prøven"),
                              QStringLiteral("Harmoval"));
            QVERIFY(pdf.startsWith("%PDF"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(pdf);
            file.close();
        }

        const QString info = runTool(QStringLiteral("pdfinfo"), {path});
        const QString fields = info.simplified();
        QVERIFY2(fields.contains(QStringLiteral("Pages: 1 ")), qPrintable(info));
        QVERIFY2(fields.contains(QStringLiteral("pts (%1)").arg(pageName)), qPrintable(info));
        QVERIFY2(fields.contains(QStringLiteral("Title: Harmoval: prøven ")), qPrintable(info));
        // Landscape: the picture is wider than tall.
        const QRegularExpression size(QStringLiteral("Page size: *([0-9.]+) x ([0-9.]+) pts"));
        const QRegularExpressionMatch match = size.match(info);
        QVERIFY(match.hasMatch());
        const double pageWidth = match.captured(1).toDouble();
        const double pageHeight = match.captured(2).toDouble();
        QVERIFY(pageWidth > pageHeight);

        const QString text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.contains(caption), qPrintable(text));
        if (!printer) {
            QVERIFY2(text.contains(QStringLiteral("Frekvens i Hz")), qPrintable(text));
            QVERIFY2(text.contains(picture.heading), qPrintable(text));
        }

        // The page as a picture at 72 dots per inch: one pixel a point.
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("ark"))});
        QImage page;
        QVERIFY(page.load(dir.filePath(QStringLiteral("ark.png"))));
        QCOMPARE(page.size(), QSize(std::lround(pageWidth), std::lround(pageHeight)));
        // Where the layout put the picture: 15 mm margins, a caption line of 10 points and a gap.
        const double margin = 15 / 25.4 * 72;
        const QRectF printable(0, 0, pageWidth - 2 * margin, pageHeight - 2 * margin);
        const QFontMetricsF captionMetrics(gui::style::font(10));
        const QRectF place =
            gui::sheetPictureRect(printable, captionMetrics.height() + 8, gui::pictureSize(picture))
                .translated(margin, margin);
        const int band = gui::headingHeight(picture);
        const double scale = place.width() / 240;
        const QRect drawing =
            QRectF(place.left(), place.top() + band * scale, place.width(), 120 * scale)
                .toAlignedRect()
                .adjusted(1, 1, -1, -1);
        const QImage shown =
            page.copy(drawing).scaled(240, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage own = widget.grab().toImage();
        QVERIFY2(meanDifference(shown, own) < 12,
                 qPrintable(QString::number(meanDifference(shown, own))));
    }
};

QTEST_MAIN(PictureExportTest)
#include "picture_export_test.moc"
