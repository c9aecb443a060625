/*
 * Draws a piano with the computer keys that play each note written on its piano keys, and shows it
 * in a dialog above a short explanation. The key labels come from one table of scan codes and
 * printed names, matched to piano keys through live::keyboardSemitone. The picture keeps a
 * reference to the LiveKeyboard and no copy of its state: the keyboard's signals ask for a
 * repaint, and painting reads the lowest C and the held notes afresh. The keyboard must therefore
 * outlive the picture.
 */
#include "gui/keyboard_picture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "gui/live_keyboard.h"
#include "gui/look.h"
#include "live/keyboard_map.h"

namespace gui {
namespace {

// The keys that play notes, as a Danish keyboard prints them.
constexpr std::array<std::pair<std::uint32_t, const char*>, 37> kDanishNames = {{
    {52, "Z"}, {53, "X"}, {54, "C"}, {55, "V"}, {56, "B"}, {57, "N"}, {58, "M"}, {59, ","},
    {60, "."}, {61, "-"}, {39, "S"}, {40, "D"}, {42, "G"}, {43, "H"}, {44, "J"}, {46, "L"},
    {47, "Æ"}, {24, "Q"}, {25, "W"}, {26, "E"}, {27, "R"}, {28, "T"}, {29, "Y"}, {30, "U"},
    {31, "I"}, {32, "O"}, {33, "P"}, {34, "Å"}, {35, "¨"}, {11, "2"}, {12, "3"}, {14, "5"},
    {15, "6"}, {16, "7"}, {18, "9"}, {19, "0"}, {21, "´"},
}};

constexpr int kBlackWidth = 22;
constexpr int kBlackHeight = 72;
constexpr int kNoteStrip = 20;
const QColor kSounding{0x3A, 0x6E, 0xA5};

// Semitones count from a C at 0, so 13 becomes 1 and is black. The argument must not be negative,
// since the remainder would be negative too and match nothing.
bool isBlack(int semitone) {
    const int s = semitone % 12;
    return s == 1 || s == 3 || s == 6 || s == 8 || s == 10;
}

// The note's name as the lattice writes it, C with its octave (C4 is the C of middle octave).
QString noteName(int midiNote) {
    static const char* const kNames[] = {"C",  "C#", "D",  "Eb", "E",  "F",
                                         "F#", "G",  "G#", "A",  "Bb", "H"};
    // The second remainder keeps the index within 0 ... 11 for negative notes as well: -1 becomes
    // 11, "H".
    const int pitch = ((midiNote % 12) + 12) % 12;
    QString name = QCoreApplication::translate("gui::KeyboardPicture", kNames[pitch]);
    if (pitch == 0)
        name += QString::number(midiNote / 12 - 1);
    return name;
}

}  // namespace

KeyboardPicture::KeyboardPicture(const LiveKeyboard& keyboard, QWidget* parent)
    : QWidget(parent), keyboard_(keyboard) {
    setObjectName(QStringLiteral("klaverbillede"));
    // update() has several overloads, and qOverload<> picks the one without arguments. It only
    // schedules a paint, so several changes close together can share one.
    connect(&keyboard, &LiveKeyboard::notesChanged, this, qOverload<>(&QWidget::update));
    connect(&keyboard, &LiveKeyboard::octaveChanged, this, qOverload<>(&QWidget::update));
    // Painting uses fixed pixel positions and does not scale, so the widget must not be stretched
    // by a layout.
    setFixedSize(sizeHint());
}

QSize KeyboardPicture::sizeHint() const {
    int whites = 0;
    for (int s = 0; s < kSemitones; ++s)
        whites += isBlack(s) ? 0 : 1;
    // A one-pixel outline reaches one pixel past the rectangle's width, so the last white key
    // needs the extra pixel for its right edge. Twelve semitones have 7 white keys and give 7 *
    // kWhiteWidth + 1.
    return {whites * kWhiteWidth + 1, kWhiteHeight + kNoteStrip};
}

QString KeyboardPicture::keyName(std::uint32_t scanCode) {
    for (const auto& [code, name] : kDanishNames) {
        if (code == scanCode)
            return QString::fromUtf8(name);
    }
    // A key that plays no note has an empty name.
    return {};
}

// A semitone may have a key in both halves of the keyboard; the names are then joined with a
// space, and none gives an empty string.
QString KeyboardPicture::keysOf(int semitone) {
    QStringList names;
    // The lower row first, as it is found first on the keyboard.
    for (const std::uint32_t row : {52u, 24u}) {
        for (const auto& [code, name] : kDanishNames) {
            const bool lower = code >= 39 && code <= 61;
            // The row value serves only as a flag: the pass for 52 takes codes 39 ... 61, the
            // other pass takes the rest. Code 53 is thus found in the first pass and code 24 in
            // the second.
            if ((row == 52u) == lower && live::keyboardSemitone(code) == semitone)
                names << QString::fromUtf8(name);
        }
    }
    return names.join(QStringLiteral(" "));
}

void KeyboardPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), style::kButtonFace);
    const int lowestC = keyboard_.lowestC();
    const QList<int> sounding = keyboard_.heldNotes();
    // Held notes are absolute, while the drawn keys count from the lowest C. A held note outside
    // the drawn range lights nothing.
    const auto lit = [&](int semitone) { return sounding.contains(lowestC + semitone); };
    p.setFont(style::font(style::kDefaultPixels, true));
    // White keys, their computer keys near the bottom and their notes beneath.
    int x = 0;
    // The white keys need a pass of their own before the black ones, which overlap them and would
    // otherwise be partly painted over.
    for (int s = 0; s < kSemitones; ++s) {
        if (isBlack(s))
            continue;
        const QRect key(x, 0, kWhiteWidth, kWhiteHeight);
        p.setPen(style::kWindowText);
        p.setBrush(lit(s) ? kSounding : style::kWhite);
        p.drawRect(key);
        p.setPen(lit(s) ? style::kWhite : style::kWindowText);
        p.drawText(key.adjusted(1, 0, -1, -6), Qt::AlignHCenter | Qt::AlignBottom, keysOf(s));
        // The pen is set back because a sounding key leaves it white, and the note name stands on
        // the plain background.
        p.setPen(style::kWindowText);
        p.drawText(QRect(x, kWhiteHeight, kWhiteWidth, kNoteStrip), Qt::AlignCenter,
                   noteName(lowestC + s));
        x += kWhiteWidth;
    }
    // Black keys over the white keys' joins.
    x = 0;
    for (int s = 0; s < kSemitones; ++s) {
        if (!isBlack(s)) {
            x += kWhiteWidth;
            continue;
        }
        // Here x is the left edge of the next white key, which is the join, so half the width
        // centres the black key on it: 11 pixels to either side.
        const QRect key(x - kBlackWidth / 2, 0, kBlackWidth, kBlackHeight);
        p.setPen(style::kWindowText);
        p.setBrush(lit(s) ? kSounding : style::kWindowText);
        p.drawRect(key);
        p.setPen(style::kWhite);
        p.drawText(key.adjusted(0, 0, 0, -4), Qt::AlignHCenter | Qt::AlignBottom, keysOf(s));
    }
}

KeyboardPictureWindow::KeyboardPictureWindow(const LiveKeyboard& keyboard, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("klaverPaaTastaturet"));
    setWindowTitle(QCoreApplication::translate("gui::KeyboardPicture", "Klaveret på tastaturet"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new KeyboardPicture(keyboard, this));
    auto* note = new QLabel(
        QCoreApplication::translate(
            "gui::KeyboardPicture",
            "Page Down og Page Up flytter klaveret en oktav. Tasterne findes ved deres plads: på "
            "et tysk eller fransk tastatur spiller tasterne på de samme pladser."),
        this);
    note->setWordWrap(true);
    note->setFont(style::font(style::kDefaultPixels));
    layout->addWidget(note);
    // Keeps the dialog at its layout's size hint, so the user cannot resize it around the fixed
    // picture.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace gui
