// TRecentFilesPanel: the list of the recent-files side panel: one row per file, sorted by a header click, a
// double click reopening the file.
#pragma once

#include <QTreeView>
#include <functional>

class TRecentFilesModel;

class TRecentFilesPanel : public QTreeView
{
    Q_OBJECT

public:
    explicit TRecentFilesPanel(TRecentFilesModel &model, QWidget *parent = nullptr);

    // The file of the selected row; empty when none is selected.
    QString selectedFile() const;
    // Selects and shows the window's own file after the rows were rebuilt.
    void selectCurrentRow();

    std::function<void(const QString &fileName)> openFile;

private:
    TRecentFilesModel &m_model;
};
