// The maker's other programs in the Tools menu: which registered programs get an item, and starting one.
#include "editor/handlers/makerprograms.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "scriptedprompts.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks which registered programs ReadMakerPrograms returns and what a menu item made by
// addMenuItems does when triggered. A temporary folder holds both the registry's settings file and
// the empty files used as executables, so every test starts without any registered program. The
// listing tests write subkeys first and then read them back through the same Registry object. The
// menu test passes its list in directly, and its start callback only appends the path to a list,
// so no process is launched.
class MakerPrograms : public ::testing::Test
{
protected:
    // Must stay declared before registry, whose initializer asks it for the path of the settings
    // file.
    QTemporaryDir folder;
    Registry registry { std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings"))) };
    ScriptedPrompts prompts;
    QStringList started;

    // Creates an empty file and returns its full path. The QFile closes when it leaves scope, and
    // existence is all the listing needs.
    QString program(const QString &name)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
    // A subkey of the maker's key; an empty value is not written.
    void registerProgram(const QString &key, const QString &executable, const QString &name, const QString &version)
    {
        // In a fresh settings file the key does not exist yet, so opening relies on the true
        // argument to create it. A failed assertion returns from this helper only; the calling
        // test carries on.
        ASSERT_TRUE(registry.openKey(QStringLiteral("\\Software\\Zarn\\") + key, true));
        if (!executable.isEmpty())
            registry.writeString(QStringLiteral("Executable"), executable);
        if (!name.isEmpty())
            registry.writeString(QStringLiteral("DisplayName"), name);
        if (!version.isEmpty())
            registry.writeString(QStringLiteral("AppVersion"), version);
        registry.closeKey();
    }
    QStringList captions(const std::vector<TMakerProgram> &programs) const
    {
        QStringList list;
        for (const TMakerProgram &p : programs)
            list.append(p.caption);
        return list;
    }
};

TEST_F(MakerPrograms, ListsOnlyExistingOtherProgramsWithADisplayName)
{
    const QString own = program(QStringLiteral("quillbox"));
    registerProgram(QStringLiteral("Quillbox"), own, QStringLiteral("Quillbox Pro"), QStringLiteral("4"));
    registerProgram(
        QStringLiteral("Reader"), program(QStringLiteral("reader")), QStringLiteral("Reader"), QStringLiteral("2.1"));
    // The blanks around the name must be trimmed, and without a version nothing may be appended,
    // so the caption is "Paint".
    registerProgram(QStringLiteral("Paint"), program(QStringLiteral("paint")), QStringLiteral(" Paint "), {});
    registerProgram(QStringLiteral("Nameless"), program(QStringLiteral("nameless")), {}, QStringLiteral("1"));
    registerProgram(QStringLiteral("Gone"), folder.filePath(QStringLiteral("gone")), QStringLiteral("Gone"), {});
    registerProgram(QStringLiteral("NoPath"), {}, QStringLiteral("No Path"), {});
    const std::vector<TMakerProgram> programs = ReadMakerPrograms(registry, own);
    // Four of the six entries drop out: the program itself, the one without a name, the one whose
    // file is missing and the one without a path. The rest come in the order they were registered,
    // not alphabetically.
    EXPECT_EQ(captions(programs), QStringList({ QStringLiteral("Reader 2.1"), QStringLiteral("Paint") }));
}

TEST_F(MakerPrograms, LeavesOutThisProgramWhateverTheCaseOfItsPath)
{
    const QString own = program(QStringLiteral("Quillbox"));
    registerProgram(QStringLiteral("Quillbox"), own, QStringLiteral("Quillbox Pro"), {});
    EXPECT_TRUE(ReadMakerPrograms(registry, own.toLower()).empty());
    EXPECT_TRUE(ReadMakerPrograms(registry, own).empty());
    // With another path as its own, the same entry is listed, so the empty results above come from
    // the path comparison and not from a bad entry.
    EXPECT_EQ(ReadMakerPrograms(registry, folder.filePath(QStringLiteral("other"))).size(), 1u);
}

TEST_F(MakerPrograms, NothingWithoutTheMakersKey)
{
    EXPECT_TRUE(ReadMakerPrograms(registry, QStringLiteral("/bin/quillbox")).empty());
    // Reading must not create the key as a side effect.
    EXPECT_FALSE(registry.keyExists(QStringLiteral("\\Software\\Zarn")));
}

TEST_F(MakerPrograms, AnItemStartsItsProgramOrNamesTheOneThatVanished)
{
    const QString reader = program(QStringLiteral("reader"));
    const QString paint = program(QStringLiteral("paint"));
    TMakerPrograms makers(prompts, [this](const QString &path) { started.append(path); });
    QMenu tools;
    makers.addMenuItems(tools, { { QStringLiteral("Reader 2.1"), reader }, { QStringLiteral("Paint"), paint } });
    ASSERT_EQ(tools.actions().size(), 2);
    // The item's data is its index in the list passed in.
    EXPECT_EQ(tools.actions()[1]->data().toInt(), 1);
    tools.actions()[0]->trigger();
    EXPECT_EQ(started, QStringList({ reader }));
    // The file goes after the menu was filled, so its existence has to be checked when the item is
    // triggered. The start callback is then skipped and one message names the path.
    QFile::remove(paint);
    tools.actions()[1]->trigger();
    EXPECT_EQ(started.size(), 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("Paint is no longer at the installed location: ") + paint);
    EXPECT_EQ(prompts.messageKinds[0], TMessageKind::Information);
}

} // namespace
