// BoardRect: a rectangle of board pixels given by its four edges, right and bottom exclusive.
#pragma once

#include <QRect>

struct BoardRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    // Left and top edge inside, right and bottom edge outside.
    bool contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    BoardRect grown(int by) const { return { Left - by, Top - by, Right + by, Bottom + by }; }
    BoardRect moved(int dx, int dy) const { return { Left + dx, Top + dy, Right + dx, Bottom + dy }; }
    QRect toQRect() const { return QRect(Left, Top, width(), height()); }
    bool operator==(const BoardRect &) const = default;
};
