#pragma once

#include <QCoreApplication>
#include <QString>

#include "formats/task_file.h"

// The words for what the task and result files hold or lack, in the user's language.
namespace app {

class TaskText {
    Q_DECLARE_TR_FUNCTIONS(app::TaskText)

  public:
    // «"navn.harmoval-opgave" kan ikke åbnes: linje 8: …», for a task (or a result) at path that
    // did not read.
    static QString fileError(const QString& path, const formats::TaskFileError& error);
    // A task of the other program opened here: «… er en opgave til Sonavik og åbnes i Sonavik».
    static QString otherProgram(const QString& path, formats::TaskProgram program);
    // The filters of the file dialogs: «Harmoval-opgaver (*.harmoval-opgave)».
    static QString taskFilter(formats::TaskProgram program);
    static QString taskExtension(formats::TaskProgram program);
};

}  // namespace app
