#include "app/program_main.h"
#include "sonavik/editor/tform1.h"

int main(int argc, char* argv[]) {
    const app::ProgramText program{
        QStringLiteral("Sonavik"),
        QStringLiteral("Sonavik: build a tone from ten partials and play a melody with it."),
        QStringLiteral("Sonavik: byg en klang af ti deltoner og spil en melodi med den."),
        QStringLiteral(":/translations/sonavik_en.qm"),
    };
    return app::runWindowProgram<sonavik::editor::TForm1>(
        argc, argv, program, QStringLiteral(HS_SONAVIK_ID),
        sonavik::editor::TForm1::kApplicationTitle);
}
