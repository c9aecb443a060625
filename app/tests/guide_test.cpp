// The guide behind F1 in both programs (run once in Danish and once in English): it opens at the
// section of the focused control, in the user's language, its contents lead to every section, every
// picture it shows is there, and "Hvad er det?" has a text for every control.
#include "app/guide.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTranslator>

#include "app/command_line.h"
#include "app/program_window.h"
#include "gui/look.h"
#include "harmoval/view/tform1.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"

namespace {

// Every anchor the page defines and every link of its contents, in order.
QStringList anchorsOf(const QTextDocument& page, bool links) {
    QStringList found;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (links && format.isAnchor() && format.anchorHref().startsWith(QLatin1Char('#')))
                found << format.anchorHref().mid(1);
            if (!links)
                found << format.anchorNames();
        }
    }
    return found;
}

QStringList picturesOf(const QTextDocument& page) {
    QStringList found;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                found << format.toImageFormat().name();
        }
    }
    return found;
}

QAction* helpAction(QWidget& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

class GuideTest : public QObject {
    Q_OBJECT

    // The guide's page as the help window shows it: every link of the contents leads to a
    // section, every picture loads, and there are pictures of the windows.
    static void verifyPage(QWidget& window, const QString& heading) {
        QAction* guide = helpAction(window, "vejledning");
        QVERIFY(guide != nullptr);
        QCOMPARE(guide->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(helpAction(window, "hvadErDet")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
        guide->trigger();
        auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("vejledningstekst"));
        QVERIFY(browser != nullptr);
        QVERIFY(browser->window()->isVisible());
        QTextDocument& page = *browser->document();
        QVERIFY2(page.toPlainText().startsWith(heading), qPrintable(page.toPlainText().left(80)));
        const QStringList links = anchorsOf(page, true);
        const QStringList anchors = anchorsOf(page, false);
        QVERIFY(links.size() >= 6);
        for (const QString& link : links)
            QVERIFY2(anchors.contains(link), qPrintable(link));
        const QStringList pictures = picturesOf(page);
        QVERIFY(pictures.size() >= 3);
        for (const QString& picture : pictures) {
            const QVariant loaded = browser->loadResource(
                QTextDocument::ImageResource, browser->source().resolved(QUrl(picture)));
            QVERIFY2(loaded.isValid() && !loaded.value<QByteArray>().isEmpty(),
                     qPrintable(picture));
        }
    }

    // F1 with the focus on control opens the guide scrolled to the section's anchor.
    static void verifyOpensAt(QWidget& window, QWidget* control, const QString& anchor) {
        QVERIFY(control != nullptr);
        control->setFocus(Qt::TabFocusReason);
        helpAction(window, "vejledning")->trigger();
        auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("vejledningstekst"));
        QCOMPARE(browser->source().fragment(), anchor);
        // The section's heading is at the top of the view (or the page ends before it can be).
        const QScrollBar* bar = browser->verticalScrollBar();
        QVERIFY2(bar->value() > 0 || anchor.isEmpty(), qPrintable(anchor));
    }

    // Every control that takes the focus or a click says what it is under "Hvad er det?".
    static void verifyEveryControlIsDescribed(QWidget& form) {
        QStringList missing;
        for (QWidget* control : form.findChildren<QWidget*>()) {
            const bool input = (control->focusPolicy() & Qt::TabFocus) ||
                               qobject_cast<QAbstractButton*>(control) ||
                               qobject_cast<QAbstractSlider*>(control);
            if (input && control->whatsThis().isEmpty())
                missing << control->objectName();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        // As main() does: the programs' English where the user does not read Danish.
        for (const char* translation :
             {":/translations/harmoval_en.qm", ":/translations/sonavik_en.qm"}) {
            app::ProgramText program;
            program.englishTranslation = QString::fromLatin1(translation);
            app::installUserLanguage(program);
        }
    }

    void harmovalsGuide() {
        auto* form = new harmoval::TForm1;
        app::ProgramWindow window(form);
        form->addMenus(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        verifyPage(window, app::userReadsDanish() ? QStringLiteral("Vejledning til Harmoval")
                                                  : QStringLiteral("Harmoval guide"));
        verifyOpensAt(window, form->findChild<QWidget*>(QStringLiteral("werck1")),
                      QStringLiteral("stemninger"));
        verifyOpensAt(window, form->findChild<QWidget*>(QStringLiteral("BitBtn2")),
                      QStringLiteral("lektioner"));
        verifyOpensAt(window, form->findChild<QWidget*>(QStringLiteral("knap52")),
                      QStringLiteral("gitter"));
        verifyOpensAt(window, form->findChild<QWidget*>(QStringLiteral("rbCent")),
                      QStringLiteral("tal"));
        verifyEveryControlIsDescribed(*form);
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("werck1"))
                    ->whatsThis()
                    .contains(app::userReadsDanish() ? QStringLiteral("historisk stemning")
                                                     : QStringLiteral("historical tuning")));

        // The listening test opens later, in a window of its own: its controls are described
        // once it is shown.
        window.findChild<QAction*>(QStringLiteral("actLyttetest"))->trigger();
        QWidget* test = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("Lyttetest"))
                test = top;
        }
        QVERIFY(test != nullptr);
        QTRY_VERIFY(test->isVisible());
        verifyEveryControlIsDescribed(*test);
        const auto* again = test->findChild<QAbstractButton*>(QStringLiteral("btHoerIgen"));
        QVERIFY(again != nullptr);
        QVERIFY2(again->whatsThis().contains(QStringLiteral("A, B")),
                 qPrintable(again->whatsThis()));
        test->close();
    }

    void sonaviksGuide() {
        auto* form = new sonavik::editor::SonavikWindow;
        app::ProgramWindow window(form);
        form->addMenus(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        verifyPage(window, app::userReadsDanish() ? QStringLiteral("Vejledning til Sonavik")
                                                  : QStringLiteral("Sonavik guide"));
        verifyOpensAt(window, form->findChild<QWidget*>(QStringLiteral("SbVolReg")),
                      QStringLiteral("spil"));
        verifyOpensAt(window, form->findChild<QWidget*>(QStringLiteral("pt21")),
                      QStringLiteral("deltoner"));
        verifyOpensAt(window, form->findChild<QWidget*>(QStringLiteral("LydSpektrum")),
                      QStringLiteral("lyden"));
        verifyEveryControlIsDescribed(form->form());
    }
};

QTEST_MAIN(GuideTest)
#include "guide_test.moc"
