// TBoardCommands: arranging, scattering, selecting, card looks, the background and the board's keys.
#include "editor/board/boardcommands.h"

#include "document/outlineitem.h"
#include "editor/board/boardprompts.h"
#include "editor/pages/imageitem.h"
#include "editor/window/editorprompts.h"
#include "pagecontent/board/mindscapemodel.h"
#include "platform/graphics/picturedecoder.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

namespace {

// Scattering keeps cards this far from the board's edges.
constexpr int ScatterMargin = 5;
// Twice the margin, so that a gap remains at the far edge as well.
constexpr int ScatterRoom = 10;
// Arrow key steps: plain, with Shift, with Ctrl.
constexpr int StepPlain = 1;
constexpr int StepShift = 25;
constexpr int StepCtrl = 50;
// "Resize Cell to Fit Thumbnail": the smallest picture side counted, and the room around the picture.
constexpr int FitSmallestSide = 32;
constexpr int FitRoom = 3;

const QString BackgroundDialogTitle = QStringLiteral("Zarn Quillbox Pro - Open Image As Notebook Background");

// Ctrl is tested first, so Ctrl and Shift together give 50.
int arrowStep(Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        return StepCtrl;
    return modifiers & Qt::ShiftModifier ? StepShift : StepPlain;
}

} // namespace

TBoardCommands::TBoardCommands(TBoardContext context)
    : m_context(std::move(context))
{
}

bool TBoardCommands::hasSelection() const
{
    return m_context.board.SelectedCount() > 0;
}

bool TBoardCommands::hasFocusedCard() const
{
    return m_context.board.FocusedCell() != nullptr;
}

// Closing step of a change to the board: mark the document, then redraw. mmKeyDown makes the two
// calls itself because it has to compute the extent in between.
void TBoardCommands::changed()
{
    m_context.markModified();
    m_context.updateView();
}

// Common path of the commands that change the look of cards. Without a selection nothing runs and
// the document is not marked; otherwise one changed() follows the whole loop. The callback must
// not add or remove cards, since Cells() is being walked.
void TBoardCommands::forSelected(const std::function<void(TmmObjectBase &)> &change)
{
    if (!hasSelection())
        return;
    for (const auto &card : m_context.board.Cells())
        if (card->Selected)
            change(*card);
    changed();
}

// The result of findItem is handed on as it is, so the callback has to be ready for a null item.
void TBoardCommands::changeSelectedCards(const std::function<void(TmmObjectBase &, TOutlineItem *)> &change)
{
    forSelected([&](TmmObjectBase &card) { change(card, m_context.findItem(card.Id)); });
}

// --- arranging, scattering, selecting ---

void TBoardCommands::arrangeNow()
{
    m_context.board.ArrangeCells();
    changed();
}

void TBoardCommands::toggleAutoArrange()
{
    MindscapeModel &board = m_context.board;
    board.AutoArrange = !board.AutoArrange;
    // Only switching on moves cards; switching off leaves them where they stand.
    if (board.AutoArrange)
        arrangeNow();
}

// Guards the random source against a count of 0 or less, which a large card or a small view can
// produce.
int TBoardCommands::randomFrom(int count)
{
    return count > 0 ? m_context.random(count) : 0;
}

void TBoardCommands::scatter(bool selectedOnly)
{
    MindscapeModel &board = m_context.board;
    // Scattered cards stand at free positions, so automatic arranging ends, even when only the
    // selection is scattered.
    board.AutoArrange = false;
    for (const auto &card : board.Cells()) {
        if (selectedOnly && !card->Selected)
            continue;
        // A card larger than the board has no room to fall in: it goes to the margin.
        card->Top = ScatterMargin + randomFrom(board.ViewSize.height() - card->Height - ScatterRoom);
        // In a view 800 wide, a card 200 wide leaves 800 - 200 - 10 = 590. With a random value
        // from 0 to 589, Left falls between 5 and 594, and the right edge at 794 at most.
        card->Left = ScatterMargin + randomFrom(board.ViewSize.width() - card->Width - ScatterRoom);
    }
    changed();
}

void TBoardCommands::scatterAll()
{
    scatter(false);
}

void TBoardCommands::scatterSelected()
{
    // Tested here because scatter would switch AutoArrange off and mark the document even with no
    // card to move.
    if (hasSelection())
        scatter(true);
}

