#include "app/projector_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFontInfo>
#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "app/program_window.h"
#include "gui/look.h"
#include "gui/stop_sound.h"

namespace app {
namespace {

int fontPixels(const QWidget& widget) {
    const QFont font = widget.font();
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// How much wider and taller a control must grow for its caption in font, by the room its style
// gives the caption (as the windows' caption checks measure it); nothing for a caption that wraps.
QSize missingRoom(QWidget& widget, const QFont& font) {
    const QFontMetrics metrics(font);
    QString text;
    QRect room;
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->wordWrap() || !label->pixmap().isNull() || label->textFormat() == Qt::RichText)
            return {};
        text = label->text();
        room = label->contentsRect();
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<QRadioButton*>(button) != nullptr)
            element = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<QCheckBox*>(button) != nullptr)
            element = QStyle::SE_CheckBoxContents;
        text = button->text();
        room = button->style()->subElementRect(element, &option, button);
    } else {
        return {};
    }
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
        return {};
    return {std::max(0, metrics.horizontalAdvance(text) - room.width()),
            std::max(0, metrics.height() - room.height())};
}

// place grown by more (or shrunk by less than nothing) around the caption's anchor.
QRect grown(QRect place, QSize more, Qt::Alignment alignment) {
    int left = 0;
    if (alignment & Qt::AlignHCenter)
        left = more.width() / 2;
    else if (alignment & Qt::AlignRight)
        left = more.width();
    const int top = (alignment & Qt::AlignTop)      ? 0
                    : (alignment & Qt::AlignBottom) ? more.height()
                                                    : more.height() / 2;
    return {place.x() - left, place.y() - top, place.width() + more.width(),
            place.height() + more.height()};
}

// Whether the widget draws something of its own that a projector must show: a control or a
// picture, a box's or a panel's frame; not a plain container, nor an overlay the mouse passes
// through.
bool drawsContent(const QWidget& widget) {
    if (widget.testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (qobject_cast<const QGroupBox*>(&widget) != nullptr)
        return true;
    if (const auto* frame = qobject_cast<const QFrame*>(&widget);
        frame != nullptr && frame->frameShape() != QFrame::NoFrame)
        return true;
    for (const QObject* child : widget.children()) {
        if (const auto* w = qobject_cast<const QWidget*>(child); w != nullptr && !w->isHidden())
            return false;
    }
    return true;
}

// The menus of the bar and their submenus.
void collectMenus(QMenu* menu, std::vector<QMenu*>& menus) {
    menus.push_back(menu);
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr)
            collectMenus(action->menu(), menus);
    }
}

// White and yellow on black: every text at the contrast a projector in a lit room still shows.
QPalette highContrastPalette() {
    QPalette palette;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor yellow(255, 255, 0);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, black);
        palette.setColor(group, QPalette::WindowText, white);
        palette.setColor(group, QPalette::Base, black);
        palette.setColor(group, QPalette::AlternateBase, QColor(0x20, 0x20, 0x20));
        palette.setColor(group, QPalette::Text, white);
        palette.setColor(group, QPalette::Button, QColor(0x18, 0x18, 0x18));
        palette.setColor(group, QPalette::ButtonText, white);
        palette.setColor(group, QPalette::Light, QColor(0xc0, 0xc0, 0xc0));
        palette.setColor(group, QPalette::Midlight, QColor(0x80, 0x80, 0x80));
        palette.setColor(group, QPalette::Mid, QColor(0x60, 0x60, 0x60));
        palette.setColor(group, QPalette::Dark, white);
        palette.setColor(group, QPalette::Shadow, white);
        palette.setColor(group, QPalette::Highlight, yellow);
        palette.setColor(group, QPalette::HighlightedText, black);
        palette.setColor(group, QPalette::ToolTipBase, black);
        palette.setColor(group, QPalette::ToolTipText, white);
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(QPalette::Disabled, QPalette::Window, black);
    palette.setColor(QPalette::Disabled, QPalette::Base, black);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0x18, 0x18, 0x18));
    return palette;
}

}  // namespace

