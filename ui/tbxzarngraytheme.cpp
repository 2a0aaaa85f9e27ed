// TTBXZarnGrayTheme: the theme of menus, toolbars, dock panels and status bars, in the theme colours.
#include "ui/tbxzarngraytheme.h"

#include "ui/drawroutines.h"
#include "ui/hinttiming.h"
#include "ui/rangebarscrollbar.h"
#include "ui/tabshape.h"
#include "ui/themecolors.h"
#include "ui/themedpalette.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <array>

namespace {

// --- the theme's colours, read when painting

QColor color(TColor c)
{
    return colorToQColor(c);
}
QColor face()
{
    return color(ThemeColors.BtnFace);
}
QColor hilite()
{
    return color(ThemeColors.BtnHighlight);
}
QColor shadow()
{
    return color(ThemeColors.BtnShadow);
}
QColor dkShadow()
{
    return color(ThemeColors.DkShadow3D);
}
QColor shifted(const QColor &c, int amount)
{
    return shiftChannels(c, amount);
}
// The muted shadow of disabled submenu arrows.
QColor mutedShadow()
{
    return BlendColors(shadow(), face(), 210);
}
QColor popupFrame()
{
    return BlendColors(shadow(), Qt::black, 127);
}

// Sizes in pixels.
constexpr int MenuCheckWidth = 13; // the system's menu check mark
constexpr int MenuGutterPadding = 6; // around the icons of the image column
constexpr int MenuTextPadding = 6;
constexpr int ButtonChamfer = 2;
constexpr int DockCaptionHeight = 20;
constexpr int ToolBarHandleExtent = 8;
constexpr int CheckBoxSize = 13;
constexpr int RadioButtonSize = 12;
constexpr int EditFrameWidth = 2;
// The borders of floating windows: a panel can be resized, a toolbar cannot.
constexpr int ResizableFrameWidth = 4;
constexpr int FixedFrameWidth = 3;
// Disabled icons of menus and toolbars are drawn at this opacity out of 255.
constexpr int DisabledIconAlpha = 48;

bool isEnabled(const QStyleOption *o)
{
    return o->state & QStyle::State_Enabled;
}

void dottedHorizontalLine(QPainter *p, int left, int right, int y, const QColor &c)
{
    for (int x = left; x < right; x += 2)
        p->fillRect(QRect(x, y, 1, 1), c);
}

// --- the item text colour of menus and menu bars

QColor menuTextColor(const QStyleOption *o, bool inMenuBar)
{
    const bool hovered = o->state & QStyle::State_Selected;
    if (!isEnabled(o))
        return hovered && !inMenuBar ? shadow() : color(ThemeColors.GrayText);
    if (hovered)
        return color(ThemeColors.HighlightText);
    if (inMenuBar && !QApplication::activeWindow())
        return color(ThemeColors.GrayText);
    return color(ThemeColors.MenuText);
}

// --- painters

void paintMenuBarBackground(QPainter *p, const QRect &bar)
{
    const QColor menu = color(ThemeColors.Menu);
    FillGradient(*p, bar, BlendColors(menu, shadow(), 64), menu, GradientDirection::Vertical);
}

// The face of a toolbar button, or of a menu's image column: pushed and checked states, and the hover. The outline's
// left corners are cut by leftCut pixels, its right corners by rightCut.
void paintButtonFace(QPainter *p, const QStyleOption *o, int leftCut, int rightCut)
{
    const bool enabled = isEnabled(o);
    const bool pushed = o->state & QStyle::State_Sunken;
    const bool checked = o->state & QStyle::State_On;
    const bool hovered = (o->state & QStyle::State_MouseOver) && enabled;
    const QRect inner = o->rect.adjusted(1, 1, -1, -1);
    if ((pushed || checked) && enabled) {
        if (pushed || hovered)
            FillCheckered(*p, inner, BlendColors(hilite(), face(), 128), hilite());
        else
            FillSolid(*p, inner, color(ThemeColors.InfoBk));
        DrawChamfer(*p, o->rect, leftCut, rightCut, dkShadow());
        return;
    }
    if (!hovered)
        return;
    FillCheckered(*p, inner, face(), BlendColors(hilite(), face(), 192));
    DrawChamfer(*p, o->rect, leftCut, rightCut, dkShadow());
}

void paintButtonFace(QPainter *p, const QStyleOption *o, int chamfer)
{
    paintButtonFace(p, o, chamfer, chamfer);
}

void paintToolBar(QPainter *p, const QRect &r)
{
    FillGradient(*p, r, shifted(face(), 16), shifted(face(), -16), GradientDirection::Vertical);
    Frame3DLines(*p, r, shifted(face(), 64), shifted(face(), -64));
}

// One dot of a grip: seven pixels of a 3 x 3 cell, each the face mixed with a darker or a lighter colour
// (Mix(Face, other, w): w weighs the face).
struct DotCell
{
    int column, row;
    bool light;
    int weight;
};
using DotCells = std::array<DotCell, 7>;

// The toolbar handle's dots, and the size grip's, which shade their upper-left cells the other way round.
constexpr DotCells HandleDot { { { 0, 0, false, 64 }, { 1, 0, false, 48 }, { 0, 1, false, 32 }, { 1, 1, false, 16 },
    { 2, 1, true, 96 }, { 1, 2, true, 72 }, { 2, 2, true, 128 } } };
constexpr DotCells SizeGripDot { { { 0, 0, false, 16 }, { 1, 0, false, 48 }, { 0, 1, false, 32 }, { 1, 1, false, 64 },
    { 2, 1, true, 96 }, { 1, 2, true, 72 }, { 2, 2, true, 128 } } };

void paintDot(QPainter *p, QPoint at, const DotCells &cells, const QColor &darker, const QColor &lighter)
{
    for (const DotCell &cell : cells) {
        const QColor shade = BlendColors(face(), cell.light ? lighter : darker, cell.weight);
        p->fillRect(QRect(at.x() + cell.column, at.y() + cell.row, 1, 1), shade);
    }
}

void paintGripDot(QPainter *p, int x, int y)
{
    paintDot(p, QPoint(x, y), HandleDot, shifted(face(), -48), shifted(face(), 32));
}

void paintToolBarHandle(QPainter *p, const QRect &r, bool horizontal)
{
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    if (horizontal) {
        const int x = r.x() + 1;
        for (int y = r.y() + 4; y < bottom - 5; y += 8) {
            paintGripDot(p, x, y);
            paintGripDot(p, x + 3, y + 4);
        }
        return;
    }
    const int y = r.y() + 1;
    for (int x = r.x() + 4; x < right - 5; x += 8) {
        paintGripDot(p, x, y);
        paintGripDot(p, x + 4, y + 3);
    }
}

void paintSeparator(QPainter *p, const QRect &r, bool verticalLine)
{
    if (verticalLine) {
        const int x = r.x() + r.width() / 2;
        p->fillRect(QRect(x, r.y() + 1, 1, r.height() - 2), shadow());
        p->fillRect(QRect(x + 1, r.y() + 1, 1, r.height() - 2), hilite());
        return;
    }
    dottedHorizontalLine(p, r.x() + 3, r.x() + r.width() - 3, r.y() + r.height() / 2, shadow());
}

// The check mark of check boxes and checked menu items, centred on (cx, cy).
void paintTick(QPainter *p, int cx, int cy, const QColor &outline)
{
    const QPolygon tick({ QPoint(cx - 3, cy + 1), QPoint(cx - 1, cy + 3), QPoint(cx + 3, cy - 1),
        QPoint(cx + 3, cy - 3), QPoint(cx - 1, cy + 1), QPoint(cx - 3, cy - 1), QPoint(cx - 3, cy + 1) });
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(outline, 0));
    p->setBrush(shadow());
    p->drawPolygon(tick);
    p->restore();
}

