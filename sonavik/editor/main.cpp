#include <QApplication>

#include "gui/look.h"
#include "packaging/command_line.h"
#include "sonavik/editor/tform1.h"

namespace {

const packaging::ProgramText kProgram{
    QStringLiteral("Sonavik"),
    QStringLiteral("Sonavik: build a tone from ten partials and play a melody with it."),
    QStringLiteral("Sonavik: byg en klang af ti deltoner og spil en melodi med den."),
};

}  // namespace

int main(int argc, char* argv[]) {
    // The help and the version need no window, and so no display.
    if (packaging::asksForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        return packaging::answerCommandLine(kProgram);
    }
    QApplication app(argc, argv);
    if (const int status = packaging::answerCommandLine(kProgram);
        status != packaging::kOpenWindow) {
        return status;
    }
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(HS_SONAVIK_ID));
    // One style and one font everywhere, so the window measures the same on every desktop.
    gui::style::applyApplicationLook();
    QApplication::setApplicationName(sonavik::editor::TForm1::kCaption);

    sonavik::editor::TForm1 window;
    window.show();
    return app.exec();
}
