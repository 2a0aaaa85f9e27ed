// TNoteTyping: the note editor's keys: word completion from the lexicon, accepting it, and the Ctrl shortcuts.
#pragma once

#include <QObject>
#include <QPalette>
#include <functional>

class QKeyEvent;
class QTextCursor;
class RichViewEdit;
class TBalloon;
class TWordLexicon;
struct TEditorSettings;

// Watches the key events of a note editor. A key press runs the key-down steps first (for every key) and then,
// for a typed character, the character steps; a key release runs the shortcuts that act when the key comes up.
class TNoteTyping : public QObject
{
    Q_OBJECT

public:
    // Ctrl+Up and Ctrl+Down scroll by this many steps of the vertical bar.
    static constexpr int CtrlScrollSteps = 2;

    // A completion was inserted and is selected; process-wide, as only the editor with the keyboard focus
    // changes it.
    static bool WordSuggestionPending;

    // How long the help balloon of a completion stays.
    static constexpr int BalloonSeconds = 15;

    TNoteTyping(RichViewEdit *editor, TEditorSettings &settings, TWordLexicon &lexicon, QObject *parent = nullptr);

    // The balloon that explains a completion ("WordSuggestBubbleHintsCount" times); none: no help is shown.
    void setBalloon(TBalloon *balloon) { m_balloon = balloon; }
    // Where the balloon's tail points for a caret item whose top-left corner is at itemTopLeft on the screen,
    // and on which side the tail sits, for a balloon of the given size on a work area of the given height.
    static std::pair<QPoint, int> balloonPlace(QPoint itemTopLeft, QSize balloonSize, int workAreaHeight);

    // Ends a pending completion: the completion stays as text, shown in the normal selection colours.
    void endSuggestion();
    // Ends a completion this editor offers without taking it: the offered rest of the word goes, what the user
    // typed stays. A word the user never accepted reaches neither the note nor its file.
    void dropSuggestion();
    // This editor shows a completion that is neither accepted nor dropped yet.
    bool suggestionOffered() const { return m_offered; }
    // Auto-corrects the word before the caret; called at RETURN, SPACE, an apostrophe and the other word
    // delimiters (the corrector decides whether "Auto Correct Words" is on).
    void setAutoCorrector(std::function<void()> correct) { m_autoCorrect = std::move(correct); }
    // The colours of the selection while a completion is shown.
    static QColor suggestionBackground() { return Qt::green; }

signals:
    // Ctrl+Tab: the outline takes the focus.
    void outlineFocusRequested();
    // "WordSuggestBubbleHintsCount" changed: the program setting follows.
    void bubbleHintsCountChanged(int count);
    // Ctrl+Space: the "Suggest Word" menu pops up at the caret.
    void suggestWordMenuRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool rveKeyDown(const QKeyEvent &key);
    bool rveKeyPress(const QKeyEvent &key);
    bool rveKeyUp(const QKeyEvent &key);
    bool keepsSuggestion(const QKeyEvent &key) const;
    bool acceptSuggestion();
    bool complete(QChar typed);
    QString wordBeforeCaret(const QTextCursor &cursor) const;
    void showSuggestionColours(bool shown);
    void showSuggestionBalloon();
    void scrollBySteps(int steps);

    RichViewEdit *m_editor;
    TBalloon *m_balloon = nullptr;
    TEditorSettings &m_settings;
    TWordLexicon &m_lexicon;
    QPalette m_normalPalette;
    std::function<void()> m_autoCorrect;
    bool m_offered = false;
    QString m_offeredRest;
};