QColor markColor(const QStyleOption *o)
{
    if (!isEnabled(o))
        return face();
    if (o->state & QStyle::State_NoChange)
        return shadow();
    return color(ThemeColors.BtnText);
}

void paintCheckBox(QPainter *p, const QStyleOption *o)
{
    QRect r = o->rect;
    DrawBevel(*p, r, shadow(), hilite(), true);
    DrawBevel(*p, r, face(), face(), true);
    FillSolid(*p, r, isEnabled(o) ? color(ThemeColors.Window) : face());
    if (o->state & (QStyle::State_On | QStyle::State_NoChange))
        paintTick(p, o->rect.center().x(), o->rect.center().y(), markColor(o));
}

void paintRadioButton(QPainter *p, const QStyleOption *o)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    QRectF r = QRectF(o->rect).adjusted(1.5, 1.5, -1.5, -1.5);
    p->setPen(Qt::NoPen);
    p->setBrush(shadow());
    p->drawEllipse(r);
    r.adjust(1, 1, -1, -1);
    p->setPen(QPen(face(), 1));
    p->setBrush(isEnabled(o) ? color(ThemeColors.Window) : face());
    p->drawEllipse(r);
    if (o->state & QStyle::State_On) {
        r.adjust(2, 2, -2, -2);
        p->setPen(QPen(markColor(o), 1));
        p->setBrush(shadow());
        p->drawEllipse(r);
    }
    p->restore();
}