QRect ProjectorView::contentArea(const QWidget& form,
                                 const std::function<QRect(const QWidget&)>& placeOf) {
    QRect area;
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&form) || !drawsContent(*widget))
            continue;
        // As much of it as its boxes let be seen: a box clips what lies outside it.
        QRect place = placeOf ? placeOf(*widget) : widget->geometry();
        for (const QWidget* parent = widget->parentWidget(); parent != &form;
             parent = parent->parentWidget()) {
            place &= parent->rect();
            place.translate(parent->pos());
        }
        area |= place;
    }
    if (area.isEmpty())
        return form.rect();
    return area.adjusted(-kContentMargin, -kContentMargin, kContentMargin, kContentMargin) &
           form.rect();
}

QEvent::Type LargeViewEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

qreal ProjectorView::fillingScale(QSize formSize, QSize room) {
    if (formSize.isEmpty() || room.isEmpty())
        return 1;
    return std::min(static_cast<qreal>(room.width()) / formSize.width(),
                    static_cast<qreal>(room.height()) / formSize.height());
}

int ProjectorView::smallestScreenText(int screenHeight) {
    return static_cast<int>(std::ceil(kSmallestTextPixels * screenHeight / 1080.0 - 1e-9));
}

int ProjectorView::smallestFormText(qreal scale, int screenHeight) {
    // A hair under the exact quotient rounds up only where the scaled size would fall short.
    return static_cast<int>(std::ceil(smallestScreenText(screenHeight) / scale - 1e-9));
}

ProjectorView::ProjectorView(ProgramWindow& window) : window_(window) {
    QMenu* menu = window.menu(QCoreApplication::translate("app::ProgramWindow", "&Vis"));
    menu->addSeparator();
    toggle_ = menu->addAction(tr("&Stor visning"));
    toggle_->setObjectName(QStringLiteral("storVisning"));
    toggle_->setCheckable(true);
    toggle_->setShortcut(QKeySequence(Qt::Key_F11));
    // Also when the enlarged menu bar is out of the pupil's sight: the key belongs to the window.
    toggle_->setShortcutContext(Qt::WindowShortcut);
    toggle_->setProperty(gui::kUsableDuringSound, true);
    connect(toggle_, &QAction::toggled, this, &ProjectorView::setOn);

    contrast_ = menu->addAction(tr("Høj &kontrast"));
    contrast_->setObjectName(QStringLiteral("hoejKontrast"));
    contrast_->setCheckable(true);
    contrast_->setProperty(gui::kUsableDuringSound, true);
    connect(contrast_, &QAction::toggled, this, &ProjectorView::setHighContrast);
}

ProjectorView::~ProjectorView() {
    if (isOn())
        turnOff();
}

void ProjectorView::setOn(bool on) {
    if (on != toggle_->isChecked())
        toggle_->setChecked(on);  // comes back here through toggled
    else if (on && !isOn())
        turnOn();
    else if (!on && isOn())
        turnOff();
}

void ProjectorView::setHighContrast(bool on) {
    if (contrast_->isChecked() != on)
        contrast_->setChecked(on);
    highContrast_ = on;
    applyContrast();
}

void ProjectorView::turnOn() {
    geometry_ = window_.geometry();
    states_ = window_.windowState();
    minimumSize_ = window_.minimumSize();
    maximumSize_ = window_.maximumSize();

    form_ = window_.takeCentralWidget();
    form_->setParent(nullptr);
    formHadPalette_ = form_->testAttribute(Qt::WA_SetPalette);
    formPalette_ = form_->palette();

    view_ = new QGraphicsView;
    view_->setObjectName(QStringLiteral("storVisningFlade"));
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setAlignment(Qt::AlignCenter);
    view_->setBackgroundBrush(Qt::black);
    view_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                          QPainter::SmoothPixmapTransform);
    scene_ = new QGraphicsScene(view_);
    view_->setScene(scene_);
    // The form keeps its laid-out size inside the scene, which would otherwise lay it out anew.
    formMinimum_ = form_->minimumSize();
    formMaximum_ = form_->maximumSize();
    fixedSize_ = form_->size();
    form_->setFixedSize(fixedSize_);
    proxy_ = scene_->addWidget(form_, Qt::Widget);
    window_.setCentralWidget(view_);
    view_->installEventFilter(this);
    form_->installEventFilter(this);
    connect(proxy_, &QGraphicsWidget::geometryChanged, this, &ProjectorView::fit);
    // A caption changed or a control laid out anew (a fold) is measured again once painted.
    connect(scene_, &QGraphicsScene::changed, this, &ProjectorView::regrow);

    enlargeMenus(true);
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Full screen, which a window manager gives it; without one (a bare X server, a kiosk) the
    // window takes the screen itself. The place it had is kept for its return either way.
    window_.showFullScreen();
    if (QScreen* screen = window_.screen())
        window_.setGeometry(screen->geometry());
    applyContrast();
    fit();
    form_->setFocus();
}

