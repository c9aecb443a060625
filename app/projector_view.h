#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QAction;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QWidget;

namespace app {

class ProgramWindow;

// Sent to the laid-out window (the program window's central widget) as «Stor visning» goes on,
// whenever its room or its smallest text changes, and as it goes off, so that a window with a
// part of its own beside the laid-out area (Sonavik's tone panel) can arrange it for the
// projector: room is the screen's room for the window (empty as the view goes off),
// screenText the smallest text the screen must show (screen pixels), formText the smallest the
// window's controls take now (its own pixels; 0 before the window is first measured).
class LargeViewEvent final : public QEvent {
  public:
    static QEvent::Type eventType();
    LargeViewEvent(QSize room, int screenText, int formText)
        : QEvent(eventType()), room_(room), screenText_(screenText), formText_(formText) {}
    QSize room() const { return room_; }
    int screenText() const { return screenText_; }
    int formText() const { return formText_; }

  private:
    QSize room_;
    int screenText_;
    int formText_;
};

// "Stor visning" (F11) and "Høj kontrast" in a program's "&Vis", for a projector: the laid-out
// window scaled up to fill the screen with its proportions kept, every text at least
// kSmallestTextPixels high on the screen, the menu bar as large; F11 again brings the window back
// as it was. The window stays the same window: it keeps working, plays and stops its sound, and
// folds and unfolds its boxes while it is enlarged. "Høj kontrast" gives it white text on black
// while it is enlarged.
class ProjectorView final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(app::ProjectorView)

  public:
    // The smallest text on the screen in the enlarged view on a projector of 1080 lines, in
    // screen pixels; on another screen in proportion to its height (17 on 768 lines).
    static constexpr int kSmallestTextPixels = 24;
    static int smallestScreenText(int screenHeight);

    // Adds the entries to window's "&Vis"; window must outlive this object, and the view is
    // turned off when this object goes.
    explicit ProjectorView(ProgramWindow& window);
    ~ProjectorView() override;

    bool isOn() const { return view_ != nullptr; }
    void setOn(bool on);
    bool highContrast() const { return highContrast_; }
    void setHighContrast(bool on);

    // How much larger the laid-out window is shown now (1 when the view is off).
    qreal scale() const { return scale_; }
    // The view that shows the enlarged window (null when off).
    QGraphicsView* view() const { return view_; }

    QAction* toggleAction() const { return toggle_; }
    QAction* contrastAction() const { return contrast_; }

    // The part of form the enlarged view shows: what its visible controls, pictures and boxes
    // cover, and kContentMargin around it, within the form; the whole form when nothing is shown.
    static constexpr int kContentMargin = 2;
    // placeOf: where a control is laid out (its geometry when not given).
    static QRect contentArea(const QWidget& form,
                             const std::function<QRect(const QWidget&)>& placeOf = {});
    // What of the form is shown now (form coordinates; empty when the view is off).
    QRect shownArea() const { return shown_; }

    // The scale at which a form of formSize fills room, proportions kept.
    static qreal fillingScale(QSize formSize, QSize room);
    // The smallest text size (in the form's pixels) that is smallestScreenText on the screen at
    // scale.
    static int smallestFormText(qreal scale, int screenHeight);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void turnOn();
    void turnOff();
    void fit();
    void raiseSmallText(int pixels);
    void restoreText();
    void regrow();
    void remember(QWidget& widget);
    int freeWidth(const QWidget& widget, Qt::Alignment alignment) const;
    void enlargeMenus(bool on);
    void applyContrast();

    ProgramWindow& window_;
    QAction* toggle_ = nullptr;
    QAction* contrast_ = nullptr;
    bool highContrast_ = false;
    qreal scale_ = 1;

    QWidget* form_ = nullptr;  // the laid-out window while it is shown enlarged
    QGraphicsView* view_ = nullptr;
    QGraphicsScene* scene_ = nullptr;
    QGraphicsProxyWidget* proxy_ = nullptr;

    // What the window was before: its size limits, its place, whether it was maximised.
    QSize minimumSize_;
    QSize maximumSize_;
    QRect geometry_;
    Qt::WindowStates states_;
    QSize formMinimum_;
    QSize formMaximum_;
    QPalette formPalette_;
    bool formHadPalette_ = false;
    // The menu bar's font and height, and each control whose text was raised.
    QFont menuFont_;
    int menuHeight_ = 0;
    struct Raised {
        QPointer<QWidget> widget;
        QFont font;
        bool ownFont = false;
    };
    std::vector<Raised> raised_;
    // Each control grown for its larger caption: where it was laid out, and where it grew to.
    struct Grown {
        QPointer<QWidget> widget;
        QRect laidOut;
        QRect grownPlace;
    };
    std::vector<Grown> grown_;
    bool regrowing_ = false;
    QSize fixedSize_;
    // The smallest text the form's controls take now (form pixels; 0 when the view is off).
    int floor_ = 0;
    QRect shown_;
    bool refitting_ = false;
    // What the window was last told of the view (LargeViewEvent).
    QSize toldRoom_;
    int toldText_ = -1;
};

}  // namespace app
