#include <QApplication>

#include "gui/look.h"
#include "harmoval/view/tform1.h"
#include "packaging/command_line.h"

namespace {

const packaging::ProgramText kProgram{
    QStringLiteral("Harmoval"),
    QStringLiteral("Harmoval: hear and see how historical tunings differ."),
    QStringLiteral("Harmoval: hør og se forskellen på historiske stemninger."),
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
    QGuiApplication::setDesktopFileName(QStringLiteral(HS_HARMOVAL_ID));
    // One style and one font everywhere, so the window measures the same on every desktop.
    gui::style::applyApplicationLook();
    QApplication::setApplicationName(harmoval::TForm1::kApplicationTitle);

    harmoval::TForm1 window;
    window.show();
    return app.exec();
}