void paintEditPanel(QPainter *p, const QStyleOption *o)
{
    QRect r = o->rect;
    DrawBevel(*p, r, shadow(), hilite(), true);
    DrawBevel(*p, r, face(), face(), true);
    FillSolid(*p, r, isEnabled(o) ? color(ThemeColors.Window) : face());
}

// An edit box drawn by the style as a whole (spin boxes, combo boxes): the edit frame, or without a frame only its
// fill.
void paintEditBox(QPainter *p, const QStyleOption *o, bool framed)
{
    if (framed)
        paintEditPanel(p, o);
    else
        FillSolid(*p, o->rect, isEnabled(o) ? color(ThemeColors.Window) : face());
}

void paintStatusBar(QPainter *p, const QRect &r)
{
    FillGradient(*p, r, face(), hilite(), GradientDirection::Vertical);
    p->fillRect(QRect(r.x(), r.y(), r.width(), 1), shadow());
    p->fillRect(QRect(r.x(), r.y() + 1, r.width(), 1), hilite());
}

// The separator after a status-bar pane: the pane's rectangle reaches two pixels past the pane on either side, so
// the lines fall on the two columns right after it.
void paintStatusBarSeparator(QPainter *p, const QRect &r)
{
    const int x = r.x() + r.width() - 2;
    const int top = r.y() + 4;
    const int bottom = r.y() + r.height() - 3;
    if (bottom <= top)
        return;
    p->fillRect(QRect(x, top, 1, bottom - top), shadow());
    p->fillRect(QRect(x + 1, top, 1, bottom - top), hilite());
}

void paintSizeGrip(QPainter *p, const QRect &r)
{
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    const QPoint dots[] = { { right - 12, bottom - 4 }, { right - 8, bottom - 4 }, { right - 4, bottom - 4 },
        { right - 8, bottom - 8 }, { right - 4, bottom - 8 }, { right - 4, bottom - 12 } };
    for (const QPoint &dot : dots)
        paintDot(p, dot, SizeGripDot, shadow(), hilite());
}

// The border of a floating panel or toolbar, width pixels wide: a dark frame, a raised edge inside it and rings of
// the face. A panel's whole window is first filled with the face, so that what lies between the border and the
// panel's content shows the view's colour; a toolbar keeps its own background inside the border.
void paintFloatingBorder(QPainter *p, const QRect &r, int width, bool fillInside)
{
    if (fillInside)
        FillSolid(*p, r, face());
    QRect ring = r;
    DrawBevel(*p, ring, popupFrame(), popupFrame(), true);
    DrawBevel(*p, ring, hilite(), shadow(), true);
    for (int faceRing = 2; faceRing < width; ++faceRing)
        DrawBevel(*p, ring, face(), face(), true);
}

// The caption band of a floating panel: the face, a face line and a muted-shadow line along its bottom, and the
// caption in the button text colour on one line, cut with an ellipsis.
void paintFloatingCaption(QPainter *p, const QStyleOptionDockWidget *o, const QFont &font)
{
    const QRect band = o->rect;
    FillSolid(*p, band, face());
    p->fillRect(QRect(band.x(), band.bottom() - 1, band.width(), 1), face());
    p->fillRect(QRect(band.x(), band.bottom(), band.width(), 1), mutedShadow());
    p->save();
    p->setFont(font);
    p->setPen(colorToQColor(clBtnText));
    const QRect textRect = band.adjusted(MenuTextPadding, 0, -MenuTextPadding, -2);
    p->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        p->fontMetrics().elidedText(o->title, Qt::ElideRight, textRect.width()));
    p->restore();
}

// A floating window of the toolbar pack: a panel or a toolbar that the user took out of the main window.
bool isFloatingWindow(const QWidget *widget)
{
    return widget && widget->isWindow() && (widget->inherits("QDockWidget") || widget->inherits("QToolBar"));
}

void paintDockCaption(QPainter *p, const QStyleOptionDockWidget *o, const QFont &font)
{
    const QRect r = o->rect;
    FillSolid(*p, r, face());
    const QRect band(r.x(), r.y(), r.width(), std::min(DockCaptionHeight, r.height()));
    FillGradient(*p, band, hilite(), face(), GradientDirection::Vertical);
    QRect outline(r.x(), r.y() + 1, r.width(), band.height() - 1);
    DrawRectSides(*p, outline, AllSides, shadow());
    p->save();
    p->setFont(font);
    p->setPen(color(ThemeColors.BtnText));
    const QRect textRect = band.adjusted(MenuTextPadding, 1, -MenuTextPadding, 0);
    p->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        p->fontMetrics().elidedText(o->title, Qt::ElideRight, textRect.width()));
    p->restore();
}

