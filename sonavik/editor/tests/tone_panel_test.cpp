// Sonavik's tone panel in the window as the pupil uses it: placed right of the laid-out area,
// hidden and shown by "Vis" -> "Lyden" and remembered, redrawn as the sliders, the rate, the notes
// and the vibrato fields change, one partial heard alone, and the playhead at the player's own
// position.
#include "sonavik/editor/tone_panel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/program_window.h"
#include "gui/look.h"
#include "gui/placement.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"
#include "sonavik/engine/renderer.h"

using gui::testing::findOrFail;
using sonavik::editor::SonavikWindow;
using sonavik::editor::TonePanel;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Plays nothing; tells the position the test sets, and lets the test look at the window at each.
class PositionPlayer final : public audio::SoundPlayer {
  public:
    std::vector<std::int64_t> positions;
    std::vector<std::optional<double>> playheads;  // the panel's playhead at each position
    std::function<std::optional<double>()> playhead;
    std::vector<Bytes> played;

    void play(std::span<const std::uint8_t> image) override {
        played.emplace_back(image.begin(), image.end());
        for (const std::int64_t position : positions) {
            position_ = position;
            // What a real player's wait allows: the window repaints.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            playheads.push_back(playhead());
        }
        position_.reset();
    }
    std::optional<std::int64_t> playedSamples() const override { return position_; }

  private:
    std::optional<std::int64_t> position_;
};

// Plays until it is stopped, as a long sound does; stop() ends it the way a real device does.
class UntilStoppedPlayer final : public audio::SoundPlayer {
  public:
    std::function<void()> whilePlaying;
    int stops = 0;

    void play(std::span<const std::uint8_t>) override {
        stopped_ = false;
        for (int turn = 0; !stopped_ && turn < 2000; ++turn) {
            QCoreApplication::processEvents();
            if (whilePlaying)
                whilePlaying();
        }
    }
    void stop() override {
        ++stops;
        stopped_ = true;
    }
    bool lastSoundStopped() const override { return stopped_; }
    std::optional<std::int64_t> playedSamples() const override { return 0; }

  private:
    bool stopped_ = false;
};

QString sep() {
    return QLocale().decimalPoint();
}

}  // namespace

class TonePanelTest : public QObject {
    Q_OBJECT

  private:
    gui::testing::MessageRecorder messages_;  // outlives the window it records
    std::unique_ptr<app::ProgramWindow> shell_;
    SonavikWindow* window_ = nullptr;
    std::vector<Bytes> played_;

    template <typename T>
    T* find(const QString& name) const {
        return findOrFail<T>(window_, name);
    }
    TonePanel& panel() const { return window_->tonePanel(); }
    QAction* showPanelAction() const {
        return shell_->menu(QStringLiteral("&Vis"))
            ->findChild<QAction*>(QStringLiteral("visLyden"));
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    void open() {
        window_ = new SonavikWindow;
        shell_ = std::make_unique<app::ProgramWindow>(window_);
        window_->addMenus(*shell_);
        const auto record = [this](std::span<const std::uint8_t> image) {
            played_.emplace_back(image.begin(), image.end());
        };
        window_->form().setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(record));
        shell_->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
    }

    // The rendering of the state the window holds now, by the engine, without the window.
    static Bytes rendered(sonavik::SynthState state) {
        const audio::WavImage image = sonavik::renderMelodyImage(state);
        return Bytes(image.bytes().begin(), image.bytes().end());
    }

    QTemporaryDir settingsDir_;

