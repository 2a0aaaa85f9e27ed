// TSpellingArea: the spelling commands, their menus and the window's spelling-check handler.
#include "editor/spelling/spellingarea.h"

#include "core/lexicon/wordlexicon.h"
#include "core/utils/itemkinds.h"
#include "editor/spelling/autocorrection.h"
#include "editor/spelling/livespelling.h"
#include "editor/spelling/spellchecker.h"
#include "editor/spelling/thesaurus.h"
#include "editor/spelling/wordmenus.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/editorsettings.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/richwords.h"

#include <QAction>
#include <QMenu>
#include <QTextBlock>

// Connects the spelling services to the note editor through actions, menus and dialogs. While text
// is typed, live spelling hands each word with the dictionary's answer to rveSpellingCheck, which
// feeds the lexicon and returns whether to mark it. The commands work the other way: they take a
// word from the editor, obtain a replacement from a prompt or menu and put it in through
// replaceSelection. Changes of options and the as-you-type switch end in startLiveSpelling, which
// restarts or stops the marking in the note editor and, if there is one, the phrase editor.
const QString TSpellingArea::NoDictionaryMessage
    = QStringLiteral("No spelling dictionary could be opened. Install a Hunspell dictionary (such as "
                     "hunspell-en-us) or choose an installed one in \"Spelling Options...\".");
const QString TSpellingArea::NoThesaurusMessage
    = QStringLiteral("No thesaurus could be opened. Install a MyThes thesaurus (such as mythes-en-us).");
const QString TSpellingArea::CheckCompleteMessage = QStringLiteral("The spelling check is complete.");

namespace {

using When = TEnabledWhen;

const QString SystemThesaurusFolder = QStringLiteral("/usr/share/mythes");
const QString ListNotSavedMessage = QStringLiteral("Your spelling choices could not be saved in %1.");

bool noteOpen(const TEditorState &state)
{
    // While the unlock panel shows, a note does not count as open, which disables the spelling
    // check and the thesaurus.
    return state.ShownItemKind == ItemKind::Note && !state.UnlockPanelShown;
}

// The next word of the text at or after offset; false when there is none.
bool nextWord(const QString &text, qsizetype offset, qsizetype *start, qsizetype *length)
{
    // In "an old hat", offset 2 skips the blank and gives start 3 and length 3. An offset inside a
    // word gives the rest of that word. The outputs are written only when a word is found.
    while (offset < text.size() && !RichWords::isWordLetter(text, offset))
        ++offset;
    if (offset >= text.size())
        return false;
    *start = offset;
    while (offset < text.size() && RichWords::isWordLetter(text, offset))
        ++offset;
    *length = offset - *start;
    return true;
}

void replaceSelection(QTextCursor &cursor, const QString &text)
{
    // insertText replaces the selection and leaves the cursor behind the new text, which the
    // callers rely on. The format is that of the character before the cursor's position, so a word
    // selected forwards keeps the look of its last letter.
    cursor.insertText(text, cursor.charFormat());
}

} // namespace

TSpellingArea::TSpellingArea(TSpellingContext context)
    : m_context(std::move(context))
{
    // An empty folder list stands for the defaults. Both lists are settled before the checker is
    // built, since it takes its own copy of the dictionary folders.
    if (m_context.dictionaryFolders.isEmpty())
        m_context.dictionaryFolders = TSpellChecker::defaultDictionaryFolders(m_context.folder);
    if (m_context.thesaurusFolders.isEmpty())
        m_context.thesaurusFolders = TSpellChecker::programDictionaryFolders(m_context.folder) << SystemThesaurusFolder;
    m_checker = std::make_unique<TSpellChecker>(m_context.folder, m_context.dictionaryFolders);
    m_autoCorrection = std::make_unique<TAutoCorrection>(m_context.folder);
    m_live = new TLiveSpelling(
        m_context.noteEditor, [this](const QString &word, bool known) { return rveSpellingCheck(word, known); },
        &m_context.noteEditor);
    RichViewEdit &editor = m_context.noteEditor;
    // With this policy Qt emits customContextMenuRequested instead of letting the editor open its
    // own menu.
    editor.setContextMenuPolicy(Qt::CustomContextMenu);
    // Not tied to live spelling, which drops every connection of the editor to it when it stops.
    m_noteMenuConnection = QObject::connect(&editor, &QWidget::customContextMenuRequested, &editor,
        [this](const QPoint &position) { showNoteContextMenu(position); });
    startLiveSpelling();
}

