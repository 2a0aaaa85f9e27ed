// Common phrases: the tree's naming rules and edits, the phrases file kept in the program folder, and phrases
// put into the shown note.
#include "../editortesthelpers.h"
#include "editor/phrases/phrasesarea.h"
#include "editor/window/actionregistry.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>

namespace {

class PhrasesTest : public ::testing::Test
{
protected:
    QTemporaryDir shipped;
    QTemporaryDir overlay;
    ProgramFolder folder { shipped.path(), overlay.path() };
    ScriptedPrompts prompts;
    TPhrasesArea area { { prompts, folder, {}, [] { return nullptr; } } };

    TPhrasesPanel &panel() { return area.panel(); }
    QTreeWidget &tree() { return panel().tree(); }
    QString filePath() const { return overlay.filePath(QStringLiteral("CommonPhrases/Default.qbxphrases")); }

    void type(const QString &text)
    {
        panel().editor().selectAll();
        panel().editor().insertText(text);
    }

    QStringList topNames()
    {
        QStringList names;
        for (int index = 0; index < tree().topLevelItemCount(); ++index)
            names << tree().topLevelItem(index)->text(0);
        return names;
    }
};

TEST_F(PhrasesTest, APhraseFollowsItsTextUntilTheUserNamesItAndAnEmptiedOneIsEmptyPhraseAgain)
{
    QTreeWidgetItem *first = tree().topLevelItem(0);
    tree().setCurrentItem(first);
    type(QStringLiteral("Kind regards, the team"));
    EXPECT_EQ(first->text(0), QStringLiteral("Kind regards, the team"));
    first->setText(0, QStringLiteral("Signature"));
    type(QStringLiteral("Best wishes"));
    EXPECT_EQ(first->text(0), QStringLiteral("Signature"));
    first->setText(0, QStringLiteral("   "));
    EXPECT_EQ(first->text(0), QStringLiteral("Signature")) << "blanks are refused";
    type(QString());
    panel().AddPhraseNode(TPhraseNode::PhraseKind, nullptr, false);
    EXPECT_EQ(first->text(0), QStringLiteral("Empty Phrase"));
}

TEST_F(PhrasesTest, NewNodesGoIntoAFocusedFolderAfterAPhraseAndDeletingFocusesTheRowBefore)
{
    tree().setCurrentItem(tree().topLevelItem(0));
    area.addFolder(false);
    QTreeWidgetItem *folderRow = tree().currentItem();
    EXPECT_EQ(folderRow->text(0), QStringLiteral("Phrase Folder"));
    tree().closePersistentEditor(folderRow);
    area.addPhrase(false);
    EXPECT_EQ(tree().currentItem()->parent(), folderRow);
    EXPECT_EQ(topNames(), (QStringList { "Empty Phrase", "Phrase Folder" }));
    prompts.answers = { mrNo };
    area.deletePhrase();
    EXPECT_EQ(folderRow->childCount(), 1);
    prompts.answers = { mrYes };
    area.deletePhrase();
    EXPECT_EQ(folderRow->childCount(), 0);
    EXPECT_EQ(tree().currentItem(), folderRow);
}

TEST_F(PhrasesTest, TheFileHoldsThePhraseBeingEditedAndReadsBackTheSameTree)
{
    tree().setCurrentItem(tree().topLevelItem(0));
    area.addFolder(false);
    area.addPhrase(false);
    type(QStringLiteral("Inside the folder"));
    const TPhraseTree written = panel().phrases();
    ASSERT_TRUE(area.SaveCommonPhrases());

    TPhrasesArea reader { { prompts, folder, {}, [] { return nullptr; } } };
    reader.LoadCommonPhrases();
    EXPECT_EQ(reader.panel().phrases(), written);
    ASSERT_EQ(written.size(), 2U);
    ASSERT_EQ(written[1].Children.size(), 1U);
    EXPECT_EQ(TPhrasesPanel::plainTextOf(written[1].Children[0].Content), QStringLiteral("Inside the folder"));
}

TEST_F(PhrasesTest, AnUnreadableFileIsSetAsideAndTheTreeStays)
{
    QDir(overlay.path()).mkpath(QStringLiteral("CommonPhrases"));
    QFile damaged(filePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not phrases at all, not phrases at all");
    damaged.close();
    area.LoadCommonPhrases();
    EXPECT_EQ(topNames(), (QStringList { "Empty Phrase" }));
    const QStringList files = QDir(overlay.filePath(QStringLiteral("CommonPhrases"))).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 1) << files.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(files.contains(QStringLiteral("Default.qbxphrases")));
}

class PhrasesWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("phrases.qbx"), EditorFixture::everyKind()));
        focus(QStringLiteral("Alpha"));
    }

    TPhrasesPanel &panel() const { return window->phrasesArea().panel(); }

    void makePhrase(const QString &firstParagraph, const QString &secondParagraph) const
    {
        panel().tree().setCurrentItem(panel().tree().topLevelItem(0));
        panel().editor().insertText(firstParagraph + QStringLiteral("\r\n") + secondParagraph);
    }
};

TEST_F(PhrasesWindowTest, InsertingPutsThePhraseAtTheCaretAndLeavesTheClipboardAlone)
{
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    makePhrase(QStringLiteral("Dear reader,"), QStringLiteral("thank you."));
    trigger("qbaInsertPhraseWithFmt");
    EXPECT_TRUE(noteText().contains(QStringLiteral("Dear reader,"))) << noteText().toStdString();
    EXPECT_EQ(noteText().count(QStringLiteral("thank you.")), 1) << noteText().toStdString();
    trigger("qbaInsertPhraseWithoutFmt");
    EXPECT_EQ(noteText().count(QStringLiteral("thank you.")), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    const QString fileName = window->OpenFilename();
    window.reset();
    openWindow(fileName);
    focus(QStringLiteral("Alpha"));
    EXPECT_EQ(noteText().count(QStringLiteral("thank you.")), 2);
}

TEST_F(PhrasesWindowTest, InsertingWaitsForANoteAndAFocusedPhrase)
{
    focus(QStringLiteral("Picture"));
    makePhrase(QStringLiteral("a"), QStringLiteral("b"));
    window->updateActions();
    EXPECT_FALSE(window->actions().get("qbaInsertPhraseWithFmt").isEnabled());
    focus(QStringLiteral("Alpha"));
    window->updateActions();
    EXPECT_TRUE(window->actions().get("qbaInsertPhraseWithFmt").isEnabled());
}

} // namespace
