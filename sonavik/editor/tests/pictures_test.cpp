#include "sonavik/editor/pictures.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Picture = std::function<QPixmap()>;
using Pixel = bool (*)(QRgb);

bool isWhite(QRgb c) {
    return qAlpha(c) == 255 && qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255;
}
bool isRed(QRgb c) {
    return qAlpha(c) > 128 && qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}
bool isGreen(QRgb c) {
    return qAlpha(c) > 128 && qGreen(c) > 110 && qRed(c) < 100 && qBlue(c) < 100;
}
// The envelope's purple: red and blue together, no green.
bool isPurple(QRgb c) {
    return qRed(c) > 90 && qBlue(c) > 90 && qGreen(c) < 60 && qAbs(qRed(c) - qBlue(c)) < 50;
}
bool isBlue(QRgb c) {
    return qBlue(c) > 150 && qRed(c) < 120 && qGreen(c) < 120;
}

QImage argb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage iconAt(int size) {
    return argb(sonavik::pictures::windowIcon().pixmap(size));
}

int countPixels(const QImage& image, Pixel test) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

QPointF centroid(const QImage& image, Pixel test) {
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y))) {
                sum += QPointF(x, y);
                ++count;
            }
        }
    }
    return count == 0 ? QPointF(-1, -1) : sum / count;
}

// The rows of one column that show the colour, top to bottom.
std::vector<int> rowsOf(const QImage& image, int x, Pixel test) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (test(image.pixel(x, y)))
            rows.push_back(y);
    }
    return rows;
}

// How far the curve swings within columns [from, to): its lowest row minus its highest.
int swingBetween(const QImage& image, int from, int to, Pixel test) {
    int top = image.height();
    int bottom = -1;
    for (int x = from; x < to; ++x) {
        const std::vector<int> rows = rowsOf(image, x, test);
        if (rows.empty())
            continue;
        top = std::min(top, rows.front());
        bottom = std::max(bottom, rows.back());
    }
    return bottom < 0 ? 0 : bottom - top;
}

// The pictures as the window shows them, for looking at them by eye: set
// SONAVIK_PICTURES_PNG_DIR to a folder and run the test.
void writePngs(const QString& folder) {
    using namespace sonavik::pictures;
    QDir().mkpath(folder);
    const auto save = [&](const QPixmap& pixmap, const char* name) {
        QVERIFY(pixmap.save(folder + "/" + name + ".png"));
    };
    const QImage envelope = envelopeDiagram().toImage();
    save(windowIcon().pixmap(16), "icon_16");
    save(windowIcon().pixmap(32), "icon_32");
    save(QPixmap::fromImage(iconAt(16).scaled(128, 128)), "icon_16_x8");
    save(QPixmap::fromImage(iconAt(32).scaled(256, 256)), "icon_32_x8");
    save(envelopeDiagram(), "envelope_296x174");
    // The folded-in and the unfolded Image1, stretched as a label with scaled contents does.
    save(QPixmap::fromImage(
             envelope.scaled(153, 105, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
         "envelope_folded_153x105");
    save(QPixmap::fromImage(
             envelope.scaled(297, 177, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
         "envelope_unfolded_297x177");
    save(swellingVibrato(), "swelling_vibrato_261x116");
    save(constantVibrato(), "constant_vibrato_271x135");
    save(constantVibrato().copy(0, 0, kConstantVibratoShownWidth, 135),
         "constant_vibrato_shown_261x135");
}

}  // namespace

Q_DECLARE_METATYPE(Picture)

class SonavikPicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void diagramsAreOnWhite_data();
    void diagramsAreOnWhite();
    void nothingTouchesTheEdgeOfWhatIsShown_data();
    void nothingTouchesTheEdgeOfWhatIsShown();
    void iconIsARedAppleWithAGreenLeaf_data();
    void iconIsARedAppleWithAGreenLeaf();
    void envelopeRisesFallsHoldsAndFallsToZero();
    void envelopeHasDottedPhaseBoundariesAndPeakLine();
    void vibratoSwingFollowsItsDepth_data();
    void vibratoSwingFollowsItsDepth();
};

void SonavikPicturesTest::initTestCase() {
    const QString folder = qEnvironmentVariable("SONAVIK_PICTURES_PNG_DIR");
    if (!folder.isEmpty())
        writePngs(folder);
}

void SonavikPicturesTest::picturesHaveTheirSizes_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon 16") << Picture([] { return sonavik::pictures::windowIcon().pixmap(16); })
                             << QSize(16, 16);
    QTest::newRow("icon 32") << Picture([] { return sonavik::pictures::windowIcon().pixmap(32); })
                             << QSize(32, 32);
    QTest::newRow("envelope") << Picture(sonavik::pictures::envelopeDiagram) << QSize(296, 174);
    QTest::newRow("swelling vibrato")
        << Picture(sonavik::pictures::swellingVibrato) << QSize(261, 116);
    QTest::newRow("constant vibrato")
        << Picture(sonavik::pictures::constantVibrato) << QSize(271, 135);
}

void SonavikPicturesTest::picturesHaveTheirSizes() {
    QFETCH(Picture, picture);
    QFETCH(QSize, size);
    QCOMPARE(picture().size(), size);
}

void SonavikPicturesTest::diagramsAreOnWhite_data() {
    QTest::addColumn<Picture>("picture");
    QTest::newRow("envelope") << Picture(sonavik::pictures::envelopeDiagram);
    QTest::newRow("swelling vibrato") << Picture(sonavik::pictures::swellingVibrato);
    QTest::newRow("constant vibrato") << Picture(sonavik::pictures::constantVibrato);
}

void SonavikPicturesTest::diagramsAreOnWhite() {
    QFETCH(Picture, picture);
    const QImage image = argb(picture());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        QVERIFY2(isWhite(image.pixel(corner)),
                 qPrintable(QString("corner %1, %2").arg(corner.x()).arg(corner.y())));
    }
    // White is the ground, not a frame round something else.
    QVERIFY(countPixels(image, isWhite) > image.width() * image.height() * 2 / 3);
}