void TBoardCommands::selectAll()
{
    // Afterwards no card has the focus, so commands that need a focused card do nothing until one
    // is chosen. Selecting redraws the board but does not mark the document modified.
    m_context.board.SetFocusedCell(nullptr);
    m_context.board.SelectAll(true);
    m_context.updateView();
}

void TBoardCommands::goToItem()
{
    const TmmObjectBase *card = m_context.board.FocusedCell();
    // A card with the Id -1 leads to no item, so there is nothing to jump to.
    if (card && card->Id != -1)
        m_context.goToItem(card->Id);
}

void TBoardCommands::editComments()
{
    TmmObjectBase *card = m_context.board.FocusedCell();
    // Needs a focused card, a selection and an item for the card; if one is lacking, the prompt
    // does not appear.
    TOutlineItem *item = card && hasSelection() ? m_context.findItem(card->Id) : nullptr;
    if (!item)
        return;
    if (const std::optional<QString> text = m_context.boardPrompts.askCardComments(item->Comments))
        item->Comments = *text;
    // The item owns the comments and the card shows a copy. This runs after a cancelled prompt
    // too, and the card then takes the item's unchanged text.
    card->Text = item->Comments;
    card->ContentShown = true;
    changed();
}

// --- the selected cards' look ---

bool TBoardCommands::titleShownChecked() const
{
    const TmmObjectBase *card = m_context.board.FocusedCell();
    return card && card->ShowTitle;
}

bool TBoardCommands::shadowChecked() const
{
    const TmmObjectBase *card = m_context.board.FocusedCell();
    return card && card->HasShadow;
}

void TBoardCommands::toggleTitle()
{
    // The new state comes from the focused card and goes to all selected ones, so a mixed
    // selection ends up alike. With no focused card the check answers false and the titles are
    // switched on. toggleShadow works the same way.
    const bool shown = !titleShownChecked();
    forSelected([shown](TmmObjectBase &card) { card.ShowTitle = shown; });
}

void TBoardCommands::toggleShadow()
{
    const bool shown = !shadowChecked();
    forSelected([shown](TmmObjectBase &card) {
        card.HasShadow = shown;
        // Marks the shadow as out of date, as a new border width or card size does too.
        card.ShadowValid = false;
    });
}

void TBoardCommands::setBorderWidth(int width)
{
    forSelected([width](TmmObjectBase &card) {
        // Width 0 only switches the border off and keeps the stored width: a card with 4 pixels
        // still holds 4 afterwards.
        card.HasBorder = width != 0;
        if (width != 0)
            card.BorderWidth = width;
        card.ShadowValid = false;
    });
}

void TBoardCommands::setBorderColor(TColor32 color)
{
    forSelected([color](TmmObjectBase &card) { card.BorderColor = color; });
}

void TBoardCommands::setBodyColor(TColor32 color)
{
    forSelected([color](TmmObjectBase &card) { card.BodyColor = color; });
}

void TBoardCommands::setTitleColor(TColor32 color)
{
    forSelected([color](TmmObjectBase &card) { card.TitleColor = color; });
}

// Alpha is set to 255 on the way in and on the way out, so a transparent card opens the dialog
// with an opaque preset and the answer is always opaque. Transparency comes only from the two
// transparent commands. No value means the dialog was cancelled.
std::optional<TColor32> TBoardCommands::askColor(TColor32 preset)
{
    const std::optional<QColor> chosen = m_context.prompts.chooseColor(color32ToQColor(withAlpha(preset, 255)));
    if (!chosen)
        return std::nullopt;
    return withAlpha(qColorToColor32(*chosen), 255);
}

// The focused card gives just the preset; the chosen colour goes to every selected card.
void TBoardCommands::chooseBorderColor()
{
    const TmmObjectBase *card = m_context.board.FocusedCell();
    if (!card || !hasSelection())
        return;
    if (const auto color = askColor(card->BorderColor))
        setBorderColor(*color);
}

void TBoardCommands::chooseBodyColor()
{
    const TmmObjectBase *card = m_context.board.FocusedCell();
    if (!card || !hasSelection())
        return;
    if (const auto color = askColor(card->BodyColor))
        setBodyColor(*color);
}

