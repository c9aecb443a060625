#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>

// The pictures of the Sonavik window, drawn by our own code at the sizes given here. The diagrams
// are opaque white: the window shows them as pictures on the grey of their group boxes.
namespace sonavik::pictures {

// The window icon: a red apple with a green leaf, at 16 x 16 and 32 x 32.
QIcon windowIcon();
// Paints the window icon into the square (0, 0, size, size) of any paint device: the plainer
// drawing below 32 pixels, the outlined one from 32 on. For the desktop's icons at every size.
void paintIcon(QPainter& painter, int size);

// The envelope of a note, 296 x 174: a purple polyline that rises from zero to a peak, falls to a
// lower level, stays there for a long stretch and falls straight back to zero; dotted blue
// vertical lines at the phase boundaries, a dotted line at the peak's height, and "Attack",
// "Decay", "Sustain" and "Release" next to their segments. Made to read well both stretched into
// 153 x 105 (the folded-in box) and at 297 x 177.
QPixmap envelopeDiagram();

// A vibrato whose depth swells and dies away, 261 x 116: a sine-like curve over a time axis
// labelled "tid", the vertical axis labelled "frekvens"; the swing grows from nothing to a maximum
// and shrinks to nothing again within the picture.
QPixmap swellingVibrato();

// A vibrato of constant depth, 271 x 135: the same axes, a swing of one size throughout. Everything
// lies within the left 261 pixels, the part the window shows.
QPixmap constantVibrato();

// The width of constantVibrato that the window shows.
inline constexpr int kConstantVibratoShownWidth = 261;

}  // namespace sonavik::pictures
