// TNotebookPage: the page `PanelNotebook` that shows a notebook item as a board of cards, one per child.
#pragma once

#include "pagecontent/board/boardfiller.h"
#include "pagecontent/board/boardstorer.h"

#include <QWidget>

class CardImageList;
class MindscapeModel;
class TMindscape;
class TOutlineNode;
struct TOutlineItem;

// The board is filled anew each time a notebook is shown; positions and looks changed on it go back into the
// records when the notebook is stored.
class TNotebookPage : public QWidget
{
    Q_OBJECT

public:
    explicit TNotebookPage(QWidget *parent = nullptr);

    TMindscape &mm() const { return *m_board; }
    MindscapeModel &board() const;
    // The card icons (the outline's icons); not owned.
    void setCardImages(const CardImageList *images);

    void updateView();
    void scrollTo(QPoint offset);

    void loadItem(const TOutlineNode &notebook, const BoardFillOptions &options);
    void storeItem(TOutlineItem &notebook, BoardStoreOptions options);

    // Something on the board was changed since the notebook was shown (a command, a key, the mouse, a drop):
    // only then is the board written back, so a notebook only looked at keeps its records as they were.
    void markChanged() { m_changed = true; }
    bool changed() const { return m_changed; }

    // The background colour or picture was changed since the notebook was shown: the picture is written back.
    bool BoardPictureChanged = false;

private:
    TMindscape *m_board;
    bool m_changed = false;
};
