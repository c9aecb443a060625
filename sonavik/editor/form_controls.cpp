#include "sonavik/editor/form_controls.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

#include "gui/look.h"
#include "gui/widgets.h"

namespace sonavik::editor {
namespace {

constexpr int kMemoTextMargin = 0;

const QStringList kEnvelopeMemo = {
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "Indhyldningskurven deler lyden op i ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "en startface med ATTACK mod den ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "første top, og derefter RELEASE ned ")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1",
                                        "til det niveau, hvor vi bliver liggende til ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "tangenten slippes. Derefter er der ")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "tonens RELEASE, der er den ")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "udklingen.")),
    QString(),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "Du kan regulere hvor lang tid der går ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "under hver del af dette forløb. ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "SUSTAIN-fasen er der ikke tid på, ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "idet den styres af, hvornår tangenten ")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "slippes.")),
    QString(),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "På y-aksen reguleres højden for hver ")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "af dem. ")),
    QString(),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "Programmet er ikke så ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "gennem-arbejdet, at det selv regulerer ")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "for for kraftige signaler.")),
};

const QStringList kModulationMemo = {
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "Frekvensmodulation er en uoverskuelig ")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1",
                                        "affære. I den øverste af de to indstillinger ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "vokser dybden af frekvensen gradvist og ")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "aftager så igen. ")),
    QString(),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "Prøv at sætte frekvens til 5 Hz og dybde ")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1",
                                        "til omkring 0.5 og hør hvordan det lyder i ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "de to indstillinger. Prøv at ændre på ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "tallene og på modulationsmåden.")),
    QString(),
    QString::fromUtf8(QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "Prøv også at sætte ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "modulationsfrekvensen til 55Hz og ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "eksperimenter med frekvensdybden. Hvis ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "du ændrer modulationfrekvensen til ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "noget andet end 1/4 af frekvensen bliver ")),
    QString::fromUtf8(
        QT_TRANSLATE_NOOP("sonavik::editor::TForm1", "tonen \"ustabil\". Jeg ved ikke hvorfor. ")),
};

// The height the entries take in a memo whose text is `width` pixels wide, wrapped as a memo
// wraps them (at word boundaries, or anywhere in a word longer than the width), line by line as
// the font lays them out on this desktop.
int wrappedTextHeight(const QStringList& entries, const QFont& font, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal height = 0;
    for (const QString& entry : entries) {
        QTextLayout layout(entry, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
    }
    return qCeil(height);
}

}  // namespace

const QStringList& envelopeMemoLines() {
    return kEnvelopeMemo;
}
const QStringList& modulationMemoLines() {
    return kModulationMemo;
}

// A field for one number.
QLineEdit* makeNumberField(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setMaxLength(gui::kNumberFieldMaxLength);
    return edit;
}

// A read-only memo on the button face, one line per entry, wrapping what is wider than it. The
// lines were written to fill the memo's width, so the text runs from the memo's frame, as in the
// classic memo, instead of four pixels in, and a scroll bar appears only for text taller than the
// memo.
QPlainTextEdit* makeMemo(QWidget* parent, const QString& name, const QStringList& lines,
                         const QRect& geometry, const QString& accessibleName) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setAccessibleName(accessibleName);
    // Its scroll bars by the text they scroll, which tells them from the other memo's.
    memo->verticalScrollBar()->setAccessibleName(
        QCoreApplication::translate("sonavik::editor::TForm1", "%1, rul op og ned")
            .arg(accessibleName));
    memo->horizontalScrollBar()->setAccessibleName(
        QCoreApplication::translate("sonavik::editor::TForm1", "%1, rul til siden")
            .arg(accessibleName));
    memo->setReadOnly(true);
    // A text to read, with no mark of the focus and nothing for the keys to do: Tab passes it.
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->document()->setDocumentMargin(kMemoTextMargin);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList shownLines;
    for (const QString& line : lines)
        shownLines << QCoreApplication::translate("sonavik::editor::TForm1", line.toUtf8());
    memo->setPlainText(shownLines.join(QLatin1Char('\n')));
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, gui::style::kButtonFace);
    memo->setPalette(palette);
    memo->setGeometry(geometry);
    // Left to decide for itself, the memo would keep a scroll bar once the text, wrapped to the
    // width left beside the bar, is too tall for it; so it is decided here, from the text laid
    // out at the memo's full width.
    const int frame = memo->frameWidth();
    const int textWidth = geometry.width() - 2 * frame - 2 * kMemoTextMargin;
    const int textHeight =
        wrappedTextHeight(shownLines, memo->font(), textWidth) + 2 * kMemoTextMargin;
    memo->setVerticalScrollBarPolicy(textHeight <= geometry.height() - 2 * frame
                                         ? Qt::ScrollBarAlwaysOff
                                         : Qt::ScrollBarAsNeeded);
    return memo;
}

// A group box that hides what lies under it, as an unfolded box covers the boxes below it.
QGroupBox* makeBox(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& geometry) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setAutoFillBackground(true);
    box->setGeometry(geometry);
    return box;
}

QLabel* makePicture(QWidget* parent, const QString& name, const QPixmap& pixmap,
                    const QRect& geometry, bool stretched) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setPixmap(pixmap);
    picture->setScaledContents(stretched);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setGeometry(geometry);
    return picture;
}

// A picture drawn when it is first painted. The vibrato pictures lie outside the folded-in box,
// so the window's start need not wait for them.
namespace {

class PictureDrawnWhenShown : public QLabel {
  public:
    PictureDrawnWhenShown(QWidget* parent, QPixmap (*draw)()) : QLabel(parent), draw_(draw) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (draw_) {
            setPixmap(draw_());
            draw_ = nullptr;
        }
        QLabel::paintEvent(event);
    }

  private:
    QPixmap (*draw_)();
};

}  // namespace

void makePicture(QWidget* parent, const QString& name, QPixmap (*draw)(), const QRect& geometry) {
    auto* picture = new PictureDrawnWhenShown(parent, draw);
    picture->setObjectName(name);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setGeometry(geometry);
}

}  // namespace sonavik::editor
