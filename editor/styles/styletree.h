// TStyleTree: the Styles panel's list; its rows are dragged as styles a note can take.
#pragma once

#include <QTreeWidget>

class TStyleTree : public QTreeWidget
{
    Q_OBJECT

public:
    // The format of a dragged row: its kind and index as "<kind>,<index>".
    static constexpr const char *StyleMimeType = "application/x-quillbox-style";

    explicit TStyleTree(QWidget *parent = nullptr);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
};
