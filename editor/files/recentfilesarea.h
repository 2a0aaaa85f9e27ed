// TRecentFilesArea: the recent-files side panel ("Reopen") and the commands on its selected file.
#pragma once

#include "editor/window/editorarea.h"
#include "editor/window/recentfilerows.h"

#include <QPointer>
#include <functional>

class TRecentFilesModel;
class TRecentFilesPanel;
struct TWindowSettings;

struct TRecentFilesContext
{
    // Opening a listed file in this window (the recent-files opening: save question, missing file reported), or
    // in a new window; removing it from the list after the question.
    std::function<void(const QString &)> open;
    std::function<void(const QString &)> openInNewWindow;
    std::function<void(const QString &)> removeEntry;
    // The window's update pass, asked for when the selected row changes.
    std::function<void()> requestUpdate;
};

class TRecentFilesArea : public TEditorArea
{
public:
    explicit TRecentFilesArea(TRecentFilesContext context);
    ~TRecentFilesArea() override;

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;

    // The rows the window built from the recent-files list, and its own file (drawn bold, selected).
    void showRows(std::vector<TRecentFileRow> rows, const QString &openFileName);
    // The file of the selected row; empty when none is selected.
    QString selectedFile() const;

    // The list's columns (width, position, visibility) and its sort column and direction (0 up, 1 down) in the
    // window's settings.
    void applySettings(const TWindowSettings &settings);
    void captureSettings(TWindowSettings &settings) const;

    TRecentFilesPanel &panel() const;
    TRecentFilesModel &model() const { return *m_model; }

private:
    TRecentFilesContext m_context;
    TRecentFilesModel *m_model;
    QPointer<TRecentFilesPanel> m_panel;
};
