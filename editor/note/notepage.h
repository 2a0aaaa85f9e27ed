// TNotePage: the note editor `rve` of the page area, loading a note record and storing it back.
#pragma once

#include <QWidget>

#include "editor/note/noteanchors.h"

class RichDocument;
class RichViewEdit;
class TNoteClicks;
class TNoteOverlay;
class TNoteRuler;
class TNotePaste;
class TPageObjectWiring;
class TPopupEditorFocus;
class TNoteTyping;
class TWordLexicon;
class TWorkProgress;
struct TEditorSettings;
struct TOutlineItem;

// Everything the window needs of the note editor goes through this class.
class TNotePage : public QWidget
{
    Q_OBJECT

public:
    // Characters of a note's text that "Auto" comments take.
    static constexpr int AutoCommentsLength = 300;

    // window: receives WM_SELECT_PARAGRAPHS after a triple click. The settings are the window's own.
    TNotePage(TEditorSettings &settings, TWordLexicon &lexicon, QWidget *window, QWidget *parent = nullptr);
    ~TNotePage() override;

    RichViewEdit *rve() const { return m_editor; }
    TNoteRuler *RVRuler1() const { return m_ruler; }
    RichDocument &document() const { return *m_document; }

    // Shows the note: its content, then its selection and scroll position. The record is left as it is.
    void loadItem(const TOutlineItem &item);
    // Writes the shown note back. Only what changed since it was shown is written, so that a note that was only
    // looked at keeps its bytes: the selection, caret and scroll positions once the user moved them, the content
    // as RVF once it was edited (a compressed or RTF note is converted then). Content kept as it is (shown behind
    // the notice) is never written. With "Auto" comments (autoCommentsTurnedOn: the user just ticked the box) the
    // comments become the start of the text. A completion still offered and never accepted is dropped first.
    // The progress hears of a long note's saving; its Cancel leaves the record as it was (false).
    bool storeItem(TOutlineItem &item, bool autoCommentsTurnedOn = false, TWorkProgress *progress = nullptr);
    // The user changed the note since it was shown.
    bool edited() const { return m_edited; }
    // Empties the page (no note shown).
    void clear();

    TNoteTyping &typing() const { return *m_typing; }
    TNoteClicks &clicks() const { return *m_clicks; }
    TNoteOverlay &overlay() const { return *m_overlay; }
    TNotePaste &paste() const { return *m_paste; }
    // The pop-up editors of the note's annotations, which the window's note commands reach as well.
    TPopupEditorFocus &popupFocus() const;
    // "ShowHelperNoteMargins" changed.
    void applyMarginSetting();

    // --- anchors ---
    TNoteAnchors anchors() const { return TNoteAnchors(*m_document); }
    // Scrolls so that the first anchor of that name is at the top of the view; false (nothing scrolls) without one.
    bool GoToAnchor(const QString &name);
    // An anchor at the caret, numbered after those the note has.
    TNoteAnchors::InsertResult insertAnchorAtCaret();

signals:
    // The user changed the note's text.
    void contentChanged();

private:
    void restoreSelection(const TOutlineItem &item);
    // rveChange: the note or something inside it changed (nothing while a note is being loaded).
    void noteChanged();

    TEditorSettings &m_settings;
    RichViewEdit *m_editor;
    TNoteRuler *m_ruler;
    RichDocument *m_document;
    TNoteTyping *m_typing;
    TNoteClicks *m_clicks;
    TNoteOverlay *m_overlay;
    TNotePaste *m_paste;
    TPageObjectWiring *m_pageObjects;
    struct ViewPlace
    {
        int selStart = 0;
        int selLength = 0;
        int caret = 0;
        int scroll = 0;
        int hScroll = 0;
        bool operator==(const ViewPlace &) const = default;
    };
    ViewPlace viewPlace() const;

    bool m_loading = false;
    bool m_keptAsIs = false;
    bool m_edited = false;
    // Where the note stood once shown, to tell the user's moves from the view's own.
    ViewPlace m_shownPlace;
};
