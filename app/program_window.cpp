#include "app/program_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>

#include "app/file_menu.h"
#include "gui/placement.h"

namespace app {
QString ProgramWindow::helpCaption() {
    return tr("&Hjælp");
}

ProgramWindow::ProgramWindow(QWidget* form) : form_(form) {
    // The form placed itself as a top-level window; the shell opens at that place instead.
    const QPoint laidOutTopLeft = form->pos();
    setWindowTitle(form->windowTitle());
    setWindowIcon(form->windowIcon());
    setWindowModified(form->isWindowModified());

    // In the window on every desktop, never a desktop's global menu, so the form keeps its place.
    menuBar()->setNativeMenuBar(false);
    menuBar()->setFixedHeight(kMenuBarHeight);
    setCentralWidget(form);
    form->installEventFilter(this);
    followFormSize(form->size());
    gui::placeOnScreen(this, laidOutTopLeft);
}

QMenu* ProgramWindow::menu(const QString& caption) {
    QMenuBar* bar = menuBar();
    QAction* help = nullptr;
    // Captions are compared whole, with the ampersand and in the user's language, so "Filer" and
    // "&Filer" would be two menus.
    for (QAction* action : bar->actions()) {
        if (action->menu() == nullptr)
            continue;
        if (action->text() == caption)
            return action->menu();
        if (action->text() == helpCaption())
            help = action;
    }
    auto* created = new QMenu(caption, bar);
    // With "&Filer" and "&Hjælp" present, a new "&Vis" goes between them.
    if (help != nullptr)
        bar->insertMenu(help, created);
    else
        bar->addMenu(created);
    return created;
}

void ProgramWindow::setBand(QWidget* band) {
    // The form's size before the band takes room, which the window's layout would take from it.
    const QSize formSize = form_->size();
    if (bandBar_ != nullptr) {
        removeToolBar(bandBar_);
        delete bandBar_;
        bandBar_ = nullptr;
    }
    band_ = band;
    if (band != nullptr) {
        // A tool bar that cannot be moved, floated or hidden from the window's context menu.
        bandBar_ = new QToolBar(this);
        bandBar_->setObjectName(QStringLiteral("band"));
        bandBar_->setMovable(false);
        bandBar_->setFloatable(false);
        bandBar_->toggleViewAction()->setVisible(false);
        bandBar_->setContentsMargins(0, 0, 0, 0);
        bandBar_->layout()->setContentsMargins(0, 0, 0, 0);
        band->setFixedWidth(form_->width());
        bandBar_->addWidget(band);
        addToolBar(Qt::TopToolBarArea, bandBar_);
        bandBar_->setFixedHeight(band->minimumHeight());
        bandBar_->show();
    }
    followFormSize(formSize);
    layout()->activate();
    // A taller window moves up as far as it needs to fit the screen, once its new size holds.
    if (band != nullptr && isVisible())
        QMetaObject::invokeMethod(
            this, [this] { gui::placeOnScreen(this, frameGeometry().topLeft()); },
            Qt::QueuedConnection);
}

void ProgramWindow::followFormSize(QSize formSize) {
    const QSize size = formSize + QSize(0, kMenuBarHeight + (band_ ? band_->minimumHeight() : 0));
    if (form_->minimumSize() == form_->maximumSize())
        setFixedSize(size);
    else
        resize(size);
}

void followForm(QWidget& window, const QWidget& form, const QEvent& event) {
    switch (event.type()) {
        case QEvent::WindowTitleChange:
            window.setWindowTitle(form.windowTitle());
            break;
        case QEvent::WindowIconChange:
            // The window's own icon change reaches the form as well: pass on real changes only.
            if (form.windowIcon().cacheKey() != window.windowIcon().cacheKey())
                window.setWindowIcon(form.windowIcon());
            break;
        case QEvent::ModifiedChange:
            window.setWindowModified(form.isWindowModified());
            break;
        default:
            break;
    }
}

// A close event starts out accepted, so a form that does not object agrees. sendEvent returns
// after the form has handled the event, and since close() is not called on the form, it stays
// visible whatever it answers.
bool formAgreesToClose(QWidget& form) {
    QCloseEvent asked;
    QCoreApplication::sendEvent(&form, &asked);
    return asked.isAccepted();
}

bool ProgramWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        followForm(*this, *form_, *event);
        // Sonavik's form grows and shrinks by its tone panel.
        if (event->type() == QEvent::Resize && band_ != nullptr)
            band_->setFixedWidth(form_->width());
    }
    return QMainWindow::eventFilter(watched, event);
}

void ProgramWindow::closeEvent(QCloseEvent* event) {
    // The form decides, as it did as a window of its own.
    event->setAccepted(formAgreesToClose(*form_));
}

void ProgramWindow::acceptFileDrops(std::function<bool()> mayDrop,
                                    std::function<void(const QString&)> open) {
    mayDrop_ = std::move(mayDrop);
    openDropped_ = std::move(open);
    setAcceptDrops(true);
}

QString ProgramWindow::droppedFile(const QDropEvent& event) const {
    if (!openDropped_ || (mayDrop_ && !mayDrop_()) || event.mimeData() == nullptr)
        return {};
    for (const QUrl& url : event.mimeData()->urls()) {
        // The name's own bytes, also where they are not UTF-8 (toLocalFile would replace them).
        if (url.isLocalFile() && url.host().isEmpty())
            return pathFromSystem(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

void ProgramWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop to a window that has not accepted the drag.
    if (!droppedFile(*event).isEmpty())
        event->acceptProposedAction();
}

void ProgramWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(*event);
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over: a message about the file (or a question about unsaved work)
    // would otherwise be shown inside the drag, with the other program still waiting for it.
    QMetaObject::invokeMethod(
        this, [open = openDropped_, path] { open(path); }, Qt::QueuedConnection);
}

}  // namespace app