// Live spelling hangs on the editor, which may outlive the area.
TSpellingArea::~TSpellingArea()
{
    // The menu handler captures the area but has the editor as its context object, so it would
    // still be called after the area is gone unless it is cut here.
    QObject::disconnect(m_noteMenuConnection);
    delete m_live;
    delete m_phraseLive;
}

void TSpellingArea::registerActions(TActionRegistry &actions)
{
    const TActionUpdate whenNoteOpen
        = [](QAction &action, const TEditorState &state) { action.setEnabled(noteOpen(state)); };
    // The handler of a switch only flips the stored flag; the update function copies the flag to
    // the check mark, so the flag remains the one source of the state.
    QAction &live = actions.add(
        { "qbaSpellAsYouType", "Spell As You Type", {}, When::Always, "spelling" },
        [this] { setSpellAsYouType(!m_spellAsYouType); },
        [this](QAction &action, const TEditorState &) { action.setChecked(m_spellAsYouType); });
    live.setCheckable(true);
    QAction &correct = actions.add(
        { "qbaAutoCorrectWords", "Auto Correct Words", {}, When::Always, "spelling" },
        [this] { m_autoCorrectWords = !m_autoCorrectWords; },
        [this](QAction &action, const TEditorState &) { action.setChecked(m_autoCorrectWords); });
    correct.setCheckable(true);
    actions.add(
        { "qbaSpelling", "Check Spelling...", QKeySequence(Qt::Key_F7), When::Always, "spelling" },
        [this] { checkSpelling(); }, whenNoteOpen);
    actions.add(
        { "qbaSpellOptions", "Spelling Options...", {}, When::Always, "spelling" }, [this] { spellingOptions(); });
    actions.add(
        { "qbaThesaurusLookup", "Lookup Word in Thesaurus", QKeySequence(Qt::CTRL | Qt::Key_F7), When::Always,
            "spelling" },
        [this] { lookUpThesaurus(); }, whenNoteOpen);
    QAction &suggest = actions.add(
        { "actAutoWordSuggestions", "Auto Word Suggestion", {}, When::Always, "spelling" },
        [this] { toggleAutoWordSuggestions(); },
        [this](
            QAction &action, const TEditorState &) { action.setChecked(m_context.settings.SuggestWordsWhileTyping); });
    suggest.setCheckable(true);
}

// Empty because the update functions given to add() in registerActions already set the states.
void TSpellingArea::updateActions(TActionRegistry &, const TEditorState &) { }

void TSpellingArea::setSpellAsYouType(bool on)
{
    m_spellAsYouType = on;
    startLiveSpelling();
}

void TSpellingArea::startLiveSpelling()
{
    // start() throws away the old verdicts and scans again, so calling this after a change of
    // options or word lists is enough to bring the marks up to date. With no dictionary installed
    // the marking stops, as nothing could tell right from wrong.
    const std::optional<TSpellDictionaryFiles> dictionary = m_checker->dictionaryFiles();
    for (TLiveSpelling *live : { m_live, m_phraseLive.data() }) {
        if (!live)
            continue;
        if (m_spellAsYouType && dictionary)
            live->start(*dictionary);
        else
            live->stop();
    }
}

TLiveSpelling *TSpellingArea::phraseLiveSpelling() const
{
    return m_phraseLive;
}

void TSpellingArea::watchPhraseEditor(RichViewEdit &editor)
{
    // While a phrase editor's live spelling exists, a further call changes nothing, whichever
    // editor it passes.
    if (m_phraseLive)
        return;
    m_phraseLive = new TLiveSpelling(
        editor, [this](const QString &word, bool known) { return rveSpellingCheck(word, known); }, &editor);
    // This also restarts the note editor's marking, because both are handled together.
    startLiveSpelling();
}

bool TSpellingArea::rveSpellingCheck(const QString &word, bool inDictionary)
{
    // Words go into the lexicon whether right or misspelled, and the word suggestions are drawn
    // from there. Words of the maximum length or longer stay out.
    if (word.size() < WordMenus::MaxSuggestedWordLength) {
        m_context.lexicon.LexiconAddWord(word);
        if (m_context.setStatusPictureHint)
            m_context.setStatusPictureHint(QStringLiteral("%1 Words").arg(m_context.lexicon.wordCount()));
    }
    // The result means "mark it", the opposite of accepts(), and is false for each word while
    // checking as you type is off.
    return m_spellAsYouType && !m_checker->accepts(word, inDictionary);
}

// --- "Check Spelling..." ---

