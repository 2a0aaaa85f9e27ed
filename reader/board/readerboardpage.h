// TReaderBoardPage: the reader's notebook page: a read-only board of the notebook's children, icons on their cards.
#pragma once

#include "pagecontent/board/outlinecardimages.h"

#include <QFont>
#include <QObject>
#include <functional>

class QWidget;
class TMindscape;
class TOutlineIcons;
class TOutlineNode;
struct TOutlineItem;

// What the board page needs of the window.
struct TReaderBoardContext
{
    // The icons of the contents tree, which the cards' title bands show too.
    const TOutlineIcons &icons;
    // The contents tree's font: the cards' title font where an item sets none.
    std::function<QFont()> treeFont;
    // Whether an item's card may show its comments and preview (a protected one only once its password was given).
    std::function<bool(const TOutlineItem &)> isOpen;
};

class TReaderBoardPage : public QObject
{
    Q_OBJECT

public:
    // Makes the board in the panel, filling it.
    TReaderBoardPage(QWidget &panel, const TReaderBoardContext &context);

    TMindscape &board() const { return *m_board; }
    // Shows the notebook's children as cards.
    void show(const TOutlineNode &notebook);
    void clear();

signals:
    // A mouse release on the board or a double-click on a card chose the focused card's item.
    void cardChosen(int32_t itemId);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void chooseFocusedCard();

    TReaderBoardContext m_context;
    TOutlineCardImages m_cardImages;
    TMindscape *m_board;
};