// The gap between a dock area and the window's middle, in the face, with the dock area's own edge along the side
// that touches the area: top and left edges in the shadow, bottom and right edges in the highlight (a dock area
// looks sunk into the window). Gaps between two panels of one area have no edge.
void paintDockAreaGap(QPainter *p, const QRect &r, const QWidget *widget)
{
    p->fillRect(r, face());
    const auto *window = qobject_cast<const QMainWindow *>(widget);
    const QWidget *middle = window ? window->centralWidget() : nullptr;
    if (!middle || !middle->isVisible())
        return;
    const QRect centre = middle->geometry();
    const bool acrossHeight = r.height() >= r.width();
    if (acrossHeight && r.right() < centre.left() && centre.left() - r.right() <= 2)
        p->fillRect(QRect(r.left(), r.top(), 1, r.height()), hilite());
    else if (acrossHeight && r.left() > centre.right() && r.left() - centre.right() <= 2)
        p->fillRect(QRect(r.right(), r.top(), 1, r.height()), shadow());
    else if (!acrossHeight && r.bottom() < centre.top() && centre.top() - r.bottom() <= 2)
        p->fillRect(QRect(r.left(), r.top(), r.width(), 1), hilite());
    else if (!acrossHeight && r.top() > centre.bottom() && r.top() - centre.bottom() <= 2)
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shadow());
}

void paintDropDownArrow(QPainter *p, const QStyleOption *o)
{
    const bool pushed = o->state & (QStyle::State_Sunken | QStyle::State_On);
    const int x = o->rect.x() + o->rect.width() / 2 + (pushed ? 1 : 0);
    const int y = o->rect.y() + o->rect.height() / 2 - 1 + (pushed ? 1 : 0);
    const QColor c = isEnabled(o) ? colorToQColor(clBtnText) : color(ThemeColors.GrayText);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(c, 0));
    p->setBrush(c);
    p->drawPolygon(QPolygon({ QPoint(x - 2, y), QPoint(x + 2, y), QPoint(x, y + 2) }));
    p->restore();
}

// A button with a drop-down part at its right: two faces in the button's state, the picture part with its right
// corners cut by one pixel, the drop-down part one pixel wider to the left (the two share a border column) with its
// left corners cut by one pixel, and the drop-down arrow.
void paintSplitButton(
    QPainter *p, const QStyleOptionToolButton *o, const QStyle *style, const QWidget *widget, int chamfer)
{
    QStyleOptionToolButton part = *o;
    part.rect = style->subControlRect(QStyle::CC_ToolButton, o, QStyle::SC_ToolButton, widget);
    paintButtonFace(p, &part, chamfer, 1);
    QStyleOptionToolButton label = part;
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, o, widget);
    label.rect = part.rect.adjusted(frame, frame, -frame, -frame);
    style->drawControl(QStyle::CE_ToolButtonLabel, &label, p, widget);
    part.rect
        = style->subControlRect(QStyle::CC_ToolButton, o, QStyle::SC_ToolButtonMenu, widget).adjusted(-1, 0, 0, 0);
    paintButtonFace(p, &part, 1, chamfer);
    paintDropDownArrow(p, &part);
}

// The chevron of a toolbar whose buttons do not all fit: a double arrow pointing out of the toolbar, one pixel per
// set bit of each row (the leftmost pixel is the highest bit), in the window text colour.
constexpr std::array<quint8, 5> ChevronAcross = { 0xCC, 0x66, 0x33, 0x66, 0xCC };
constexpr std::array<quint8, 8> ChevronDown = { 0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20 };

template <std::size_t Rows>
void paintBitRows(QPainter *p, QPoint at, const std::array<quint8, Rows> &rows, int width, const QColor &c)
{
    for (std::size_t row = 0; row < Rows; ++row)
        for (int bit = 0; bit < width; ++bit)
            if (rows[row] & (0x80 >> bit))
                p->fillRect(QRect(at.x() + bit, at.y() + int(row), 1, 1), c);
}

void paintChevron(QPainter *p, const QStyleOption *o, bool horizontalToolBar)
{
    paintButtonFace(p, o, ButtonChamfer);
    const QRect &r = o->rect;
    const QColor text = color(ThemeColors.WindowText);
    if (horizontalToolBar)
        paintBitRows(p, QPoint(r.left() + 2, r.top() + 4), ChevronAcross, 8, text);
    else
        paintBitRows(p, QPoint(r.right() + 1 - 9, r.top() + 2), ChevronDown, 5, text);
}