void TSpellingArea::checkSpelling()
{
    if (!m_checker->hasDictionary()) {
        m_context.messages.showMessage(TMessageKind::Warning, NoDictionaryMessage);
        return;
    }
    RichViewEdit &editor = m_context.noteEditor;
    const int startPosition = editor.textCursor().position();
    // Replacements chosen with Change All last for this one run of the check.
    QHash<QString, QString> changeAll;
    QTextDocument &document = *editor.document();
    bool finished = true;
    for (QTextBlock block = document.begin(); block.isValid() && finished; block = block.next()) {
        QTextCursor word(block);
        while (finished) {
            qsizetype start = 0;
            qsizetype length = 0;
            // The block's text is read again on each turn because a replacement may have changed
            // it. The cursor moves with the edit: when "teh" at 0..3 becomes "their", it stands at
            // 5 and the search goes on from there, so the new text is not checked again.
            if (!nextWord(block.text(), word.position() - block.position(), &start, &length))
                break;
            word.setPosition(block.position() + int(start));
            word.setPosition(block.position() + int(start + length), QTextCursor::KeepAnchor);
            finished = checkWordAt(word, changeAll);
            word.clearSelection();
        }
    }
    QTextCursor back(&document);
    // Replacements may have shortened the note, so the old caret position is limited to the last
    // valid one; characterCount() includes the final paragraph separator, hence the 1.
    back.setPosition(std::min(startPosition, document.characterCount() - 1));
    editor.setTextCursor(back);
    if (finished)
        m_context.messages.showMessage(TMessageKind::Information, CheckCompleteMessage);
}

// Asks about the selected word unless it passes; the cursor ends after the word as it is then. False on Cancel.
bool TSpellingArea::checkWordAt(QTextCursor &word, QHash<QString, QString> &changeAll)
{
    const QString text = word.selectedText();
    // Asked afresh for each word, so a word added or ignored earlier in the run passes from then
    // on.
    if (m_checker->accepts(text))
        return true;
    // The match is by exact text: after changing all "teh", a "Teh" still brings up the question.
    if (changeAll.contains(text)) {
        replaceSelection(word, changeAll.value(text));
        return true;
    }
    // Selecting the word in the editor shows the user which occurrence is meant while the prompt
    // is open.
    m_context.noteEditor.setTextCursor(word);
    const QTextBlock block = word.block();
    const TSpellCheckAnswer answer = m_context.prompts.checkSpellingOf(
        { text, block.text(), word.selectionStart() - block.position(), m_checker->suggestions(text) });
    switch (answer.action) {
    case TSpellCheckAction::Cancel:
        return false;
    case TSpellCheckAction::Ignore:
        // Only this occurrence is passed over; the next one asks again.
        break;
    case TSpellCheckAction::IgnoreAll:
    case TSpellCheckAction::Add:
        ignoreEverywhere(text, answer.action);
        break;
    case TSpellCheckAction::ChangeAll:
        // Later occurrences are answered from this table, while the fall-through replaces the
        // present one.
        changeAll.insert(text, answer.replacement);
        [[fallthrough]];
    case TSpellCheckAction::Change:
        replaceSelection(word, answer.replacement);
        break;
    }
    return true;
}

// The user chose to ignore or add the word: it passes from now on and its marks go from the whole note.
void TSpellingArea::ignoreEverywhere(const QString &word, TSpellCheckAction action)
{
    const bool saved = action == TSpellCheckAction::Add ? m_checker->addWord(word) : m_checker->ignoreWord(word);
    // With checking as you type off there are no marks to remove, and the next start checks all
    // words anew against the extended lists.
    if (m_spellAsYouType) {
        m_live->validateWord(word);
        if (m_phraseLive)
            m_phraseLive->validateWord(word);
    }
    // The choice already holds for this session; the warning only says that it will not be kept.
    if (!saved)
        m_context.messages.showMessage(TMessageKind::Warning,
            ListNotSavedMessage.arg(m_context.folder.overlayRoot() + QStringLiteral("/Dictionaries")));
}

// --- "Spelling Options..." ---

void TSpellingArea::spellingOptions()
{
    TSpellOptionsRequest request;
    request.values
        = { m_checker->options(), m_checker->personalWords(), m_checker->ignoredWords(), m_autoCorrection->entries() };
    for (const TSpellDictionaryFiles &dictionary : m_checker->installedDictionaries())
        request.dictionaries.append(dictionary.name);
    if (request.dictionaries.isEmpty()) {
        m_context.messages.showMessage(TMessageKind::Warning, NoDictionaryMessage);
        return;
    }
    const std::optional<TSpellOptionsValues> values = m_context.prompts.editSpellingOptions(request);
    // Cancelled or unchanged options write no file and do not restart the marking.
    if (!values || *values == request.values)
        return;
    const bool saved = m_checker->setOptions(values->options) && m_checker->setPersonalWords(values->personalWords)
        && m_checker->setIgnoredWords(values->ignoredWords) && m_autoCorrection->setEntries(values->autoCorrections);
    // Runs even after a failed save, since the checker may already hold new values that the old
    // verdicts do not reflect.
    startLiveSpelling();
    if (!saved)
        m_context.messages.showMessage(TMessageKind::Warning,
            ListNotSavedMessage.arg(m_context.folder.overlayRoot() + QStringLiteral("/Dictionaries")));
}