void ProjectorView::turnOff() {
    restoreText();
    view_->removeEventFilter(this);
    form_->removeEventFilter(this);
    disconnect(proxy_, nullptr, this, nullptr);
    toldRoom_ = QSize();
    toldText_ = -1;
    LargeViewEvent told(QSize(), 0, 0);
    QCoreApplication::sendEvent(form_, &told);
    // The form's size as the scene shows it (its own, or the one it gave itself meanwhile).
    const QSize formSize = form_->size();
    // Out of the scene, and back into the window as its laid-out area.
    proxy_->setWidget(nullptr);
    form_->setParent(nullptr);
    window_.takeCentralWidget();
    delete view_;
    view_ = nullptr;
    scene_ = nullptr;
    proxy_ = nullptr;
    if (formHadPalette_)
        form_->setPalette(formPalette_);
    else
        form_->setPalette(QPalette());
    // The form's own limits back, unless it set new ones meanwhile (Sonavik's tone panel).
    if (form_->minimumSize() == fixedSize_ && form_->maximumSize() == fixedSize_) {
        form_->setMinimumSize(formMinimum_);
        form_->setMaximumSize(formMaximum_);
    }
    window_.setCentralWidget(form_);
    form_->show();
    enlargeMenus(false);
    scale_ = 1;

    window_.setWindowState(states_ & ~Qt::WindowFullScreen);
    // The form's size may have changed meanwhile (Sonavik's tone panel shown or hidden): the
    // window follows it as it does outside this view.
    form_->resize(formSize);
    const QSize size = formSize + QSize(0, kMenuBarHeight);
    if (form_->minimumSize() == form_->maximumSize()) {
        window_.setFixedSize(size);
    } else {
        window_.setMinimumSize(minimumSize_);
        window_.setMaximumSize(maximumSize_);
        window_.resize(size);
    }
    window_.move(geometry_.topLeft());
    // Leaving full screen, the window system may hand the window its full-screen size back after
    // this; the laid-out size wins once that has come in.
    for (const int afterMs : {0, 250}) {
        QTimer::singleShot(afterMs, &window_, [this, size] {
            if (!isOn() && window_.size() != size)
                window_.resize(size);
        });
    }
    form_->setFocus();
}

bool ProjectorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Resize)
        fit();
    // The form resized itself (Sonavik's tone panel shown or hidden): the scene follows it.
    if (watched == form_ && event->type() == QEvent::Resize && proxy_ != nullptr &&
        proxy_->size().toSize() != form_->size()) {
        proxy_->setMinimumSize(form_->minimumSize());
        proxy_->setMaximumSize(form_->maximumSize());
        proxy_->resize(form_->size());
        fit();
    }
    return QObject::eventFilter(watched, event);
}

void ProjectorView::fit() {
    if (view_ == nullptr)
        return;
    // The window arranges what it has of its own for the room first (its size may change).
    const QSize room = view_->size();
    const int screenText = smallestScreenText(window_.height());
    if (room != toldRoom_) {
        toldRoom_ = room;
        toldText_ = floor_;
        LargeViewEvent told(room, screenText, floor_);
        QCoreApplication::sendEvent(form_, &told);
    }
    // The window's empty margins are left off: what it shows fills the screen. Measured as laid
    // out, before any caption grew.
    restoreText();
    shown_ = contentArea(*form_);
    // The view has no frame and no scroll bars: all of it is room (its viewport follows it only
    // after its resize event).
    const qreal scale = fillingScale(shown_.size(), view_->size());
    raiseSmallText(smallestFormText(scale, window_.height()));
    if (floor_ != toldText_) {
        toldText_ = floor_;
        LargeViewEvent told(room, screenText, floor_);
        QCoreApplication::sendEvent(form_, &told);
    }
    scale_ = scale;
    view_->setTransform(QTransform::fromScale(scale, scale));
    const QRectF shown = QRectF(shown_).translated(proxy_->pos());
    scene_->setSceneRect(shown);
    view_->centerOn(shown.center());
}