void SonavikPicturesTest::nothingTouchesTheEdgeOfWhatIsShown_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<int>("shownWidth");
    QTest::newRow("envelope") << Picture(sonavik::pictures::envelopeDiagram) << 296;
    QTest::newRow("swelling vibrato") << Picture(sonavik::pictures::swellingVibrato) << 261;
    // Image2 is 261 wide and cuts the picture there.
    QTest::newRow("constant vibrato") << Picture(sonavik::pictures::constantVibrato)
                                      << sonavik::pictures::kConstantVibratoShownWidth;
}

// A label, an arrow or a curve that reaches the outermost two pixels of what the window shows is
// cut off or crowds the picture's edge.
void SonavikPicturesTest::nothingTouchesTheEdgeOfWhatIsShown() {
    QFETCH(Picture, picture);
    QFETCH(int, shownWidth);
    const QImage image = argb(picture());
    const int margin = 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= margin && x < shownWidth - margin && y >= margin &&
                                y < image.height() - margin;
            if (!inside && !isWhite(image.pixel(x, y))) {
                QFAIL(qPrintable(QString("ink at %1, %2").arg(x).arg(y)));
            }
        }
    }
}

void SonavikPicturesTest::iconIsARedAppleWithAGreenLeaf_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void SonavikPicturesTest::iconIsARedAppleWithAGreenLeaf() {
    QFETCH(int, size);
    QVERIFY(sonavik::pictures::windowIcon().availableSizes().contains(QSize(size, size)));
    const QImage image = iconAt(size);
    const int area = size * size;
    // A round red body fills a good part of the square, but the corners stay clear.
    QVERIFY2(countPixels(image, isRed) > area / 3, "too little red");
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    }
    // The leaf shows at either size and sits above the body.
    QVERIFY2(countPixels(image, isGreen) >= area / 40, "no green leaf");
    QVERIFY(centroid(image, isGreen).y() < centroid(image, isRed).y() - size / 4.0);
}

