#pragma once

#include <QApplication>
#include <QString>

#include "app/command_line.h"
#include "app/program_window.h"
#include "gui/look.h"

namespace app {

// A window that puts its own actions into the menus of its desktop window.
template <typename Window>
concept AddsMenus = requires(Window& form, ProgramWindow& window) {
    form.addMenus(window);  // void addMenus(app::ProgramWindow&)
};

// A window that opens a file given on the command line.
template <typename Window>
concept OpensFiles = requires(Window& form, const QString& path) {
    form.openFile(path);  // bool openFile(const QString&)
};

// The whole of a program's main(): --help and --version answered (without a display when asked
// for before anything else), then the application named to the desktop by its .desktop ID, the
// windows' one look, the application's name, and Window shown in its desktop window (the menu
// bar above it, with what Window adds through addMenus when it has one) until the event loop ends.
template <typename Window>
int runWindowProgram(int argc, char* argv[], const ProgramText& program,
                     const QString& desktopFileName, const QString& applicationName) {
    // The help and the version need no window, and so no display.
    if (asksForText(argc, argv)) {
        QCoreApplication application(argc, argv);
        return answerCommandLine(program);
    }
    QApplication application(argc, argv);
    QString file;
    if (const int status = answerCommandLine(program, &file); status != kOpenWindow)
        return status;
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(desktopFileName);
    // One style and one font everywhere, so the window measures the same on every desktop.
    gui::style::applyApplicationLook();
    QApplication::setApplicationName(applicationName);

    auto* form = new Window;
    ProgramWindow window(form);
    if constexpr (AddsMenus<Window>)
        form->addMenus(window);
    window.show();
    if constexpr (OpensFiles<Window>) {
        if (!file.isEmpty())
            form->openFile(file);
    }
    return application.exec();
}

}  // namespace app
