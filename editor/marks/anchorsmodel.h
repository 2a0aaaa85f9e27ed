// TAnchorsModel: the anchors of the shown note as the rows of the Anchors panel.
#pragma once

#include "editor/note/noteanchors.h"

#include <QAbstractListModel>

#include <functional>
#include <vector>

// A row shows its anchor's name. An edited name is handed to the renamer (old name, typed text), which answers
// the name the anchor took, or nothing when it was refused; only then does the row change.
class TAnchorsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using Renamer = std::function<std::optional<QString>(const QString &oldName, const QString &typed)>;

    explicit TAnchorsModel(Renamer renamer, QObject *parent = nullptr);

    void setRows(std::vector<AnchorRow> rows);
    const std::vector<AnchorRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Renamer m_renamer;
    std::vector<AnchorRow> m_rows;
};
