#include "sonavik/editor/sonavik_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>

#include "app/file_menu.h"
#include "app/picture_menu.h"
#include "app/program_window.h"
#include "gui/placement.h"
#include "sonavik/editor/guide_sections.h"
#include "sonavik/editor/instrument_file.h"
#include "sonavik/editor/tform1.h"
#include "sonavik/editor/tone_panel.h"
#include "sonavik/editor/window_pictures.h"

namespace sonavik::editor {
namespace {

// The laid-out window's outer top-left corner, where the wider window opens too.
constexpr QPoint kLaidOutTopLeft{217, 127};

// Where the choice is kept: the program's settings (~/.config/harmoval-sonavik/sonavik.conf).
const QString kShowPanelKey = QStringLiteral("Vis/Lyden");

}  // namespace

SonavikWindow::SonavikWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SonavikWindow"));
    form_ = new TForm1(this);
    form_->move(0, 0);
    setWindowTitle(form_->windowTitle());
    setWindowIcon(form_->windowIcon());
    form_->installEventFilter(this);

    panel_ = new TonePanel(*form_, this);
    panel_->setGeometry(form_->width() + 8, 8, TonePanel::kWidth - 16, form_->height() - 16);
    const QSettings settings;
    panel_->setVisible(settings.value(kShowPanelKey, true).toBool());
    followFormSize();
    gui::placeOnScreen(this, kLaidOutTopLeft);
}

SonavikWindow::~SonavikWindow() {
    pictures_.reset();
    // The panel watches the form's player: it goes first.
    delete panel_;
}

bool SonavikWindow::tonePanelShown() const {
    return !panel_->isHidden();
}

void SonavikWindow::setTonePanelShown(bool shown) {
    QSettings().setValue(kShowPanelKey, shown);
    if (showPanel_ != nullptr && showPanel_->isChecked() != shown)
        showPanel_->setChecked(shown);
    if (shown == tonePanelShown())
        return;
    const int before = width();
    panel_->setVisible(shown);
    if (shown)
        panel_->refresh();
    followFormSize();
    // The desktop window around this one grows or shrinks with it, at its right edge, and is
    // moved left only as far as it must to stay on the screen.
    QWidget* top = window();
    if (top != this && top->minimumSize() == top->maximumSize())
        top->setFixedSize(top->width() + width() - before, top->height());
    if (top->isVisible())
        gui::placeOnScreen(top, top->frameGeometry().topLeft());
}

void SonavikWindow::addMenus(app::ProgramWindow& window) {
    form_->addMenus(window);
    // F1 and Shift+F1 in "&Hjælp", beside About.
    addGuide(window);
    pictures_ = std::make_unique<app::PictureMenu>(
        window, form_->instrumentFile()->menu(), form_->messages(), TForm1::kApplicationTitle,
        [this] { return WindowPictures::of(*this); },
        [this] { return WindowPictures::subject(form_->instrumentFile()->path()); });
    showPanel_ = window.menu(QCoreApplication::translate("app::ProgramWindow", "&Vis"))
                     ->addAction(tr("Lyden"));
    showPanel_->setObjectName(QStringLiteral("visLyden"));
    showPanel_->setCheckable(true);
    showPanel_->setChecked(tonePanelShown());
    connect(showPanel_, &QAction::toggled, this, &SonavikWindow::setTonePanelShown);
}

bool SonavikWindow::openFile(const QString& path) {
    return form_->openFile(path);
}

void SonavikWindow::followFormSize() {
    setFixedSize(form_->width() + (tonePanelShown() ? TonePanel::kWidth : 0), form_->height());
}

bool SonavikWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_)
        app::followForm(*this, *form_, *event);
    return QWidget::eventFilter(watched, event);
}

void SonavikWindow::closeEvent(QCloseEvent* event) {
    // The laid-out window decides, as it would on its own.
    event->setAccepted(app::formAgreesToClose(*form_));
}

}  // namespace sonavik::editor
