// The Styles panel's list as a drag source.
#include "editor/styles/styletree.h"

#include <QMimeData>

// Lets rows be dragged out of the list while it accepts no drops; a dragged row travels as text
// made from the two integers in its user roles, so kind 1 with index 4 becomes "1,4".
TStyleTree::TStyleTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QStringList TStyleTree::mimeTypes() const
{
    return { QString::fromLatin1(StyleMimeType) };
}

QMimeData *TStyleTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Without mime data Qt starts no drag.
    if (items.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    const QTreeWidgetItem *row = items.first();
    data->setData(QString::fromLatin1(StyleMimeType),
        QStringLiteral("%1,%2")
            .arg(row->data(0, Qt::UserRole).toInt())
            .arg(row->data(0, Qt::UserRole + 1).toInt())
            .toLatin1());
    return data;
}