// --- thesaurus ---

TThesaurus *TSpellingArea::thesaurus()
{
    // The flag records the attempt and not its success, so a failed search through the folders is
    // not repeated by this area.
    if (!m_thesaurusLooked) {
        m_thesaurusLooked = true;
        m_thesaurus = TThesaurus::openFirstIn(m_context.thesaurusFolders);
    }
    return m_thesaurus.get();
}

void TSpellingArea::lookUpThesaurus()
{
    TThesaurus *words = thesaurus();
    if (!words) {
        m_context.messages.showMessage(TMessageKind::Warning, NoThesaurusMessage);
        return;
    }
    RichViewEdit &editor = m_context.noteEditor;
    QTextCursor word = WordMenus::wordAroundCaret(editor.textCursor());
    const std::optional<QString> replacement = m_context.prompts.lookUpInThesaurus(
        { word.selectedText(), [words](const QString &text) { return words->lookup(text); } });
    // Inserting an empty replacement would delete the selected word, so it is treated like a
    // cancelled prompt.
    if (!replacement || replacement->isEmpty())
        return;
    replaceSelection(word, *replacement);
    editor.setTextCursor(word);
}

// --- word suggestions ---

void TSpellingArea::toggleAutoWordSuggestions()
{
    TEditorSettings &settings = m_context.settings;
    settings.SuggestWordsWhileTyping = !settings.SuggestWordsWhileTyping;
    if (!settings.SuggestWordsWhileTyping)
        settings.WordSuggestBubbleHintsCount = 0;
    // The setting is already switched when these optional hooks run, so they see the new value. A
    // suggestion on display is ended in both directions.
    if (m_context.endSuggestion)
        m_context.endSuggestion();
    if (m_context.settingsChanged)
        m_context.settingsChanged();
}

void TSpellingArea::autoCorrectBeforeCaret()
{
    if (!m_autoCorrectWords)
        return;
    RichViewEdit &editor = m_context.noteEditor;
    QTextCursor caret = editor.textCursor();
    if (caret.hasSelection())
        return;
    QTextCursor word = WordMenus::wordAroundCaret(caret);
    // The word must end exactly at the caret. This has to run before the blank or punctuation mark
    // goes in, because with a character between them the test fails and nothing is corrected.
    if (!word.hasSelection() || word.selectionEnd() != caret.position())
        return;
    const std::optional<QString> correction = m_autoCorrection->correctionOf(word.selectedText());
    if (!correction)
        return;
    replaceSelection(word, *correction);
    // Puts the editor's caret behind the correction, so that what is typed next follows it.
    editor.setTextCursor(word);
}

namespace {

void addEntries(
    QMenu &menu, const std::vector<TWordMenuEntry> &entries, const std::function<void(const QString &)> &choose)
{
    for (const TWordMenuEntry &entry : entries) {
        if (entry.separator) {
            menu.addSeparator();
            continue;
        }
        QAction *item = menu.addAction(entry.caption);
        // An entry without a replacement is a mere caption: it gets no handler and choosing it
        // does nothing.
        if (entry.replacement.isEmpty())
            continue;
        item->setStatusTip(entry.replacement);
        item->setToolTip(entry.replacement);
        // The function and the text are captured by copy because the choice comes after this call
        // has returned.
        QObject::connect(item, &QAction::triggered, &menu, [choose, text = entry.replacement] { choose(text); });
    }
}

} // namespace

void TSpellingArea::fillSuggestWordMenu(QMenu &menu)
{
    // The same menu is filled again each time it is about to show, so the old entries have to go
    // first.
    menu.clear();
    RichViewEdit &editor = m_context.noteEditor;
    const QString word = WordMenus::wordAroundCaret(editor.textCursor()).selectedText();
    addEntries(menu, WordMenus::suggestWordEntries(word, m_context.lexicon), [&editor](const QString &completion) {
        // The word is looked up again at the moment of choice, since the caret or the text may
        // have changed after the menu was filled.
        QTextCursor target = WordMenus::wordAroundCaret(editor.textCursor());
        replaceSelection(target, completion);
        editor.setTextCursor(target);
    });
}