// A scroll button at the top or bottom of a menu too long for the screen: a face (checkered while the pointer rests
// on it) in a one-pixel outline with cut corners, and an arrow in the system's button text colour.
void paintMenuScroller(QPainter *p, const QStyleOption *o, bool hot)
{
    const QRect &r = o->rect;
    if (hot)
        FillCheckered(*p, r.adjusted(1, 1, -1, -1), face(), hilite());
    else
        FillSolid(*p, r.adjusted(1, 1, -1, -1), face());
    DrawChamfer(*p, r, 1, 1, BlendColors(color(ThemeColors.Window), shadow(), 64));
    const QColor systemFace = colorToQColor(clBtnFace);
    for (const QPoint corner : { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft() })
        p->fillRect(QRect(corner, QSize(1, 1)), systemFace);
    const int cx = r.left() + r.width() / 2, cy = r.top() + r.height() / 2;
    const int s = std::min(cx - r.left(), cy - r.top()) * 3 / 4;
    const int h = s / 2;
    const QPolygon arrow = (o->state & QStyle::State_DownArrow)
        ? QPolygon({ QPoint(cx + s, cy - h), QPoint(cx, cy - h + s), QPoint(cx - s, cy - h) })
        : QPolygon({ QPoint(cx + s, cy + h), QPoint(cx, cy + h - s), QPoint(cx - s, cy + h) });
    const QColor c = colorToQColor(clBtnText);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(c, 0));
    p->setBrush(c);
    p->drawPolygon(arrow);
    p->restore();
}

void filledTriangle(QPainter *p, const QPolygon &triangle, const QColor &c)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(c, 0));
    p->setBrush(c);
    p->drawPolygon(triangle);
    p->restore();
}

// The two halves of a spin box's buttons, each a gradient, with an arrow in the system's button text colour (the
// theme's shadow while disabled); a pressed half moves its arrow one pixel right and down.
void paintSpinButtons(QPainter *p, const QStyleOptionSpinBox *o, QRect r)
{
    r.adjust(1, 0, 0, 0);
    const QRect inner = r.adjusted(2, 2, -2, -2);
    const bool enabled = isEnabled(o);
    const int middle = inner.top() + inner.height() / 2;
    const QColor faceShade = color(ThemeColors.BtnFaceShade);
    FillSolid(*p, r, face());
    if (enabled) {
        FillGradient(*p, QRect(inner.left(), inner.top(), inner.width(), middle - inner.top()), hilite(), faceShade,
            GradientDirection::Vertical);
        FillGradient(*p, QRect(inner.left(), middle, inner.width(), inner.bottom() + 1 - middle), hilite(), faceShade,
            GradientDirection::Vertical);
    }
    const QColor c = enabled ? colorToQColor(clBtnText) : shadow();
    const int left = r.left(), right = r.right() + 1, top = r.top(), bottom = r.bottom() + 1;
    const int x = (left + right) / 2;
    const bool upPressed = (o->activeSubControls & QStyle::SC_SpinBoxUp) && (o->state & QStyle::State_Sunken);
    const bool downPressed = (o->activeSubControls & QStyle::SC_SpinBoxDown) && (o->state & QStyle::State_Sunken);
    const QPoint upShift = upPressed ? QPoint(1, 1) : QPoint();
    const QPoint downShift = downPressed ? QPoint(1, 1) : QPoint();
    const int apex = (3 * top + bottom) / 4 - 1;
    filledTriangle(p,
        QPolygon({ QPoint(x, apex), QPoint(x + 2, apex + 2), QPoint(x - 2, apex + 2) }).translated(upShift), c);
    const int base = (top + 3 * bottom) / 4 - 1;
    filledTriangle(p,
        QPolygon({ QPoint(x - 2, base), QPoint(x + 2, base), QPoint(x, base + 2) }).translated(downShift), c);
}

// The drop-down button of a combo box: a sunken bevel around a gradient (reversed while pressed, lighter while
// hovered) and the drop-down arrow.
void paintDropDownButton(QPainter *p, const QStyleOptionComboBox *o, QRect r)
{
    r.adjust(1, 0, 0, 0);
    QRect inner = r;
    DrawBevel(*p, inner, shadow(), hilite(), true);
    const QColor faceShade = color(ThemeColors.BtnFaceShade);
    if (o->state & QStyle::State_Sunken)
        FillGradient(*p, inner, faceShade, hilite(), GradientDirection::Vertical);
    else if (o->state & QStyle::State_MouseOver)
        FillGradient(*p, inner, shifted(hilite(), 32), shifted(faceShade, 32), GradientDirection::Vertical);
    else
        FillGradient(*p, inner, hilite(), faceShade, GradientDirection::Vertical);
    QStyleOption arrow(*o);
    arrow.rect = r;
    paintDropDownArrow(p, &arrow);
}

