#include <QAction>
#include <QMenu>
// Harmoval's tuning out to Scala files and in from them, and the last sound saved as WAV, in the
// window as the pupil uses the menu.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "gui/testing/drop.h"
#include "gui/testing/find_child.h"
#include "gui/testing/full_disk.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/settings.h"
#include "harmoval/view/tform1.h"
#include "harmoval/view/tuning_file.h"

using gui::testing::findOrFail;
using harmoval::TForm1;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Positions = std::array<int, 11>;

// One test's whole stage: the form in its program window, every message recorded and every played
// sound kept. Members are initialised in the order they are declared, so form exists before shell
// takes it.
struct Window {
    TForm1* form = new TForm1;
    app::ProgramWindow shell{form};
    gui::testing::MessageRecorder messages;
    std::vector<Bytes> played;

    // addMenus must run before file() is called, because it creates the TuningFile that file()
    // dereferences.
    Window() {
        form->addMenus(shell);
        messages.attach(form->messages());
        // The span only borrows the image, so the bytes are copied for comparison after the player
        // has returned.
        const auto keep = [this](std::span<const std::uint8_t> image) {
            played.emplace_back(image.begin(), image.end());
        };
        form->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(keep));
        shell.show();
    }
    harmoval::TuningFile& file() { return *form->tuningFile(); }
    template <typename T>
    T* find(const QString& name) const {
        return findOrFail<T>(form, name);
    }
    // Sliders sb2 to sb12 fill indexes 0 to 10, so a slider's index is its number less 2: sb7 is
    // at index 5.
    Positions positions() const {
        Positions p{};
        for (int k = 2; k <= 12; ++k)
            p[k - 2] = find<QScrollBar>(QStringLiteral("sb%1").arg(k))->value();
        return p;
    }
    QString temperament() const { return find<QLabel>(QStringLiteral("lbStemning"))->text(); }
};

// The QFile closes and flushes when it goes out of scope, so the text is on disk before the caller
// hands the path on.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// If the file can't be opened, readAll gives an empty array and the caller's comparison fails.
QByteArray readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

class TuningFileTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        gui::testing::keepSettingsIn(dir_, QStringLiteral("harmoval"));
    }

    void anExportedTuningImportsToTheSameSliders() {
        Window w;
        QTest::mouseClick(w.find<QPushButton>("werck1"), Qt::LeftButton);
        // And one tone moved by hand, to a position no preset has.
        w.find<QScrollBar>("sb7")->setValue(-437);
        const Positions exported = w.positions();
        QVERIFY(w.file().exportTo(dir_.filePath("egen.scl")));
        const QByteArray scl = readFile(dir_.filePath("egen.scl"));
        QVERIFY(scl.startsWith("! egen.scl\n!\nDin Egen Stemning\n 12\n!\n"));
        QVERIFY(scl.endsWith("\n 2/1\n"));
        QVERIFY(readFile(dir_.filePath("egen.kbm")).contains("\n261.000000\n"));

        QTest::mouseClick(w.find<QPushButton>("lige"), Qt::LeftButton);
        QVERIFY(w.positions() != exported);
        QVERIFY(w.file().importFrom(dir_.filePath("egen.scl")));
        QCOMPARE(w.positions(), exported);
        QCOMPARE(w.temperament(), QStringLiteral("Din Egen Stemning!"));
        QVERIFY(w.messages.messages().empty());
        // Its description only repeats the name shown above it.
        QCOMPARE(w.file().shownDescription(), QString());

        // The mapping beside it, opened (from the menu, a drop or the command line), opens the
        // scale it belongs to; one without its scale is refused and changes nothing.
        QTest::mouseClick(w.find<QPushButton>("lige"), Qt::LeftButton);
        QVERIFY(w.file().importFrom(dir_.filePath("egen.kbm")));
        QCOMPARE(w.positions(), exported);
        QVERIFY(w.messages.messages().empty());
        QTest::mouseClick(w.find<QPushButton>("lige"), Qt::LeftButton);
        const Positions equal = w.positions();
        QVERIFY(QFile::copy(dir_.filePath("egen.kbm"), dir_.filePath("alene.KBM")));
        QVERIFY(!w.file().importFrom(dir_.filePath("alene.KBM")));
        QCOMPARE(w.messages.messages().back().text,
                 QStringLiteral("«alene.KBM» er en tastaturafbildning og holder ingen stemning, "
                                "og skalaen «alene.scl», som hører til den, findes ikke. "
                                "Stemningen er uændret."));
        QCOMPARE(w.positions(), equal);
    }

    // The save dialogs start with the temperament's name, and with the file's own while the
    // tuning is as it was read or written.
    void theSuggestedNameFollowsTheTuning() {
        Window w;
        QTest::mouseClick(w.find<QPushButton>("werck1"), Qt::LeftButton);
        QCOMPARE(w.file().suggestedName(), QStringLiteral("werckmeister-iii"));
        QTest::mouseClick(w.find<QPushButton>("pyt"), Qt::LeftButton);
        QCOMPARE(w.file().suggestedName(), QStringLiteral("pythagoraeisk-stemning"));
        QVERIFY(w.file().exportTo(dir_.filePath("min.scl")));
        QCOMPARE(w.file().suggestedName(), dir_.filePath("min"));
        w.find<QScrollBar>("sb7")->setValue(-437);
        QCOMPARE(w.file().suggestedName(), QStringLiteral("din-egen-stemning"));
        QVERIFY(w.file().importFrom(dir_.filePath("min.scl")));
        QCOMPARE(w.file().suggestedName(), dir_.filePath("min"));
    }

    // Quitting with a tuning moved by hand keeps it in the data folder, first among the recent
    // files as «Sidste egne stemning», and it imports as it was; a preset is not kept.
    void theLastOwnTuningIsKeptAcrossAQuit() {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(harmoval::TuningFile::ownTuningPath());
        Positions tuned{};
        {
            Window w;
            QTest::mouseClick(w.find<QPushButton>("ren"), Qt::LeftButton);
            QVERIFY(!w.file().keepOwnTuning());
            QVERIFY(!QFile::exists(harmoval::TuningFile::ownTuningPath()));
            w.find<QScrollBar>("sb7")->setValue(-437);
            tuned = w.positions();
            QVERIFY(w.shell.close());
            QVERIFY(QFile::exists(harmoval::TuningFile::ownTuningPath()));
        }
        Window next;
        // The start-up is as always; the kept tuning waits in the recent files.
        QCOMPARE(next.temperament(), QStringLiteral("Pythagoræisk stemning"));
        QAction* first = nullptr;
        for (QMenu* menu : next.shell.findChildren<QMenu*>()) {
            if (menu->title() == QStringLiteral("Seneste &filer"))
                first = menu->actions().value(0);
        }
        QVERIFY(first != nullptr);
        QCOMPARE(first->text(), QStringLiteral("&1 Sidste egne stemning"));
        first->trigger();
        QCOMPARE(next.positions(), tuned);
        QVERIFY(next.messages.messages().empty());
        QStandardPaths::setTestModeEnabled(false);
    }

    // For instruments: the bulk tuning dump and AnaMark's file, chosen by the name's extension
    // (which the dialog keeps), each holding the temperament's name and all 128 keys.
    void aTuningIsExportedForInstruments() {
        Window w;
        QTest::mouseClick(w.find<QPushButton>("werck1"), Qt::LeftButton);
        QString answer;
        const auto open = [](const QString&, const QString&) { return QString(); };
        const auto save = [&answer](const QString&, const QString&, const QString&) {
            return answer;
        };
        w.file().menu().setDialogs(open, save);
        for (const char* name : {"piano.syx", "synth.TUN", "skala"}) {
            answer = dir_.filePath(QString::fromLatin1(name));
            w.file().exportChosen();
        }
        const QByteArray syx = readFile(dir_.filePath("piano.syx"));
        QCOMPARE(syx.size(), 408);
        QVERIFY(syx.startsWith(QByteArray("\xF0\x7E\x7F\x08\x01\x00Werckmeister-III", 22)));
        QCOMPARE(static_cast<unsigned char>(syx.back()), 0xF7);
        // Key 60 (C at 261.6 Hz, 0.17 cent below equal temperament's C4) is 3B 7F 64.
        QCOMPARE(syx.mid(22 + 3 * 60, 3), QByteArray("\x3B\x7F\x64"));
        const QByteArray tun = readFile(dir_.filePath("synth.TUN"));
        QVERIFY(tun.contains("\r\n[Tuning]\r\n"));
        QVERIFY(tun.contains("\r\n[Exact Tuning]\r\n"));
        QVERIFY(tun.contains("\r\nnote 60=5999.830821\r\n"));
        QVERIFY(QFile::exists(dir_.filePath("skala.scl")));
        QVERIFY(QFile::exists(dir_.filePath("skala.kbm")));
        QVERIFY(!QFile::exists(dir_.filePath("piano.syx.scl")));
        QVERIFY(w.messages.messages().empty());
        QVERIFY(!w.file().menu().recentFiles().contains(dir_.filePath("piano.syx")));
    }

    void aPresetIsExportedUnderItsName() {
        Window w;
        QTest::mouseClick(w.find<QPushButton>("werck3"), Qt::LeftButton);
        QVERIFY(w.file().exportTo(dir_.filePath("werck.scl")));
        // The name is read from the window, not spelled out here, and trimmed because a caption
        // may end in a blank, as the \"Wohltemperierte\" one does.
        const QString name = w.temperament().trimmed();
        QVERIFY(readFile(dir_.filePath("werck.scl")).contains("\n!\n" + name.toUtf8() + "\n 12\n"));
    }

    // A scale from elsewhere: quarter-comma meantone, ratios and cents mixed.
    void aScaleFromElsewhereBecomesTheOwnTuning() {
        Window w;
        const QString path = writeFile(dir_, "meanquar.scl",
                                       "! meanquar.scl\n!\n1/4-comma meantone\n 12\n!\n"
                                       " 76.04900\n 193.15686\n 310.26471\n 5/4\n 503.42157\n"
                                       " 579.47057\n 696.57843\n 25/16\n 889.73529\n"
                                       " 1006.84314\n 1082.89214\n 2/1\n");
        QVERIFY(w.file().importFrom(path));
        // C# 23.951 cents below equal: 479 steps; E (5/4) 13.686 below: 274 steps.
        QCOMPARE(w.positions()[0], 479);
        QCOMPARE(w.positions()[3], 274);
        QCOMPARE(w.temperament(), QStringLiteral("Din Egen Stemning!"));
        const Positions imported = w.positions();
        // The scale's own description under the name, while its tuning is shown.
        auto* description = w.find<QLabel>(QStringLiteral("lbBeskrivelse"));
        QCOMPARE(w.file().shownDescription(), QStringLiteral("1/4-comma meantone"));
        QCOMPARE(description->text(), QStringLiteral("1/4-comma meantone"));
        QVERIFY(description->isVisible());
        QVERIFY(w.find<QLabel>(QStringLiteral("lbStemning"))->geometry().bottom() <
                description->geometry().top());
        w.find<QScrollBar>("sb5")->setValue(w.find<QScrollBar>("sb5")->value() + 1);
        QVERIFY(!description->isVisible());
        w.form->undoStack().undo();
        QCOMPARE(w.file().shownDescription(), QStringLiteral("1/4-comma meantone"));
        QTest::mouseClick(w.find<QPushButton>("lige"), Qt::LeftButton);
        QCOMPARE(w.file().shownDescription(), QString());

        // The same scale as an old editor kept it: a byte-order mark, Latin-1, CR line ends,
        // text glued to the pitches.
        QByteArray old = readFile(path);
        old.replace("1/4-comma meantone", "Mid\xF8ne, \xBC komma");
        old.replace("\n", "\r");
        old.replace(" 76.04900\r", " 76.04900c\r");
        old.replace(" 5/4\r", " 5/4stor terts\r");
        Window again;
        QVERIFY(again.file().importFrom(writeFile(dir_, "gammel.scl", "\xEF\xBB\xBF" + old)));
        QCOMPARE(again.positions(), imported);
        QVERIFY(again.messages.messages().empty());
        // Read as Latin-1, and a description longer than its room is cut short with an ellipsis
        // and whole in its tooltip.
        QCOMPARE(again.file().shownDescription(), QStringLiteral("Midøne, ¼ komma"));
        const QString longer = QStringLiteral(
            "Kvartkomma-middeltone efter Prætorius, med rene store tertser og otte rene kvinter");
        QVERIFY(again.file().importFrom(writeFile(
            dir_, "lang.scl", readFile(path).replace("1/4-comma meantone", longer.toUtf8()))));
        auto* label = again.find<QLabel>(QStringLiteral("lbBeskrivelse"));
        QCOMPARE(label->toolTip(), longer);
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
    }

    void anUnusableScaleIsRefusedAndNothingChanges() {
        const struct {
            const char* name;
            QByteArray text;
            QString message;
        } cases[] = {
            {"syv.scl", "Seven\n 7\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n2/1\n",
             "«syv.scl» kan ikke bruges som stemning: linje 2: skalaen har 7 toner pr. periode; "
             "Harmoval kan kun bruge 12. Stemningen er uændret."},
            {"langt.scl",
             "x\n12\n100.\n200.\n300.\n400.\n500.\n600.\n700.\n800.\n900.\n1000.\n1100.\n3/1\n",
             "«langt.scl» kan ikke bruges som stemning: linje 14: perioden er ikke en oktav (2/1 "
             "eller 1200.0 cent). Stemningen er uændret."},
            {"vild.scl",
             "x\n12\n100.\n200.\n300.\n440.\n500.\n600.\n700.\n800.\n900.\n1000.\n1100.\n2/1\n",
             "«vild.scl» kan ikke bruges som stemning: linje 6: tone 4 ligger mere end 30 cent "
             "fra den ligesvævende stemning. Stemningen er uændret."},
            {"tekst.scl", "x\n12\n100.\nhundrede\n",
             "«tekst.scl» kan ikke bruges som stemning: linje 4: \"hundrede\" er hverken cent "
             "(med decimalpunktum) eller et forhold n/d. Stemningen er uændret."},
            {"komma.scl", "x\n12\n90,225\n",
             "«komma.scl» kan ikke bruges som stemning: linje 3: \"90,225\" har decimalkomma; "
             "brug decimalpunktum. Stemningen er uændret."},
            // A control character from the file is shown, not sent to the screen as it is.
            {"styre\x1btegn.scl", "x\n12\n\x1b[2Jbip\n",
             "«styre\uFFFDtegn.scl» kan ikke bruges som stemning: linje 3: \"\uFFFD[2Jbip\" er "
             "hverken cent (med decimalpunktum) eller et forhold n/d. Stemningen er uændret."},
        };
        for (const auto& c : cases) {
            Window w;
            const Positions before = w.positions();
            const QString name = w.temperament();
            QVERIFY(!w.file().importFrom(writeFile(dir_, c.name, c.text)));
            QCOMPARE(w.messages.messages().size(), std::size_t{1});
            QCOMPARE(w.messages.messages()[0].title, QStringLiteral("Radadiduda1"));
            QCOMPARE(w.messages.messages()[0].text, c.message);
            QCOMPARE(w.positions(), before);
            QCOMPARE(w.temperament(), name);
        }
    }

    // The export and the sound on a full disk, and a folder where the .kbm goes: the old files
    // stay as they were (both of a pair), nothing is left beside them, and the message says why.
    void aFailedExportOrSaveKeepsTheOldFiles() {
        gui::testing::FullDisk disk(dir_.path());
        const QByteArray oldScl = "! stemning.scl\n!\ngammel\n 12\n";
        const QByteArray oldKbm = "! stemning.kbm\n12\n";
        const QByteArray oldWav(20000, 'w');
        disk.put("stemning.scl", oldScl);
        disk.put("stemning.kbm", oldKbm);
        disk.put("lyd.wav", oldWav);
        disk.put("mappe.scl", oldScl);
        QDir().mkpath(disk.path("mappe.kbm"));
        const QStringList names = disk.names();

        Window w;
        QTest::mouseClick(w.find<QPushButton>("BitBtn1"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !w.played.empty(); }, 10000));
        // A folder in the way is found before anything is written.
        QVERIFY(!w.file().exportTo(disk.path("mappe.scl")));
        QCOMPARE(w.messages.messages().back().text,
                 QStringLiteral("«mappe.kbm» kunne ikke gemmes: der ligger en mappe med det navn. "
                                "Hverken «mappe.scl» eller «mappe.kbm» er ændret."));
        disk.fill();
        QVERIFY(!w.file().exportTo(disk.path("stemning.scl")));
        QCOMPARE(w.messages.messages().back().text,
                 QStringLiteral("«stemning.scl» kunne ikke gemmes: der er ikke plads på disken. "
                                "Hverken «stemning.scl» eller «stemning.kbm» er ændret."));
        QVERIFY(!w.file().saveSoundTo(disk.path("lyd.wav")));
        QCOMPARE(w.messages.messages().back().text,
                 QStringLiteral("«lyd.wav» kunne ikke gemmes: der er ikke plads på disken. En "
                                "tidligere fil med samme navn er uændret."));
        QCOMPARE(disk.bytes("stemning.scl"), oldScl);
        QCOMPARE(disk.bytes("stemning.kbm"), oldKbm);
        QCOMPARE(disk.bytes("mappe.scl"), oldScl);
        QCOMPARE(disk.bytes("lyd.wav"), oldWav);
        QCOMPARE(disk.names(), names);
    }

    // The triad lesson's chords, one after another, exactly as they played.
    void theLastLessonIsSavedAsItSounded() {
        Window w;
        // Before any lesson has played, the menu choice must answer with a message.
        w.file().saveSoundChosen();
        QCOMPARE(w.messages.messages().back().text,
                 QStringLiteral("Der er ikke spillet nogen lyd endnu. Spil en treklang eller en "
                                "koral først."));
        // The lesson runs twice and played is cleared before each run, so a saved file holding
        // both runs would fail the comparison below.
        for (int lesson = 0; lesson < 2; ++lesson) {
            w.played.clear();
            QTest::mouseClick(w.find<QPushButton>("BitBtn1"), Qt::LeftButton);
            auto* timer = w.find<QTimer>("Timer3");
            // Timer3 drives the lesson, and its stopping marks the end. The wait is capped at
            // about ten seconds so that a hanging lesson can't block the run.
            for (int waited = 0; timer->isActive() && waited < 10000; waited += 50)
                QTest::qWait(50);
        }
        // This also guards front() below, which needs a non-empty vector.
        QVERIFY(w.played.size() >= 2);
        // The first 46 bytes of each image are taken as its header. The expected sound is the
        // first chord's header followed by the sample bytes of every chord in turn.
        Bytes expected(w.played.front().begin(), w.played.front().begin() + 46);
        for (const Bytes& chord : w.played)
            expected.insert(expected.end(), chord.begin() + 46, chord.end());
        // With one channel of 8 bits a sample is one byte, so the byte count is the sample count;
        // soxi is asked for both facts below.
        const std::uint32_t samples = static_cast<std::uint32_t>(expected.size() - 46);

        const QString path = dir_.filePath("treklang.wav");
        QVERIFY(w.file().saveSoundTo(path));
        const QByteArray bytes = readFile(path);
        QCOMPARE(Bytes(bytes.begin() + 46, bytes.end()),
                 Bytes(expected.begin() + 46, expected.end()));

        // The byte comparison above has already run, so a machine without soxi skips only the
        // outside check of the header.
        const QString soxi = QStandardPaths::findExecutable(QStringLiteral("soxi"));
        if (soxi.isEmpty())
            QSKIP("soxi (sox) is not installed");
        const auto ask = [&](const char* option) {
            QProcess process;
            process.start(soxi, {QString::fromLatin1(option), path});
            process.waitForFinished(10000);
            return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        };
        QCOMPARE(ask("-c"), QStringLiteral("1"));
        QCOMPARE(ask("-s"), QString::number(samples));
        QCOMPARE(ask("-b"), QStringLiteral("8"));
        // A WAV header stores the sample rate from byte 24, lowest byte first. For 11025 the bytes
        // are 17, 43 and 0: 17 + 43 * 256 = 11025. Three bytes are enough below 16777216.
        const std::uint32_t rate = std::uint32_t(expected[24]) | std::uint32_t(expected[25]) << 8 |
                                   std::uint32_t(expected[26]) << 16;
        QCOMPARE(ask("-r"), QString::number(rate));
    }

    // A pipe given on the command line or dropped is refused at once instead of being waited on
    // for a writer that never comes.
    void aPipeIsRefusedWithoutWaiting() {
        Window w;
        gui::testing::checkPipeIsRefused(
            w.shell, w.messages, [&](const QString& path) { return w.form->openFile(path); },
            dir_.filePath(QStringLiteral("rør.scl")),
            QStringLiteral("«rør.scl» kan ikke åbnes: det er ikke en almindelig fil."));
    }
};

QTEST_MAIN(TuningFileTest)
#include "tuning_file_test.moc"
