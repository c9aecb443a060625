/*
 * Opens an HTML help page at the section for a control, and gives controls their What's This
 * texts. Both go through sectionFor, which asks the function passed to the constructor about a
 * control and then its parents. addMenus describes the form that exists by then and puts a filter
 * on the application, so that windows shown later are described too. The help window is made on
 * first use and then kept.
 */
#include "app/guide.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "app/command_line.h"
#include "app/program_window.h"

namespace app {
namespace {

// Room for the pictures of the windows at their own size, within a school laptop's screen.
constexpr QSize kHelpWindowSize{960, 660};

}  // namespace

Guide::Guide(ProgramWindow& window, QString program, std::vector<Section> sections,
             SectionOf sectionOf)
    : QObject(&window),
      window_(window),
      program_(std::move(program)),
      sections_(std::move(sections)),
      sectionOf_(std::move(sectionOf)) {}

QString Guide::pageUrl() const {
    // Program "harmoval" and a Danish reader give "qrc:/guide/guide/harmoval.da.html".
    return QStringLiteral("qrc:/guide/guide/%1.%2.html")
        .arg(program_, userReadsDanish() ? QStringLiteral("da") : QStringLiteral("en"));
}

void Guide::addMenus() {
    QMenu* help = window_.menu(ProgramWindow::helpCaption());
    // Null when the menu is empty; insertAction then appends. Either way the guide comes before
    // "Hvad er det?", as both go in ahead of the same entry.
    QAction* first = help->actions().value(0);
    auto* guide = new QAction(tr("&Vejledning"), help);
    guide->setObjectName(QStringLiteral("vejledning"));
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 in the window and in the windows it opens (the listening test).
    guide->setShortcutContext(Qt::ApplicationShortcut);
    // The focus is read when the action fires, not when it is connected.
    connect(guide, &QAction::triggered, this, [this] { openAt(QApplication::focusWidget()); });
    auto* whatsThis = new QAction(tr("&Hvad er det?"), help);
    whatsThis->setObjectName(QStringLiteral("hvadErDet"));
    whatsThis->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    whatsThis->setShortcutContext(Qt::ApplicationShortcut);
    connect(whatsThis, &QAction::triggered, this, [] { QWhatsThis::enterWhatsThisMode(); });
    help->insertAction(first, guide);
    help->insertAction(first, whatsThis);
    if (first != nullptr)
        help->insertSeparator(first);
    describeControls(*window_.form());
    // The windows the program opens later (the listening test) are described as they are first
    // shown.
    qApp->installEventFilter(this);
}

// Sees the events of the whole application, so the cheap test of the type comes first. Nothing is
// swallowed here.
bool Guide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* shown = static_cast<QWidget*>(watched);
        if (shown->isWindow() && shown != &window_ && shown != dialog_ &&
            !described_.contains(shown)) {
            described_.insert(shown);
            // A later window may get the address of a destroyed one and would then be taken as
            // described already. The pointer serves here as a key and is not followed.
            connect(shown, &QObject::destroyed, this, [this, shown] { described_.remove(shown); });
            describeControls(*shown);
        }
    }
    return QObject::eventFilter(watched, event);
}

void Guide::describeControls(QWidget& root) const {
    for (QWidget* control : root.findChildren<QWidget*>()) {
        const bool takesInput = control->focusPolicy() != Qt::NoFocus ||
                                qobject_cast<QAbstractButton*>(control) != nullptr ||
                                qobject_cast<QAbstractSlider*>(control) != nullptr;
        // A text already there is kept, so describing the same window again does no harm.
        if (!takesInput || !control->whatsThis().isEmpty())
            continue;
        // An anchor that matches no section leaves the control without a text.
        const QString anchor = sectionFor(control);
        for (const Section& section : sections_) {
            if (anchor == QString::fromLatin1(section.anchor)) {
                // The control's own name first, where it has one, then what its part does.
                const QString name = control->accessibleName();
                control->setWhatsThis(name.isEmpty()
                                          ? section.whatsThis
                                          : name + QStringLiteral(": ") + section.whatsThis);
                break;
            }
        }
    }
}

// The nearest answer wins. parentWidget also leads from a dialog to the window that owns it, so a
// control in a dialog can end up in a section of that window.
QString Guide::sectionFor(const QWidget* control) const {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QString anchor = sectionOf_(*w);
        if (!anchor.isEmpty())
            return anchor;
    }
    return {};
}

void Guide::openAt(const QWidget* control) {
    openAtSection(control != nullptr ? sectionFor(control) : QString());
}

void Guide::openAtSection(const QString& anchor) {
    if (dialog_ == nullptr) {
        // Closing the dialog merely hides it, so both pointers stay good for the next opening; the
        // program's window owns it.
        dialog_ = new QDialog(&window_);
        dialog_->setObjectName(QStringLiteral("vejledningsvindue"));
        dialog_->setWindowTitle(tr("Vejledning"));
        dialog_->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        browser_ = new QTextBrowser(dialog_);
        browser_->setObjectName(QStringLiteral("vejledningstekst"));
        browser_->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(dialog_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser_);
        dialog_->resize(kHelpWindowSize);
    }
    QUrl url(pageUrl());
    // The anchor "stemninger" makes the address end in "#stemninger"; without one the page opens
    // at its top.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    browser_->setSource(url);
    if (!anchor.isEmpty())
        browser_->scrollToAnchor(anchor);
    dialog_->show();
    // A help window already open may lie behind the others, where show alone would leave it.
    dialog_->raise();
    dialog_->activateWindow();
}

}  // namespace app
