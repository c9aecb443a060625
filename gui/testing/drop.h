#pragma once

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QList>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <cstddef>

#include "gui/testing/message_recorder.h"

// Files dropped on a window as a file manager drops them, and the refusal of a pipe that every
// window that opens files must give.
namespace gui::testing {

// Drags `urls` onto `target` and drops them there; returns whether the drag was accepted.
inline bool dropUrls(QWidget& target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &dropped);
    return enter.isAccepted();
}

// A pipe made at `fifo`, given on the command line (`open`, what main() does with the command
// line's file) or dropped on `shell`, is refused at once with `message` each time instead of being
// waited on for a writer that never comes.
template <typename Open>
void checkPipeIsRefused(QWidget& shell, const MessageRecorder& recorder, Open open,
                        const QString& fifo, const QString& message) {
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!open(fifo));
    QCOMPARE(recorder.messages().size(), std::size_t{1});
    QCOMPARE(recorder.messages().back().text, message);
    QVERIFY(dropUrls(shell, {QUrl::fromLocalFile(fifo)}));
    QTRY_COMPARE(recorder.messages().size(), std::size_t{2});
    QCOMPARE(recorder.messages().back().text, message);
}

}  // namespace gui::testing
