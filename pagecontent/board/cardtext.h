// The texts of a card: its one-line title and its word-wrapped body, each cut with an ellipsis when too long.
#pragma once

#include "platform/graphics/color32.h"

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// The height of a line of "Wy" in the font on the painter's device.
int titleTextHeight(const QFont &font, const QPainter &painter);

// One line, vertically centred, its end replaced by an ellipsis when it does not fit. "&" is an ordinary
// character here, never a mnemonic prefix.
void drawTitleText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, TColor32 color);

// Word-wrapped lines from the top of rect; the last line that fits ends in an ellipsis when text remains.
void drawBodyText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, TColor32 color);