void ProjectorView::raiseSmallText(int pixels) {
    floor_ = pixels;
    std::vector<QWidget*> widgets{form_};
    const QList<QWidget*> children = form_->findChildren<QWidget*>();
    widgets.insert(widgets.end(), children.begin(), children.end());
    for (QWidget* widget : widgets) {
        // A parent raised before its child has raised the child's inherited font with it.
        if (fontPixels(*widget) >= pixels)
            continue;
        raised_.push_back({widget, widget->font(), widget->testAttribute(Qt::WA_SetFont)});
        QFont font = widget->font();
        font.setPixelSize(pixels);
        widget->setFont(font);
    }
    regrow();
    form_->update();
    for (QWidget* child : children)
        child->update();
}

void ProjectorView::remember(QWidget& widget) {
    const bool known = std::any_of(raised_.begin(), raised_.end(),
                                   [&widget](const Raised& r) { return r.widget == &widget; });
    if (!known)
        raised_.push_back({&widget, widget.font(), widget.testAttribute(Qt::WA_SetFont)});
}

int ProjectorView::freeWidth(const QWidget& widget, Qt::Alignment alignment) const {
    const QWidget* parent = widget.parentWidget();
    if (parent == nullptr)
        return 0;
    const QRect place = widget.geometry();
    // Within the parent (inside a box's frame), and within what the screen shows of the form.
    QRect bounds = qobject_cast<const QFrame*>(parent) != nullptr ||
                           qobject_cast<const QGroupBox*>(parent) != nullptr
                       ? parent->contentsRect()
                       : parent->rect();
    if (form_ != nullptr && parent != form_ && form_->isAncestorOf(parent))
        bounds &= QRect(parent->mapFrom(form_, shown_.topLeft()), shown_.size());
    else if (parent == form_)
        bounds &= shown_;
    int right = bounds.right() - place.right();
    int left = place.left() - bounds.left();
    for (const QObject* object : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        // An overlay the mouse passes through (the lattice's lines, its rings) takes no room.
        if (sibling == nullptr || sibling == &widget || !sibling->isVisible() ||
            sibling->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QRect other = sibling->geometry();
        if (other.bottom() < place.top() || other.top() > place.bottom())
            continue;
        if (other.left() > place.right())
            right = std::min(right, other.left() - 1 - place.right());
        if (other.right() < place.left())
            left = std::min(left, place.left() - 1 - other.right());
    }
    right = std::max(0, right);
    left = std::max(0, left);
    if (alignment & Qt::AlignHCenter)
        return 2 * std::min(left, right);
    if (alignment & Qt::AlignRight)
        return left;
    return right;
}

void ProjectorView::regrow() {
    if (form_ == nullptr || view_ == nullptr || regrowing_)
        return;
    regrowing_ = true;
    for (QWidget* widget : form_->findChildren<QWidget*>()) {
        auto found = std::find_if(grown_.begin(), grown_.end(),
                                  [widget](const Grown& g) { return g.widget == widget; });
        // Placed anew meanwhile (a fold): a move gives the place of its laid-out size, along the
        // axes it moved on (a layout that moves a control down keeps its x as it finds it); a
        // new size gives a laid-out place of its own. It grows again from there.
        if (found != grown_.end() && widget->geometry() != found->grownPlace) {
            const QRect now = widget->geometry();
            if (now.size() == found->grownPlace.size()) {
                const int x = now.x() == found->grownPlace.x() ? found->laidOut.x() : now.x();
                const int y = now.y() == found->grownPlace.y() ? found->laidOut.y() : now.y();
                found->laidOut = QRect(QPoint(x, y), found->laidOut.size());
            } else {
                found->laidOut = now;
            }
            widget->setGeometry(found->laidOut);
        }
        // A push button's caption is raised here too (a changed caption, "Fold ind!", is
        // measured again), and it grows like the others. The font is set once it is known, so a
        // caption that keeps its size is left untouched.
        QFont font = widget->font();
        if (qobject_cast<QPushButton*>(widget) != nullptr)
            font.setPixelSize(std::max(font.pixelSize(), floor_));
        const auto setFont = [&] {
            if (font == widget->font())
                return;
            remember(*widget);
            widget->setFont(font);
        };
        // A caption that no longer fits its control grows with it: to the right, both ways when
        // centred, to the left when right-aligned, as it was placed; where that side has no room,
        // towards the side that has.
        QSize missing = missingRoom(*widget, font);
        auto* label = qobject_cast<QLabel*>(widget);
        const Qt::Alignment placed =
            label != nullptr ? label->alignment() : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
        Qt::Alignment alignment = placed;
        if (missing.width() > 0 || missing.height() > 0) {
            int room = freeWidth(*widget, alignment);
            for (const Qt::Alignment other : {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter}) {
                if (missing.width() <= room)
                    break;
                const Qt::Alignment side = (placed & ~Qt::AlignHorizontal_Mask) | other;
                if (const int more = freeWidth(*widget, side); more >= missing.width()) {
                    alignment = side;
                    room = more;
                }
            }
            // Only into free room: never over a neighbour or out of the parent. Where that is
            // not enough, the caption takes the largest size that fits instead.
            if (missing.width() > room) {
                const auto fitsIn = [&] { return missingRoom(*widget, font).width() <= room; };
                while (font.pixelSize() > gui::style::kDefaultPixels && !fitsIn())
                    font.setPixelSize(font.pixelSize() - 1);
                missing = missingRoom(*widget, font);
                missing.setWidth(std::min(missing.width(), room));
            }
        }
        setFont();
        if (missing.width() <= 0 && missing.height() <= 0) {
            if (found != grown_.end())
                found->grownPlace = widget->geometry();
            continue;
        }
        const QRect place = grown(widget->geometry(), missing, alignment);
        if (found == grown_.end())
            grown_.push_back({widget, widget->geometry(), place});
        else
            found->grownPlace = place;
        widget->setGeometry(place);
    }
    regrowing_ = false;
    // A fold laid the controls out anew: what is shown follows once this change is through.
    const QRect laidOut = contentArea(*form_, [this](const QWidget& widget) {
        for (const Grown& g : grown_) {
            if (g.widget == &widget && widget.geometry() == g.grownPlace)
                return g.laidOut;
        }
        return widget.geometry();
    });
    if (laidOut != shown_ && !refitting_) {
        refitting_ = true;
        QTimer::singleShot(0, this, [this] {
            refitting_ = false;
            fit();
        });
    }
}

void ProjectorView::restoreText() {
    // Each grown control back at the place it was laid out at, unless it was laid out anew.
    for (auto it = grown_.rbegin(); it != grown_.rend(); ++it) {
        if (it->widget != nullptr && it->widget->geometry() == it->grownPlace)
            it->widget->setGeometry(it->laidOut);
    }
    grown_.clear();
    for (auto it = raised_.rbegin(); it != raised_.rend(); ++it) {
        QWidget* widget = it->widget;
        if (widget == nullptr)
            continue;
        widget->setFont(it->ownFont ? it->font : QFont());
        if (!it->ownFont)
            widget->setAttribute(Qt::WA_SetFont, false);
    }
    raised_.clear();
    floor_ = 0;
    if (form_ != nullptr)
        form_->update();
}

void ProjectorView::enlargeMenus(bool on) {
    QMenuBar* bar = window_.menuBar();
    std::vector<QMenu*> menus;
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr)
            collectMenus(action->menu(), menus);
    }
    if (on) {
        menuFont_ = bar->font();
        menuHeight_ = bar->height();
        QFont font = bar->font();
        font.setPixelSize(kSmallestTextPixels);
        bar->setFont(font);
        bar->setFixedHeight(kSmallestTextPixels * 3 / 2 + 4);
        for (QMenu* menu : menus)
            menu->setFont(font);
    } else {
        bar->setFont(menuFont_);
        bar->setFixedHeight(kMenuBarHeight);
        for (QMenu* menu : menus) {
            menu->setFont(QFont());
            menu->setAttribute(Qt::WA_SetFont, false);
        }
    }
}

void ProjectorView::applyContrast() {
    if (form_ == nullptr || view_ == nullptr)
        return;
    if (highContrast_) {
        form_->setPalette(highContrastPalette());
    } else if (formHadPalette_) {
        form_->setPalette(formPalette_);
    } else {
        form_->setPalette(QPalette());
    }
}

}  // namespace app
