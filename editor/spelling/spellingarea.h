// TSpellingArea: spelling, auto-correction, the thesaurus and word suggestions of the note editor: live marks,
// the checking and options dialogs, the "Suggest Word" and "Correct Spelling of Current Word..." menus.
#pragma once

#include "dialogs/spelling/spellingrequests.h"
#include "editor/window/editorarea.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ProgramFolder;
class QMenu;
class QPoint;
class RichViewEdit;
class TAutoCorrection;
class TEditorPrompts;
class TLiveSpelling;
class TSpellChecker;
class TThesaurus;
class TWordLexicon;
struct TEditorSettings;

// The spelling dialogs as the window runs them; scripted in tests.
struct TSpellingPrompts
{
    virtual ~TSpellingPrompts() = default;
    // One word the check stopped at; Cancel ends the check.
    virtual TSpellCheckAnswer checkSpellingOf(const TSpellCheckRequest &request) = 0;
    // The replacement chosen in the thesaurus; nothing when cancelled.
    virtual std::optional<QString> lookUpInThesaurus(const TThesaurusRequest &request) = 0;
    virtual std::optional<TSpellOptionsValues> editSpellingOptions(const TSpellOptionsRequest &request) = 0;
};

struct TSpellingContext
{
    TSpellingPrompts &prompts;
    TEditorPrompts &messages;
    const ProgramFolder &folder;
    TWordLexicon &lexicon;
    // The note editor ("rve").
    RichViewEdit &noteEditor;
    // "SuggestWordsWhileTyping" and "WordSuggestBubbleHintsCount".
    TEditorSettings &settings;
    // A program setting changed here: it is handed on and saved.
    std::function<void()> settingsChanged;
    // Ends a shown completion (its balloon, its pending state and colours).
    std::function<void()> endSuggestion;
    // The status picture's hint ("%d Words").
    std::function<void(const QString &hint)> setStatusPictureHint;
    // Where dictionaries and thesauri are looked for; empty: the program folder's and the system's.
    QStringList dictionaryFolders = {};
    QStringList thesaurusFolders = {};
};

class TSpellingArea : public TEditorArea
{
public:
    static const QString NoDictionaryMessage;
    static const QString NoThesaurusMessage;
    static const QString CheckCompleteMessage;
    // The entries after the corrections of a misspelled word: it passes everywhere, or joins the user's dictionary.
    static inline const QString IgnoreAllCaption = QStringLiteral("Ignore All");
    static inline const QString AddCaption = QStringLiteral("Add");

    explicit TSpellingArea(TSpellingContext context);
    ~TSpellingArea() override;

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // "Spell As You Type" and "Auto Correct Words", as the window keeps them in its settings.
    bool spellAsYouType() const { return m_spellAsYouType; }
    void setSpellAsYouType(bool on);
    bool autoCorrectWords() const { return m_autoCorrectWords; }
    void setAutoCorrectWords(bool on) { m_autoCorrectWords = on; }

    // The window's spelling-check handler for each word live spelling finds: true when it is to be marked.
    bool rveSpellingCheck(const QString &word, bool inDictionary);

    void checkSpelling();
    void spellingOptions();
    void lookUpThesaurus();
    void toggleAutoWordSuggestions();
    // Replaces the word before the caret by its auto-correction (when "Auto Correct Words" is checked).
    void autoCorrectBeforeCaret();
    // The two sub-menus, filled afresh; choosing an entry replaces the word.
    void fillSuggestWordMenu(QMenu &menu);
    void fillCorrectSpellingMenu(QMenu &menu);
    // Ctrl+Space: the "Suggest Word" menu at the caret.
    void popUpSuggestWordMenu();
    // The note's context menu for a press at position (the viewport's), deleted when closed; not yet shown.
    QMenu *noteContextMenu(const QPoint &position);
    // Entries other areas add to the end of the note's context menu each time it opens.
    void addNoteMenuEntries(std::function<void(QMenu &)> fill) { m_noteMenuEntries.push_back(std::move(fill)); }

    TSpellChecker &checker() const { return *m_checker; }
    TLiveSpelling &liveSpelling() const { return *m_live; }
    // The phrase editor gets live spelling too, and its words feed the lexicon as the note's do.
    void watchPhraseEditor(RichViewEdit &editor);
    // The phrase editor's live spelling; none before watchPhraseEditor.
    TLiveSpelling *phraseLiveSpelling() const;
    TAutoCorrection &autoCorrection() const { return *m_autoCorrection; }

private:
    void startLiveSpelling();
    void showNoteContextMenu(const QPoint &position);
    void moveCaretToClick(const QPoint &position);
    void ignoreEverywhere(const QString &word, TSpellCheckAction action);
    bool checkWordAt(QTextCursor &word, QHash<QString, QString> &changeAll);
    TThesaurus *thesaurus();

    TSpellingContext m_context;
    std::unique_ptr<TSpellChecker> m_checker;
    std::unique_ptr<TAutoCorrection> m_autoCorrection;
    std::unique_ptr<TThesaurus> m_thesaurus;
    bool m_thesaurusLooked = false;
    TLiveSpelling *m_live;
    // Deleted with the area, as m_live is; its editor (the phrase panel's) may outlive the area as well.
    QPointer<TLiveSpelling> m_phraseLive;
    bool m_spellAsYouType = true;
    std::vector<std::function<void(QMenu &)>> m_noteMenuEntries;
    bool m_autoCorrectWords = false;
    QMetaObject::Connection m_noteMenuConnection;
};
