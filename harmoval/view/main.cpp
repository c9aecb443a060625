#include <QApplication>

#include "gui/look.h"
#include "harmoval/view/tform1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // One style and one font everywhere, so the window measures the same on every desktop.
    gui::style::applyApplicationLook();
    QApplication::setApplicationName(harmoval::TForm1::kApplicationTitle);

    harmoval::TForm1 window;
    window.show();
    return app.exec();
}
