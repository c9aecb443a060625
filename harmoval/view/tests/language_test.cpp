// Which language the window speaks, as the desktop's language settings choose it: Danish where
// the user's first language is Danish and where none is chosen (the C or POSIX locale), English
// for every other. CTest runs this once per setting, with HS_EXPECT_ENGLISH saying what is right.
#include <QPushButton>
#include <QTest>

#include "app/command_line.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "harmoval/view/tform1.h"

class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void theWindowSpeaksTheLanguageTheDesktopChooses() {
        gui::style::applyApplicationLook();
        const bool english = qEnvironmentVariableIntValue("HS_EXPECT_ENGLISH") == 1;
        app::ProgramText program;
        program.englishTranslation = QStringLiteral(":/translations/harmoval_en.qm");
        QCOMPARE(app::userReadsDanish(), !english);
        QCOMPARE(app::installUserLanguage(program), english);
        harmoval::TForm1 window;
        auto* arrangement =
            gui::testing::findOrFail<QPushButton>(&window, QStringLiteral("kromkvint"));
        QCOMPARE(arrangement->text(), english ? QStringLiteral("show in FIFTHS order")
                                              : QStringLiteral("vis i KVINT-opstilling"));
        if (!english)
            QCOMPARE(window.windowTitle(), harmoval::TForm1::kWindowCaption);
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