// A tab of a tab strip that asks for the theme's tab shapes: the current tab in the highlight colour with the rounded
// corner alone, the others in the face with a darker strip along their bottom, each outlined in the dark shadow.
void paintTabShape(QPainter *p, const QStyleOptionTab *o)
{
    const bool current = o->state & QStyle::State_Selected;
    QImage tab(o->rect.size(), QImage::Format_ARGB32);
    tab.fill(face());
    DrawTabShape(tab, tab.rect(), current ? ThemeColors.BtnHighlight : ThemeColors.BtnFace,
        current ? tsRoundedUpperRightPlain : tsRoundedUpperRight, ThemeColors.DkShadow3D);
    p->drawImage(o->rect.topLeft(), tab);
}

void paintSubmenuArrow(QPainter *p, const QStyleOptionMenuItem *o)
{
    const int x = o->rect.x() + o->rect.width() - MenuCheckWidth * 2 / 3;
    const int y = o->rect.y() + o->rect.height() / 2;
    QColor c;
    if (!isEnabled(o))
        c = (o->state & QStyle::State_Selected) ? shadow() : mutedShadow();
    else
        c = (o->state & QStyle::State_Selected) ? color(ThemeColors.HighlightText) : color(ThemeColors.MenuText);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(c, 0));
    p->setBrush(c);
    p->drawPolygon(QPolygon({ QPoint(x, y - 3), QPoint(x, y + 3), QPoint(x + 3, y) }));
    p->restore();
}

int menuGutterWidth(const QStyleOptionMenuItem *o)
{
    return std::max(o->maxIconWidth, 16) + MenuGutterPadding;
}

void paintMenuItemText(QPainter *p, const QStyleOptionMenuItem *o, const QRect &textArea)
{
    QString label = o->text;
    QString shortcut;
    const qsizetype tab = label.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        shortcut = label.mid(tab + 1);
        label.truncate(tab);
    }
    p->save();
    p->setFont(o->font);
    p->setPen(menuTextColor(o, false));
    const QRect inner = textArea.adjusted(MenuTextPadding, 0, -MenuCheckWidth - MenuTextPadding, 0);
    p->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic | Qt::TextSingleLine, label);
    if (!shortcut.isEmpty())
        p->drawText(inner, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, shortcut);
    p->restore();
}

void paintMenuItem(QPainter *p, const QStyleOptionMenuItem *o, const QStyle *style, const QWidget *widget)
{
    FillSolid(*p, o->rect, color(ThemeColors.Menu));
    if (o->menuItemType == QStyleOptionMenuItem::Separator) {
        if (isEnabled(o))
            paintSeparator(p, o->rect, false);
        return;
    }
    const bool hovered = o->state & QStyle::State_Selected;
    const int gutter = menuGutterWidth(o);
    const QRect imageColumn(o->rect.x(), o->rect.y(), gutter, o->rect.height());
    const QRect textArea = o->rect.adjusted(gutter, 0, 0, 0);
    if (hovered)
        FillSolid(*p, textArea, color(ThemeColors.Highlight));
    const bool hasIcon = !o->icon.isNull();
    // A checked entry has an image column even without a picture: its check mark sits on the checked face.
    if ((hasIcon || o->checked) && (hovered || o->checked)) {
        QStyleOption button = *o;
        button.rect = imageColumn;
        button.state = (o->state & QStyle::State_Enabled) | (hovered ? QStyle::State_MouseOver : QStyle::State_None)
            | (o->checked ? QStyle::State_On : QStyle::State_None);
        paintButtonFace(p, &button, 1);
    }
    if (hasIcon) {
        const int size = style->pixelMetric(QStyle::PM_SmallIconSize, o, widget);
        const QIcon::Mode mode = isEnabled(o) ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = o->icon.pixmap(QSize(size, size), p->device()->devicePixelRatio(), mode);
        const QRect iconRect = QStyle::alignedRect(o->direction, Qt::AlignCenter, QSize(size, size), imageColumn);
        p->drawPixmap(iconRect.topLeft(), pixmap);
    } else if (o->checked) {
        paintTick(p, imageColumn.center().x(), imageColumn.center().y(), menuTextColor(o, false));
    }
    paintMenuItemText(p, o, textArea);
    if (o->menuItemType == QStyleOptionMenuItem::SubMenu)
        paintSubmenuArrow(p, o);
}

void paintMenuBarItem(QPainter *p, const QStyleOptionMenuItem *o, const QWidget *widget)
{
    p->save();
    p->setClipRect(o->rect, Qt::IntersectClip);
    paintMenuBarBackground(p, widget ? widget->rect() : o->rect);
    p->restore();
    const bool active = (o->state & (QStyle::State_Selected | QStyle::State_Sunken)) && isEnabled(o);
    if (active)
        FillSolid(*p, o->rect, color(ThemeColors.Highlight));
    p->save();
    p->setFont(o->font);
    p->setPen(menuTextColor(o, true));
    p->drawText(o->rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, o->text);
    p->restore();
}

