// TReaderBoardPage: filling the reader's board and telling which card was chosen.
#include "reader/board/readerboardpage.h"

#include "pagecontent/board/boardfiller.h"
#include "pagecontent/board/mindscape.h"
#include "pagecontent/board/mmobjectbase.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

// Puts one board into the given panel and turns mouse events on it into the item id of the chosen
// card. Filling is left to BoardFiller, with the font and the open test taken from the context;
// releases and double-clicks both end in chooseFocusedCard.
TReaderBoardPage::TReaderBoardPage(QWidget &panel, const TReaderBoardContext &context)
    : QObject(&panel)
    , m_context(context)
    , m_cardImages(context.icons)
    , m_board(new TMindscape(&panel))
{
    m_board->setObjectName(QStringLiteral("Board"));
    m_board->board().ReadOnly = true;
    // The board keeps a pointer to this object's member.
    m_board->board().TitleImages = &m_cardImages;
    if (panel.layout())
        panel.layout()->addWidget(m_board);
    m_board->installEventFilter(this);
    connect(m_board, &TMindscape::doubleClicked, this, &TReaderBoardPage::chooseFocusedCard);
}

// The tree font is asked for at each call, so a changed font shows at the next filling.
void TReaderBoardPage::show(const TOutlineNode &notebook)
{
    BoardFillOptions options;
    options.treeFont = m_context.treeFont();
    options.isOpen = m_context.isOpen;
    BoardFiller::fill(*m_board, notebook, options);
}

void TReaderBoardPage::clear()
{
    m_board->Clear();
    m_board->UpdateView();
}

bool TReaderBoardPage::eventFilter(QObject *watched, QEvent *event)
{
    // The release is only watched; it still goes on to the board.
    if (watched == m_board && event->type() == QEvent::MouseButtonRelease)
        chooseFocusedCard();
    return QObject::eventFilter(watched, event);
}

void TReaderBoardPage::chooseFocusedCard()
{
    const TmmObjectBase *card = m_board->board().FocusedCell();
    if (card && card->Id != -1)
        emit cardChosen(card->Id);
}
