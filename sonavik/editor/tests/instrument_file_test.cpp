// Sonavik's instrument file in the window: opening a file leaves the window as typing and
// clicking the same values would, the title and its mark for unsaved changes, the question on
// close, refused files and failed saves, and the melody saved as WAV.
#include "sonavik/editor/instrument_file.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "formats/sonavik_file.h"
#include "gui/testing/drop.h"
#include "gui/testing/find_child.h"
#include "gui/testing/full_disk.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/settings.h"
#include "sonavik/editor/tform1.h"

using gui::testing::findOrFail;
using sonavik::editor::TForm1;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A Sonavik window in its desktop window, with its sounds and messages recorded and its
// questions answered from a list.
struct Window {
    // Declared before shell because members are initialised in declaration order and shell is
    // built around this pointer.
    TForm1* form = new TForm1;
    app::ProgramWindow shell{form};
    gui::testing::MessageRecorder messages;
    std::vector<Bytes> played;
    std::vector<QString> questions;
    std::vector<int> answers;  // the answers to give, in order
    QString savePath;          // what the save dialog returns

    // The lambdas below capture this, so a Window has to stay at the address where it was built.
    // They read answers and savePath at the moment of the call, which lets a test set both after
    // construction.
    Window() {
        form->addMenus(shell);
        messages.attach(form->messages());
        // Keeps the question's text, then takes the first answer off the list. An empty list gives
        // 2, which is Annullér in the question on close, so an unexpected question neither saves
        // nor discards.
        const auto answer = [this](const QString&, const QString& text, const QStringList&) {
            questions.push_back(text);
            if (answers.empty())
                return 2;
            const int given = answers.front();
            answers.erase(answers.begin());
            return given;
        };
        form->messages().setAnswerer(answer);
        const auto open = [](const QString&, const QString&) { return QString(); };
        const auto save = [this](const QString&, const QString&, const QString&) {
            return savePath;
        };
        file().menu().setDialogs(open, save);
        const auto keep = [this](std::span<const std::uint8_t> image) {
            played.emplace_back(image.begin(), image.end());
        };
        form->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(keep));
        shell.show();
    }
    sonavik::editor::InstrumentFile& file() { return *form->instrumentFile(); }
    template <typename T>
    T* find(const QString& name) const {
        return findOrFail<T>(form, name);
    }
    // What "SPIL!" plays now: the press and the timer's three ticks.
    Bytes playNow() {
        played.clear();
        QTest::mouseClick(find<QPushButton>(QStringLiteral("LydMS2")), Qt::LeftButton);
        // The timer's three ticks of 200 ms.
        auto* timer = find<QTimer>(QStringLiteral("TimerLydMS2"));
        // Turns the event loop so that the timer can tick. Three ticks take about 600 ms, some
        // twelve rounds; a timer that never stops ends the wait after about 5 s instead of hanging
        // the test.
        for (int waited = 0; timer->isActive() && waited < 5000; waited += 50)
            QTest::qWait(50);
        return played.empty() ? Bytes() : played.back();
    }
};

// An instrument far from the start-up values in every field.
formats::SonavikInstrument sampleInstrument() {
    formats::SonavikInstrument i;
    for (int p = 0; p < formats::kSonavikPartials; ++p) {
        // Even p rises from -60 in steps of 14: -60, -46, -32 for p = 0, 2, 4. The one cosine
        // value, 40, sits at p = 3 where the sine is 0, so swapped columns would show.
        i.sinePositions[p] = p % 2 == 0 ? -60 + 7 * p : 0;
        i.cosinePositions[p] = p == 3 ? 40 : 0;
    }
    i.dataLine = "0.5 0 0.25";
    i.envTimes = {"80", "300", "900"};
    i.envLevels = {"90", "40"};
    i.noteCount = 4;
    // Notes start 500 ms apart and last 450: n = 0 is 330 Hz from 0 to 450, n = 3 is 495 Hz from
    // 1500 to 1950.
    for (int n = 0; n < formats::kSonavikNotes; ++n)
        i.notes[n] = {std::to_string(330 + 55 * n), std::to_string(n * 500),
                      std::to_string(n * 500 + 450)};
    // The loop put 440 here. The second decimal matters: rounding to tenths would give 440.1, and
    // the comparison of instrument() with this value would then fail.
    i.notes[2].frequency = "440.06";  // as typed, before the table tidies it
    i.modFrequency = "6";
    i.modDepth = "3";
    i.fmMode = 1;
    i.sampleRate = 22050;
    i.volume = 250;
    return i;
}

