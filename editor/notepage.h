// TNotePage: the note editor `rve` of the page area, loading a note record and storing it back.
#pragma once

#include <QWidget>

class QTextEdit;
class RichDocument;
struct TOutlineItem;

// Until the rich-text editor widget is on main the page edits its RichDocument in a QTextEdit; everything the
// window needs goes through this class, so the widget can change without touching the window.
class TNotePage : public QWidget
{
    Q_OBJECT

public:
    // Characters of a note's text that "Auto" comments take.
    static constexpr int AutoCommentsLength = 300;

    explicit TNotePage(QWidget *parent = nullptr);
    ~TNotePage() override;

    QTextEdit *rve() const { return m_editor; }
    RichDocument &document() const { return *m_document; }

    // Shows the note: its content, then its selection and scroll position. The record's ContentFormat becomes
    // plain rich text when compressed content was unpacked.
    void loadItem(TOutlineItem &item);
    // Writes the shown note back: selection, caret and scroll positions, and the content as RVF (content kept
    // as it is stays unchanged). With "Auto" comments the comments become the start of the text.
    void storeItem(TOutlineItem &item) const;
    // Empties the page (no note shown).
    void clear();

signals:
    // The user changed the note's text.
    void contentChanged();

private:
    void restoreSelection(const TOutlineItem &item);

    RichDocument *m_document;
    QTextEdit *m_editor;
    bool m_loading = false;
    bool m_keptAsIs = false;
};
