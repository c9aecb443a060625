#pragma once

#include <QApplication>
#include <QString>
#include <vector>

#include "app/command_line.h"
#include "gui/look.h"

namespace app {

// The whole of a program's main(): --help, --version and a wrong command line answered without a
// display, then the application named to the desktop by its .desktop ID, the windows' one look,
// the application's name, and Window shown until the event loop ends.
template <typename Window>
int runWindowProgram(int argc, char* argv[], const ProgramText& program,
                     const QString& desktopFileName, const QString& applicationName) {
    // The help, the version and a wrong option or argument need no window, and so no display;
    // Qt's own options, which only the window reads, are let through with them.
    if (std::vector<char*> own = withoutQtOptions(argc, argv); own.size() > 1) {
        int ownCount = static_cast<int>(own.size());
        own.push_back(nullptr);
        const QCoreApplication application(ownCount, own.data());
        if (const int status = answerCommandLine(program); status != kOpenWindow)
            return status;
    }
    QApplication application(argc, argv);
    // English where the desktop speaks another language than Danish, before any window exists.
    installUserLanguage(program);
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(desktopFileName);
    // One style and one font everywhere, so the window measures the same on every desktop.
    gui::style::applyApplicationLook();
    QApplication::setApplicationName(applicationName);

    Window window;
    window.show();
    return application.exec();
}

}  // namespace app
