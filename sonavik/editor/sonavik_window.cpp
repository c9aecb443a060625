#include "sonavik/editor/sonavik_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <cmath>

#include "app/file_menu.h"
#include "app/picture_menu.h"
#include "app/program_window.h"
#include "app/projector_view.h"
#include "gui/live_keyboard.h"
#include "gui/placement.h"
#include "sonavik/editor/consonance_view.h"
#include "sonavik/editor/guide_sections.h"
#include "sonavik/editor/instrument_file.h"
#include "sonavik/editor/live_recording.h"
#include "sonavik/editor/tform1.h"
#include "sonavik/editor/tone_panel.h"
#include "sonavik/editor/window_pictures.h"
#include "sonavik/engine/live_tone.h"
#include "sonavik/engine/playback.h"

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
    addConsonanceMenu(window, *form_);

    // The keys play the tone as the fields stand, as "SPIL!" would read them; a field that does
    // not convert leaves the tone as it was last read.
    const auto tone = [this] {
        SynthState copy = form_->state();
        if (readFieldsAsPlayed(copy, form_->document(), form_->decimalSeparator()))
            copy = form_->state();
        return liveTone(copy);
    };
    const auto equalTempered = [](int note) { return 440 * std::pow(2.0, (note - 69) / 12.0); };
    live_ = std::make_unique<gui::LiveKeyboard>(window, tone, equalTempered);
    QMenu* sound = window.menu(QCoreApplication::translate("app::ProgramWindow", "&Lyd"));
    sound->addSeparator();
    live_->addTo(*sound);
    // «Optag»: what is played becomes the melody, one step.
    const auto take = [this](const std::vector<live::RecordedNote>& notes) {
        return form_->useRecordedMelody(notes);
    };
    recorder_ = std::make_unique<LiveRecorder>(*live_, take);
    recorder_->addTo(*sound);
}

bool SonavikWindow::openFile(const QString& path) {
    return form_->openFile(path);
}

void SonavikWindow::followFormSize() {
    if (largeRoom_.isEmpty() || !tonePanelShown()) {
        panel_->arrangeForLargeView(QSize(), PictureText::kDesktopPixels);
        panel_->setGeometry(form_->width() + 8, 8, TonePanel::kWidth - 16, form_->height() - 16);
        setFixedSize(form_->width() + (tonePanelShown() ? TonePanel::kWidth : 0), form_->height());
        return;
    }
    // The scale at which the laid-out area's captions, raised as far as their room lets them
    // (kLargestCaptionPixels), are the screen's smallest text; the window takes the screen's
    // proportions at that scale, the panel the width the laid-out area leaves.
    constexpr int kLargestCaptionPixels = 12;
    const double scale = static_cast<double>(largeScreenText_) / kLargestCaptionPixels;
    const int panelWidth = std::max(kLargePanelMinWidth,
                                    static_cast<int>(largeRoom_.width() / scale) - form_->width());
    const int height = std::max(form_->height(), static_cast<int>(largeRoom_.height() / scale));
    const QSize panel(panelWidth - 16, height - 16);
    panel_->setGeometry(QRect(QPoint(form_->width() + 8, 8), panel));
    panel_->arrangeForLargeView(panel, std::max<int>(PictureText::kDesktopPixels, largeFormText_));
    setFixedSize(form_->width() + panelWidth, height);
}

bool SonavikWindow::event(QEvent* event) {
    if (event->type() == app::LargeViewEvent::eventType()) {
        const auto* view = static_cast<const app::LargeViewEvent*>(event);
        largeRoom_ = view->room();
        largeScreenText_ = view->screenText();
        largeFormText_ = view->formText();
        followFormSize();
        return true;
    }
    return QWidget::event(event);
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
