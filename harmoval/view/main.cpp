#include <QApplication>
#include <QStyleFactory>

#include "harmoval/view/tform1.h"
#include "harmoval/view/window_style.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // One style and one font everywhere, so the window measures the same on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(harmoval::style::font(harmoval::style::kDefaultPixels));
    QApplication::setApplicationName(harmoval::TForm1::kApplicationTitle);

    harmoval::TForm1 window;
    window.show();
    return app.exec();
}
