// Harmoval's window driven through thousands of seeded random actions, as a restless pupil would:
// presses on every node (both buttons), keys on whatever has the focus, the temperament, readout,
// key, lesson and arrangement buttons, and ticks of the running timers, lessons included. After
// every action the window must still hold together: C at 0 cents and the upper C at +1200, every
// pitch slider inside its range and the cents following it, exactly one readout mode and one key
// checked, the arrangement caption one of its two, and every lesson ending within its steps.
//
// A failure prints the seed and the actions up to it. More or other runs, by one command (Qt Test
// stops a run of one seed after 5 minutes unless QTEST_FUNCTION_TIMEOUT, in ms, says otherwise):
//   HS_SOAK_SEEDS=7,8 HS_SOAK_ACTIONS=20000 QTEST_FUNCTION_TIMEOUT=86400000 harmoval_soak_tests
#include "gui/testing/soak.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "harmoval/model/tuning.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/tform1.h"

using harmoval::NodeShape;
using harmoval::TForm1;

namespace {

// Actions per seed on every CI run, and the seeds.
constexpr int kDefaultActions = 1000;
const std::vector<unsigned> kDefaultSeeds = {1, 2};
// A lesson's last step comes this many ticks after its first at most (the triad: 0 ... 5).
constexpr int kMaxLessonTicks = 5;

const std::vector<Qt::Key> kKeys = {Qt::Key_Up,   Qt::Key_Down,    Qt::Key_Left,   Qt::Key_Right,
                                    Qt::Key_Home, Qt::Key_End,     Qt::Key_PageUp, Qt::Key_PageDown,
                                    Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Space,  Qt::Key_Return,
                                    Qt::Key_Plus, Qt::Key_Minus,   Qt::Key_Escape, Qt::Key_A};

}  // namespace

class HarmovalSoakTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> window_;
    gui::testing::MessageRecorder messages_;
    int sounds_ = 0;
    int lessonTicks_ = 0;  // ticks of Timer3 since the lesson timer last started
    bool lessonWasRunning_ = false;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    QTimer* timer(const char* name) const { return find<QTimer>(QString::fromUtf8(name)); }

    void tickLessonTimer() {
        QVERIFY(QMetaObject::invokeMethod(timer("Timer3"), "timeout"));
        ++lessonTicks_;
    }

    // What a restless pupil does, by weight: presses on the nodes, keys on the focus, clicks on
    // the buttons, and ticks of the running timers.
    std::vector<gui::testing::SoakAction> actions() {
        return {
            {3,
             [this](gui::testing::SoakRun& run) {
                 const QList<NodeShape*> nodes = window_->findChildren<NodeShape*>();
                 NodeShape* node = nodes[run.pick(nodes.size())];
                 const Qt::MouseButton b = run.pick(5) == 0 ? Qt::RightButton : Qt::LeftButton;
                 run.log((b == Qt::RightButton ? "right " : "press ") +
                         node->objectName().toStdString());
                 QTest::mousePress(node, b, Qt::NoModifier, QPoint(12, 8));
                 QTest::mouseRelease(node, b, Qt::NoModifier, QPoint(12, 8));
             }},
            gui::testing::keyOnTheFocus(3, kKeys),
            {2,
             [this](gui::testing::SoakRun& run) {
                 QList<QAbstractButton*> buttons;
                 for (QAbstractButton* b : window_->findChildren<QAbstractButton*>()) {
                     if (b->isVisible() && b->isEnabled())
                         buttons.push_back(b);
                 }
                 QAbstractButton* b = buttons[run.pick(buttons.size())];
                 run.log("click " + b->objectName().toStdString());
                 // A radio button without a caption is clicked on its round indicator.
                 QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier,
                                   b->text().isEmpty() ? QPoint(6, b->height() / 2) : QPoint());
             }},
            {2,
             [this](gui::testing::SoakRun& run) {
                 const char* names[] = {"Timer1", "Timer2", "Timer3"};
                 const char* name = names[run.pick(3)];
                 if (!timer(name)->isActive())
                     return;
                 run.log(std::string("tick ") + name);
                 if (name == names[2])
                     tickLessonTimer();
                 else
                     QVERIFY(QMetaObject::invokeMethod(timer(name), "timeout"));
             }},
        };
    }

    // A lesson (re)started by the last action counts its ticks afresh: a click of a lesson
    // button, or Space or Return on it.
    void countLessonTicks(const gui::testing::SoakRun& run) {
        const bool running = timer("Timer3")->isActive();
        const std::string& last = run.logged().back();
        const bool lessonPressed = last.starts_with("click BitBtn") ||
                                   last.starts_with("key Space on BitBtn") ||
                                   last.starts_with("key Return on BitBtn");
        if (running && (!lessonWasRunning_ || lessonPressed))
            lessonTicks_ = 0;
        lessonWasRunning_ = running;
    }

    // What must hold after every action; empty when it does.
    std::string broken() const {
        const harmoval::TuningState& tuning = window_->tuning();
        if (tuning.cents[1] != 0)
            return "cents[1] = " + std::to_string(tuning.cents[1]);
        if (tuning.cents[13] != tuning.cents[1] + 1200)
            return "cents[13] = " + std::to_string(tuning.cents[13]);
        for (int k = harmoval::kFirstSliderPitchClass; k <= harmoval::kLastSliderPitchClass; ++k) {
            const QScrollBar* s = find<QScrollBar>(QStringLiteral("sb%1").arg(k));
            if (s->value() < harmoval::kSliderMinimumSteps ||
                s->value() > harmoval::kSliderMaximumSteps || s->value() < s->minimum() ||
                s->value() > s->maximum())
                return "sb" + std::to_string(k) + " at " + std::to_string(s->value());
            if (tuning.cents[k] != harmoval::centsOfPosition(k, s->value()))
                return "cents[" + std::to_string(k) + "] = " + std::to_string(tuning.cents[k]) +
                       " with sb" + std::to_string(k) + " at " + std::to_string(s->value());
        }
        int modes = 0;
        for (const char* name : {"rbFre", "rbCent", "rbterts", "rbkvint"})
            modes += find<QRadioButton>(QString::fromUtf8(name))->isChecked();
        if (modes != 1)
            return std::to_string(modes) + " readout modes checked";
        int keys = 0;
        for (int i = 1; i <= harmoval::sound::kKeyButtonCount; ++i)
            keys += find<QRadioButton>(QStringLiteral("sp%1").arg(i))->isChecked();
        if (keys != 1)
            return std::to_string(keys) + " keys checked";
        const QString arrangement = find<QPushButton>(QStringLiteral("kromkvint"))->text();
        if (arrangement != QStringLiteral("vis i KVINT-opstilling") &&
            arrangement != QStringLiteral("vis i KROMATISK opstilling"))
            return "kromkvint reads " + arrangement.toStdString();
        if (timer("Timer3")->isActive() && lessonTicks_ > kMaxLessonTicks)
            return "a lesson still runs after " + std::to_string(lessonTicks_) + " ticks";
        return {};
    }

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    void randomActions_data() { gui::testing::addSoakSeedRows(kDefaultSeeds); }
    void randomActions() {
        QFETCH(unsigned, seed);
        window_ = std::make_unique<TForm1>();
        messages_.attach(window_->messages());
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t>) { ++sounds_; }));
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The timers are ticked by the actions alone, so that a run replays exactly.
        for (const char* name : {"Timer1", "Timer2"})
            timer(name)->setInterval(24 * 3600 * 1000);
        timer("Timer3")->setInterval(24 * 3600 * 1000);
        sounds_ = 0;
        lessonTicks_ = 0;
        lessonWasRunning_ = false;

        gui::testing::SoakRun run(seed, gui::testing::soakActions(kDefaultActions));
        const auto whatIsBroken = [this] { return broken(); };
        const auto afterEach = [&] { countLessonTicks(run); };
        const std::string failure = run.run(actions(), whatIsBroken, afterEach);
        if (!failure.empty())
            QFAIL(failure.c_str());
        // Left alone, a running lesson comes to its end.
        for (int i = 0; i < kMaxLessonTicks + 1 && timer("Timer3")->isActive(); ++i) {
            run.log("tick Timer3");
            tickLessonTimer();
        }
        if (timer("Timer3")->isActive())
            QFAIL(run.report("the lesson does not end when left alone").c_str());
        qInfo("seed %u: %d actions, %d sounds, %zu messages", seed, run.actions(), sounds_,
              messages_.messages().size());
        window_.reset();
    }
};

QTEST_MAIN(HarmovalSoakTest)
#include "soak_test.moc"