void TBoardCommands::chooseTitleColor()
{
    if (!hasSelection())
        return;
    // Unlike the border and body colours, this works without a focused card: the preset is then
    // the last title colour kept in m_lastTitleColor.
    if (const TmmObjectBase *card = m_context.board.FocusedCell())
        m_lastTitleColor = card->TitleColor;
    if (const auto color = askColor(m_lastTitleColor)) {
        m_lastTitleColor = *color;
        setTitleColor(*color);
    }
}

void TBoardCommands::transparentBody()
{
    if (hasFocusedCard())
        setBodyColor(clTransparent32);
}

void TBoardCommands::transparentTitle()
{
    if (hasFocusedCard())
        setTitleColor(clTransparent32);
}

void TBoardCommands::fitToThumbnail()
{
    forSelected([](TmmObjectBase &card) {
        // Leaves out only this card; forSelected goes on with the next one.
        if (card.Picture.isNull() || card.Picture.width() <= 0 || card.Picture.height() <= 0)
            return;
        // The border counts on both sides, and as 0 when it is off, since BorderWidth may still
        // hold an older value.
        const int border = card.HasBorder ? 2 * card.BorderWidth : 0;
        const int title = card.ShowTitle ? card.TitleHeight : 0;
        // A picture of 100 by 20 with a title of 18 and a border of 2 gives a height of 32 + 18 +
        // 4 + 3 = 57 and a width of 100 + 4 + 3 = 107.
        card.Height = std::max(card.Picture.height(), FitSmallestSide) + title + border + FitRoom;
        card.Width = std::max(card.Picture.width(), FitSmallestSide) + border + FitRoom;
        card.ShadowValid = false;
    });
}

void TBoardCommands::setTitleFont(const QFont &font)
{
    forSelected([&font](TmmObjectBase &card) { card.TitleFont = font; });
}

void TBoardCommands::setTitleFontColor(TColor color)
{
    forSelected([color](TmmObjectBase &card) { card.TitleFontColor = color; });
}

// --- background ---

void TBoardCommands::backgroundChanged()
{
    // Set before changed(), so the flag is already up when the view is updated.
    m_context.pictureChanged = true;
    changed();
}

void TBoardCommands::chooseBackgroundColor()
{
    MindscapeModel &board = m_context.board;
    const auto color = askColor(board.BackgroundColor);
    if (!color)
        return;
    board.BackgroundColor = *color;
    // Choosing a colour replaces the picture: both the image and its flag go, in step with each
    // other.
    board.BackgroundPicture = QImage();
    board.ShowBackgroundPicture = false;
    backgroundChanged();
}

void TBoardCommands::chooseBackgroundPicture()
{
    TFileDialogRequest request;
    request.title = BackgroundDialogTitle;
    request.initialFolder = m_context.lastPicturePath;
    request.filter = ImageItem::pictureFilter();
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return;
    // Remembered as soon as a file is chosen, even if its picture then cannot be read.
    m_context.lastPicturePath = QFileInfo(choice->fileName).absolutePath();
    if (QFileInfo::exists(choice->fileName))
        loadBackgroundPicture(choice->fileName);
}

bool TBoardCommands::loadBackgroundPicture(const QString &fileName)
{
    QFile file(fileName);
    // A file that does not open and one that does not decode both end as a null image and share
    // one message. The board is touched only after this test, so a failure keeps the old
    // background.
    const QImage picture = file.open(QIODevice::ReadOnly) ? PictureDecoder::decodeAny(file.readAll()).image : QImage();
    if (picture.isNull()) {
        m_context.prompts.showMessage(
            TMessageKind::Error, QStringLiteral("The picture \"%1\" could not be read.").arg(fileName));
        return false;
    }
    MindscapeModel &board = m_context.board;
    board.BackgroundPicture = picture;
    board.ShowBackgroundPicture = true;
    // Each newly loaded picture starts as "Tiled", mode 0, whatever style the previous one had.
    board.BackgroundMode = 0;
    backgroundChanged();
    return true;
}

void TBoardCommands::clearBackgroundPicture()
{
    m_context.board.BackgroundPicture = QImage();
    m_context.board.ShowBackgroundPicture = false;
    backgroundChanged();
}