// Pictures that depend on nothing but the layout direction.
bool isSharedIcon(QStyle::StandardPixmap standardIcon)
{
    switch (standardIcon) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
    case QStyle::SP_ToolBarVerticalExtensionButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_DockWidgetCloseButton:
        return true;
    default:
        return false;
    }
}

bool isInToolBar(const QWidget *widget)
{
    return widget && qobject_cast<const QToolBar *>(widget->parentWidget());
}

} // namespace

TTBXZarnGrayTheme::TTBXZarnGrayTheme()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QString::fromLatin1(Name));
}

QPalette TTBXZarnGrayTheme::standardPalette() const
{
    return ThemedPalette(baseStyle()->standardPalette());
}

void TTBXZarnGrayTheme::polish(QPalette &palette)
{
    palette = standardPalette();
}

void TTBXZarnGrayTheme::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (auto *menu = qobject_cast<QMenu *>(widget)) {
        m_menuScrollHover.watch(menu);
        m_menuScreenFit.watch(menu);
    }
    auto *area = qobject_cast<QAbstractScrollArea *>(widget);
    if (!area)
        return;
    // A widget polished again, when the theme is selected while it exists, is one of a list the application is still
    // walking: its old bars go once that walk is over.
    if (!area->testAttribute(Qt::WA_WState_Polished)) {
        installRangeBars(area);
        return;
    }
    QMetaObject::invokeMethod(
        area, [area] { installRangeBars(area); }, Qt::QueuedConnection);
}

void TTBXZarnGrayTheme::unpolish(QWidget *widget)
{
    if (auto *menu = qobject_cast<QMenu *>(widget)) {
        m_menuScrollHover.forget(menu);
        m_menuScreenFit.forget(menu);
    }
    QProxyStyle::unpolish(widget);
}

