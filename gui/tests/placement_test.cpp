// Where a window opens: the laid-out place where the whole frame fits the screen's available
// area, else the nearest place inside it.
#include "gui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

// The table cases check the placement rule on plain rectangles, so they come out the same on any
// machine. The last case uses real widgets on the primary screen, whose size is unknown here.
class PlacementTest final : public QObject {
    Q_OBJECT

  private slots:
    void classicFrameAroundTheClientArea() {
        // The classic frame takes 8 pixels of the width and 27 of the height: 902 - 894 and 575 -
        // 548. The next line adds the same margins back, so the two conversions must stay each
        // other's inverse.
        QCOMPARE(gui::clientSizeInClassicFrame(QSize(902, 575)), QSize(894, 548));
        QCOMPARE(QSize(894, 548).grownBy(gui::kClassicSizeableFrame), QSize(902, 575));
    }

    void placeWithin_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        const QRect harmoval(130, 276, 902, 575);
        QTest::newRow("fits a large screen: stays")
            << harmoval << QRect(0, 0, 1920, 1080) << QPoint(130, 276);
        // Guards the edge: QRect::right() and bottom() lie one pixel inside left + width and top +
        // height, so a mix-up of the two would shift this frame by one.
        QTest::newRow("exactly fits: stays")
            << harmoval << QRect(130, 276, 902, 575) << QPoint(130, 276);
        // The frame would end at 276 + 575 = 851, below 768, so its top goes to 768 - 575 = 193.
        // Its right edge, 1032, fits and x stays.
        QTest::newRow("1366x768: up just enough")
            << harmoval << QRect(0, 0, 1366, 768) << QPoint(130, 193);
        QTest::newRow("1280x800, panel at the bottom")
            << harmoval << QRect(0, 0, 1280, 768) << QPoint(130, 193);
        QTest::newRow("1366x768, panel at the top")
            << harmoval << QRect(0, 27, 1366, 741) << QPoint(130, 193);
        // Each axis is settled on its own: 902 is wider than 800, so x takes the left edge, while
        // y still becomes 600 - 575 = 25.
        QTest::newRow("narrower than the window: left edge, still up enough")
            << harmoval << QRect(0, 0, 800, 600) << QPoint(0, 25);
        // Lining up the bottom edges would give y = 480 - 575 = -95; the top edge wins over the
        // bottom one.
        QTest::newRow("smaller than the window: top-left")
            << harmoval << QRect(0, 0, 640, 480) << QPoint(0, 0);
        QTest::newRow("smaller, area not at the origin")
            << harmoval << QRect(100, 30, 640, 480) << QPoint(100, 30);
        QTest::newRow("left of and above the area: right and down")
            << QRect(-50, -20, 400, 300) << QRect(0, 0, 1366, 768) << QPoint(0, 0);
        // 1366 - 400 = 966.
        QTest::newRow("past the right edge: left just enough")
            << QRect(1200, 100, 400, 300) << QRect(0, 0, 1366, 768) << QPoint(966, 100);
        QTest::newRow("a second screen to the right")
            << harmoval << QRect(1920, 0, 1280, 1024) << QPoint(1920, 276);
    }
    void placeWithin() {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        const QPoint placed = gui::placeWithin(frame, available);
        QCOMPARE(placed, topLeft);
        // Wherever it fits, the whole frame lies inside the area.
        if (frame.width() <= available.width() && frame.height() <= available.height())
            QVERIFY(available.contains(QRect(placed, frame.size())));
    }

    void placeOnScreenCountsTheClassicFrameBeforeTheWindowIsShown() {
        QWidget window;
        window.resize(894, 548);
        gui::placeOnScreen(&window, QPoint(130, 276));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The expected place is worked out for the screen at hand, with the 902 x 575 frame and
        // not the 894 x 548 client area.
        QCOMPARE(window.pos(), gui::placeWithin(QRect(130, 276, 902, 575), available));
        // A window that fits stays where it was laid out.
        QWidget small;
        small.resize(200, 100);
        // With its frame this window is 208 x 127, so it stays put on an available area of at
        // least 218 x 147.
        gui::placeOnScreen(&small, available.topLeft() + QPoint(10, 20));
        QCOMPARE(small.pos(), available.topLeft() + QPoint(10, 20));
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