void TBoardCommands::setBackgroundMode(int mode)
{
    MindscapeModel &board = m_context.board;
    // The same condition that enables the style entries, repeated for calls that do not come from
    // the menu.
    if (!board.ShowBackgroundPicture || board.BackgroundPicture.isNull())
        return;
    board.BackgroundMode = mode;
    backgroundChanged();
}

// --- keys ---

void TBoardCommands::moveSelected(int dx, int dy)
{
    for (const auto &card : m_context.board.Cells()) {
        if (!card->Selected)
            continue;
        // Each card stops at 0 by itself: with a step of 25 to the left, cards at 10 and 40 land
        // at 0 and 15. There is no limit to the right or below, so the board can grow.
        card->Left = std::max(0, card->Left + dx);
        card->Top = std::max(0, card->Top + dy);
    }
}

// Cards moved out of sight bring the view along: each axis they left scrolls to their board coordinate.
void TBoardCommands::followSelection()
{
    const MindscapeModel &board = m_context.board;
    const BoardRect bounds = board.GetSelectionBounds();
    const QPoint scroll = board.ScrollOffset;
    const QSize view = board.ViewSize;
    const QSize extent = board.ScrollExtent();
    // Only a selection wholly outside the view counts, and each axis is judged alone. With a view
    // 400 wide and no scroll, a Left of 399 is still in sight and 400 is not.
    const bool leftHorizontally = bounds.Right - scroll.x() <= 0 || bounds.Left - scroll.x() >= view.width();
    const bool leftVertically = bounds.Bottom - scroll.y() <= 0 || bounds.Top - scroll.y() >= view.height();
    if (!leftHorizontally && !leftVertically)
        return;
    QPoint target = scroll;
    // With an extent of 1000 and a view of 400 the scroll ends at 600, so a Left of 700 gives 600.
    // The inner max keeps the upper limit from falling below 0 on a small board, which std::clamp
    // does not allow.
    if (leftHorizontally)
        target.setX(std::clamp(bounds.Left, 0, std::max(0, extent.width() - view.width())));
    if (leftVertically)
        target.setY(std::clamp(bounds.Top, 0, std::max(0, extent.height() - view.height())));
    m_context.scrollTo(target);
}

bool TBoardCommands::mmKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const int step = arrowStep(modifiers);
    int dx = 0;
    int dy = 0;
    switch (key) {
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    default:
        return false;
    }
    // The arrow still counts as handled, so the widget does not get it.
    if (!hasSelection())
        return true;
    moveSelected(dx, dy);
    m_context.markModified();
    // Has to come before followSelection, which limits its target by the scroll extent and needs
    // it to match the moved cards.
    m_context.board.ComputeExtent();
    m_context.updateView();
    followSelection();
    return true;
}

void TBoardCommands::selectOnly(TmmObjectBase *card)
{
    // With no card to go to, the present selection and focus stay.
    if (!card)
        return;
    MindscapeModel &board = m_context.board;
    // Clears first; the other way round the new card would lose its selection again.
    board.SelectAll(false);
    board.SetCellSelected(card, true);
    board.SetFocusedCell(card);
    m_context.updateView();
}

// Handles the keys that act on release; true means the key is used up. The caller makes sure that
// the press belonged to the board as well.
bool TBoardCommands::mmKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    MindscapeModel &board = m_context.board;
    TmmObjectBase *focused = board.FocusedCell();
    switch (key) {
    case Qt::Key_Tab:
        if (!(modifiers & Qt::ControlModifier))
            return false;
        m_context.focusOutline();
        return true;
    case Qt::Key_PageUp:
        // Without a focused card the search starts at the last card, and for Page Down at the
        // first.
        selectOnly(board.PriorCell(focused ? focused : board.LastCell()));
        return true;
    case Qt::Key_PageDown:
        selectOnly(focused ? board.NextCell(focused) : board.NextCell(board.FirstCell()));
        return true;
    case Qt::Key_Home:
        selectOnly(board.FirstCell());
        return true;
    case Qt::Key_End:
        selectOnly(board.LastCell());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focused)
            goToItem();
        // Comes after the jump to the item. The note gets the focus, or the board when focusNote
        // answers false; this happens without a focused card too.
        if (!m_context.focusNote())
            m_context.focusBoard();
        return true;
    default:
        return false;
    }
}
