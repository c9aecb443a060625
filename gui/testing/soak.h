#pragma once

#include <QApplication>
#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QTest>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The soak tests' engine, shared by both windows' random-action runs: the seeds and the action
// count, the seeded choice of actions by weight, the log of what was done and the failure report.
// Each window's test supplies its table of actions and what must hold after every one.
//   HS_SOAK_SEEDS=7,8 HS_SOAK_ACTIONS=20000 <soak test>
namespace gui::testing {

// The seeds of HS_SOAK_SEEDS ("7,8"), or the test's own when it is not set.
inline std::vector<unsigned> soakSeeds(const std::vector<unsigned>& defaults) {
    const QByteArray text = qgetenv("HS_SOAK_SEEDS");
    if (text.isEmpty())
        return defaults;
    std::vector<unsigned> seeds;
    for (const QByteArray& part : text.split(','))
        seeds.push_back(part.trimmed().toUInt());
    return seeds;
}

// The actions per seed of HS_SOAK_ACTIONS, or the test's own when it is not set or not positive.
inline int soakActions(int defaultActions) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("HS_SOAK_ACTIONS", &ok);
    return ok && n > 0 ? n : defaultActions;
}

// A data function's column "seed", one row per seed of soakSeeds.
inline void addSoakSeedRows(const std::vector<unsigned>& defaults) {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : soakSeeds(defaults))
        QTest::newRow(("seed " + std::to_string(seed)).c_str()) << seed;
}

// What failed after which action of which seed, the command that replays the run up to it, and
// the numbered actions.
inline std::string soakReport(unsigned seed, int actions, const std::vector<std::string>& log,
                              const std::string& what) {
    std::string text = "seed " + std::to_string(seed) + ", action " + std::to_string(log.size()) +
                       " of " + std::to_string(actions) + ": " + what +
                       "\nreplay with HS_SOAK_SEEDS=" + std::to_string(seed) +
                       " HS_SOAK_ACTIONS=" + std::to_string(log.size()) + "\nactions:";
    for (std::size_t i = 0; i < log.size(); ++i)
        text += "\n  " + std::to_string(i + 1) + " " + log[i];
    return text;
}

class SoakRun;

// One kind of action of a window's table: how often it is chosen against the others, and what it
// does (drawing its details from the run and logging what it did; a failed QVERIFY in it fails
// the run at that action).
struct SoakAction {
    int weight = 1;
    std::function<void(SoakRun&)> act;
    // While this holds, every other draw takes this action before any weighing: a pupil mostly
    // waits for what is running.
    std::function<bool()> favoured = {};
};

// One seed's run: its generator, the actions taken so far, and the report of a failure.
class SoakRun {
  public:
    SoakRun(unsigned seed, int actions) : seed_(seed), actions_(actions), random_(seed) {}

    unsigned seed() const { return seed_; }
    int actions() const { return actions_; }

    // A number in 0 ... count - 1, count > 0.
    template <typename Count>
    int pick(Count count) {
        return static_cast<int>(random_() % static_cast<unsigned>(count));
    }
    // The generator's next number, 0 ... 2^32 - 1.
    std::mt19937::result_type next() { return random_(); }

    // What an action did, as the failure report numbers it.
    void log(std::string action) { log_.push_back(std::move(action)); }
    const std::vector<std::string>& logged() const { return log_; }

    std::string report(const std::string& what) const {
        return soakReport(seed_, actions_, log_, what);
    }

    // Takes the run's actions from the table, each followed by `afterEach` (the test's own
    // bookkeeping) and by `broken`, which says what no longer holds (empty while all does).
    // Returns the report of the first action that failed a step or broke something, or empty.
    std::string run(const std::vector<SoakAction>& table,
                    const std::function<std::string()>& broken,
                    const std::function<void()>& afterEach = {}) {
        for (int i = 0; i < actions_; ++i) {
            choose(table).act(*this);
            if (QTest::currentTestFailed())
                return report("a step of the action failed");
            if (afterEach)
                afterEach();
            const std::string what = broken();
            if (!what.empty())
                return report(what);
        }
        return {};
    }

  private:
    const SoakAction& choose(const std::vector<SoakAction>& table) {
        for (const SoakAction& action : table) {
            if (action.favoured && action.favoured() && pick(2) == 0)
                return action;
        }
        int total = 0;
        for (const SoakAction& action : table)
            total += action.weight;
        if (total <= 0)
            qFatal("a soak table without weight");
        int drawn = pick(total);
        for (const SoakAction& action : table) {
            if (drawn < action.weight)
                return action;
            drawn -= action.weight;
        }
        qFatal("a soak table with a negative weight");
    }

    unsigned seed_;
    int actions_;
    std::mt19937 random_;
    std::vector<std::string> log_;
};

// The keyboard-alone action of a window's table: one of keys, drawn by the run, pressed on the
// widget that has the focus (nothing is pressed while none has it).
inline SoakAction keyOnTheFocus(int weight, std::vector<Qt::Key> keys) {
    return {weight, [keys = std::move(keys)](SoakRun& run) {
                const Qt::Key k = keys[run.pick(keys.size())];
                QWidget* target = QApplication::focusWidget();
                run.log("key " + QKeySequence(k).toString().toStdString() + " on " +
                        (target ? target->objectName().toStdString() : "(none)"));
                if (target)
                    QTest::keyClick(target, k);
            }};
}

}  // namespace gui::testing
