#include <QApplication>

#include "gui/look.h"
#include "sonavik/editor/tform1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // One style and one font everywhere, so the window measures the same on every desktop.
    gui::style::applyApplicationLook();
    QApplication::setApplicationName(sonavik::editor::TForm1::kCaption);

    sonavik::editor::TForm1 window;
    window.show();
    return app.exec();
}