// Types through key events, since setText emits no textEdited signal. The selection is deleted by
// its own Backspace, so that an empty text still clears the field.
void typeOver(QLineEdit* field, const std::string& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::fromStdString(text));
}

// Opened without QIODevice::Text, so line ends are written exactly as given on every platform. An
// existing file of that name is emptied first, and the local QFile closes on return, before the
// caller opens the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const std::string& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

}  // namespace

class InstrumentFileTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The recent files of these runs stay out of the user's settings.
        gui::testing::keepSettingsIn(dir_, QStringLiteral("sonavik"));
    }

    void menusHaveTheirEntries() {
        Window w;
        QStringList menus;
        for (QAction* a : w.shell.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, (QStringList{"&Filer", "&Rediger", "&Lyd", "&Hjælp"}));
        QStringList entries;
        for (QAction* a : w.shell.menu("&Filer")->actions())
            entries << (a->isSeparator() ? QStringLiteral("-")
                                         : a->text() + QLatin1Char(' ') + a->shortcut().toString());
        QCOMPARE(entries,
                 (QStringList{"&Åbn… Ctrl+O", "Seneste &filer ", "-", "&Gem Ctrl+S",
                              "Gem &som… Ctrl+Shift+S", "-", "Gem &lyd som WAV… ", "-",
                              "Gem som o&pgave… ", "&Resultater… ", "-", "&Afslut Ctrl+Q"}));
    }

    // The file's values typed and clicked by hand give the same window, field by field, and the
    // same next sound, byte for byte.
    void openingEqualsTypingAndClicking() {
        const formats::SonavikInstrument wanted = sampleInstrument();
        Window opened;
        QVERIFY(opened.file().open(
            writeFile(dir_, "klang.sonavik", formats::writeSonavikFile(wanted))));
        QVERIFY(opened.messages.messages().empty());

        Window byHand;
        TForm1& f = *byHand.form;
        // Each press moves to another rate, so the button is pressed until state() shows 22050;
        // the loop ends only once that rate comes up.
        while (f.state().sampleRate != wanted.sampleRate)
            QTest::mouseClick(byHand.find<QPushButton>("BtSamplerate"), Qt::LeftButton);
        byHand.find<QScrollBar>("SbVolReg")->setValue(wanted.volume);
        byHand.find<QRadioButton>("RbMode1")->click();
        typeOver(byHand.find<QLineEdit>("EdModulationsFrekvens"), wanted.modFrequency);
        typeOver(byHand.find<QLineEdit>("EdModulationsdybde"), wanted.modDepth);
        const char* const envFields[5] = {"EdHyT1", "edHyT2", "edHyT3", "edHyA1", "edHyA2"};
        const std::string envTexts[5] = {wanted.envTimes[0], wanted.envTimes[1], wanted.envTimes[2],
                                         wanted.envLevels[0], wanted.envLevels[1]};
        for (int j = 0; j < 5; ++j)
            typeOver(byHand.find<QLineEdit>(envFields[j]), envTexts[j]);
        // The slider runs backwards: position 21 - 4 = 17 stands for four notes.
        byHand.find<QScrollBar>("SBAntalToner")->setValue(21 - wanted.noteCount);
        for (int n = 1; n <= formats::kSonavikNotes; ++n) {
            const QString freq = n <= 3 ? QStringLiteral("EDtoneF%1") : QStringLiteral("EDToneF%1");
            typeOver(byHand.find<QLineEdit>(freq.arg(n)), wanted.notes[n - 1].frequency);
            // The last digit picks the field, 1 for the start and 4 for the end: note 12 has
            // EDToneT121 and EDToneT124.
            typeOver(byHand.find<QLineEdit>(QStringLiteral("EDToneT%1%2").arg(n).arg(1)),
                     wanted.notes[n - 1].start);
            typeOver(byHand.find<QLineEdit>(QStringLiteral("EDToneT%1%2").arg(n).arg(4)),
                     wanted.notes[n - 1].end);
        }
        for (int k = 1; k <= formats::kSonavikPartials; ++k) {
            // Names count partials from 1 and the arrays from 0. The last digit is 1 for sine and
            // 2 for cosine, so pt42 takes cosinePositions[3], which is 40.
            byHand.find<QScrollBar>(QStringLiteral("pt%1%2").arg(k).arg(1))
                ->setValue(wanted.sinePositions[k - 1]);
            byHand.find<QScrollBar>(QStringLiteral("pt%1%2").arg(k).arg(2))
                ->setValue(wanted.cosinePositions[k - 1]);
        }
        typeOver(byHand.find<QLineEdit>("datafelt"), wanted.dataLine);

        // Two checks, since equal windows could still share the same mistake; the second holds
        // both to the values that went in.
        QCOMPARE(opened.form->instrument(), byHand.form->instrument());
        QCOMPARE(opened.form->instrument(), wanted);
        // Both windows hold their controls in the same order.
        const auto fields = byHand.form->findChildren<QLineEdit*>();
        const auto openedFields = opened.form->findChildren<QLineEdit*>();
        QCOMPARE(openedFields.size(), fields.size());
        for (qsizetype c = 0; c < fields.size(); ++c) {
            QCOMPARE(openedFields[c]->text(), fields[c]->text());
            QCOMPARE(openedFields[c]->palette(), fields[c]->palette());
        }
        const auto sliders = byHand.form->findChildren<QScrollBar*>();
        const auto openedSliders = opened.form->findChildren<QScrollBar*>();
        QCOMPARE(openedSliders.size(), sliders.size());
        for (qsizetype c = 0; c < sliders.size(); ++c)
            QCOMPARE(openedSliders[c]->value(), sliders[c]->value());
        const auto buttons = byHand.form->findChildren<QAbstractButton*>();
        const auto openedButtons = opened.form->findChildren<QAbstractButton*>();
        QCOMPARE(openedButtons.size(), buttons.size());
        for (qsizetype c = 0; c < buttons.size(); ++c) {
            QCOMPARE(openedButtons[c]->text(), buttons[c]->text());
            QCOMPARE(openedButtons[c]->isChecked(), buttons[c]->isChecked());
        }
        const Bytes sound = byHand.playNow();
        // More than the 46-byte header: playNow returns an empty result if nothing played, and two
        // empty sounds would compare equal.
        QVERIFY(sound.size() > 46);
        QCOMPARE(opened.playNow(), sound);
        QVERIFY(opened.messages.messages().empty());
    }

    void titleMarksUnsavedChanges() {
        Window w;
        QCOMPARE(w.shell.windowTitle(), QStringLiteral("Sonavik"));
        // Changed work without a file is named as the question on close names it, and marked;
        // changed back, the window has its own caption again.
        QScrollBar* volume = w.find<QScrollBar>("SbVolReg");
        const int volumeBefore = volume->value();
        volume->setValue(volumeBefore + 50);
        QCOMPARE(w.shell.windowTitle(), QStringLiteral("Uden navn[*] – Sonavik"));
        QVERIFY(w.shell.isWindowModified());
        volume->setValue(volumeBefore);
        QCOMPARE(w.shell.windowTitle(), QStringLiteral("Sonavik"));
        QVERIFY(!w.shell.isWindowModified());
        w.savePath = dir_.filePath("mærke");
        QVERIFY(w.file().saveAs());
        QCOMPARE(w.file().path(), dir_.filePath("mærke.sonavik"));
        QCOMPARE(w.shell.windowTitle(), QStringLiteral("mærke.sonavik[*] – Sonavik"));
        QVERIFY(!w.shell.isWindowModified());

        QScrollBar* slider = w.find<QScrollBar>("pt31");
        const int before = slider->value();
        slider->setValue(before + 5);
        QVERIFY(w.shell.isWindowModified());
        slider->setValue(before);
        QVERIFY(!w.shell.isWindowModified());
        typeOver(w.find<QLineEdit>("datafelt"), "1 1");
        QVERIFY(w.shell.isWindowModified());
        QVERIFY(w.file().save());
        QVERIFY(!w.shell.isWindowModified());
        QVERIFY(w.questions.empty());
    }

    // The scripted answers are button indexes: 0 saves, 1 discards, 2 cancels.
    void closingWithUnsavedChangesAsks() {
        Window w;
        const QString question =
            QStringLiteral("Der er ændringer i «Uden navn», som ikke er gemt. Vil du gemme dem?");
        QVERIFY(w.shell.close());  // nothing changed: no question
        QVERIFY(w.questions.empty());

        // A successful close hides the window, so it is shown again for the next attempt.
        w.shell.show();
        w.find<QScrollBar>("SbVolReg")->setValue(300);
        w.answers = {2};  // Annullér
        QVERIFY(!w.shell.close());
        QCOMPARE(w.questions, (std::vector<QString>{question}));
        QVERIFY(w.shell.isVisible());

        // The window has no file yet, so saving on close goes through the save dialog and needs
        // this path.
        w.savePath = dir_.filePath("ved-luk.sonavik");
        w.answers = {0};  // Gem
        QVERIFY(w.shell.close());
        QFile saved(w.savePath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        // The newlines on both sides make it match a whole line, not the tail of a longer key or a
        // number such as 3000.
        QVERIFY(text.contains("\nlydstyrke=300\n"));

        Window discarding;
        discarding.find<QScrollBar>("SbVolReg")->setValue(400);
        discarding.answers = {1};  // Kassér
        QVERIFY(discarding.shell.close());
    }

    void aBrokenFileIsRefusedAndTheWindowKeepsItsState() {
        const struct {
            const char* name;
            std::string text;
            QString message;
        } cases[] = {
            {"version.sonavik", "Sonavik-instrument 7\n",
             "«version.sonavik» kan ikke åbnes: linje 1: filen er af version 7, og denne Sonavik "
             "læser kun version 1."},
            {"kort.sonavik", "Sonavik-instrument 1\nlydstyrke=200\n",
             "«kort.sonavik» kan ikke åbnes: feltet \"deltone.1.sinus\" mangler (filen er "
             "afkortet)."},
            {"stor.sonavik", std::string(formats::kSonavikFileMaxBytes + 1, 'x'),
             "«stor.sonavik» kan ikke åbnes: filen er større end 1024 kB."},
        };
        for (const auto& c : cases) {
            Window w;
            // Unsaved work, so that a kept state can be told from a reset to the start-up values:
            // before holds the volume 333.
            w.find<QScrollBar>("SbVolReg")->setValue(333);
            const formats::SonavikInstrument before = w.form->instrument();
            // Discard is ready in case open asks about the unsaved change; the default answer,
            // cancel, would make open fail for another reason than the file.
            w.answers = {1};
            QVERIFY(!w.file().open(writeFile(dir_, c.name, c.text)));
            QCOMPARE(w.messages.messages().size(), std::size_t{1});
            QCOMPARE(w.messages.messages()[0].title, QStringLiteral("Sonavik"));
            QCOMPARE(w.messages.messages()[0].text, c.message);
            QCOMPARE(w.form->instrument(), before);
        }
        Window w;
        QVERIFY(!w.file().open(dir_.filePath("findes-ikke.sonavik")));
        QCOMPARE(w.messages.messages()[0].text,
                 QStringLiteral("«findes-ikke.sonavik» kan ikke åbnes: filen findes ikke."));
    }

    void aFailedSaveSaysSoAndKeepsTheWorkUnsaved() {
        Window w;
        w.find<QScrollBar>("SbVolReg")->setValue(120);
        w.savePath = dir_.filePath("ingen-mappe/klang.sonavik");
        QVERIFY(!w.file().saveAs());
        QCOMPARE(w.messages.messages().size(), std::size_t{1});
        QCOMPARE(w.messages.messages()[0].text,
                 QStringLiteral("«klang.sonavik» kunne ikke gemmes: mappen findes ikke. En "
                                "tidligere fil med samme navn er uændret."));
        QVERIFY(w.file().path().isEmpty());
        QVERIFY(w.file().isModified());
    }

    // Every save of the window on a full disk: Gem over the opened file, Gem som over another,
    // the melody as WAV over an earlier one, and Gem in the question on close. Each leaves the
    // old bytes, nothing beside them, says so, and keeps the window open with its mark.
    void everySaveOnAFullDiskKeepsTheOldFileAndTheWork() {
        gui::testing::FullDisk disk(dir_.path());
        const std::string oldText = formats::writeSonavikFile(sampleInstrument());
        const QByteArray oldFile(oldText.data(), qsizetype(oldText.size()));
        const QByteArray oldWav(20000, 'w');
        disk.put("klang.sonavik", oldFile);
        disk.put("anden.sonavik", oldFile);
        disk.put("klang.wav", oldWav);
        const QStringList names = disk.names();

        Window w;
        QVERIFY(w.file().open(disk.path("klang.sonavik")));
        disk.fill();
        w.find<QScrollBar>("SbVolReg")->setValue(480);
        QVERIFY(w.shell.isWindowModified());
        const formats::SonavikInstrument work = w.form->instrument();
        const auto full = [&](const char* name) {
            return QStringLiteral(
                       "«%1» kunne ikke gemmes: der er ikke plads på disken. En "
                       "tidligere fil med samme navn er uændret.")
                .arg(QString::fromUtf8(name));
        };

        QVERIFY(!w.file().save());
        QCOMPARE(w.messages.messages().back().text, full("klang.sonavik"));
        w.savePath = disk.path("anden.sonavik");
        QVERIFY(!w.file().saveAs());
        QCOMPARE(w.messages.messages().back().text, full("anden.sonavik"));
        QCOMPARE(w.file().path(), disk.path("klang.sonavik"));
        w.savePath = disk.path("klang.wav");
        w.file().saveMelodyAsWav();
        QCOMPARE(w.messages.messages().back().text, full("klang.wav"));

        w.answers = {0};  // Gem
        QVERIFY(!w.shell.close());
        QCOMPARE(w.messages.messages().back().text, full("klang.sonavik"));
        QVERIFY(w.shell.isVisible());
        QCOMPARE(w.messages.messages().size(), std::size_t{4});

        QCOMPARE(disk.bytes("klang.sonavik"), oldFile);
        QCOMPARE(disk.bytes("anden.sonavik"), oldFile);
        QCOMPARE(disk.bytes("klang.wav"), oldWav);
        QCOMPARE(disk.names(), names);
        QVERIFY(w.shell.isWindowModified());
        QVERIFY(w.file().isModified());
        QCOMPARE(w.form->instrument(), work);
        QCOMPARE(w.shell.windowTitle(), QStringLiteral("klang.sonavik[*] – Sonavik"));
        w.answers = {1};  // Kassér, so the window may go
    }

    // Each field filled to what it takes, in two-byte letters, saves and opens again whole; a
    // file with one character more than a field takes is refused naming the field, never cut.
    void fullFieldsSaveAndOpenAgainWhole() {
        Window w;
        const QString letters = QString(400, QChar(u'æ')) + QString(400, QChar(u'å'));
        w.find<QLineEdit>("datafelt")->setText(letters);
        w.find<QLineEdit>("EDtoneF1")->setText(QString(40, QChar(u'ø')));
        w.find<QLineEdit>("EdModulationsdybde")->setText(QString(40, QChar(u'å')));
        const formats::SonavikInstrument full = w.form->instrument();
        QCOMPARE(QString::fromStdString(full.dataLine), letters.left(662));
        QCOMPARE(QString::fromStdString(full.notes[0].frequency), QString(32, QChar(u'ø')));
        w.savePath = dir_.filePath("fuld.sonavik");
        QVERIFY(w.file().saveAs());

        Window again;
        QVERIFY(again.file().open(dir_.filePath("fuld.sonavik")));
        QCOMPARE(again.form->instrument(), full);
        QCOMPARE(again.find<QLineEdit>("datafelt")->text(), letters.left(662));
        QVERIFY(!again.shell.isWindowModified());

        formats::SonavikInstrument tooLong = full;
        tooLong.notes[0].frequency += "ø";
        Window refusing;
        QVERIFY(!refusing.file().open(
            writeFile(dir_, "for-lang.sonavik", formats::writeSonavikFile(tooLong))));
        QCOMPARE(refusing.messages.messages().back().text,
                 QStringLiteral("«for-lang.sonavik» kan ikke åbnes: linje 29: feltet "
                                "\"melodi.1.frekvens\": teksten er længere end 32 tegn."));
    }

    // The WAV file holds exactly the image "SPIL!" plays.
    void theMelodySavedAsWavIsWhatPlays() {
        Window w;
        w.file().open(
            writeFile(dir_, "wav.sonavik", formats::writeSonavikFile(sampleInstrument())));
        // Given without an ending, to show that .wav is appended.
        w.savePath = dir_.filePath("melodi");
        w.file().saveMelodyAsWav();
        QVERIFY(w.messages.messages().empty());
        QFile wav(dir_.filePath("melodi.wav"));
        QVERIFY(wav.open(QIODevice::ReadOnly));
        const QByteArray bytes = wav.readAll();
        const Bytes played = w.playNow();
        QCOMPARE(Bytes(bytes.begin(), bytes.end()), played);
        // 5.5 s at 22050 samples per second, one byte each, after the 46-byte header.
        QCOMPARE(bytes.size(), 46 + 121275);

        // And a sound program reads it so: sox's rate, channels, sample count and encoding.
        const QString soxi = QStandardPaths::findExecutable(QStringLiteral("soxi"));
        if (soxi.isEmpty())
            QSKIP("soxi (sox) is not installed");
        // Runs soxi once for each option. The path is an argument of its own, so spaces in it need
        // no quoting. If the program gives no output within 10 s, the comparison with the expected
        // text fails.
        const auto ask = [&](const char* option) {
            QProcess process;
            process.start(soxi, {QString::fromLatin1(option), wav.fileName()});
            process.waitForFinished(10000);
            return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        };
        QCOMPARE(ask("-r"), QStringLiteral("22050"));
        QCOMPARE(ask("-c"), QStringLiteral("1"));
        QCOMPARE(ask("-s"), QStringLiteral("121275"));
        QCOMPARE(ask("-b"), QStringLiteral("8"));
        QCOMPARE(ask("-e"), QStringLiteral("Unsigned Integer PCM"));
    }

    // The name the WAV dialog starts with: the preset the sliders stand at, not once a slider
    // left it, and the file's own once the work has one.
    void theWavNameComesFromTheState() {
        Window w;
        QCOMPARE(w.file().suggestedSoundName(), QStringLiteral("sonavik-melodi"));
        const struct {
            const char* button;
            const char* name;
        } presets[] = {{"btnKla", "sonavik-klarinet"},
                       {"BtnFl", "sonavik-floejte"},
                       {"btnSavtak", "sonavik-savtak"}};
        for (const auto& preset : presets) {
            w.find<QPushButton>(QString::fromLatin1(preset.button))->click();
            QCOMPARE(w.file().suggestedSoundName(), QString::fromLatin1(preset.name));
        }
        QScrollBar* slider = w.find<QScrollBar>("pt31");
        slider->setValue(slider->value() + 1);
        QCOMPARE(w.file().suggestedSoundName(), QStringLiteral("sonavik-melodi"));
        slider->setValue(slider->value() - 1);
        QCOMPARE(w.file().suggestedSoundName(), QStringLiteral("sonavik-savtak"));

        QString asked;
        const auto save = [&asked](const QString&, const QString& suggested, const QString&) {
            asked = suggested;
            return QString();
        };
        w.file().menu().setDialogs([](const QString&, const QString&) { return QString(); }, save);
        w.file().saveMelodyAsWav();
        QCOMPARE(QFileInfo(asked).fileName(), QStringLiteral("sonavik-savtak.wav"));
        w.file().menu().setDialogs([](const QString&, const QString&) { return QString(); },
                                   [this](const QString&, const QString&, const QString&) {
                                       return dir_.filePath("min-klang");
                                   });
        QVERIFY(w.file().saveAs());
        QCOMPARE(w.file().suggestedSoundName(), QStringLiteral("min-klang"));
    }

    // A file another program saved over since it was opened: Gem asks before it overwrites the
    // other program's work, and Annullér leaves both as they are.
    void aFileChangedOnDiskIsNotOverwrittenUnasked() {
        const std::string mine = formats::writeSonavikFile(sampleInstrument());
        const QString path = writeFile(dir_, "delt.sonavik", mine);
        Window w;
        QVERIFY(w.file().open(path));
        w.find<QScrollBar>("SbVolReg")->setValue(640);
        // The other program writes a new file and renames it over the old one, as editors do.
        formats::SonavikInstrument theirs = sampleInstrument();
        theirs.volume = 50;
        const std::string theirText = formats::writeSonavikFile(theirs);
        QCOMPARE(std::rename(QFile::encodeName(writeFile(dir_, "andet.sonavik", theirText)),
                             QFile::encodeName(path)),
                 0);
        const QString question = QStringLiteral(
            "«delt.sonavik» er blevet ændret eller slettet af et andet program, siden den blev "
            "åbnet eller gemt her. Vil du gemme oven i den?");

        w.answers = {2};  // Annullér
        QVERIFY(!w.file().save());
        QCOMPARE(w.questions, (std::vector<QString>{question}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), theirText);
        file.close();
        QVERIFY(w.shell.isWindowModified());

        w.answers = {0};  // Gem oven i
        QVERIFY(w.file().save());
        QVERIFY(!w.shell.isWindowModified());
        // Saved here now: the next Gem asks nothing.
        w.find<QScrollBar>("SbVolReg")->setValue(650);
        QVERIFY(w.file().save());
        QCOMPARE(w.questions.size(), std::size_t{2});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\nlydstyrke=650\n"));
    }

    // A file dialog cannot open inside another: an action triggered while one is open (as a
    // screen reader's "do action" can, though the window under the dialog takes no input) finds
    // no dialog, and nothing is saved or opened by it.
    void aFileDialogCannotOpenInsideAnother() {
        Window w;
        int dialogs = 0;
        QAction* saveAs = nullptr;
        for (QAction* a : w.shell.menu("&Filer")->actions()) {
            if (a->text() == QStringLiteral("Gem &som…"))
                saveAs = a;
        }
        QVERIFY(saveAs != nullptr);
        const auto open = [&](const QString&, const QString&) {
            ++dialogs;
            saveAs->trigger();
            return QString();
        };
        const auto save = [&](const QString&, const QString&, const QString&) {
            ++dialogs;
            saveAs->trigger();
            return QString();
        };
        w.file().menu().setDialogs(open, save);
        w.find<QScrollBar>("SbVolReg")->setValue(220);
        QVERIFY(!w.file().saveAs());
        QCOMPARE(dialogs, 1);
        w.answers = {1};  // Kassér
        w.file().openChosen();
        QCOMPARE(dialogs, 2);
        // And none over another modal dialog either.
        QDialog modal(&w.shell);
        QTimer::singleShot(0, &modal, [&] {
            saveAs->trigger();
            modal.reject();
        });
        modal.exec();
        QCOMPARE(dialogs, 2);
        w.answers = {1};
    }

    // A file whose name is not UTF-8 (an old disk, another system): it opens from the command
    // line or a drop, and Gem saves it in its own place rather than beside it.
    void aFileNameThatIsNotUtf8StillLeadsToTheFile() {
        const QByteArray name = QFile::encodeName(dir_.path()) + "/gammel-sk\xE6la.sonavik";
        {
            const std::string text = formats::writeSonavikFile(sampleInstrument());
            FILE* file = std::fopen(name.constData(), "wb");
            QVERIFY(file != nullptr);
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        Window w;
        QVERIFY(w.form->openFile(app::pathFromSystem(name)));
        QCOMPARE(w.shell.windowTitle(), QStringLiteral("gammel-sk\uFFFDla.sonavik[*] – Sonavik"));
        w.find<QScrollBar>("SbVolReg")->setValue(700);
        QVERIFY(w.file().save());
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
        QVERIFY(w.messages.messages().empty());

        Window dropped;
        gui::testing::dropUrls(
            dropped.shell,
            {QUrl(QStringLiteral("file://") + QString::fromLatin1(name.toPercentEncoding("/")))});
        QTRY_COMPARE(dropped.form->instrument().volume, 700);
        QVERIFY(dropped.messages.messages().empty());
    }

    // A pipe given on the command line or dropped is refused at once instead of being waited on
    // for a writer that never comes.
    void aPipeIsRefusedWithoutWaiting() {
        Window w;
        gui::testing::checkPipeIsRefused(
            w.shell, w.messages, [&](const QString& path) { return w.form->openFile(path); },
            dir_.filePath(QStringLiteral("rør.sonavik")),
            QStringLiteral("«rør.sonavik» kan ikke åbnes: det er ikke en almindelig fil."));
    }
};

// Supplies main with the QApplication that widgets need. The .moc is included below because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(InstrumentFileTest)
#include "instrument_file_test.moc"
