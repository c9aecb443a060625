// "&Rediger" over an undo stack in the real desktop window: the commands name their step, follow
// the stack and the sound, and the steps of one control in one go are one undo step.
#include "app/undo_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QUndoStack>

#include "app/program_window.h"

namespace {

// Two sliders whose moves are undo steps, as a program's window makes them: the slider has moved
// when the step is pushed, and undo and redo put it back without echoing a step of their own.
class Form : public QWidget {
  public:
    Form() {
        setFixedSize(200, 200);
        for (int i = 0; i < 2; ++i) {
            auto* bar = new QScrollBar(Qt::Vertical, this);
            bar->setRange(0, 100);
            bar->setValue(50);
            bar->setFocusPolicy(Qt::StrongFocus);
            bar->setGeometry(20 + 40 * i, 10, 17, 170);
            bars[i] = bar;
            runs.watch(bar);
            shown[i] = 50;
            connect(bar, &QScrollBar::valueChanged, this, [this, i](int value) {
                runs.push(bars[i], new Move(*this, i, shown[i], value));
            });
        }
    }

    QUndoStack stack;
    app::StepRuns runs{stack};
    QScrollBar* bars[2];
    int shown[2];

  private:
    class Move final : public app::RunStep {
      public:
        Move(Form& form, int bar, int before, int after)
            : RunStep(QStringLiteral("flyt %1").arg(bar)),
              form_(form),
              bar_(bar),
              before_(before),
              after_(after) {}
        void redo() override { set(after_); }
        void undo() override { set(before_); }

      protected:
        void absorb(const RunStep& later) override {
            after_ = static_cast<const Move&>(later).after_;
        }

      private:
        void set(int value) {
            form_.shown[bar_] = value;
            const QSignalBlocker quiet(form_.bars[bar_]);
            form_.bars[bar_]->setValue(value);
        }
        Form& form_;
        int bar_;
        int before_;
        int after_;
    };
};

// A step that only counts and carries a name.
class Named final : public QUndoCommand {
  public:
    explicit Named(const QString& text) { setText(text); }
    void redo() override {}
    void undo() override {}
};

}  // namespace

class UndoMenuTest : public QObject {
    Q_OBJECT

