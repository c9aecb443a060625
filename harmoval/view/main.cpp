/*
 * Starts the program: hands its names, its descriptions in English and Danish, the example
 * argument and the translation resource to the shared start-up code, which is given TForm1 as the
 * window type and returns the exit code that main passes on.
 */
#include "app/program_main.h"
#include "harmoval/view/tform1.h"

int main(int argc, char* argv[]) {
    const app::ProgramText program{
        QStringLiteral("Harmoval"),
        QStringLiteral("Harmoval: hear and see how historical tunings differ."),
        QStringLiteral("Harmoval: hør og se forskellen på historiske stemninger."),
        QStringLiteral("skala.scl"),
        QStringLiteral("A Scala scale to take as the own tuning."),
        QStringLiteral("En Scala-skala, der skal bruges som egen stemning."),
        QStringLiteral(":/translations/harmoval_en.qm"),
        QStringLiteral("harmoval"),
        // Before the programs had names of their own on the desktop.
        {QStringLiteral("Unknown Organization/Radadiduda1.conf")},
    };
    return app::runWindowProgram<harmoval::TForm1>(argc, argv, program,
                                                   QStringLiteral(HS_HARMOVAL_ID));
}
