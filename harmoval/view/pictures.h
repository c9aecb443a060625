#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>

// The pictures of the Harmoval window, drawn by our own code.
namespace harmoval::pictures {

// The window icon: a grand piano, at 16 x 16 and 32 x 32.
QIcon windowIcon();
// Paints the window icon into the square (0, 0, size, size) of any paint device: the 16-pixel
// drawing below 32 pixels, the full drawing from 32 on. For the desktop's icons at every size.
void paintIcon(QPainter& painter, int size);
// The grand piano of the icon, for the 49 x 41 picture beside the lattice.
QPixmap grandPiano();
// Two red notes joined by a red plus, 107 x 71 (the triad lesson button).
QPixmap triadButton();
// Three red notes under the word "Koral", 104 x 93.
QPixmap choraleButton();
// Three red notes under the word "Jazz-koral", 103 x 93.
QPixmap jazzChoraleButton();

}  // namespace harmoval::pictures