    Form* form_ = nullptr;
    std::unique_ptr<app::ProgramWindow> window_;
    app::UndoMenu* menu_ = nullptr;

    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // A press and a release on bar's upper arrow button: one step of the bar.
    void clickArrow(int bar) {
        QScrollBar* b = form_->bars[bar];
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, 4));
    }
    QRect handle(int bar) const {
        QScrollBar* b = form_->bars[bar];
        QStyleOptionSlider option;
        option.initFrom(b);
        option.orientation = b->orientation();
        option.minimum = b->minimum();
        option.maximum = b->maximum();
        option.sliderPosition = b->sliderPosition();
        option.sliderValue = b->value();
        option.pageStep = b->pageStep();
        option.singleStep = b->singleStep();
        return b->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                          b);
    }
    void undo() { menu_->undoAction()->trigger(); }
    void redo() { menu_->redoAction()->trigger(); }

  private slots:
    void init() {
        form_ = new Form;
        window_ = std::make_unique<app::ProgramWindow>(form_);
        window_->menu(app::ProgramWindow::helpCaption());
        menu_ = new app::UndoMenu(*window_, form_->stack);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        form_->bars[0]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form_->bars[0]);
    }
    void cleanup() { window_.reset(); }

    void commandsNameTheStepAndFollowTheStack() {
        // Before the help menu, holding the two commands with their standard keys.
        const QList<QAction*> top = window_->menuBar()->actions();
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0]->text(), QStringLiteral("&Rediger"));
        QCOMPARE(top[0]->menu()->actions(),
                 (QList<QAction*>{menu_->undoAction(), menu_->redoAction()}));
        QCOMPARE(menu_->undoAction()->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
        QCOMPARE(menu_->redoAction()->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));

        QAction* u = menu_->undoAction();
        QAction* r = menu_->redoAction();
        QCOMPARE(u->text(), QStringLiteral("Fortryd"));
        QCOMPARE(r->text(), QStringLiteral("Gentag"));
        QVERIFY(!u->isEnabled());
        QVERIFY(!r->isEnabled());

        form_->stack.push(new Named(QStringLiteral("deltone 3, sinus")));
        form_->stack.push(new Named(QStringLiteral("Ren & skær")));
        QCOMPARE(u->text(), QStringLiteral("Fortryd Ren && skær"));
        QVERIFY(u->isEnabled());
        QVERIFY(!r->isEnabled());

        // The keys reach the commands from the form.
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+Z"));
        QCOMPARE(u->text(), QStringLiteral("Fortryd deltone 3, sinus"));
        QCOMPARE(r->text(), QStringLiteral("Gentag Ren && skær"));
        QVERIFY(r->isEnabled());
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+Z"));
        QCOMPARE(u->text(), QStringLiteral("Fortryd"));
        QVERIFY(!u->isEnabled());
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+Y"));
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+Shift+Z"));
        QCOMPARE(form_->stack.index(), 2);
        QVERIFY(!r->isEnabled());
    }

    void soundDisablesBothCommands() {
        form_->stack.push(new Named(QStringLiteral("a")));
        form_->stack.push(new Named(QStringLiteral("b")));
        form_->stack.undo();
        menu_->setSoundRunning(true);
        QVERIFY(!menu_->undoAction()->isEnabled());
        QVERIFY(!menu_->redoAction()->isEnabled());
        // A step made meanwhile (by a lesson's end, say) leaves them disabled.
        form_->stack.push(new Named(QStringLiteral("c")));
        QVERIFY(!menu_->undoAction()->isEnabled());
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+Z"));
        QCOMPARE(form_->stack.index(), 2);
        menu_->setSoundRunning(false);
        QVERIFY(menu_->undoAction()->isEnabled());
        QVERIFY(!menu_->redoAction()->isEnabled());
    }

    // What ends a run of one control's steps, and what does not.
    void runsOfOneControlAreOneStep_data() {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<int>("steps");
        // a, b: an arrow-key step on slider 0 or 1 (focusing it first if needed); c: a click on
        // slider 0's arrow button; f: the focus to slider 1 and back; r: the mouse let go over
        // slider 0; u, y: undo, redo.
        QTest::newRow("arrow keys in a row") << "aaaa" << 1;
        QTest::newRow("another slider") << "aabba" << 3;
        QTest::newRow("focus away and back") << "aafa" << 2;
        QTest::newRow("each click") << "ccc" << 3;
        QTest::newRow("keys after a click") << "caa" << 2;
        QTest::newRow("a release between key runs") << "aara" << 2;
        QTest::newRow("undo then more steps") << "aaaua" << 1;
        QTest::newRow("undo, redo, more steps") << "aauya" << 2;
    }
    void runsOfOneControlAreOneStep() {
        QFETCH(QString, actions);
        QFETCH(int, steps);
        for (const QChar action : actions) {
            switch (action.toLatin1()) {
                case 'a':
                case 'b': {
                    QScrollBar* bar = form_->bars[action == u'a' ? 0 : 1];
                    if (QApplication::focusWidget() != bar) {
                        bar->setFocus(Qt::TabFocusReason);
                        QTRY_COMPARE(QApplication::focusWidget(), bar);
                    }
                    key(Qt::Key_Down);
                    break;
                }
                case 'f':
                    for (QScrollBar* bar : {form_->bars[1], form_->bars[0]}) {
                        bar->setFocus(Qt::TabFocusReason);
                        QTRY_COMPARE(QApplication::focusWidget(), bar);
                    }
                    break;
                case 'c':
                    clickArrow(0);
                    break;
                case 'r':
                    QTest::mouseRelease(form_->bars[0], Qt::LeftButton, {}, QPoint(8, 80));
                    break;
                case 'u':
                    undo();
                    break;
                case 'y':
                    redo();
                    break;
            }
        }
        QCOMPARE(form_->stack.count(), steps);
        // Undoing every step puts both sliders back where they started, and redoing them all
        // brings back where they ended.
        const int ended[] = {form_->bars[0]->value(), form_->bars[1]->value()};
        while (form_->stack.canUndo())
            undo();
        QCOMPARE(form_->bars[0]->value(), 50);
        QCOMPARE(form_->bars[1]->value(), 50);
        while (form_->stack.canRedo())
            redo();
        QCOMPARE(form_->bars[0]->value(), ended[0]);
        QCOMPARE(form_->bars[1]->value(), ended[1]);
    }

    void eachHeldDragIsOneStep() {
        QScrollBar* bar = form_->bars[0];
        const int before = bar->value();
        for (int drag = 0; drag < 2; ++drag) {
            const QPoint from = handle(0).center();
            QTest::mousePress(bar, Qt::LeftButton, {}, from);
            for (int dy = 5; dy <= 30; dy += 5)
                QTest::mouseMove(bar, from + QPoint(0, dy));
            QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, 30));
        }
        QVERIFY(bar->value() > before + 10);
        QCOMPARE(form_->stack.count(), 2);
        undo();
        undo();
        QCOMPARE(bar->value(), before);
    }
};

QTEST_MAIN(UndoMenuTest)
#include "undo_menu_test.moc"
