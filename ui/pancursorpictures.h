// The pan cursors: pictures drawn in code, one for each direction the view can move in.
#pragma once

#include <QCursor>
#include <QImage>

// The pan cursors, named after the direction the view moves in.
enum class PanCursor { MoveAll, MoveN, MoveS, MoveE, MoveW, MoveNE, MoveNW, MoveSE, MoveSW };

namespace PanCursorPictures {

constexpr int Side = 32;

// A small ring at the hot spot (the picture's middle, where panning began) and an arrow head beyond it pointing the
// way the view moves; the all-ways cursor has the four straight arrow heads. Black, outlined in white, so that it
// shows on any page.
QImage picture(PanCursor cursor);
// The cursor of that picture, its hot spot in the ring.
QCursor cursor(PanCursor cursor);

} // namespace PanCursorPictures
