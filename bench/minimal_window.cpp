// The yardstick of start-up: the least a Qt Widgets program does before its window is on the
// screen, a label in a window, with the same first-paint report as both programs.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "app/first_paint.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Et vindue med en tekst."), &window));
    app::reportFirstPaintWhenAsked(window);
    window.show();
    return application.exec();
}
