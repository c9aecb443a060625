#include "app/first_paint.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace app {
namespace {

// Watches the window's first frame: the top-level widget's paint event marks that a frame is
// being painted, and the window-system event that carried it (an expose, or an update request)
// is handed on from here, so that the stamp follows the whole frame: every child painted and the
// frame flushed to the screen.
class FirstPaintReporter : public QObject {
  public:
    explicit FirstPaintReporter(QWidget& widget) : QObject(&widget), widget_(widget) {
        widget_.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_) {
            // The window system's window exists by the time the widget is shown, before it is
            // mapped and exposed.
            if (event->type() == QEvent::Show && !window_) {
                window_ = widget_.windowHandle();
                if (window_)
                    window_->installEventFilter(this);
            }
            if (event->type() == QEvent::Paint)
                painted_ = true;
            return false;
        }
        const bool frameEvent =
            event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
        if (watched != window_ || !frameEvent || delivering_)
            return false;
        delivering_ = true;
        static_cast<QObject*>(window_)->event(event);  // QObject::event is public
        delivering_ = false;
        if (painted_) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "first-paint %lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stderr);
            widget_.removeEventFilter(this);
            window_->removeEventFilter(this);
            window_ = nullptr;
            deleteLater();
        }
        return true;
    }

  private:
    QWidget& widget_;
    QPointer<QWindow> window_;
    bool painted_ = false;
    bool delivering_ = false;
};

}  // namespace

void reportFirstPaintWhenAsked(QWidget& window) {
    const QByteArray asked = qgetenv("HS_REPORT_FIRST_PAINT");
    if (asked.isEmpty() || asked == "0")
        return;
    new FirstPaintReporter(window);
}

}  // namespace app
