#include "harmoval/view/tform1.h"
#include "packaging/program_main.h"

int main(int argc, char* argv[]) {
    const packaging::ProgramText program{
        QStringLiteral("Harmoval"),
        QStringLiteral("Harmoval: hear and see how historical tunings differ."),
        QStringLiteral("Harmoval: hør og se forskellen på historiske stemninger."),
    };
    return packaging::runWindowProgram<harmoval::TForm1>(
        argc, argv, program, QStringLiteral(HS_HARMOVAL_ID), harmoval::TForm1::kApplicationTitle);
}
