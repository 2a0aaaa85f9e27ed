// The note page: a note's content in the editor, its selection and scroll position kept in its record.
#include "editor/note/notepage.h"

#include "core/utils/workprogress.h"
#include "document/outlineitem.h"
#include "editor/note/noteclicks.h"
#include "editor/note/notecontent.h"
#include "editor/note/noteoverlay.h"
#include "editor/note/notepaste.h"
#include "editor/note/noteruler.h"
#include "editor/note/notetyping.h"
#include "editor/note/pageobjectwiring.h"
#include "editor/window/editorsettings.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"
#include "ui/zarnrichviewedit.h"

#include <QTextBlock>
#include <QVBoxLayout>

// Shows one note record at a time in the rich-text editor and writes back only what differs from
// the moment it was shown. Loading fills the editor, restores the selection and scroll position
// and then remembers that place; storing compares the current place with it and saves the content
// only if an edit was noticed. While content is being replaced, m_loading keeps the editor's
// change signals from counting as edits. Both loadItem and clear reset the edit state, so a caller
// that wants to keep changes must call storeItem first. The helpers are built on the editor, which
// therefore has to be created before them.
TNotePage::TNotePage(TEditorSettings &settings, TWordLexicon &lexicon, QWidget *window, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_editor(new TzarnRichViewEdit(this))
    , m_document(&m_editor->richDocument())
    , m_typing(new TNoteTyping(m_editor, settings, lexicon, this))
    , m_clicks(new TNoteClicks(m_editor, window, this))
    , m_overlay(new TNoteOverlay(m_editor))
    , m_paste(new TNotePaste(m_editor, settings, this))
    , m_pageObjects(new TPageObjectWiring(
          m_editor, [this] { noteChanged(); }, this))
{
    setObjectName(QStringLiteral("PanelRVE"));
    m_editor->setObjectName(QStringLiteral("rve"));
    // The scroll bar is always there, as the note editor always shows it: one that came and went with the note's
    // height would make Qt lay a long note out twice, once for each width.
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The note editor's own start values: its anchors and page breaks are shown until the window's settings say
    // otherwise.
    m_editor->setShowCheckpoints(true);
    m_editor->setShowPageBreaks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ruler = new TNoteRuler(*m_editor, this);
    layout->setSpacing(0);
    layout->addWidget(m_ruler);
    layout->addWidget(m_editor);
    connect(m_editor, &RichView::change, this, &TNotePage::noteChanged);
    applyMarginSetting();
}

// Reached both from the editor's change signal and from the objects wired by m_pageObjects, so an
// edit inside such an object marks the note as edited too.
void TNotePage::noteChanged()
{
    if (m_loading)
        return;
    m_edited = true;
    emit contentChanged();
}

TPopupEditorFocus &TNotePage::popupFocus() const
{
    return m_pageObjects->popupFocus();
}

void TNotePage::applyMarginSetting()
{
    m_overlay->setGuidesShown(m_settings.ShowHelperNoteMargins);
}

bool TNotePage::GoToAnchor(const QString &name)
{
    const std::optional<RichItemRef> anchor = anchors().findAnchor(name);
    if (!anchor)
        return false;
    m_editor->scrollToY(int(m_editor->checkpointY(*anchor)));
    return true;
}

TNoteAnchors::InsertResult TNotePage::insertAnchorAtCaret()
{
    return anchors().insertAnchor(m_editor->textCursor().position());
}

TNotePage::~TNotePage() = default;

void TNotePage::clear()
{
    // The suggestion belongs to the text about to go, so it is ended while that text is still
    // there.
    m_typing->endSuggestion();
    // Emptying the editor changes the document; without the flag that would mark the page as
    // edited and emit contentChanged.
    m_loading = true;
    m_editor->clearContent();
    m_editor->setReadOnly(false);
    m_loading = false;
    // Left set from an earlier note, this would make storeItem return at once without writing
    // anything.
    m_keptAsIs = false;
    m_edited = false;
    m_shownPlace = viewPlace();
}

void TNotePage::loadItem(const TOutlineItem &item)
{
    m_typing->endSuggestion();
    m_loading = true;
    m_editor->clearContent();
    const TNoteLoaders loaders { [this](const QByteArray &rvf) { return m_editor->loadRvf(rvf); },
        [this](const QByteArray &rtf) { return m_editor->loadRtf(rtf); } };
    const TNoteContentLoad load = LoadNoteContent(loaders, item.ContentFormat, item.ContentStream);
    m_keptAsIs = load.keptAsIs;
    m_edited = false;
    // Set on every load, in both directions, so a note kept as it is does not leave the next one
    // read-only.
    m_editor->setReadOnly(m_keptAsIs);
    // Done while m_loading is still set, so that tidying the styles cannot count as an edit by the
    // user.
    m_document->deleteUnusedStyles();
    if (!item.ContentStream.isEmpty())
        restoreSelection(item);
    else
        m_editor->moveCursor(QTextCursor::Start);
    // Read back from the editor rather than copied from the record: a position that had to be
    // clamped, or a scroll position the view could not reach, then does not look like a move by
    // the user.
    m_shownPlace = viewPlace();
    m_loading = false;
}

// Positions are converted to the document's linear form, the one the record keeps. A selection
// from linear 5 to 9 gives start 5 and length 4, whichever end the caret is on.
TNotePage::ViewPlace TNotePage::viewPlace() const
{
    const QTextCursor cursor = m_editor->textCursor();
    ViewPlace place;
    place.selStart = m_document->linearFromPosition(cursor.selectionStart());
    place.selLength = m_document->linearFromPosition(cursor.selectionEnd()) - place.selStart;
    place.caret = m_document->linearFromPosition(cursor.position());
    place.scroll = m_editor->scrollY();
    place.hScroll = m_editor->scrollX();
    return place;
}

void TNotePage::restoreSelection(const TOutlineItem &item)
{
    // A negative scroll position means the record has no place to restore, so selection and
    // scrolling are both left alone.
    if (item.ScrollPos < 0)
        return;
    const int characters = m_document->characterCount();
    // The character count includes the final paragraph separator, so the last valid cursor
    // position is one less: with a count of 11, positions run from 0 to 10. Stored positions
    // beyond that end up at the end of the text.
    const int start = std::clamp(m_document->positionFromLinear(item.SelStart), 0, characters - 1);
    const int end = std::clamp(m_document->positionFromLinear(item.SelStart + item.SelLength), 0, characters - 1);
    QTextCursor cursor(m_document);
    cursor.setPosition(start);
    // The caret always lands at the end of the selection; the record's CaretPosition is not
    // consulted here.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    m_editor->scrollTo(item.HScrollPos, item.ScrollPos);
}

bool TNotePage::storeItem(TOutlineItem &item, bool autoCommentsTurnedOn, TWorkProgress *progress)
{
    // A note behind the notice shows the notice, not the note: nothing of it belongs in the record.
    if (m_keptAsIs)
        return true;
    // Has to come before saveRvf, viewPlace and plainText, which all read the document as it
    // stands.
    m_typing->dropSuggestion();
    std::optional<QByteArray> content;
    if (m_edited) {
        RichProgress saving;
        if (progress)
            saving = [progress](qint64 done, qint64 total) {
                return progress->step(QStringLiteral("Saving..."), done, total);
            };
        // Saved into a local first, before any field of the record is touched, so that giving up
        // here leaves the record whole. m_edited also stays set, and a later call saves again.
        content = m_editor->saveRvf(saving);
        if (!content)
            return false;
    }
    const ViewPlace place = viewPlace();
    // An edited note writes its place even if the numbers are equal, because they now refer to
    // different text.
    if (place != m_shownPlace || m_edited) {
        item.SelStart = place.selStart;
        item.SelLength = place.selLength;
        item.CaretPosition = place.caret;
        item.ScrollPos = place.scroll;
        item.HScrollPos = place.hScroll;
        m_shownPlace = place;
    }
    if (content) {
        item.ContentStream = std::move(*content);
        // The format must change together with the bytes, or the next load would hand RVF to the
        // wrong reader.
        item.ContentFormat = ContentFormat::RichText;
    }
    // Trimming comes after cutting, so the comments can be shorter than the limit: 300 characters
    // that begin with 5 blanks leave at most 295. A record whose SummaryLength is 0 keeps its
    // comments.
    if (item.SummaryLength > 0 && (m_edited || autoCommentsTurnedOn))
        item.Comments = m_document->plainText().left(AutoCommentsLength).trimmed();
    m_edited = false;
    return true;
}
