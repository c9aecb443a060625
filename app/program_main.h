#pragma once

#include <QApplication>
#include <QString>
#include <vector>

#include "app/command_line.h"
#include "app/file_menu.h"
#include "app/first_paint.h"
#include "app/program_window.h"
#include "app/projector_view.h"
#include "app/settings.h"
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

// The whole of a program's main(): --help, --version and a wrong command line answered without a
// display, then the application named to the desktop by its .desktop ID, the windows' one look,
// the settings' names (earlier settings moved over once), and Window shown in its desktop window
// (the menu bar above it, with what Window adds through addMenus when it has one) until the event
// loop ends.
template <typename Window>
int runWindowProgram(int argc, char* argv[], const ProgramText& program,
                     const QString& desktopFileName) {
    // The help, the version and a wrong option or argument need no window, and so no display;
    // Qt's own options, which only the window reads, are let through with them.
    // A file to open is the one argument the window takes.
    QString file;
    if (std::vector<char*> own = withoutQtOptions(argc, argv); own.size() > 1) {
        int ownCount = static_cast<int>(own.size());
        own.push_back(nullptr);
        const QCoreApplication application(ownCount, own.data());
        if (const int status = answerCommandLine(program, &file); status != kOpenWindow)
            return status;
        // The name as the system spells it: Qt decodes bytes that are not UTF-8 lossily.
        for (const char* argument : own) {
            if (argument != nullptr && !file.isEmpty() && QString::fromLocal8Bit(argument) == file)
                file = pathFromSystem(QByteArray(argument));
        }
    }
    QApplication application(argc, argv);
    // English where the desktop speaks another language than Danish, before any window exists.
    installUserLanguage(program);
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(desktopFileName);
    // One style and one font everywhere, so the window measures the same on every desktop.
    gui::style::applyApplicationLook();
    // ~/.config/harmoval-sonavik/harmoval.conf. The window titles stay the windows' own: no
    // display name is set, which the X11 platform would add to every title.
    nameSettings(program.settingsName);
    moveEarlierSettings(program.earlierSettings);

    auto* form = new Window;
    ProgramWindow window(form);
    if constexpr (AddsMenus<Window>)
        form->addMenus(window);
    // "Stor visning" and "Høj kontrast" in "&Vis", after the window's own entries there.
    ProjectorView projector(window);
    reportFirstPaintWhenAsked(window);
    window.show();
    if constexpr (OpensFiles<Window>) {
        if (!file.isEmpty())
            form->openFile(file);
    }
    return application.exec();
}

}  // namespace app