void TTBXZarnGrayTheme::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_PanelMenuBar:
        return;
    case PE_PanelMenu:
        FillSolid(*painter, option->rect, color(ThemeColors.Menu));
        return;
    case PE_FrameMenu:
        // A floating toolbar asks for a menu's frame around itself.
        if (isFloatingWindow(widget))
            paintFloatingBorder(painter, option->rect, FixedFrameWidth, false);
        else
            DrawChamfer(*painter, option->rect, 0, 0, popupFrame());
        return;
    case PE_FrameDockWidget:
        paintFloatingBorder(painter, option->rect, ResizableFrameWidth, true);
        return;
    case PE_IndicatorDockWidgetResizeHandle:
        paintDockAreaGap(painter, option->rect, widget);
        return;
    case PE_PanelButtonTool:
        paintButtonFace(painter, option, isInToolBar(widget) ? ButtonChamfer : 1);
        return;
    case PE_IndicatorToolBarHandle:
        paintToolBarHandle(painter, option->rect, option->state & State_Horizontal);
        return;
    case PE_IndicatorToolBarSeparator:
        paintSeparator(painter, option->rect, option->state & State_Horizontal);
        return;
    case PE_IndicatorArrowDown:
        if (isInToolBar(widget)) {
            paintDropDownArrow(painter, option);
            return;
        }
        break;
    case PE_PanelStatusBar:
        paintStatusBar(painter, option->rect);
        return;
    case PE_FrameStatusBarItem:
        paintStatusBarSeparator(painter, option->rect);
        return;
    case PE_PanelLineEdit:
        paintEditPanel(painter, option);
        return;
    case PE_FrameLineEdit:
        return;
    case PE_IndicatorCheckBox:
        paintCheckBox(painter, option);
        return;
    case PE_IndicatorRadioButton:
        paintRadioButton(painter, option);
        return;
    case PE_IndicatorMenuCheckMark:
        paintTick(painter, option->rect.center().x(), option->rect.center().y(), markColor(option));
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TTBXZarnGrayTheme::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case CE_MenuBarEmptyArea:
        paintMenuBarBackground(painter, widget ? widget->rect() : option->rect);
        return;
    case CE_MenuBarItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            paintMenuBarItem(painter, item, widget);
            return;
        }
        break;
    case CE_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            paintMenuItem(painter, item, this, widget);
            return;
        }
        break;
    case CE_MenuEmptyArea:
        FillSolid(*painter, option->rect, color(ThemeColors.Menu));
        return;
    case CE_ToolBar:
        paintToolBar(painter, option->rect);
        return;
    case CE_DockWidgetTitle:
        if (const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(option)) {
            const QFont font = widget ? widget->font() : QApplication::font();
            // A panel's own caption, or the caption bar a panel puts in its place.
            if (isFloatingWindow(widget) || (widget && isFloatingWindow(widget->parentWidget())))
                paintFloatingCaption(painter, dock, font);
            else
                paintDockCaption(painter, dock, font);
            return;
        }
        break;
    case CE_SizeGrip:
        paintSizeGrip(painter, option->rect);
        return;
    case CE_MenuScroller:
        paintMenuScroller(
            painter, option, (option->state & State_MouseOver) || MenuScrollHover::isHot(widget, option->rect));
        return;
    case CE_TabBarTabShape:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
            tab && widget && widget->property(ThemedTabShapes).toBool()) {
            paintTabShape(painter, tab);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int TTBXZarnGrayTheme::styleHint(
    StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay && THintTiming::HintPause() >= 0)
        return THintTiming::HintPause();
    if (hint == SH_Menu_Scrollable)
        return true;
    // The keyboard may rest on a disabled menu entry; it shows hovered with its text in the shadow colour.
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return true;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void TTBXZarnGrayTheme::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    // The toolbar's own button that lists the buttons that do not fit.
    if (control == CC_ToolButton && widget && widget->objectName() == QLatin1String("qt_toolbar_ext_button")) {
        const auto *bar = qobject_cast<const QToolBar *>(widget->parentWidget());
        paintChevron(painter, option, !bar || bar->orientation() == Qt::Horizontal);
        return;
    }
    if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        control == CC_ToolButton && button && (button->subControls & SC_ToolButtonMenu)
        && (isInToolBar(widget) || (button->state & State_AutoRaise))) {
        paintSplitButton(painter, button, this, widget, isInToolBar(widget) ? ButtonChamfer : 1);
        return;
    }
    // Spin boxes and combo boxes are edit boxes with their buttons at the right: the edit frame around the window
    // colour, then the buttons in the theme's look.
    if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option); control == CC_SpinBox && spin) {
        paintEditBox(painter, spin, spin->frame);
        if (spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
            const QRect up = subControlRect(control, option, SC_SpinBoxUp, widget);
            const QRect down = subControlRect(control, option, SC_SpinBoxDown, widget);
            paintSpinButtons(painter, spin, up.united(down));
        }
        return;
    }
    if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option); control == CC_ComboBox && combo) {
        paintEditBox(painter, combo, combo->frame);
        if (combo->subControls & SC_ComboBoxArrow)
            paintDropDownButton(painter, combo, subControlRect(control, option, SC_ComboBoxArrow, widget));
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int TTBXZarnGrayTheme::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ToolBarFrameWidth:
        return isFloatingWindow(widget) ? FixedFrameWidth : 1;
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuBarPanelWidth:
        return 0;
    case PM_ToolBarHandleExtent:
        return ToolBarHandleExtent;
    case PM_DockWidgetFrameWidth:
        return ResizableFrameWidth;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return CheckBoxSize;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return RadioButtonSize;
    case PM_DefaultFrameWidth:
        if (option && qstyleoption_cast<const QStyleOptionFrame *>(option) && widget && widget->inherits("QLineEdit"))
            return EditFrameWidth;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TTBXZarnGrayTheme::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            if (item->menuItemType != QStyleOptionMenuItem::Separator)
                result.setHeight(std::max(result.height(), std::max(item->maxIconWidth, 16) + 6));
            result.rwidth() += MenuCheckWidth;
        }
    }
    return result;
}

QPixmap TTBXZarnGrayTheme::generatedIconPixmap(
    QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QImage faded(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(DisabledIconAlpha / 255.0);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return QPixmap::fromImage(faded);
}

QIcon TTBXZarnGrayTheme::standardIcon(
    StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    if (!isSharedIcon(standardIcon))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The base style reads the direction from the option, else from the application, never from the widget.
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    const auto key = std::pair(standardIcon, direction);
    auto found = m_sharedIcons.find(key);
    if (found == m_sharedIcons.end())
        found = m_sharedIcons.emplace(key, QProxyStyle::standardIcon(standardIcon, option, widget)).first;
    return found->second;
}

QStyle *createToolbarTheme(const QString &name)
{
    if (name == QLatin1String(TTBXZarnGrayTheme::Name))
        return new TTBXZarnGrayTheme;
    return nullptr;
}

bool SelectToolbarTheme(const QString &name)
{
    if (QApplication::style()->objectName() == name)
        return true;
    QStyle *theme = createToolbarTheme(name);
    if (!theme)
        return false;
    QApplication::setStyle(theme);
    return true;
}
