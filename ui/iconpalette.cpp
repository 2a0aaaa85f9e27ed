// TIconPalette: a drop-down grid of pictures with a "Cancel" entry below it.
#include "ui/iconpalette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

namespace {

constexpr int PictureSize = 16;

} // namespace

// The cells; the cell under the pointer is framed.
class TIconPaletteGrid : public QWidget
{
public:
    explicit TIconPaletteGrid(TIconPalette &palette)
        : m_palette(palette)
    {
        setObjectName(QStringLiteral("IconPaletteGrid"));
        setMouseTracking(true);
        setFixedSize(palette.columns() * TIconPalette::CellSize, palette.rows() * TIconPalette::CellSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        constexpr int Margin = (TIconPalette::CellSize - PictureSize) / 2;
        for (int row = 0; row < m_palette.rows(); ++row) {
            for (int column = 0; column < m_palette.columns(); ++column) {
                if (!m_palette.holdsPicture(column, row))
                    continue;
                const QRect cell = cellRect(column, row);
                if (cell.contains(m_hover)) {
                    painter.fillRect(cell, palette().color(QPalette::Highlight).lighter(160));
                    painter.setPen(palette().color(QPalette::Highlight));
                    painter.drawRect(cell.adjusted(0, 0, -1, -1));
                }
                m_palette.m_picture(row * m_palette.columns() + column)
                    .paint(&painter, cell.adjusted(Margin, Margin, -Margin, -Margin));
            }
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_hover = event->position().toPoint();
        update();
    }

    void leaveEvent(QEvent *) override
    {
        m_hover = QPoint(-1, -1);
        update();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint at = event->position().toPoint();
        m_palette.clickCell(at.x() / TIconPalette::CellSize, at.y() / TIconPalette::CellSize);
    }

private:
    static QRect cellRect(int column, int row)
    {
        return { column * TIconPalette::CellSize, row * TIconPalette::CellSize, TIconPalette::CellSize,
            TIconPalette::CellSize };
    }

    TIconPalette &m_palette;
    QPoint m_hover { -1, -1 };
};

TIconPalette::TIconPalette(
    int columns, int rows, int pictureCount, std::function<QIcon(int index)> picture, QWidget *parent)
    : QMenu(parent)
    , m_columns(columns)
    , m_rows(rows)
    , m_pictureCount(pictureCount)
    , m_picture(std::move(picture))
    , m_grid(new TIconPaletteGrid(*this))
{
    auto *cells = new QWidgetAction(this);
    cells->setDefaultWidget(m_grid);
    addAction(cells);
    addSeparator();
    addAction(QStringLiteral("Cancel"));
}

QWidget &TIconPalette::grid() const
{
    return *m_grid;
}

bool TIconPalette::holdsPicture(int column, int row) const
{
    return column >= 0 && column < m_columns && row >= 0 && row < m_rows && row * m_columns + column < m_pictureCount;
}

void TIconPalette::clickCell(int column, int row)
{
    if (!holdsPicture(column, row))
        return;
    hide();
    emit cellClicked(column, row);
}