void TSpellingArea::fillCorrectSpellingMenu(QMenu &menu)
{
    menu.clear();
    // Suggestions are asked for only when the word at the caret carries a mark; a right or not yet
    // checked word gives none.
    const QTextCursor marked = m_live->misspelledWordAtCaret();
    const QStringList suggestions
        = marked.hasSelection() ? m_checker->suggestions(marked.selectedText()) : QStringList();
    addEntries(
        menu, WordMenus::correctSpellingEntries(marked.hasSelection(), suggestions), [this](const QString &suggestion) {
            QTextCursor target = m_live->misspelledWordAtCaret();
            // The mark may have gone since the menu was filled, and without a selection the
            // suggestion would be inserted beside the word.
            if (!target.hasSelection())
                return;
            replaceSelection(target, suggestion);
            m_context.noteEditor.setTextCursor(target);
        });
    if (!marked.hasSelection())
        return;
    // The word can also be let pass: here, everywhere from now on, or as a word of the user's own dictionary.
    menu.addSeparator();
    // The text is kept and not the cursor, because ignoring or adding concerns the spelling
    // wherever it occurs.
    const QString word = marked.selectedText();
    QObject::connect(menu.addAction(IgnoreAllCaption), &QAction::triggered, &menu,
        [this, word] { ignoreEverywhere(word, TSpellCheckAction::IgnoreAll); });
    QObject::connect(menu.addAction(AddCaption), &QAction::triggered, &menu,
        [this, word] { ignoreEverywhere(word, TSpellCheckAction::Add); });
}

void TSpellingArea::popUpSuggestWordMenu()
{
    RichViewEdit &editor = m_context.noteEditor;
    auto *menu = new QMenu(&editor);
    // popup() returns at once, so the menu has to free itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillSuggestWordMenu(*menu);
    const QRect caret = editor.cursorRect();
    // The menu's top lands 15 pixels below the caret's top whatever the caret's height: with top
    // 100 and height 20 the bottom is 119, the offset is -4 and the result is 115.
    menu->popup(editor.viewport()->mapToGlobal(caret.bottomLeft() + QPoint(0, 16 - caret.height())));
}

QMenu *TSpellingArea::noteContextMenu(const QPoint &position)
{
    RichViewEdit &editor = m_context.noteEditor;
    // Comes first because both sub-menus take their word from the caret.
    moveCaretToClick(position);
    QMenu *menu = editor.createStandardContextMenu(position);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Null when the standard menu is empty; the inserts below then append instead.
    QAction *first = menu->actions().value(0);
    QMenu *suggest = new QMenu(QStringLiteral("Suggest Word"), menu);
    QMenu *correct = new QMenu(QStringLiteral("Correct Spelling of Current Word..."), menu);
    // Filling again on opening keeps the entries in step with the text and the lexicon.
    QObject::connect(suggest, &QMenu::aboutToShow, suggest, [this, suggest] { fillSuggestWordMenu(*suggest); });
    QObject::connect(correct, &QMenu::aboutToShow, correct, [this, correct] { fillCorrectSpellingMenu(*correct); });
    // Filled once now as well, so that the sub-menus open with entries.
    fillSuggestWordMenu(*suggest);
    fillCorrectSpellingMenu(*correct);
    menu->insertMenu(first, suggest);
    menu->insertMenu(first, correct);
    menu->insertSeparator(first);
    // These callbacks run last and receive the menu with the spelling entries already in place.
    for (const auto &fill : m_noteMenuEntries)
        fill(*menu);
    return menu;
}

// A right click puts the caret on the clicked word, so that the menus offer words for it; a click inside the
// selection keeps the selection for the clipboard entries.
void TSpellingArea::moveCaretToClick(const QPoint &position)
{
    RichViewEdit &editor = m_context.noteEditor;
    const QTextCursor current = editor.textCursor();
    const int clicked = editor.cursorForPosition(position).position();
    // Both ends count as inside, so a click at the very edge keeps the selection too.
    if (current.hasSelection() && clicked >= current.selectionStart() && clicked <= current.selectionEnd())
        return;
    QTextCursor caret = current;
    // Setting the position without keeping the anchor drops any selection elsewhere in the note.
    caret.setPosition(clicked);
    editor.setTextCursor(caret);
}

void TSpellingArea::showNoteContextMenu(const QPoint &position)
{
    // The position counts from the viewport and not from the editor's frame, so the viewport has
    // to translate it to the screen.
    noteContextMenu(position)->popup(m_context.noteEditor.viewport()->mapToGlobal(position));
}
