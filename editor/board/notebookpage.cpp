// TNotebookPage: the notebook board page.
#include "editor/board/notebookpage.h"

#include "pagecontent/board/mindscape.h"

#include <QVBoxLayout>

namespace {

// The window's card defaults, also the values new items get for their cards.
CellDefaults windowCardDefaults()
{
    CellDefaults defaults;
    defaults.Width = 100;
    defaults.Height = 90;
    defaults.TitleColor = 0xFFFFFFAA;
    defaults.BodyColor = 0xFFFFFFFF;
    defaults.BorderColor = 0xFF000000;
    defaults.BorderWidth = 1;
    defaults.HasBorder = true;
    defaults.HasShadow = false;
    defaults.ShadowColor = 0xFF7F7F7F;
    defaults.ShadowOffsetX = 5;
    defaults.ShadowOffsetY = 5;
    defaults.ShadowBlur = 10;
    defaults.ShadowOpacity = 128;
    return defaults;
}

} // namespace

TNotebookPage::TNotebookPage(QWidget *parent)
    : QWidget(parent)
    , m_board(new TMindscape(this))
{
    setObjectName(QStringLiteral("PanelNotebook"));
    // The defaults are in place before the first loadItem, so the board has them before any card
    // is filled in.
    m_board->board().Defaults = windowCardDefaults();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_board);
    // Focus given to the page goes on to the board widget, so a caller can focus the page without
    // knowing what is inside it.
    setFocusProxy(m_board);
    connect(m_board, &TMindscape::modified, this, &TNotebookPage::markChanged);
}

MindscapeModel &TNotebookPage::board() const
{
    return m_board->board();
}

void TNotebookPage::setCardImages(const CardImageList *images)
{
    m_board->board().TitleImages = images;
}

void TNotebookPage::updateView()
{
    m_board->UpdateView();
}

void TNotebookPage::scrollTo(QPoint offset)
{
    m_board->ScrollTo(offset);
}

void TNotebookPage::loadItem(const TOutlineNode &notebook, const BoardFillOptions &options)
{
    // Both flags start afresh with each notebook; otherwise an edit to the one shown before would
    // cause this one to be written back too.
    BoardPictureChanged = false;
    m_changed = false;
    BoardFiller::fill(*m_board, notebook, options);
    // Cleared after the fill, so that building the cards does not count as an edit in the model.
    m_board->board().Modified = false;
}

void TNotebookPage::storeItem(TOutlineItem &notebook, BoardStoreOptions options)
{
    // Either flag is enough: a new background is stored even if markChanged was not called.
    if (!m_changed && !BoardPictureChanged)
        return;
    // Options is this method's own copy, so the caller's value is replaced here without reaching
    // the caller.
    options.pictureChanged = BoardPictureChanged;
    BoardStorer::store(m_board->board(), notebook, options);
    // With both flags cleared, a second call without a new edit returns at the top.
    BoardPictureChanged = false;
    m_changed = false;
}
