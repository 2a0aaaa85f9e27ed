// The writing keys pressed in the shown window, each on the widget that has the keyboard focus: the outline's
// moves and duplicate in the tree; lines, dates, duplicated text, copied formatting, last styles, spelling, the
// thesaurus, word suggestions and help in the note.
#include "core/printing/dateformats.h"
#include "core/settings/programsettings.h"
#include "editor/styles/stylesarea.h"
#include "editortesthelpers.h"
#include "outlinetesthelpers.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <functional>

namespace {

// Presses each writing key in a freshly opened window and checks what its command did to the
// outline or the note. A case is a row of data: where the keyboard focus is, a step that prepares,
// the key, and a step that checks. The row builders only describe the cases; the one test at the
// end runs them in turn and destroys the window after each, so no row sees the document of
// another. The steps run long after their builder has returned, so they hold what they need by
// value and reach the window through the fixture passed to them.
enum class Place { Tree, Note };

class WritingKeysTest : public OutlineWindowTest
{
public:
    using EditorWindowTest::document;
    using EditorWindowTest::node;
    using EditorWindowTest::noteText;
    using EditorWindowTest::prompts;
    using EditorWindowTest::typeIntoNote;
    using EditorWindowTest::window;

    // Public, like the names brought up above, because the steps are lambdas outside the class and
    // could not reach protected members.
    RichViewEdit &note() const { return *window->notePage()->rve(); }
    // Looked up through the current style number at each call, so it follows a selection that was
    // just set.
    const TFontInfo &noteFont() const { return note().style().TextStyles.at(note().curTextStyleNo()); }
    QAction *command(const char *name) const { return window->action(QString::fromLatin1(name)); }

    // Sends the key to the widget that has the keyboard focus, as the keyboard does.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The focused widget is asked for at the moment of the press, so the focus alone decides
        // whether the tree or the note gets the key.
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }

    // The window on the every-kind document with "Beta" focused and the keyboard focus in the tree or in the note
    // "Alpha" ("Hello", the caret at its end).
    void openAt(Place place)
    {
        openWindow(writeDataFile(QStringLiteral("keys.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        if (place == Place::Tree) {
            focus(QStringLiteral("Beta"));
            window->vst()->setFocus();
        } else {
            focus(QStringLiteral("Alpha"));
            note().setFocus();
            note().moveCursor(QTextCursor::End);
        }
        // Pending activation and focus events arrive first, and only then is the enabled state of
        // the commands worked out from them. A disabled action would not answer its shortcut.
        QCoreApplication::processEvents();
        window->updateActions();
    }

    // The note's text after "Hello" against a value written at a time between two moments.
    bool insertedAtOneOf(const std::function<QString(Delphi::TDateTime)> &written, Delphi::TDateTime before,
        Delphi::TDateTime after) const
    {
        // The clock may tick between the press and the check. If a format shows minutes, a key
        // pressed just before 11:00 and checked just after it matches only the first of the two
        // texts, so either is accepted.
        const QString text = noteText();
        return text == QStringLiteral("Hello") + written(before) || text == QStringLiteral("Hello") + written(after);
    }
};

using Step = std::function<void(WritingKeysTest &)>;

// One key press as data. The prepare step runs before the commands are refreshed for the last
// time, so it may bring about what the command needs, such as a selection; the check step runs
// right after the press.
struct KeyRow
{
    std::string name;
    Place place;
    Step prepare;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Step check;
};

// Lists the direct children in their order, so a comparison sees an item's place as well as its
// presence. Grandchildren are left out.
std::vector<QString> names(const TOutlineNode &parent)
{
    std::vector<QString> result;
    for (const auto &child : parent.children())
        result.push_back(child->item.Name);
    return result;
}

// The rows act on "Beta", which starts as the second child of "Notebook", between "Alpha" and
// "Picture". One step up therefore makes it the first child, and one step down the third.
std::vector<KeyRow> treeRows()
{
    // Makes a check step out of a list of names. The list is copied into the step, which outlives
    // this call.
    const auto notebookHolds = [](std::vector<QString> expected) {
        return [expected](WritingKeysTest &t) {
            EXPECT_EQ(names(*t.node(QStringLiteral("Notebook"))), expected);
            EXPECT_TRUE(t.window->IsModified());
        };
    };
    const Step nothing = [](WritingKeysTest &) {};
    return {
        { "Alt+Up moves the item up", Place::Tree, nothing, Qt::Key_Up, Qt::AltModifier,
            notebookHolds({ "Beta", "Alpha", "Picture", "Doodle", "Sketch" }) },
        { "Alt+Down moves the item down", Place::Tree, nothing, Qt::Key_Down, Qt::AltModifier,
            notebookHolds({ "Alpha", "Picture", "Beta", "Doodle", "Sketch" }) },
        { "Alt+Right moves the item under its previous sibling", Place::Tree, nothing, Qt::Key_Right, Qt::AltModifier,
            [](WritingKeysTest &t) {
                EXPECT_EQ(names(*t.node(QStringLiteral("Alpha"))), std::vector<QString> { "Beta" });
                // The old parent is checked as well, since an item copied under "Alpha" but left
                // in "Notebook" would pass the first comparison alone.
                EXPECT_EQ(names(*t.node(QStringLiteral("Notebook"))),
                    (std::vector<QString> { "Alpha", "Picture", "Doodle", "Sketch" }));
            } },
        { "Alt+Left moves the item after its parent", Place::Tree, nothing, Qt::Key_Left, Qt::AltModifier,
            [](WritingKeysTest &t) {
                // "Beta" lands between its old parent and "Empty", not at the end of the top
                // level.
                EXPECT_EQ(names(t.document().root()), (std::vector<QString> { "Notebook", "Beta", "Empty" }));
            } },
        { "Shift+Ctrl+K duplicates the item after it", Place::Tree, nothing, Qt::Key_K,
            Qt::ShiftModifier | Qt::ControlModifier,
            notebookHolds({ "Alpha", "Beta", "Copy of Beta", "Picture", "Doodle", "Sketch" }) },
    };
}

std::vector<KeyRow> lineRows()
{
    const struct
    {
        Qt::Key key;
        int width;
    } lines[] = { { Qt::Key_1, 1 }, { Qt::Key_2, 2 }, { Qt::Key_3, 3 }, { Qt::Key_4, 5 }, { Qt::Key_5, 9 } };
    std::vector<KeyRow> rows;
    for (const auto &line : lines) {
        // Copied out of the table, which is gone by the time the check step runs.
        const int width = line.width;
        // Qt's key codes for the digits follow one another, so Key_4 - Key_0 is 4 and the row is
        // called "Ctrl+4 inserts a line".
        rows.push_back({ "Ctrl+" + std::to_string(line.key - Qt::Key_0) + " inserts a line", Place::Note,
            [](WritingKeysTest &) {}, line.key, Qt::ControlModifier,
            [width](WritingKeysTest &t) {
                const RichContent content = t.note().richDocument().content();
                const auto found = std::find_if(content.items.begin(), content.items.end(),
                    [](const RichContentItem &item) { return item.kind == RichItemKind::Break; });
                // Both assertions guard the read of the width: neither the end of the list nor a
                // null object may be followed.
                ASSERT_NE(found, content.items.end());
                ASSERT_NE(found->object, nullptr);
                EXPECT_EQ(found->object->lineBreak.width, width);
                EXPECT_EQ(t.noteText().left(5), QStringLiteral("Hello"));
            } });
    }
    return rows;
}

// The expected text comes from the program's own formatter and the format indexes in its settings,
// so the rows hold for whichever formats are set there.
std::vector<KeyRow> dateRows()
{
    using Written = std::function<QString(const TProgramSettings &, Delphi::TDateTime)>;
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Written written;
    } dates[] = {
        { "F8 inserts the time and the date", Qt::Key_F8, Qt::NoModifier,
            [](const TProgramSettings &s, Delphi::TDateTime at) {
                return DateFormats::FormatTime(s.LastTimeFormatIndex, at) + QLatin1Char(' ')
                    + DateFormats::FormatDate(s.LastDateFormatIndex, at);
            } },
        { "Ctrl+F8 inserts the date", Qt::Key_F8, Qt::ControlModifier,
            [](const TProgramSettings &s, Delphi::TDateTime at) {
                return DateFormats::FormatDate(s.LastDateFormatIndex, at);
            } },
        { "Shift+Ctrl+F8 inserts the time", Qt::Key_F8, Qt::ShiftModifier | Qt::ControlModifier,
            [](const TProgramSettings &s, Delphi::TDateTime at) {
                return DateFormats::FormatTime(s.LastTimeFormatIndex, at);
            } },
    };
    std::vector<KeyRow> rows;
    for (const auto &date : dates) {
        Written written = date.written;
        // Prepare stores the moment just before the press and check reads it afterwards. They are
        // separate lambdas, so each holds a share of one value.
        auto before = std::make_shared<Delphi::TDateTime>();
        rows.push_back({ date.name, Place::Note, [before](WritingKeysTest &) { *before = Delphi::Now(); }, date.key,
            date.modifiers,
            [before, written](WritingKeysTest &t) {
                const TProgramSettings &settings = t.window->programSettings();
                EXPECT_TRUE(t.insertedAtOneOf(
                    [&](Delphi::TDateTime at) { return written(settings, at); }, *before, Delphi::Now()))
                    << t.noteText().toStdString();
            } });
    }
    return rows;
}

std::vector<KeyRow> noteRows()
{
    // Makes the first two letters bold with the key itself and makes sure it took. A failure here
    // ends the test through the runner's check for fatal failures.
    const auto boldHe = [](WritingKeysTest &t) {
        t.note().setSelection(0, 2);
        WritingKeysTest::press(Qt::Key_B, Qt::ControlModifier);
        ASSERT_NE(t.noteFont().Style & RichFontStyle::Bold, 0);
    };
    return {
        { "Ctrl+K duplicates the selection", Place::Note, [](WritingKeysTest &t) { t.note().setSelection(0, 2); },
            Qt::Key_K, Qt::ControlModifier,
            [](WritingKeysTest &t) { EXPECT_EQ(t.noteText(), QStringLiteral("HeHello")); } },
        { "Ctrl+Alt+C copies the formatting", Place::Note, boldHe, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier,
            [](WritingKeysTest &t) {
                // Copying leaves no trace in the text, so its effect is read from the paste
                // command, whose enabled state has to be refreshed first.
                t.window->updateActions();
                EXPECT_TRUE(t.command("qbaPasteFormatting")->isEnabled());
                EXPECT_EQ(t.noteText(), QStringLiteral("Hello")) << "the text stays";
            } },
        { "Ctrl+Alt+V pastes the copied formatting", Place::Note,
            [boldHe](WritingKeysTest &t) {
                // The copying belongs to the preparation, so the key of this row is the paste
                // alone.
                boldHe(t);
                WritingKeysTest::press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
                t.note().setSelection(3, 2);
                // The letters are shown to be plain beforehand, so bold found after the key can
                // only come from the paste.
                ASSERT_EQ(t.noteFont().Style & RichFontStyle::Bold, 0);
            },
            Qt::Key_V, Qt::ControlModifier | Qt::AltModifier,
            [](WritingKeysTest &t) {
                EXPECT_NE(t.noteFont().Style & RichFontStyle::Bold, 0);
                EXPECT_EQ(t.noteText(), QStringLiteral("Hello"));
            } },
        { "Ctrl+8 applies the last text style again", Place::Note,
            [](WritingKeysTest &t) {
                // The style is first applied to other letters, so that there is a last style to
                // repeat, and the selection then moves to letters that do not have it.
                t.note().setSelection(0, 2);
                t.window->stylesArea().ApplySharedTextStyle(3);
                t.note().setSelection(3, 2);
                ASSERT_NE(t.noteFont().StyleName, QStringLiteral("Keywords"));
            },
            Qt::Key_8, Qt::ControlModifier,
            [](WritingKeysTest &t) { EXPECT_EQ(t.noteFont().StyleName, QStringLiteral("Keywords")); } },
        { "Ctrl+9 applies the last paragraph style again", Place::Note,
            [](WritingKeysTest &t) {
                // A second paragraph is needed: the style goes to the first, and the key must
                // bring it to the second, which is shown not to be centred before.
                QTextCursor end = t.note().textCursor();
                end.movePosition(QTextCursor::End);
                end.insertBlock();
                end.insertText(QStringLiteral("World"));
                t.note().moveCursor(QTextCursor::Start);
                t.window->stylesArea().ApplySharedParaStyle(1);
                t.note().moveCursor(QTextCursor::End);
                ASSERT_NE(t.note().style().ParaStyles.at(t.note().curParaStyleNo()).Alignment, RichAlignment::Center);
            },
            Qt::Key_9, Qt::ControlModifier,
            [](WritingKeysTest &t) {
                EXPECT_EQ(t.note().style().ParaStyles.at(t.note().curParaStyleNo()).Alignment, RichAlignment::Center);
            } },
        { "F1 opens the help at its first page", Place::Note, [](WritingKeysTest &) {}, Qt::Key_F1, Qt::NoModifier,
            [](WritingKeysTest &t) { EXPECT_EQ(t.prompts.helpTopics, std::vector<QString>({ QString() })); } },
        { "F7 checks the spelling of the note", Place::Note,
            [](WritingKeysTest &t) {
                t.typeIntoNote(QStringLiteral(" wonderfull day"));
                // The answer is queued before the key, because the dialog is asked for while the
                // command runs. Cancel ends the check at the first word, so one request is
                // recorded.
                t.prompts.spellCheckAnswers = { TSpellCheckAnswer { TSpellCheckAction::Cancel, {} } };
            },
            Qt::Key_F7, Qt::NoModifier,
            [](WritingKeysTest &t) {
                ASSERT_EQ(t.prompts.spellCheckRequests.size(), 1u);
                EXPECT_EQ(t.prompts.spellCheckRequests[0].word, QStringLiteral("wonderfull"));
            } },
        { "Ctrl+F7 looks the word at the caret up", Place::Note,
            [](WritingKeysTest &t) {
                t.typeIntoNote(QStringLiteral(" house"));
                // The caret stands right behind "house", with no letter after it, and the word
                // that ends there still counts as the word at the caret.
                t.note().moveCursor(QTextCursor::End);
                t.prompts.thesaurusAnswers = { QStringLiteral("home") };
            },
            Qt::Key_F7, Qt::ControlModifier,
            [](WritingKeysTest &t) {
                ASSERT_EQ(t.prompts.thesaurusRequests.size(), 1u);
                EXPECT_EQ(t.prompts.thesaurusRequests[0].word, QStringLiteral("house"));
                EXPECT_EQ(t.noteText(), QStringLiteral("Hello home"));
            } },
        { "Ctrl+Space pops the word suggestions below the caret", Place::Note, [](WritingKeysTest &) {}, Qt::Key_Space,
            Qt::ControlModifier,
            [](WritingKeysTest &t) {
                // The menu does not hold up the key press, so it is still open here as the
                // application's active popup.
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                EXPECT_EQ(menu->parent(), &t.note());
                ASSERT_FALSE(menu->actions().isEmpty());
                EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("Cancel"));
                const QRect caret = t.note().cursorRect();
                // The caret's height cancels out, as the bottom of a QRect is top + height - 1. A
                // caret at 40 with height 20 has its bottom at 59, and 16 - 20 brings the point to
                // 55, which is 15 below the top, as for any other height.
                const QPoint below
                    = t.note().viewport()->mapToGlobal(caret.bottomLeft() + QPoint(0, 16 - caret.height()));
                EXPECT_EQ(menu->pos(), below);
                EXPECT_EQ(t.noteText(), QStringLiteral("Hello"));
                // Closed here, before the runner destroys the window.
                menu->close();
            } },
    };
}

TEST_F(WritingKeysTest, EachWritingKeyOnTheFocusedWidgetDoesItsCommand)
{
    std::vector<KeyRow> rows = treeRows();
    for (std::vector<KeyRow> more : { lineRows(), dateRows(), noteRows() })
        rows.insert(rows.end(), more.begin(), more.end());
    for (const KeyRow &row : rows) {
        SCOPED_TRACE(row.name);
        // The recorded requests belong to the fixture and outlast the window. Left in place, they
        // would upset checks such as F7's, which expects one request.
        prompts.helpTopics.clear();
        prompts.spellCheckRequests.clear();
        prompts.thesaurusRequests.clear();
        openAt(row.place);
        row.prepare(*this);
        // A failed assertion leaves only the prepare step itself, so the test has to ask about it,
        // or the key would be pressed in an unprepared note.
        if (HasFatalFailure())
            return;
        // The prepare step may have changed the selection or the text since openAt refreshed the
        // commands.
        window->updateActions();
        press(row.key, row.modifiers);
        row.check(*this);
        window.reset();
    }
}

} // namespace
