#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <memory>

// "Nothing more comes of it" without a fixed wait: what a window does later than at once it does
// through events it posts (a queued call, a held input posted again, a zero timer's call), and
// those are handled in the order they were posted.
namespace gui::testing {

// Handles every event posted so far, then those they posted in turn, `rounds` times: a marker
// posted behind them is handled only after all of them. Fails the test if a marker is not reached
// within the default wait of QTRY_VERIFY.
inline void handlePostedEvents(int rounds = 2) {
    for (int round = 0; round < rounds; ++round) {
        // Shared, as a failed wait leaves the marker to be handled after this has returned.
        const auto reached = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(*reached);
    }
}

}  // namespace gui::testing