// The purple line, column by column: its highest point lies early (the peak after the attack),
// then it holds one level through the middle (sustain) and ends where it began (zero).
void SonavikPicturesTest::envelopeRisesFallsHoldsAndFallsToZero() {
    const QImage image = argb(sonavik::pictures::envelopeDiagram());
    const int w = image.width();
    int first = -1;
    int last = -1;
    int peakX = -1;
    int peakY = image.height();
    for (int x = 0; x < w; ++x) {
        const std::vector<int> rows = rowsOf(image, x, isPurple);
        if (rows.empty())
            continue;
        if (first < 0)
            first = x;
        last = x;
        if (rows.front() < peakY) {
            peakY = rows.front();
            peakX = x;
        }
    }
    QVERIFY2(first >= 0, "no purple line");
    QVERIFY2(last - first > w * 3 / 4, "the line does not span the picture");
    QVERIFY2(peakX < first + (last - first) / 4, "the peak is not at the start");

    const int startLevel = rowsOf(image, first, isPurple).back();
    const int endLevel = rowsOf(image, last, isPurple).back();
    QVERIFY(qAbs(startLevel - endLevel) <= 2);
    QVERIFY2(startLevel - peakY > image.height() / 2, "the peak is not high");

    // Sustain: the same row across the middle, well below the peak and well above zero.
    const int sustainLevel = rowsOf(image, w / 2, isPurple).front();
    for (int x = w * 45 / 100; x <= w * 65 / 100; ++x) {
        const std::vector<int> rows = rowsOf(image, x, isPurple);
        QVERIFY(!rows.empty());
        QCOMPARE(rows.front(), sustainLevel);
    }
    QVERIFY(sustainLevel - peakY > (startLevel - peakY) / 4);
    QVERIFY(startLevel - sustainLevel > (startLevel - peakY) / 4);

    // The release is a straight fall: half-way through it the line is half-way down.
    int releaseStart = w / 2;
    while (rowsOf(image, releaseStart + 1, isPurple).front() == sustainLevel)
        ++releaseStart;
    const int halfway = (releaseStart + last) / 2;
    const std::vector<int> middleRows = rowsOf(image, halfway, isPurple);
    QVERIFY(!middleRows.empty());
    const qreal middleY = (middleRows.front() + middleRows.back()) / 2.0;
    QVERIFY(qAbs(middleY - (sustainLevel + startLevel) / 2.0) < 4);
}

// Dotted blue lines: four upright ones at the phase boundaries and one across at the peak.
void SonavikPicturesTest::envelopeHasDottedPhaseBoundariesAndPeakLine() {
    const QImage image = argb(sonavik::pictures::envelopeDiagram());
    int uprightLines = 0;
    for (int x = 0; x < image.width(); ++x) {
        const std::vector<int> rows = rowsOf(image, x, isBlue);
        const int tall = rows.empty() ? 0 : rows.back() - rows.front();
        // Tall but broken: dots, not a solid stroke.
        if (tall > image.height() / 2 && static_cast<int>(rows.size()) < tall * 3 / 4) {
            ++uprightLines;
        }
    }
    QCOMPARE(uprightLines, 4);

    int peakY = image.height();
    for (int x = 0; x < image.width(); ++x) {
        const std::vector<int> rows = rowsOf(image, x, isPurple);
        if (!rows.empty())
            peakY = std::min(peakY, rows.front());
    }
    int bluePeakRow = 0;
    for (int y = peakY - 2; y <= peakY + 3; ++y) {
        int blue = 0;
        for (int x = 0; x < image.width(); ++x)
            blue += isBlue(image.pixel(x, y)) ? 1 : 0;
        bluePeakRow = std::max(bluePeakRow, blue);
    }
    QVERIFY2(bluePeakRow > image.width() / 3, "no dotted line at the peak's height");
    QVERIFY2(bluePeakRow < image.width() * 3 / 4, "the line at the peak is not dotted");
}

void SonavikPicturesTest::vibratoSwingFollowsItsDepth_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<bool>("swells");
    QTest::newRow("swelling") << Picture(sonavik::pictures::swellingVibrato) << true;
    QTest::newRow("constant") << Picture(sonavik::pictures::constantVibrato) << false;
}

// The red curve is measured in eight equal stretches from its first column to its last; each
// stretch holds more than one whole swing.
void SonavikPicturesTest::vibratoSwingFollowsItsDepth() {
    QFETCH(Picture, picture);
    QFETCH(bool, swells);
    const QImage image = argb(picture());
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (rowsOf(image, x, isRed).empty())
            continue;
        if (first < 0)
            first = x;
        last = x;
    }
    QVERIFY2(first >= 0, "no curve");
    QVERIFY(last - first > image.width() * 2 / 3);

    std::vector<int> swings;
    for (int part = 0; part < 8; ++part) {
        swings.push_back(swingBetween(image, first + (last - first) * part / 8,
                                      first + (last - first) * (part + 1) / 8, isRed));
    }
    const int largest = *std::max_element(swings.begin(), swings.end());
    QVERIFY2(largest > image.height() / 3, "the swing is too small to see");
    const QString profile = QString("swings %1").arg([&] {
        QStringList s;
        for (int v : swings)
            s << QString::number(v);
        return s.join(' ');
    }());
    if (swells) {
        QVERIFY2(swings.front() < largest / 3 && swings.back() < largest / 3, qPrintable(profile));
        QVERIFY2(std::max(swings[3], swings[4]) == largest, qPrintable(profile));
    } else {
        for (int swing : swings)
            QVERIFY2(swing >= largest * 9 / 10, qPrintable(profile));
    }
}

QTEST_MAIN(SonavikPicturesTest)
#include "pictures_test.moc"
