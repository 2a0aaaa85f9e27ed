// TInsertArea: the note's Insert commands: page objects, horizontal lines, dates and times, quick bullets and
// tables of contents of the outline.
#pragma once

#include "editor/window/editorarea.h"
#include "platform/graphics/color.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class RichViewEdit;
class TEditorPrompts;
class TOutlineNode;
struct TProgramSettings;

struct TInsertContext
{
    TEditorPrompts &prompts;
    // The focused rich-text editor (the note's or a nested box's); null without one.
    std::function<RichViewEdit *()> activeEditor;
    // The note editor while a note is shown (its content open); null otherwise.
    std::function<RichViewEdit *()> noteEditor;
    std::function<TProgramSettings &()> settings;
    // A program setting changed: it is handed on to the other windows and saved.
    std::function<void()> settingsChanged;
    std::function<const TOutlineNode &()> outlineRoot;
    // Null without a focused item.
    std::function<const TOutlineNode *()> focusedNode;
    // Whether the window's drawing view shows its grid: a new drawing takes the same.
    std::function<bool()> drawingGridShown;
    // A drawing or a painting (by item kind) went into the note: its side panel shows when the settings ask.
    std::function<void(int kind)> objectInserted;
};

class TInsertArea : public QObject, public TEditorArea
{
    Q_OBJECT
public:
    explicit TInsertArea(TInsertContext context);
    ~TInsertArea() override;

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    void insertAnnotation();
    void insertDrawing();
    void insertPainting();
    void insertEmbeddedNote();
    void insertFlash();
    // The pack's "Horizontal Line": a line of the width and colour it keeps ("HLine.Width", "HLine.Color").
    void insertLine();
    // A line of that width, which the "Horizontal Line" command keeps from now on.
    void insertLine(int width);
    int lineWidth() const { return m_lineWidth; }
    TColor lineColor() const { return m_lineColor; }
    void setLineStyle(int width, TColor color);
    void insertDate();
    void insertTime();
    void insertDateAndTime();
    void insertQuickBullet();
    // A quick bullet palette's cell: the picture goes in and, when remembered, becomes the quick bullet.
    void quickBulletCellClicked(int index);
    // The "Set Default Graphic Bullet..." palette's cell: the quick bullet without remembering later ones.
    void defaultBulletCellClicked(int index);
    void alwaysRememberLastBullet();
    void insertOutlineContents();
    // "All Outline Items - With Indentation" and its three siblings, by their tags.
    void insertIndentedContents(int tag);

    // The drop-downs, rebuilt as they open: one entry per format in today's date or the current time.
    void fillDateMenu(QMenu &menu);
    void fillTimeMenu(QMenu &menu);

private:
    void buildMenus(TActionRegistry &actions);
    void buildQuickBulletMenu(QAction &quickBullet);
    void insertPlainText(const QString &text);
    void insertBulletPicture(int index);
    void fillFormatMenu(QMenu &menu, int count, int chosen, const std::function<QString(int)> &shown,
        const std::function<void(int)> &choose);

    QMenu &newMenu(const QString &title);

    TInsertContext m_context;
    int m_lineWidth = 1;
    TColor m_lineColor = clWindowText;
    std::vector<std::unique_ptr<QMenu>> m_menus;
    QMenu *m_quickBulletMenu = nullptr;
    QAction *m_rememberBullet = nullptr;
    QMenu *m_defaultBulletMenu = nullptr;
    int m_shownQuickBullet = -1;
    // The Flash dialog starts where the last movie was chosen.
    QString m_flashFolder;
};
