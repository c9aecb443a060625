#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <QString>
#include <functional>

class QDragEnterEvent;
class QDropEvent;
class QEvent;
class QMenu;
class QToolBar;

namespace app {

// The height of the menu bar above the laid-out area, fixed like the classic desktop's one-line
// menu bar, so that the area lies at the same place in the window on every desktop (the
// end-to-end tests click at form coordinates moved down by this much).
inline constexpr int kMenuBarHeight = 20;

// The program's desktop window: a menu bar, and below it the laid-out form with its own
// coordinates unchanged. The window's title, icon, modified state and size follow the form's; a
// request to close the window asks the form first, and the window closes only when the form
// agrees.
// For a window that stands around a laid-out form: takes over the form's title, icon and
// modified mark when event (one of the form's own, seen by an event filter) tells of a change.
void followForm(QWidget& window, const QWidget& form, const QEvent& event);
// Asks form whether it may close, as a close of its own would (it may ask to save first).
bool formAgreesToClose(QWidget& form);

class ProgramWindow : public QMainWindow {
    Q_DECLARE_TR_FUNCTIONS(app::ProgramWindow)

  public:
    // Takes ownership of form, which must be a top-level widget not yet shown; the laid-out form
    // becomes the central widget, and the window opens where the form would have opened (moved up
    // or left only as far as the taller window needs to fit on the screen).
    explicit ProgramWindow(QWidget* form);

    QWidget* form() const { return form_; }

    // The menu with this caption in the user's language (e.g. "&Filer", "&Vis", "&Hjælp"), created
    // on first use; menus keep the order of creation except that the help menu always stays last.
    QMenu* menu(const QString& caption);
    // "&Hjælp" in the user's language.
    static QString helpCaption();

    // Files dropped onto the window go to open, the first of several, once the drop has ended.
    // While mayDrop says no (a sound is playing, and no handler may run under it) the window
    // takes no drop.
    void acceptFileDrops(std::function<bool()> mayDrop, std::function<void(const QString&)> open);

    // A band across the window between the menu bar and the laid-out form (a task's question),
    // of a fixed height, or none for null; the window takes ownership and grows by the band's
    // height, and the form keeps its own coordinates. A band set before is deleted.
    void setBand(QWidget* band);
    QWidget* band() const { return band_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void followFormSize(QSize formSize);

    QString droppedFile(const QDropEvent& event) const;

    QWidget* form_;
    QWidget* band_ = nullptr;
    QToolBar* bandBar_ = nullptr;
    std::function<bool()> mayDrop_;
    std::function<void(const QString&)> openDropped_;
};

}  // namespace app
