#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace gui {

class LiveKeyboard;

// Which computer keys play which notes, drawn as the piano they make: two octaves and a fifth
// from the lower row's C, each key named on its piano key as a Danish keyboard prints it (the keys
// are found by their place, so another layout plays the same notes from the keys in the same
// places), each white key's note beneath, and the keys sounding now filled. It follows the octave
// keys and the notes as they are played.
class KeyboardPicture final : public QWidget {
    Q_OBJECT

  public:
    explicit KeyboardPicture(const LiveKeyboard& keyboard, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The name printed on the key at this place of a Danish keyboard ("Z", "Æ", "2"), or "".
    static QString keyName(std::uint32_t scanCode);
    // What the picture says of semitone 0 ... 31 above the lower row's C: the names of the keys
    // that play it, "," and "Q" for the one both rows play.
    static QString keysOf(int semitone);

    static constexpr int kWhiteWidth = 34;
    static constexpr int kWhiteHeight = 118;
    static constexpr int kSemitones = 32;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const LiveKeyboard& keyboard_;
};

// «Klaveret på tastaturet»: the picture in a small window of its own beside the program's, with a
// line on the octave keys, left open while the pupil plays.
class KeyboardPictureWindow final : public QDialog {
    Q_OBJECT

  public:
    KeyboardPictureWindow(const LiveKeyboard& keyboard, QWidget* parent);
};

}  // namespace gui
