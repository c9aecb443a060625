#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <string>
#include <vector>

// The soak tests' knobs and failure report, shared by both windows' random-action runs:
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

}  // namespace gui::testing
