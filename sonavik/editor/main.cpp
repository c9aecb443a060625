#include "app/program_main.h"
#include "sonavik/editor/sonavik_window.h"

int main(int argc, char* argv[]) {
    const app::ProgramText program{
        QStringLiteral("Sonavik"),
        QStringLiteral("Sonavik: build a tone from ten partials and play a melody with it."),
        QStringLiteral("Sonavik: byg en klang af ti deltoner og spil en melodi med den."),
        QStringLiteral("fil.sonavik"),
        QStringLiteral("An instrument file to open."),
        QStringLiteral("En instrumentfil, der skal åbnes."),
        QStringLiteral(":/translations/sonavik_en.qm"),
        QStringLiteral("sonavik"),
        // Before the programs had names of their own on the desktop: the recent files, and the
        // tone panel's choice.
        {QStringLiteral("Unknown Organization/Sonavik.conf"),
         QStringLiteral("Sonavik/Sonavik.conf")},
    };
    return app::runWindowProgram<sonavik::editor::SonavikWindow>(argc, argv, program,
                                                                 QStringLiteral(HS_SONAVIK_ID));
}
