#include "harmoval/view/pictures.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <functional>

#include "gui/testing/pixels.h"

using gui::testing::argb;
using gui::testing::countPixels;
using gui::testing::isDark;
using gui::testing::isRed;
using gui::testing::opaqueBorderPixels;

namespace {

using Picture = std::function<QPixmap()>;

}  // namespace

Q_DECLARE_METATYPE(Picture)

class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void picturesHaveTheirSizesOnAClearGround_data();
    void picturesHaveTheirSizesOnAClearGround();
    void windowIconIsDrawnForBothSizes();
    void pianoIsBlackAtEverySize_data();
    void pianoIsBlackAtEverySize();
    void buttonsShowRedNotesWithinThePicture_data();
    void buttonsShowRedNotesWithinThePicture();
    void choraleWordIsCentredAboveTheNotes_data();
    void choraleWordIsCentredAboveTheNotes();
};

void PicturesTest::picturesHaveTheirSizesOnAClearGround_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon 16") << Picture([] { return harmoval::pictures::windowIcon().pixmap(16); })
                             << QSize(16, 16);
    QTest::newRow("icon 32") << Picture([] { return harmoval::pictures::windowIcon().pixmap(32); })
                             << QSize(32, 32);
    QTest::newRow("piano") << Picture(harmoval::pictures::grandPiano) << QSize(49, 41);
    QTest::newRow("triad") << Picture(harmoval::pictures::triadButton) << QSize(107, 71);
    QTest::newRow("chorale") << Picture(harmoval::pictures::choraleButton) << QSize(104, 93);
    QTest::newRow("jazz chorale") << Picture(harmoval::pictures::jazzChoraleButton)
                                  << QSize(103, 93);
}

// The pictures sit on the grey button face and the window: their ground must let it through.
void PicturesTest::picturesHaveTheirSizesOnAClearGround() {
    QFETCH(Picture, picture);
    QFETCH(QSize, size);
    const QPixmap pixmap = picture();
    QCOMPARE(pixmap.size(), size);
    const QImage image = argb(pixmap);
    QCOMPARE(qAlpha(image.pixel(image.width() - 1, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
}

void PicturesTest::pianoIsBlackAtEverySize_data() {
    QTest::addColumn<Picture>("picture");
    QTest::newRow("icon 16") << Picture([] { return harmoval::pictures::windowIcon().pixmap(16); });
    QTest::newRow("icon 32") << Picture([] { return harmoval::pictures::windowIcon().pixmap(32); });
    QTest::newRow("piano") << Picture(harmoval::pictures::grandPiano);
}

// Each icon size is drawn for itself, not left to the window system to scale from the other.
void PicturesTest::windowIconIsDrawnForBothSizes() {
    const QIcon icon = harmoval::pictures::windowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
}

// At each size the black of the instrument covers a good part of the picture, but not all of it.
void PicturesTest::pianoIsBlackAtEverySize() {
    QFETCH(Picture, picture);
    const QImage image = argb(picture());
    const int area = image.width() * image.height();
    QVERIFY2(countPixels(image, isDark) > area / 4, "too little black");
    QVERIFY2(countPixels(image, isDark) < area * 3 / 4, "a block, not a piano");
}

void PicturesTest::buttonsShowRedNotesWithinThePicture_data() {
    QTest::addColumn<Picture>("picture");
    QTest::newRow("triad") << Picture(harmoval::pictures::triadButton);
    QTest::newRow("chorale") << Picture(harmoval::pictures::choraleButton);
    QTest::newRow("jazz chorale") << Picture(harmoval::pictures::jazzChoraleButton);
}

void PicturesTest::buttonsShowRedNotesWithinThePicture() {
    QFETCH(Picture, picture);
    const QImage image = argb(picture());
    // Three note heads of a staff space each come to well over 150 red pixels with the stems.
    QVERIFY2(countPixels(image, isRed) > 150, "no red notes");
    QCOMPARE(opaqueBorderPixels(image), 0);
}

void PicturesTest::choraleWordIsCentredAboveTheNotes_data() {
    QTest::addColumn<Picture>("picture");
    QTest::newRow("Koral") << Picture(harmoval::pictures::choraleButton);
    QTest::newRow("Jazz-koral") << Picture(harmoval::pictures::jazzChoraleButton);
}

// The word takes the band above the highest note: dark letters and no red in it, as much room
// left as right of it.
void PicturesTest::choraleWordIsCentredAboveTheNotes() {
    QFETCH(Picture, picture);
    const QImage image = argb(picture());
    const int wordBand = 28;
    int left = image.width();
    int right = -1;
    for (int y = 0; y < wordBand; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            QVERIFY2(!isRed(c), "a note reaches into the word");
            if (isDark(c)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    QVERIFY2(right > left + 30, "no word");
    QVERIFY(qAbs(left - (image.width() - 1 - right)) <= 2);
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
