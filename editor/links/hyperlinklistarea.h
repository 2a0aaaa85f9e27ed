// THyperlinkListArea: the Hyperlinks side panel and its commands: the links of the shown note or drawing,
// launched, located, copied and refilled.
#pragma once

#include "editor/links/hyperlinkrows.h"
#include "editor/window/editorarea.h"

#include <QImage>
#include <QPointer>
#include <functional>

class QMenu;
class RichViewEdit;
class THyperlinkListModel;
class THyperlinksPanel;
struct TProgramSettings;

struct THyperlinkListContext
{
    // The note editor while a note is shown with its content open; null otherwise.
    std::function<RichViewEdit *()> noteEditor;
    // The root block of the drawing the drawing view shows; null when no drawing is shown.
    std::function<const drawing::Block *()> shownDrawing;
    TItemLookup findItem;
    // A picture of the outline's image list.
    std::function<QImage(int picture)> picture;
    std::function<TProgramSettings &()> settings;
    std::function<void()> settingsChanged;
    std::function<void(const QString &link)> follow;
    // The window's update pass, asked for when the list's focused row changes.
    std::function<void()> requestUpdate;
};

class THyperlinkListArea : public TEditorArea
{
public:
    explicit THyperlinkListArea(THyperlinkListContext context);
    ~THyperlinkListArea() override;

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;

    // The window showed an item of this kind; while its password panel covers it the list stays as it is.
    void itemShown(int kind, bool contentOpen);
    // The automatic scan of the note ran: the list follows when "Auto Refresh Hyperlinks" is on.
    void noteScanned();

    void RefreshNoteHyperlinks();
    void RefreshDrawingHyperlinks();
    void refreshList();
    void launchFocused();
    void locateFocused();
    void copySelected();

    const std::vector<THyperlinkRow> &rows() const;
    THyperlinksPanel &panel() const;

private:
    bool listVisibleWithFocusedRow() const;

    THyperlinkListContext m_context;
    THyperlinkListModel *m_model;
    QPointer<THyperlinksPanel> m_panel;
    QMenu *m_popup = nullptr;
};
