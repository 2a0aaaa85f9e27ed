// THyperlinkListModel: the rows of the Hyperlinks panel.
#include "editor/links/hyperlinklistmodel.h"

#include <QIcon>
#include <QPixmap>

// Serves a replaceable set of link rows to a Qt view as a one-column list. Rows are swapped as a
// whole, and texts and pictures are worked out through the two lookup functions whenever the view
// asks, not stored.
THyperlinkListModel::THyperlinkListModel(
    TItemLookup findItem, std::function<QImage(int picture)> picture, QObject *parent)
    : QAbstractListModel(parent)
    , m_findItem(std::move(findItem))
    , m_picture(std::move(picture))
{
}

void THyperlinkListModel::setRows(std::vector<THyperlinkRow> rows)
{
    // The reset pair must enclose the swap: views drop their old indexes, and with them the
    // focused and selected rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int THyperlinkListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows themselves have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant THyperlinkListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const THyperlinkRow &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return HyperlinkRowText(row, m_findItem);
    case Qt::ToolTipRole:
        return row.target;
    case Qt::DecorationRole: {
        const int picture = HyperlinkRowPicture(row, m_findItem);
        // Calling an unset std::function would throw, so a missing lookup just means no picture.
        if (picture < 0 || !m_picture)
            return {};
        const QImage image = m_picture(picture);
        return image.isNull() ? QVariant() : QVariant(QIcon(QPixmap::fromImage(image)));
    }
    default:
        return {};
    }
}

QVariant THyperlinkListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("URL");
    return {};
}
