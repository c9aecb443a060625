// "Eksportér billede…" and "Udskriv…" in both programs, through the real desktop window: the
// dialog by keyboard, the pictures each window offers with what their headings say, every format
// written to a file and read back, a write that fails, and a printout.
#include "app/picture_menu.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <memory>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "gui/look.h"
#include "gui/messages.h"
#include "gui/testing/full_disk.h"
#include "harmoval/view/ear_training.h"
#include "harmoval/view/tform1.h"
#include "harmoval/view/tuning_file.h"
#include "harmoval/view/window_pictures.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"
#include "sonavik/editor/window_pictures.h"

namespace {

using Choice = app::PictureChoice;

QStringList svgTexts(const QByteArray& svg) {
    QStringList texts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    return texts;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Harmoval in its desktop window, its messages recorded.
struct Harmoval {
    harmoval::TForm1* form = new harmoval::TForm1;
    app::ProgramWindow window{form};
    QStringList messages;
    Harmoval() {
        form->addMenus(window);
        form->messages().setRecorder(
            [this](const QString&, const QString& text) { messages << text; });
        window.show();
    }
    app::PictureMenu& menu() { return *form->pictureMenu(); }
};

struct Sonavik {
    sonavik::editor::SonavikWindow* form = new sonavik::editor::SonavikWindow;
    app::ProgramWindow window{form};
    QStringList messages;
    Sonavik() {
        form->addMenus(window);
        form->form().messages().setRecorder(
            [this](const QString&, const QString& text) { messages << text; });
        window.show();
    }
    app::PictureMenu& menu() { return *form->pictureMenu(); }
};

}  // namespace

class PictureMenuTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        QStandardPaths::setTestModeEnabled(true);
    }

    // Every control is reached by Tab in order and by its label's mnemonic; the width is asked
    // for only where it counts; Enter exports.
    void dialogWorksByKeyboard() {
        app::PictureDialog dialog(nullptr,
                                  {QStringLiteral("Hele vinduet"), QStringLiteral("Gitteret")},
                                  app::PictureDialog::Purpose::exporting);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* picture = dialog.findChild<QComboBox*>(QStringLiteral("billede"));
        auto* format = dialog.findChild<QComboBox*>(QStringLiteral("format"));
        auto* size = dialog.findChild<QComboBox*>(QStringLiteral("stoerrelse"));
        auto* width = dialog.findChild<QSpinBox*>(QStringLiteral("bredde"));
        QVERIFY(picture && format && size && width);
        QTRY_COMPARE(QApplication::focusWidget(), picture);

        // Each label names its control with a mnemonic of its own.
        QSet<QChar> mnemonics;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            QVERIFY2(label->buddy() != nullptr, qPrintable(label->text()));
            const int amp = label->text().indexOf(QLatin1Char('&'));
            QVERIFY2(amp >= 0, qPrintable(label->text()));
            mnemonics.insert(label->text().at(amp + 1).toLower());
        }
        QCOMPARE(mnemonics.size(), 4);

        QVERIFY(!width->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // Gitteret
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), format);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), size);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // Valgt bredde
        QVERIFY(width->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), width);
        width->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2400"));
        // SVG and PDF have no pixel size to ask for.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), format);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(!size->isEnabled() && !width->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const Choice expected{1, Choice::Format::png, Choice::Size::width, 2400};
        QCOMPARE(dialog.choice(), expected);
    }

    void printDialogAsksOnlyForThePicture() {
        app::PictureDialog dialog(nullptr, {QStringLiteral("Hele vinduet")},
                                  app::PictureDialog::Purpose::printing);
        QVERIFY(dialog.findChild<QComboBox*>(QStringLiteral("billede")) != nullptr);
        QVERIFY(dialog.findChild<QComboBox*>(QStringLiteral("format")) == nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The entries in "&Filer", with the desktop's usual keys, before "Afslut".
    void entriesInTheFileMenu() {
        Harmoval harmoval;
        QCOMPARE(harmoval.menu().exportAction()->text(), QStringLiteral("Eksportér &billede…"));
        QCOMPARE(harmoval.menu().exportAction()->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
        QCOMPARE(harmoval.menu().printAction()->shortcut(), QKeySequence(QKeySequence::Print));
        const QList<QAction*> entries =
            qobject_cast<QWidget*>(harmoval.menu().exportAction()->parent())->actions();
        const auto at = [&](const QString& text) {
            for (int i = 0; i < entries.size(); ++i)
                if (entries[i]->text() == text)
                    return i;
            return -1;
        };
        QVERIFY(at(QStringLiteral("Eksportér &billede…")) >
                at(QStringLiteral("Gem &lyd som WAV…")));
        QVERIFY(at(QStringLiteral("&Udskriv…")) < at(QStringLiteral("&Afslut")));
    }

    // Harmoval's lattice: the temperament and the readout's unit in the heading; the note names
    // and the readout's digits as text in the SVG; the caption on the PDF page.
    void harmovalLatticeInEveryFormat() {
        Harmoval harmoval;
        QVERIFY(QTest::qWaitForWindowExposed(&harmoval.window));
        QTemporaryDir dir;
        const std::vector<gui::Picture> offered = harmoval::WindowPictures::of(*harmoval.form);
        QCOMPARE(offered.size(), std::size_t(2));
        QCOMPARE(offered[1].name, QStringLiteral("Gitteret med aflæsningen"));
        QCOMPARE(offered[1].heading,
                 QStringLiteral("Pythagoræisk stemning – aflæsning: grundtonens frekvens i Hz"));

        const QString png = dir.filePath(QStringLiteral("gitter.png"));
        QVERIFY(harmoval.menu().exportTo({1, Choice::Format::png, Choice::Size::twice, 0}, png));
        QImage image;
        QVERIFY(image.load(png));
        QCOMPARE(image.size(), gui::pictureSize(offered[1]) * 2);
        // At 1x the lattice is the window's own rendering of that area.
        QVERIFY(harmoval.menu().exportTo({1, Choice::Format::png, Choice::Size::asShown, 0}, png));
        QVERIFY(image.load(png));
        const int band = gui::headingHeight(offered[1]);
        const QRect area(40, 8, 625, 521);  // the bounding rectangle of the lattice area
        const QImage own = harmoval.form->grab(QRect(120, 8, 530, 346)).toImage();
        const QImage exported = image.copy(QRect(80, band, 530, 346));
        QCOMPARE(exported.convertToFormat(QImage::Format_RGB32),
                 own.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(image.width(), area.width());
        // The temperament buttons at the lower left stay out.
        QCOMPARE(image.pixel(20, band + 450), qRgb(255, 255, 255));

        const QString svg = dir.filePath(QStringLiteral("gitter.svg"));
        QVERIFY(harmoval.menu().exportTo({1, Choice::Format::svg}, svg));
        const QStringList texts = svgTexts(readAll(svg));
        for (const QString& expected :
             {QStringLiteral("C"), QStringLiteral("F#"), QStringLiteral("261.6"),
              QStringLiteral("Den rene terts"), offered[1].heading})
            QVERIFY2(texts.contains(expected), qPrintable(expected + ": " + texts.join('|')));
        QVERIFY(readAll(svg).contains("<title>Harmoval: Pythagoræisk stemning"));

        const QString pdf = dir.filePath(QStringLiteral("gitter.pdf"));
        QVERIFY(harmoval.menu().exportTo({1, Choice::Format::pdf}, pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(harmoval.menu().caption()), qPrintable(text));
        QVERIFY(harmoval.menu().caption().startsWith(
            QStringLiteral("Harmoval – Pythagoræisk stemning – ")));
        QVERIFY2(text.contains(QStringLiteral("392.4")), qPrintable(text));
        QVERIFY(harmoval.messages.isEmpty());
    }

    // A temperament compared with the shown one is named in the heading.
    void harmovalHeadingNamesTheComparison() {
        Harmoval harmoval;
        harmoval.form->findChild<QPushButton*>(QStringLiteral("lige"))->click();
        harmoval.form->findChild<QRadioButton*>(QStringLiteral("rbterts"))->click();
        harmoval.form->earTraining().compareWith(harmoval::Preset::ren);
        const std::vector<gui::Picture> offered = harmoval::WindowPictures::of(*harmoval.form);
        QCOMPARE(offered[1].heading,
                 QStringLiteral("Ligesvævende stemning – aflæsning: tertsens afvigelse fra den "
                                "rene terts i cent – sammenlignet med Ren stemning"));
    }

    // Sonavik offers the tone panel's pictures while the panel is shown, each saying what it
    // shows and in which units.
    void sonavikPicturesSayWhatTheyShow() {
        Sonavik sonavik;
        QVERIFY(QTest::qWaitForWindowExposed(&sonavik.window));
        sonavik.form->setTonePanelShown(true);
        QTemporaryDir dir;
        std::vector<gui::Picture> offered = sonavik::editor::WindowPictures::of(*sonavik.form);
        QStringList names;
        for (const gui::Picture& picture : offered)
            names << picture.name;
        QCOMPARE(names, (QStringList{"Hele vinduet", "Bølgeformen", "Spektret", "Melodien",
                                     "Indhyldningskurven"}));
        struct Expected {
            int picture;
            QString text;  // a text element of the SVG
        };
        const Expected expected[] = {
            {1, QStringLiteral("én periode")},
            {2, QStringLiteral("deltone og dens frekvens i Hz ved tone 1")},
            {3, QStringLiteral("ms")},
            {4, QStringLiteral("Indhyldningskurve")},
        };
        for (const Expected& item : expected) {
            const QString svg = dir.filePath(QStringLiteral("%1.svg").arg(item.picture));
            QVERIFY(sonavik.menu().exportTo({item.picture, Choice::Format::svg}, svg));
            const QStringList texts = svgTexts(readAll(svg));
            QVERIFY2(texts.contains(item.text), qPrintable(item.text + ": " + texts.join('|')));
            QVERIFY(
                texts.join(QLatin1Char(' ')).contains(offered[std::size_t(item.picture)].heading));
        }
        // The envelope's heading carries the fields' values.
        QVERIFY2(offered[4].heading.contains(QStringLiteral(" ms")),
                 qPrintable(offered[4].heading));

        const QString pdf = dir.filePath(QStringLiteral("vindue.pdf"));
        QVERIFY(sonavik.menu().exportTo({0, Choice::Format::pdf}, pdf));
        QVERIFY2(pdfText(pdf).contains(QStringLiteral("Sonavik – Nyt instrument – ")),
                 qPrintable(pdfText(pdf)));

        sonavik.form->setTonePanelShown(false);
        offered = sonavik::editor::WindowPictures::of(*sonavik.form);
        QCOMPARE(offered.size(), std::size_t(2));
        QCOMPARE(offered[1].name, QStringLiteral("Indhyldningskurven"));
        QVERIFY(sonavik.messages.isEmpty());
    }

    // From the menu entry: the dialog's choice, the save dialog's suggestion with the format's
    // extension, a name without one given it.
    void exportFromTheMenuEntry() {
        Harmoval harmoval;
        QTemporaryDir dir;
        QString suggested;
        QString filter;
        harmoval.form->tuningFile()->menu().setDialogs(
            [](const QString&, const QString&) { return QString(); },
            [&](const QString&, const QString& name, const QString& f) {
                suggested = name;
                filter = f;
                return dir.filePath(QStringLiteral("mit-gitter"));
            });
        QStringList namesAsked;
        harmoval.menu().setChooser([&](const QStringList& names, app::PictureDialog::Purpose) {
            namesAsked = names;
            return std::optional<Choice>(Choice{1, Choice::Format::svg});
        });
        harmoval.menu().exportAction()->trigger();
        QCOMPARE(namesAsked, (QStringList{"Hele vinduet", "Gitteret med aflæsningen"}));
        QCOMPARE(suggested, QStringLiteral("harmoval-gitteret.svg"));
        QCOMPARE(filter, QStringLiteral("SVG-tegninger (*.svg)"));
        QVERIFY(readAll(dir.filePath(QStringLiteral("mit-gitter.svg"))).startsWith("<?xml"));

        // Cancelled: nothing asked, nothing written.
        suggested.clear();
        harmoval.menu().setChooser(
            [](const QStringList&, app::PictureDialog::Purpose) { return std::nullopt; });
        harmoval.menu().exportAction()->trigger();
        QVERIFY(suggested.isEmpty());
    }

    // A folder that does not exist: the pupil is told, in Danish, and nothing is left behind.
    void aFailedWriteIsReported() {
        Harmoval harmoval;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("findes-ikke/gitter.png"));
        QVERIFY(!harmoval.menu().exportTo({1, Choice::Format::png}, path));
        QCOMPARE(harmoval.messages.size(), 1);
        QVERIFY2(harmoval.messages[0].startsWith(QStringLiteral("«gitter.png» kunne ikke gemmes")),
                 qPrintable(harmoval.messages[0]));
        QVERIFY(!QFile::exists(path));
        // A choice of a picture the window no longer offers.
        QVERIFY(!harmoval.menu().exportTo({7, Choice::Format::png}, dir.filePath("x.png")));
        QCOMPARE(harmoval.messages.size(), 2);
    }

    // Every picture save on a full disk: each format over an earlier file, and "print to file":
    // the earlier files stay as they were, nothing is left beside them, and each failure is told.
    void everyPictureSaveOnAFullDiskKeepsTheOldFile() {
        QTemporaryDir dir;
        gui::testing::FullDisk disk(dir.path());
        const QByteArray old(3000, 'o');
        for (const char* name : {"gitter.png", "gitter.svg", "gitter.pdf", "udskrift.pdf"})
            disk.put(QString::fromLatin1(name), old);
        const QStringList names = disk.names();
        disk.fill();
        Harmoval harmoval;
        QVERIFY(!harmoval.menu().exportTo({1, Choice::Format::png}, disk.path("gitter.png")));
        QVERIFY(!harmoval.menu().exportTo({1, Choice::Format::svg}, disk.path("gitter.svg")));
        QVERIFY(!harmoval.menu().exportTo({1, Choice::Format::pdf}, disk.path("gitter.pdf")));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(disk.path("udskrift.pdf"));
        QVERIFY(!harmoval.menu().printOn(printer, 1));
        QCOMPARE(harmoval.messages.size(), 4);
        for (const QString& message : harmoval.messages)
            QVERIFY2(message.contains(QStringLiteral("kunne ikke gemmes: der er ikke plads på "
                                                     "disken. En tidligere fil med samme navn "
                                                     "er uændret.")),
                     qPrintable(message));
        for (const QString& name : names)
            QCOMPARE(disk.bytes(name), old);
        QCOMPARE(disk.names(), names);
    }

    // Printing: the print dialog is asked with the region's paper and the picture's orientation;
    // the sheet carries the caption and the picture.
    void printsTheChosenPicture() {
        Sonavik sonavik;
        QVERIFY(QTest::qWaitForWindowExposed(&sonavik.window));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("udskrift.pdf"));
        sonavik.menu().setChooser([](const QStringList&, app::PictureDialog::Purpose purpose) {
            return purpose == app::PictureDialog::Purpose::printing
                       ? std::optional<Choice>(Choice{0})
                       : std::nullopt;
        });
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        sonavik.menu().setPrintDialog([&](QPrinter& printer) {
            orientation = printer.pageLayout().orientation();
            // As the pupil would choose "Print to file" in the dialog.
            printer.setOutputFileName(path);
            return true;
        });
        sonavik.menu().printAction()->trigger();
        QCOMPARE(orientation, QPageLayout::Landscape);
        const QString text = pdfText(path);
        QVERIFY2(text.contains(sonavik.menu().caption()), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("SPIL!")), qPrintable(text));
        QVERIFY(sonavik.messages.isEmpty());
    }

    // The desktop's own print dialog opens over the window, takes the keyboard, and Escape
    // closes it without printing.
    void printDialogByKeyboard() {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        QTimer::singleShot(0, &dialog, [&] {
            QTRY_VERIFY(QApplication::focusWidget() != nullptr);
            QVERIFY(dialog.isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTimer::singleShot(10000, &dialog, &QDialog::accept);  // never a hang
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(PictureMenuTest)
#include "picture_menu_test.moc"
