// The 3 x 3 palette that chooses where the macro status window goes on the desktop.
#include "editor/tools/macropositionpalette.h"

#include "ui/themecolors.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Draws nine cells and reports the chosen one as a position code, row times 10 plus column, so 12
// is the right cell of the middle row. Painting, hit testing and tooltips share cellRect for the
// geometry, so they cannot drift apart. Mouse moves and arrow keys both go through setHotCell,
// which holds the one piece of state, while a click or Enter emits positionChosen.
const char *const CellHints[3][3] = {
    { "Top Left of Desktop", "Top Center of Desktop", "Top Right of Desktop" },
    { "Center Left of Desktop", "Center of Desktop", "Center Right of Desktop" },
    { "Bottom Left of Desktop", "Bottom Center of Desktop", "Bottom Right of Desktop" },
};

const int CellCodes[] = { 0, 1, 2, 10, 11, 12, 20, 21, 22 };

} // namespace

TMacroPositionPalette::TMacroPositionPalette(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TBXToolPalette9"));
    // Without tracking, Qt sends moves only while a button is held, and hovering would not light a
    // cell.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QSize TMacroPositionPalette::sizeHint() const
{
    // Three cells and four gaps each way: 3 * 22 + 4 * 2 = 74 wide and 3 * 16 + 4 * 2 = 56 high.
    return { 3 * CellWidth + 4 * CellGap, 3 * CellHeight + 4 * CellGap };
}

QString TMacroPositionPalette::cellHint(int code)
{
    const int row = code / 10, column = code % 10;
    // The sign needs its own test: -1 / 10 is 0, so the row check alone would let -1 through to a
    // negative column. Code 13 fails on its column, 30 on its row.
    if (code < 0 || row > 2 || column > 2)
        return {};
    return QString::fromLatin1(CellHints[row][column]);
}

QRect TMacroPositionPalette::cellRect(int code) const
{
    const int row = code / 10, column = code % 10;
    // Code 12 gives x = 2 + 2 * 24 = 50 and y = 2 + 1 * 18 = 20.
    return { CellGap + column * (CellWidth + CellGap), CellGap + row * (CellHeight + CellGap), CellWidth, CellHeight };
}

int TMacroPositionPalette::cellAt(const QPoint &point) const
{
    for (int code : CellCodes)
        if (cellRect(code).contains(point))
            return code;
    // The gaps between cells belong to no cell, so crossing one clears the hot cell.
    return -1;
}

void TMacroPositionPalette::setHotCell(int code)
{
    if (code == m_hotCell)
        return;
    m_hotCell = code;
    update();
}

void TMacroPositionPalette::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int code : CellCodes) {
        const QRect cell = cellRect(code);
        painter.fillRect(cell, colorToQColor(ThemeColors.BtnShadow));
        const TColor fill = code == m_hotCell ? ThemeColors.Highlight : ThemeColors.Window;
        // The inset leaves one pixel of the shadow colour showing as the cell's border.
        painter.fillRect(cell.adjusted(1, 1, -1, -1), colorToQColor(fill));
    }
}

void TMacroPositionPalette::mouseMoveEvent(QMouseEvent *event)
{
    setHotCell(cellAt(event->position().toPoint()));
}

void TMacroPositionPalette::mouseReleaseEvent(QMouseEvent *event)
{
    // The release point decides, not the hot cell, so dragging off the cells before letting go
    // chooses nothing.
    const int code = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && code >= 0)
        emit positionChosen(code);
}

void TMacroPositionPalette::keyPressEvent(QKeyEvent *event)
{
    // With no hot cell, the arrows start from the top left: Right then gives code 1 and Down gives
    // 10, while Left and Up light cell 0 itself.
    const int row = m_hotCell < 0 ? 0 : m_hotCell / 10, column = m_hotCell < 0 ? 0 : m_hotCell % 10;
    switch (event->key()) {
    case Qt::Key_Left:
        setHotCell(row * 10 + std::max(column - 1, 0));
        break;
    case Qt::Key_Right:
        setHotCell(row * 10 + std::min(column + 1, 2));
        break;
    case Qt::Key_Up:
        setHotCell(std::max(row - 1, 0) * 10 + column);
        break;
    case Qt::Key_Down:
        setHotCell(std::min(row + 1, 2) * 10 + column);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_hotCell >= 0)
            emit positionChosen(m_hotCell);
        break;
    default:
        QWidget::keyPressEvent(event);
        // Returning here skips accept() below, so a key not used here can still reach the parent
        // widget.
        return;
    }
    event->accept();
}

void TMacroPositionPalette::leaveEvent(QEvent *)
{
    setHotCell(-1);
}

bool TMacroPositionPalette::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int code = cellAt(help->pos());
        if (code >= 0)
            QToolTip::showText(help->globalPos(), cellHint(code), this, cellRect(code));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