  private slots:
    void initTestCase() {
        if (qEnvironmentVariable("SONAVIK_TEST_LOCALE") == QStringLiteral("da"))
            QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        gui::style::applyApplicationLook();
        // The panel's choice of these runs stays out of the user's settings.
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() {
        QSettings().clear();
        played_.clear();
        open();
    }
    void cleanup() {
        shell_.reset();
        window_ = nullptr;
    }

    void panelBesideTheLaidOutArea() {
        QWidget& form = window_->form();
        QCOMPARE(form.geometry(), QRect(0, 0, 678, 457));
        QCOMPARE(form.mapTo(shell_.get(), QPoint(0, 0)), QPoint(0, app::kMenuBarHeight));
        QVERIFY(panel().isVisible());
        QCOMPARE(panel().title(), QStringLiteral("Lyden"));
        QVERIFY(panel().geometry().left() >= form.width());
        QCOMPARE(window_->size(), QSize(678 + TonePanel::kWidth, 457));
        QCOMPARE(shell_->size(), QSize(678 + TonePanel::kWidth, 457 + app::kMenuBarHeight));
        QVERIFY(window_->rect().contains(panel().geometry()));
        for (const QWidget* child : panel().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(panel().rect().contains(child->geometry()), qPrintable(child->objectName()));
        // The whole window with the classic frame fits both school screens.
        const QSize outer = shell_->size().grownBy(gui::kClassicSizeableFrame);
        for (const QRect screen : {QRect(0, 0, 1366, 768), QRect(0, 0, 1280, 800)}) {
            const QPoint at = gui::placeWithin(QRect(QPoint(217, 127), outer), screen);
            QVERIFY(screen.contains(QRect(at, outer)));
        }
    }

    void menuHidesShowsAndRemembers() {
        QAction* action = showPanelAction();
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Lyden"));
        QVERIFY(action->isCheckable());
        QVERIFY(action->isChecked());
        action->trigger();
        QVERIFY(!panel().isVisible());
        QCOMPARE(window_->size(), QSize(678, 457));
        QCOMPARE(shell_->size(), QSize(678, 457 + app::kMenuBarHeight));
        QCOMPARE(window_->form().geometry(), QRect(0, 0, 678, 457));

        // The next run opens without the panel.
        cleanup();
        open();
        QVERIFY(!panel().isVisible());
        QVERIFY(!showPanelAction()->isChecked());
        QCOMPARE(shell_->size(), QSize(678, 457 + app::kMenuBarHeight));
        showPanelAction()->trigger();
        QVERIFY(panel().isVisible());
        QCOMPARE(shell_->size(), QSize(678 + TonePanel::kWidth, 457 + app::kMenuBarHeight));
        cleanup();
        open();
        QVERIFY(panel().isVisible());
    }

    void redrawnAsTheSlidersMove() {
        QWidget* spectrum = find<QWidget>(QStringLiteral("LydSpektrum"));
        QWidget* waveform = find<QWidget>(QStringLiteral("LydBoelgeform"));
        QVERIFY(spectrum->accessibleDescription().startsWith(
            QStringLiteral("Spektrum: deltone 1 100 %, deltone 2 0 %")));
        QCOMPARE(waveform->accessibleDescription(),
                 QStringLiteral("Bølgeform: én periode af tonen, fra -1 til 1"));
        // Savtak: 100 / 292 and 50 / 292 of the tone.
        click(find<QPushButton>(QStringLiteral("btnSavtak")));
        QVERIFY(spectrum->accessibleDescription().startsWith(
            QStringLiteral("Spektrum: deltone 1 34 %, deltone 2 17 %, deltone 3 11 %")));
        // The arrow key on a slider, as the pupil holds it down.
        QScrollBar* slider = find<QScrollBar>(QStringLiteral("pt21"));
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(window_->form().state().partialAmp[2][sonavik::kSine], -slider->value() / 100.0);
        const double share = -slider->value() / 100.0 / window_->form().state().magnitudeSum;
        QVERIFY2(spectrum->accessibleDescription().contains(
                     QStringLiteral("deltone 2 %1 %").arg(std::lround(share * 100))),
                 qPrintable(spectrum->accessibleDescription()));
    }

    // A fold is a change of layout only: with partial 1 at 50 the next sound, the spectrum and the
    // instrument a file would save are the same with each box folded out and folded in again.
    void foldChangesNoTone_data() {
        QTest::addColumn<QString>("foldButton");
        for (const char* name : {"PtStor", "IndhyldStor", "MelodiStor", "FrekvensStor"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void foldChangesNoTone() {
        QFETCH(QString, foldButton);
        sonavik::editor::TForm1& form = window_->form();
        find<QScrollBar>(QStringLiteral("pt11"))->setValue(-50);
        find<QScrollBar>(QStringLiteral("pt21"))->setValue(-30);
        QWidget* spectrum = find<QWidget>(QStringLiteral("LydSpektrum"));
        QVERIFY2(spectrum->accessibleDescription().startsWith(
                     QStringLiteral("Spektrum: deltone 1 63 %, deltone 2 37 %")),
                 qPrintable(spectrum->accessibleDescription()));
        const std::optional<Bytes> sound = form.nextMelodyImage();
        QVERIFY(sound);
        const QString description = spectrum->accessibleDescription();
        const formats::SonavikInstrument instrument = form.instrument();
        QPushButton* fold = find<QPushButton>(foldButton);
        for (const char* step : {"folded out", "folded in"}) {
            click(fold);
            QCOMPARE(form.state().partialAmp[1][sonavik::kSine], 0.5);
            QVERIFY2(form.nextMelodyImage() == sound, step);
            QCOMPARE(spectrum->accessibleDescription(), description);
            QVERIFY2(form.instrument() == instrument, step);
        }
        QCOMPARE(form.state().foldMode, 0);
    }

    // Every label of the melody's axes holds its whole text in the picture's font, inside the
    // picture and clear of the others: the frequencies of a high melody and of an absurd one, and
    // the sound's level once it has played.
    void melodyLabelsAreWhole_data() {
        QTest::addColumn<QString>("highest");  // the second note's frequency
        QTest::addColumn<QString>("topLabel");
        QTest::newRow("1100 Hz") << "1100"
                                 << "1354 Hz";
        QTest::newRow("low") << "55"
                             << "271 Hz";
        QTest::newRow("absurdly high") << "1000000000000"
                                       << "";
    }
    void melodyLabelsAreWhole() {
        QFETCH(QString, highest);
        QFETCH(QString, topLabel);
        formats::SonavikInstrument instrument = window_->form().instrument();
        instrument.noteCount = 2;
        instrument.notes[0] = {"220", "0", "1000"};
        instrument.notes[1] = {highest.toStdString(), "1000", "2000"};
        window_->form().applyInstrument(instrument);
        auto& melody = panel().melodyView();
        for (const bool played : {false, true}) {
            if (played) {
                window_->form().playPartialAlone(1);
                QTRY_VERIFY(melody.showsSound());  // rendered on a thread, then played
            }
            const auto labels = melody.axisLabels();
            QStringList texts;
            for (const auto& label : labels) {
                texts << label.text;
                const QRect needed =
                    QFontMetrics(label.font).boundingRect(label.rect, label.flags, label.text);
                const auto shown = [](const QRect& r) {
                    return QStringLiteral("%1,%2 %3x%4")
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height());
                };
                QVERIFY2(label.rect.contains(needed),
                         qPrintable(QStringLiteral("\"%1\" needs %2, has %3")
                                        .arg(label.text, shown(needed), shown(label.rect))));
                QVERIFY2(melody.rect().contains(label.rect), qPrintable(label.text));
                for (const auto& other : labels) {
                    if (&other != &label)
                        QVERIFY2(!other.rect.intersects(label.rect),
                                 qPrintable(label.text + QStringLiteral(" / ") + other.text));
                }
            }
            if (!topLabel.isEmpty())
                QVERIFY2(texts.contains(topLabel), qPrintable(texts.join(QLatin1Char(','))));
            QCOMPARE(texts.contains(QStringLiteral("5000")), true);
            QCOMPARE(texts.size(), played ? 11 : 9);
        }
    }

    // The sound under the melody is the sound of the tone as it stands: any change that changes
    // what "SPIL!" would play marks it out of date at once (greyed, with a word on it), until the
    // next sound; a change that changes nothing heard (a fold) leaves it as it is.
    void theSoundStripSaysWhenItIsOutOfDate_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("current");
        QTest::newRow("a note's frequency typed") << "note" << false;
        QTest::newRow("a slider") << "slider" << false;
        QTest::newRow("the volume") << "volume" << false;
        QTest::newRow("the sample rate") << "rate" << false;
        QTest::newRow("the envelope typed") << "envelope" << false;
        QTest::newRow("a fold") << "fold" << true;
    }
    void theSoundStripSaysWhenItIsOutOfDate() {
        QFETCH(QString, change);
        QFETCH(bool, current);
        auto& melody = panel().melodyView();
        // Whether the strip beneath the notes shows the sound in its own colour.
        const auto drawnInColour = [&melody] {
            const QImage picture = melody.grab().toImage();
            for (int y = picture.height() - 44; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.pixelColor(x, y) == QColor(0x3A, 0x6E, 0xA5))
                        return true;
                }
            }
            return false;
        };
        QVERIFY(!melody.showsSound());
        window_->form().playPartialAlone(1);
        QTRY_VERIFY(melody.showsSound());  // rendered on a thread, then played
        QVERIFY(melody.soundCurrent());
        QVERIFY(drawnInColour());
        QVERIFY(melody.accessibleDescription().endsWith(QStringLiteral("; lyden er beregnet")));

        if (change == QStringLiteral("note")) {
            auto* field = find<QLineEdit>(QStringLiteral("EDtoneF1"));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_1);
        } else if (change == QStringLiteral("slider")) {
            find<QScrollBar>(QStringLiteral("pt21"))->setValue(-10);
        } else if (change == QStringLiteral("volume")) {
            find<QScrollBar>(QStringLiteral("SbVolReg"))->setValue(150);
        } else if (change == QStringLiteral("rate")) {
            click(find<QPushButton>(QStringLiteral("BtSamplerate")));
        } else if (change == QStringLiteral("envelope")) {
            click(find<QPushButton>(QStringLiteral("IndhyldStor")));
            auto* field = find<QLineEdit>(QStringLiteral("edHyT3"));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_5);
        } else {
            click(find<QPushButton>(QStringLiteral("PtStor")));
            click(find<QPushButton>(QStringLiteral("PtStor")));
        }
        QCOMPARE(melody.soundCurrent(), current);
        QCOMPARE(drawnInColour(), current);
        QCOMPARE(melody.accessibleDescription().endsWith(
                     QStringLiteral("; lyden er ikke beregnet for de nuværende toner")),
                 !current);
        // The next sound is the tone's own again.
        window_->form().playPartialAlone(1);
        QTRY_VERIFY(melody.soundCurrent());
        QVERIFY(drawnInColour());
    }

    // A file opened types a whole instrument in at once; the panel shows the instrument opened,
    // as it would have had the pupil typed it in field by field.
    void followsAWholeInstrumentOpened() {
        QCOMPARE(panel().warning(), QString());
        formats::SonavikInstrument instrument = window_->form().instrument();
        instrument.noteCount = 20;
        instrument.notes[19] = {"3000", "0", "500"};
        window_->form().applyInstrument(instrument);
        QCOMPARE(panel().warning(),
                 QStringLiteral("Deltone 2–10 af tone 20 (3000 Hz) ligger over 5512") + sep() +
                     QStringLiteral("5 Hz, halvdelen af samplerate 11025, og lyder som forkerte "
                                    "toner."));
        QCOMPARE(panel().halfRate().firstPartial, 2);
    }

    // A step undone and made again shows its melody in the panel: the panel reads the texts
    // that came back, not the ones it read last.
    void followsAStepUndoneAndRedone() {
        QLineEdit* note1 = find<QLineEdit>(QStringLiteral("EDtoneF1"));
        note1->setFocus();
        note1->selectAll();
        QTest::keyClicks(note1, QStringLiteral("3000"));
        const QString over = panel().warning();
        QVERIFY(over.contains(QStringLiteral("tone 1 (3000 Hz)")));
        window_->form().undoStack().undo();
        QCOMPARE(note1->text(), QStringLiteral("220"));
        QCOMPARE(panel().warning(), QString());
        window_->form().undoStack().redo();
        QCOMPARE(note1->text(), QStringLiteral("3000"));
        QCOMPARE(panel().warning(), over);
    }

    void warningFollowsNotesRateAndVibrato() {
        QCOMPARE(panel().warning(), QString());
        // Twenty notes: the highest is note 17 at 1100 Hz.
        find<QScrollBar>(QStringLiteral("SBAntalToner"))->setValue(1);
        QCOMPARE(panel().warning(),
                 QStringLiteral("Deltone 6–10 af tone 17 (1100 Hz) ligger over 5512") + sep() +
                     QStringLiteral("5 Hz, halvdelen af samplerate 11025, og lyder som forkerte "
                                    "toner."));
        QCOMPARE(panel().halfRate().firstPartial, 6);
        click(find<QPushButton>(QStringLiteral("BtSamplerate")));
        QCOMPARE(panel().warning(), QString());
        // Note 20 is shown in the last row.
        QLineEdit* note20 = find<QLineEdit>(QStringLiteral("EDToneF20"));
        note20->setText(QStringLiteral("1200"));
        QCOMPARE(panel().warning(),
                 QStringLiteral("Deltone 10 af tone 20 (1200 Hz) ligger over 11025 Hz, halvdelen "
                                "af samplerate 22050, og lyder som forkerte toner."));
        // A field that does not convert is skipped.
        note20->setText(QStringLiteral("12x"));
        QCOMPARE(panel().warning(), QString());
        note20->setText(QStringLiteral("990"));
        // Vibrato: its swing grows through the melody.
        find<QLineEdit>(QStringLiteral("EdModulationsFrekvens"))->setText(QStringLiteral("5"));
        find<QLineEdit>(QStringLiteral("EdModulationsdybde"))->setText(QStringLiteral("10"));
        QVERIFY2(panel().warning().contains(QStringLiteral("med vibrato op til")),
                 qPrintable(panel().warning()));
        QVERIFY(panel().halfRate().firstPartial < 10);
        click(find<QPushButton>(QStringLiteral("BtSamplerate")));
        click(find<QPushButton>(QStringLiteral("BtSamplerate")));
        QVERIFY(panel().warning().contains(QStringLiteral("samplerate 11025")));
    }

    // A note typed to end past the melody's end, or before its start, is named beneath the
    // spectrum as it is typed, beside a warning about the rate, and goes once it is mended.
    void warningNamesNotesTimedAmiss() {
        QLineEdit* end = find<QLineEdit>(QStringLiteral("EDToneT14"));
        end->setText(QStringLiteral("6000"));
        QCOMPARE(panel().warning(), QStringLiteral("Tone 1 varer ud over 5") + sep() +
                                        QStringLiteral("5 s og bliver skåret af."));
        find<QLineEdit>(QStringLiteral("EDtoneF1"))->setText(QStringLiteral("3000"));
        const QStringList lines = panel().warning().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("Deltone 2–10 af tone 1 (3000 Hz)")));
        QCOMPARE(lines[1], QStringLiteral("Tone 1 varer ud over 5") + sep() +
                               QStringLiteral("5 s og bliver skåret af."));
        find<QLineEdit>(QStringLiteral("EDtoneF1"))->setText(QStringLiteral("220"));
        find<QLineEdit>(QStringLiteral("EDToneT11"))->setText(QStringLiteral("3000"));
        end->setText(QStringLiteral("2000"));
        QCOMPARE(panel().warning(), QStringLiteral("Tone 1 slutter, før den begynder."));
        end->setText(QStringLiteral("4000"));
        QCOMPARE(panel().warning(), QString());
    }

    void onePartialAloneByMouseAndKeyboard() {
        click(find<QPushButton>(QStringLiteral("btnSavtak")));
        const sonavik::SynthState before = window_->form().state();
        // The same melody with partial 3 alone, by the engine: the other partials silent and the
        // sum that of partial 3 (0.33).
        sonavik::SynthState alone = before;
        for (int k = 1; k <= sonavik::kPartialCount; ++k) {
            if (k != 3)
                alone.partialAmp[k][sonavik::kSine] = alone.partialAmp[k][sonavik::kCosine] = 0;
        }
        alone.magnitudeSum = 0.33;
        const Bytes expected = rendered(alone);

        auto& spectrum = panel().spectrumView();
        QTest::mouseClick(&spectrum, Qt::LeftButton, {}, spectrum.column(3).center());
        // Rendered on a thread of its own, then played.
        QTRY_COMPARE(played_.size(), std::size_t{1});
        QVERIFY(played_[0] == expected);
        QVERIFY(window_->form().state() == before);

        // From the keyboard: Tab reaches the spectrum, the arrows choose, Space plays.
        bool reached = false;
        for (int i = 0; i < 300 && !reached; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : static_cast<QWidget*>(window_),
                            Qt::Key_Tab);
            reached = QApplication::focusWidget() == &spectrum;
        }
        QVERIFY(reached);
        QTest::keyClick(&spectrum, Qt::Key_Home);
        QTest::keyClick(&spectrum, Qt::Key_Right);
        QTest::keyClick(&spectrum, Qt::Key_Right);
        QCOMPARE(spectrum.chosenPartial(), 3);
        QVERIFY(spectrum.accessibleDescription().contains(QStringLiteral("Valgt: deltone 3")));
        QTest::keyClick(&spectrum, Qt::Key_Space);
        QTRY_COMPARE(played_.size(), std::size_t{2});
        QVERIFY(played_[1] == expected);

        // The next "SPIL!" plays the full tone.
        click(find<QPushButton>(QStringLiteral("LydMS2")));
        QTRY_COMPARE_WITH_TIMEOUT(played_.size(), std::size_t{3}, 5000);
        QVERIFY(played_[2] == rendered(window_->form().state()));
        QVERIFY(played_[2] != expected);
    }

    void onePartialWithAFieldThatDoesNotConvert() {
        messages_.clear();
        messages_.attach(window_->form().messages());
        const sonavik::SynthState before = window_->form().state();
        QLineEdit* start = find<QLineEdit>(QStringLiteral("EDToneT11"));
        start->setText(QStringLiteral("abc"));
        auto& spectrum = panel().spectrumView();
        QTest::mouseClick(&spectrum, Qt::LeftButton, {}, spectrum.column(1).center());
        // The same message as "SPIL!" gives, nothing played, nothing of the state changed.
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        QVERIFY(played_.empty());
        QVERIFY(window_->form().state() == before);
    }

    void playheadAtThePlayersPosition() {
        auto player = std::make_unique<PositionPlayer>();
        PositionPlayer& fake = *player;
        // 0 s, 1 s and 3 s into the sound at 11025 samples per second.
        fake.positions = {0, 11025, 33075};
        auto& melody = panel().melodyView();
        fake.playhead = [&melody] { return melody.playheadMs(); };
        window_->form().setSoundPlayer(std::move(player));
        QVERIFY(!melody.showsSound());
        click(find<QPushButton>(QStringLiteral("LydMS2")));
        QTRY_COMPARE_WITH_TIMEOUT(fake.played.size(), std::size_t{1}, 5000);
        QCOMPARE(fake.playheads.size(), std::size_t{3});
        QCOMPARE(fake.playheads[0], std::optional<double>(0));
        QCOMPARE(fake.playheads[1], std::optional<double>(1000));
        QCOMPARE(fake.playheads[2], std::optional<double>(3000));
        // Gone once the sound has ended; the sound's picture stays.
        QVERIFY(!melody.playheadMs());
        QVERIFY(melody.showsSound());
        QVERIFY(melody.accessibleDescription().contains(QStringLiteral("lyden er beregnet")));
        // The playhead line is drawn where the position lies on the axis (red there, not beside).
        fake.positions = {22050};
        fake.playhead = [&melody] {
            const QImage picture = melody.grab().toImage();
            const int x = melody.columnAt(2000);
            const bool red = picture.pixelColor(x, 10) == gui::style::kRed &&
                             picture.pixelColor(x + 6, 10) != gui::style::kRed;
            return red ? melody.playheadMs() : std::nullopt;
        };
        click(find<QPushButton>(QStringLiteral("LydMS2")));
        QTRY_COMPARE_WITH_TIMEOUT(fake.played.size(), std::size_t{2}, 5000);
        QCOMPARE(fake.playheads.back(), std::optional<double>(2000));
    }

    // The panel holds the window's player as it sees it; a sound stopped through that view ends at
    // the device, and the panel hears of the end as of any other.
    void stoppedThroughThePanelsViewOfThePlayer() {
        auto player = std::make_unique<UntilStoppedPlayer>();
        UntilStoppedPlayer& fake = *player;
        window_->form().setSoundPlayer(std::move(player));
        auto& melody = panel().melodyView();
        bool heardWhilePlaying = false;
        fake.whilePlaying = [&] {
            if (melody.playheadMs()) {
                heardWhilePlaying = true;
                window_->form().observedPlayer().stop();
            }
        };
        click(find<QPushButton>(QStringLiteral("LydMS2")));
        QTRY_VERIFY_WITH_TIMEOUT(fake.stops > 0, 5000);
        QVERIFY(heardWhilePlaying);
        QCOMPARE(fake.stops, 1);
        QVERIFY(window_->form().observedPlayer().lastSoundStopped());
        QVERIFY(!melody.playheadMs());
    }
};

int main(int argc, char* argv[]) {
    // The remembered choice goes into a folder of this run's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication application(argc, argv);
    TonePanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tone_panel_test.moc"
