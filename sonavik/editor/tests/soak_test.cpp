// Sonavik's window driven through thousands of seeded random actions, as a restless pupil would:
// clicks on every button (a button that another box covers is pressed from the keyboard, the only
// way a pupil reaches it), keys on whatever has the focus, text typed into every field (empty,
// huge, negative, letters, "1e400", a comma, a point, spectrum lines whole and broken), fold and
// unfold in every order, and ticks of the play timer, with presses during a waiting sequence.
// After every action: every slider inside its range and every amplitude inside -1 ... 1; the fold
// buttons' captions, the boxes and the controls each state shows or hides, and the boxes' and fold
// buttons' places as the fold rule and its tables give them for the states reached; every play
// sequence ending at its third tick with one melody; the spectrum line showing at most the brace
// message and then the read error.
//
// A failure prints the seed and the actions up to it. More or other runs, by one command (Qt Test
// stops a run of one seed after 5 minutes unless QTEST_FUNCTION_TIMEOUT, in ms, says otherwise):
//   HS_SOAK_SEEDS=7 HS_SOAK_ACTIONS=9000 QTEST_FUNCTION_TIMEOUT=86400000 sonavik_editor_soak_tests
#include "gui/testing/soak.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "sonavik/editor/spectrum_line.h"
#include "sonavik/editor/tform1.h"

using sonavik::editor::TForm1;

namespace {

constexpr int kDefaultActions = 600;
const std::vector<unsigned> kDefaultSeeds = {1, 2};
// The play sequence ends at the third tick after the last press.
constexpr int kPlayTicks = 3;

const QString kFoldOut = QStringLiteral("Fold ud!");
const QString kFoldIn = QStringLiteral("Fold ind!");

const char* const kTexts[] = {"",
                              "99999999999999999999999999",
                              "-5",
                              "-2147483648",
                              "2147483647",
                              "abc",
                              "1e400",
                              ",",
                              ".",
                              "1,5",
                              "1.5",
                              "0x1F",
                              " 12 ",
                              "440",
                              "0",
                              "1e-4940",
                              "{100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0}",
                              "{1,2,3}",
                              "100,50}",
                              "{1e300,-1e300,,,,,,,,,,,,,,,,,,}",
                              "{,,,,,,,,,,,,,,,,,,,,}"};

const std::vector<Qt::Key> kKeys = {Qt::Key_Up,   Qt::Key_Down,    Qt::Key_Left,   Qt::Key_Right,
                                    Qt::Key_Home, Qt::Key_End,     Qt::Key_PageUp, Qt::Key_PageDown,
                                    Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Space,  Qt::Key_Return};

// The four boxes, their fold buttons and unfolding states, and their places folded in and
// unfolded, with the fold button's place in either.
struct Box {
    const char* name;
    const char* button;
    int state;
    QRect folded, unfolded;
    QPoint buttonFolded, buttonUnfolded;
};
const Box kBoxes[] = {
    {"PtGB", "PtStor", 1, {16, 216, 290, 209}, {16, 48, 553, 377}, {5, 184}, {5, 352}},
    {"IndhyldGB", "IndhyldStor", 2, {16, 48, 217, 161}, {16, 48, 553, 377}, {157, 136}, {493, 352}},
    {"MelodiGB", "MelodiStor", 3, {248, 48, 320, 160}, {16, 48, 554, 377}, {260, 135}, {494, 352}},
    {"FrekvensGB",
     "FrekvensStor",
     4,
     {320, 216, 250, 209},
     {16, 48, 553, 377},
     {190, 184},
     {493, 352}},
};

// What each state shows (1), hides (0) or leaves (-1), for the controls whose visibility follows
// the fold state.
struct Shown {
    const char* name;
    std::array<int, 5> byState;
};
const Shown kShown[] = {
    {"IndhyldGB", {1, 0, -1, -1, -1}}, {"PtGB", {1, -1, 0, -1, -1}},
    {"MelodiGB", {1, 0, 0, 1, -1}},    {"FrekvensGB", {1, 0, 0, 0, -1}},
    {"edHyA2", {0, -1, 1, -1, -1}},    {"MemoFrek", {0, -1, -1, -1, 1}},
    {"RbMode2", {0, -1, -1, -1, 1}},   {"pt1", {0, 1, -1, -1, -1}},
    {"pt2", {0, 1, -1, -1, -1}},       {"pt3", {0, 1, -1, -1, -1}},
    {"pt4", {0, 1, -1, -1, -1}},       {"pt5", {0, 1, -1, -1, -1}},
    {"pt6", {0, 1, -1, -1, -1}},       {"pt7", {0, 1, -1, -1, -1}},
    {"pt8", {0, 1, -1, -1, -1}},       {"pt9", {0, 1, -1, -1, -1}},
    {"pt10", {0, 1, -1, -1, -1}},
};

}  // namespace

class SonavikSoakTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> window_;
    gui::testing::MessageRecorder messages_;
    int sounds_ = 0;
    int sequences_ = 0;

    // The fold rule's model: the state, each fold button's caption and each control's shown flag.
    int foldMode_ = 0;
    std::map<std::string, QString> captions_;
    std::map<std::string, bool> shown_;
    // Whether each box has its unfolded size: state 0 folds every box in, state k unfolds box k,
    // and a box the state does not name keeps its size (3 -> 1 leaves the melody box unfolded).
    std::map<std::string, bool> unfolded_;
    int playTicks_ = 0;  // ticks of the play timer since the last press of "SPIL!"

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    template <typename T>
    T* find(const char* name) const {
        return find<T>(QString::fromLatin1(name));
    }
    QTimer* playTimer() const { return find<QTimer>("TimerLydMS2"); }

    void foldButtonClicked(const Box& box) {
        QString& caption = captions_[box.button];
        foldMode_ = caption == kFoldOut ? box.state : 0;
        caption = foldMode_ == 0 ? kFoldOut : kFoldIn;
        for (const Shown& s : kShown) {
            if (s.byState[foldMode_] >= 0)
                shown_[s.name] = s.byState[foldMode_] == 1;
        }
        for (const Box& b : kBoxes) {
            if (foldMode_ == 0 || foldMode_ == b.state)
                unfolded_[b.name] = foldMode_ == b.state;
        }
    }

    // Whether a pupil's click at the widget's centre reaches it, or another box lies over it.
    bool reachableByMouse(QWidget* w) const {
        const QPoint centre = w->mapTo(window_.get(), w->rect().center());
        for (QWidget* hit = window_->childAt(centre); hit; hit = hit->parentWidget()) {
            if (hit == w)
                return true;
        }
        return false;
    }

    void press(gui::testing::SoakRun& run, QAbstractButton* b) {
        if (reachableByMouse(b)) {
            run.log("click " + b->objectName().toStdString());
            // A radio button without a caption is clicked on its round indicator.
            QTest::mouseClick(
                b, Qt::LeftButton, {},
                b->text().isEmpty() ? QPoint(7, b->height() / 2) : b->rect().center());
        } else if (b->focusPolicy() & Qt::TabFocus) {
            run.log("space on covered " + b->objectName().toStdString());
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Space);
        }
    }

    // What a restless pupil does, by weight: clicks on the buttons, text in the fields, clicks on
    // the sliders, keys on the focus, presses of "SPIL!", and ticks of a waiting play sequence
    // (mostly left to run on: a pupil waits for the melody).
    std::vector<gui::testing::SoakAction> actions() {
        using gui::testing::SoakRun;
        return {
            {3,
             [this](SoakRun& run) {
                 QList<QAbstractButton*> buttons;
                 for (QAbstractButton* b : window_->findChildren<QAbstractButton*>()) {
                     if (b->isVisible() && b->isEnabled())
                         buttons.push_back(b);
                 }
                 const std::size_t messagesBefore = messages_.messages().size();
                 QAbstractButton* b = buttons[run.pick(buttons.size())];
                 press(run, b);
                 if (b->objectName() == QStringLiteral("DataInd"))
                     checkSpectrumMessages(messagesBefore);
             }},
            {2,
             [this](SoakRun& run) {
                 QList<QLineEdit*> edits;
                 for (QLineEdit* e : window_->findChildren<QLineEdit*>()) {
                     if (e->isVisible() && e->isEnabled() && reachableByMouse(e))
                         edits.push_back(e);
                 }
                 if (edits.empty())
                     return;
                 QLineEdit* e = edits[run.pick(edits.size())];
                 // Mostly what a field takes, so that melodies play between the mistakes.
                 QString text;
                 switch (run.pick(6)) {
                     case 0:
                     case 1:
                         text = QString::fromLatin1(kTexts[run.pick(std::size(kTexts))]);
                         break;
                     case 2:
                         // Anywhere in the int32 range.
                         text =
                             QString::number(static_cast<qint64>(run.next()) - (qint64{1} << 31));
                         break;
                     default:
                         text = QString::number(run.pick(5000));
                         break;
                 }
                 run.log("type \"" + text.toStdString() + "\" into " +
                         e->objectName().toStdString());
                 QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
                 e->selectAll();
                 QTest::keyClick(e, Qt::Key_Delete);
                 QTest::keyClicks(e, text);
             }},
            {1,
             [this](SoakRun& run) {
                 QList<QScrollBar*> bars;
                 for (QScrollBar* s : window_->findChildren<QScrollBar*>()) {
                     if (s->isVisible() && s->isEnabled() && reachableByMouse(s))
                         bars.push_back(s);
                 }
                 if (bars.empty())
                     return;
                 QScrollBar* s = bars[run.pick(bars.size())];
                 run.log("click slider " + s->objectName().toStdString());
                 QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() / 2, 2));
             }},
            gui::testing::keyOnTheFocus(3, kKeys),
            {1,
             [this](SoakRun& run) {
                 if (!playTimer()->isActive())
                     return;
                 run.log("tick TimerLydMS2");
                 const int soundsBefore = sounds_;
                 const std::size_t messagesBefore = messages_.messages().size();
                 QVERIFY(QMetaObject::invokeMethod(playTimer(), "timeout"));
                 ++playTicks_;
                 if (!playTimer()->isActive() && messages_.messages().size() == messagesBefore) {
                     ++sequences_;
                     // The melody renders on a thread of its own before it plays: a deadline
                     // for a machine that shares two cores with a build, not a measure of speed.
                     QTRY_VERIFY2_WITH_TIMEOUT(sounds_ == soundsBefore + 1,
                                               "the ended sequence played no melody", 120000);
                 } else {
                     QVERIFY2(sounds_ == soundsBefore, "a melody before the third tick");
                 }
             },
             [this] { return playTimer()->isActive(); }},
            {2,
             [this](SoakRun& run) {
                 const std::size_t messagesBefore = messages_.messages().size();
                 press(run, find<QPushButton>("LydMS2"));
                 // Told of a field that does not convert, the pupil mostly corrects it: the
                 // window has put the focus there.
                 auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                 if (messages_.messages().size() > messagesBefore && field && run.pick(4) != 0) {
                     const QString text = QString::number(run.pick(3000));
                     run.log("correct " + field->objectName().toStdString() + " to " +
                             text.toStdString());
                     field->selectAll();
                     QTest::keyClick(field, Qt::Key_Delete);
                     QTest::keyClicks(field, text);
                 }
             }},
        };
    }

    void checkSpectrumMessages(std::size_t before) {
        const auto& all = messages_.messages();
        std::vector<QString> shown;
        for (std::size_t i = before; i < all.size(); ++i)
            shown.push_back(all[i].text);
        const QString brace = QString::fromUtf8(sonavik::editor::kBraceMessage.data(),
                                                sonavik::editor::kBraceMessage.size());
        const QString readError = QString::fromUtf8(sonavik::editor::kReadErrorMessage.data(),
                                                    sonavik::editor::kReadErrorMessage.size());
        QVERIFY2(shown.size() <= 2, "more than two messages from one reading");
        if (shown.size() == 2)
            QVERIFY(shown[0] == brace && shown[1] == readError);
        if (shown.size() == 1)
            QVERIFY(shown[0] == brace || shown[0] == readError);
    }

    std::string broken() const {
        for (const QScrollBar* s : window_->findChildren<QScrollBar*>()) {
            if (s->value() < s->minimum() || s->value() > s->maximum())
                return s->objectName().toStdString() + " outside its range";
        }
        const sonavik::SynthState& state = window_->state();
        for (int k = 1; k <= sonavik::kPartialCount; ++k) {
            for (int c : {sonavik::kSine, sonavik::kCosine}) {
                const double a = state.partialAmp[k][c];
                if (a < -1 || a > 1)
                    return "partial " + std::to_string(k) + " amplitude " + std::to_string(a);
            }
        }
        if (state.foldMode != foldMode_)
            return "foldMode " + std::to_string(state.foldMode) + ", by the fold rule " +
                   std::to_string(foldMode_);
        for (const Box& box : kBoxes) {
            const QPushButton* button = find<QPushButton>(box.button);
            if (button->text() != captions_.at(box.button))
                return std::string(box.button) + " reads " + button->text().toStdString();
            const bool unfolded = unfolded_.at(box.name);
            const QRect expected = unfolded ? box.unfolded : box.folded;
            if (find<QWidget>(box.name)->geometry() != expected)
                return std::string(box.name) + " misplaced in state " + std::to_string(foldMode_);
            if (button->pos() != (unfolded ? box.buttonUnfolded : box.buttonFolded))
                return std::string(box.button) + " misplaced in state " + std::to_string(foldMode_);
        }
        for (const Shown& s : kShown) {
            if (find<QWidget>(s.name)->isHidden() == shown_.at(s.name))
                return std::string(s.name) + (shown_.at(s.name) ? " hidden" : " shown") +
                       " in state " + std::to_string(foldMode_);
        }
        if (playTimer()->isActive() && playTicks_ >= kPlayTicks)
            return "the play sequence still waits after " + std::to_string(playTicks_) + " ticks";
        return {};
    }

  private slots:
    void initTestCase() {
        if (qEnvironmentVariable("SONAVIK_TEST_LOCALE") == QStringLiteral("da"))
            QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        gui::style::applyApplicationLook();
    }

    void randomActions_data() { gui::testing::addSoakSeedRows(kDefaultSeeds); }
    void randomActions() {
        QFETCH(unsigned, seed);
        window_ = std::make_unique<TForm1>();
        messages_.clear();
        messages_.attach(window_->messages());
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t>) { ++sounds_; }));
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The play timer is ticked by the actions alone, so that a run replays exactly.
        playTimer()->setInterval(24 * 3600 * 1000);

        sounds_ = 0;
        sequences_ = 0;
        playTicks_ = 0;
        foldMode_ = 0;
        for (const Box& box : kBoxes) {
            captions_[box.button] = kFoldOut;
            unfolded_[box.name] = false;
            // The model follows every activation, by mouse or keyboard, after the window's own
            // handler has run.
            connect(find<QPushButton>(box.button), &QPushButton::clicked, this,
                    [this, &box] { foldButtonClicked(box); });
        }
        for (const Shown& s : kShown)
            shown_[s.name] = s.byState[0] == 1;
        connect(find<QPushButton>("LydMS2"), &QPushButton::clicked, this,
                [this] { playTicks_ = 0; });

        gui::testing::SoakRun run(seed, gui::testing::soakActions(kDefaultActions));
        const std::string failure = run.run(actions(), [this] { return broken(); });
        if (!failure.empty())
            QFAIL(failure.c_str());
        for (int i = 0; i < kPlayTicks && playTimer()->isActive(); ++i) {
            run.log("tick TimerLydMS2");
            QVERIFY(QMetaObject::invokeMethod(playTimer(), "timeout"));
        }
        if (playTimer()->isActive())
            QFAIL(run.report("the play sequence does not end when left alone").c_str());
        qInfo("seed %u: %d actions, %d play sequences played, %d sounds, %zu messages", seed,
              run.actions(), sequences_, sounds_, messages_.messages().size());
        window_.reset();
    }
};

QTEST_MAIN(SonavikSoakTest)
#include "soak_test.moc"
