// The picture of «Analysér lyd…» for docs/: Sonavik in its desktop window as main() shows it (in
// the desktop's language), the analysis window opened from the menu "Lyd" with a recording, and
// the analysis window's picture taken once it is on the screen.
//
//   sonavik_analysis_shot RECORDING OUT.png [microphone]
// With "microphone" the microphone's page is shown too, a second after it began to listen.
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/command_line.h"
#include "app/program_window.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "sonavik/editor/analysis_window.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    gui::style::applyApplicationLook();
    app::ProgramText program;
    program.englishTranslation = QStringLiteral(":/translations/sonavik_en.qm");
    app::installUserLanguage(program);
    auto* sonavik = new sonavik::editor::SonavikWindow;
    app::ProgramWindow shell(sonavik);
    sonavik->addMenus(shell);
    shell.show();
    if (!QTest::qWaitForWindowExposed(&shell))
        return 1;
    gui::testing::findOrFail<QAction>(&shell, QStringLiteral("actAnalyseLyd"))->trigger();
    auto* analysis = gui::testing::findOrFail<sonavik::editor::AnalysisWindow>(
        &shell, QStringLiteral("AnalyseLyd"));
    if (analysis == nullptr || !analysis->openRecording(QString::fromLocal8Bit(argv[1])))
        return 1;
    if (!QTest::qWaitForWindowExposed(analysis))
        return 1;
    QTest::qWait(500);
    if (argc == 4) {
        gui::testing::findOrFail<QTabWidget>(analysis, QStringLiteral("kilder"))
            ->setCurrentIndex(1);
        QTest::qWait(1500);
    }
    return analysis->grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
