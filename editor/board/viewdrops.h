// TViewDrops: files, pictures and text dropped on the notebook board, the drawing view and the paint canvas.
#pragma once

#include "pagecontent/board/boardfiller.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QStringList>
#include <functional>
#include <optional>

class QMimeData;
class TBlockEditor;
class TBoardCommands;
class TDrawingCommands;
class TEditorPrompts;
class TMindscape;
class TmmObjectBase;
class TPaintCommands;
class TZarnPaint;
struct TOutlineItem;

struct TViewDropContext
{
    TEditorPrompts &prompts;
    TMindscape &board;
    TBoardCommands &boardCommands;
    TBlockEditor &drawingView;
    TDrawingCommands &drawingCommands;
    TZarnPaint &canvas;
    TPaintCommands &paintCommands;
    // Which view shows the shown item now.
    std::function<bool()> notebookShown;
    std::function<bool()> drawingShown;
    std::function<bool()> paintingShown;
    std::function<TOutlineItem *(int32_t id)> findItem;
    // Stores the shown item, then adds a note as the last child of the shown notebook; nullptr when none is shown.
    std::function<TOutlineItem *()> addNoteToShownNotebook;
    // How the board makes a card from a record (the outline's font, protected items).
    std::function<BoardFillOptions()> fillOptions;
    std::function<void()> markModified;
};

// What a drop carries, as the views read it.
struct TDroppedData
{
    QStringList files;
    std::optional<QString> text;

    static TDroppedData of(const QMimeData &mime);
};

// The three views accept copies of every format; a drop acts on the view under the mouse and marks the window
// modified when it changed something. Pictures that do not decode change nothing and are named in a message.
class TViewDrops : public QObject
{
    Q_OBJECT

public:
    explicit TViewDrops(TViewDropContext context, QObject *parent = nullptr);

    // Point: in the view's own widget coordinates. True when the drop changed something.
    bool dropOnBoard(QPoint point, const TDroppedData &data);
    bool dropOnDrawing(QPoint point, const TDroppedData &data);
    bool dropOnCanvas(const TDroppedData &data);

    // A single dropped file with a lower-case extension ".jpg", ".jpeg", ".png" or ".bmp".
    static std::optional<QString> pictureFile(const QStringList &files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool dropOnCard(TmmObjectBase &card, const TDroppedData &data);
    bool addNoteAt(QPoint boardPoint, const QString &text);

    TViewDropContext m_context;
};
