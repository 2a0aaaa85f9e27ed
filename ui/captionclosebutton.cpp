// TCaptionCloseButton: the close square at the right end of a panel's caption band.
#include "ui/captionclosebutton.h"

#include "ui/drawroutines.h"
#include "ui/themecolors.h"

#include <QPainter>
#include <array>
#include <cstdint>

namespace {

// Paints a tool button entirely by itself, without the style's drawing: first the fill, then the
// outline, then the cross from a bitmap. The pressed state decides both the fill and the cross's
// offset.
constexpr int Side = 16;
constexpr int CrossWidth = 7;
// The cross, one row a byte, the leftmost pixel in the highest bit.
constexpr std::array<std::uint8_t, 6> CrossRows = { 0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6 };

QColor entry(TColor c)
{
    return colorToQColor(c);
}

} // namespace

TCaptionCloseButton::TCaptionCloseButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    // Makes Qt repaint the button when the pointer enters or leaves, which the checkered fill
    // depends on.
    setAttribute(Qt::WA_Hover);
}

QSize TCaptionCloseButton::sizeHint() const
{
    return { Side, Side };
}

QPoint TCaptionCloseButton::crossOrigin(const QSize &size, bool pushed)
{
    // In a 16 by 16 square the cross starts at (4, 5), and at (5, 6) while pressed.
    const int shift = pushed ? 1 : 0;
    return { (size.width() - CrossWidth) / 2 + shift, (size.height() - int(CrossRows.size())) / 2 + shift };
}

void TCaptionCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect square = rect();
    const QColor face = entry(ThemeColors.BtnFace);
    const QColor hilite = entry(ThemeColors.BtnHighlight);
    const bool pushed = isDown();
    // Pressed is tested before hover, as the pointer is usually over a pressed button. In neither
    // state is anything filled, and the background stays visible.
    if (pushed)
        FillSolid(painter, square, hilite);
    else if (underMouse() && isEnabled())
        FillCheckered(painter, square, face, BlendColors(hilite, face, 192));
    DrawChamfer(painter, square, 1, 1, entry(ThemeColors.BtnShadow));
    const QPoint origin = crossOrigin(square.size(), pushed);
    const QColor text = entry(ThemeColors.BtnText);
    // 0xC6 is 11000110 in binary, so the first row paints columns 0, 1, 5 and 6.
    for (int row = 0; row < int(CrossRows.size()); ++row)
        for (int column = 0; column < CrossWidth; ++column)
            if (CrossRows[row] & (0x80 >> column))
                painter.fillRect(origin.x() + column, origin.y() + row, 1, 1, text);
}
