// Files dropped on the editor: pictures by their loaders, RVF, templates and sticky notes, and text by extension.
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richviewedit.h"
#include "support/picturefixtures.h"
#include "support/rvffixtures.h"

#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Gives back the full path of the new file. The QFile closes when the function returns, which
// flushes the bytes, so a caller can read the path at once. The path stays usable only while the
// QTemporaryDir lives, because its destructor removes the folder.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The editor as a drop reaches it.
struct DropTarget : RichViewEdit
{
    using RichViewEdit::insertFromMimeData;
};

} // namespace

TEST(RichViewEditFiles, DroppedFilesAreInsertedByWhatTheyHoldAndTheirExtension)
{
    QTemporaryDir dir;
    const struct
    {
        // The name picks the route by its extension, whatever its case. A name ending in
        // ".missing" is never written to disk.
        const char *name;
        // The two .txt rows hold é as UTF-8 (C3 A9) and as the single byte E9, which is not valid
        // UTF-8 there. Both must come out as "café".
        QByteArray bytes;
        bool taken;
        // Refused files have a dump too: one empty paragraph, which shows that a failed insert
        // leaves nothing behind.
        const char *dump;
    } cases[] = {
        { "Picture.PNG", PictureFixtures::flatPictureFile(QSize(4, 4), Qt::red), true,
            R"(- 0 picture -3 P "TPNGObject" tag="" cp=-
)" },
        { "template.qbp", RvfFixture::oneParagraph(), true, R"(- 0 text 0 P "Hello" tag="" cp=-
)" },
        { "sticky.pnl", RvfFixture::oneParagraph(), true, R"(- 0 text 0 P "Hello" tag="" cp=-
)" },
        { "damaged.rvf", QByteArray("-8 1 3\r\nnot ours"), false, R"(- 0 text 0 P "" tag="" cp=-
)" },
        { "notes.txt", QByteArray("caf\xc3\xa9\r\nnext"), true, R"(- 0 text 0 P "café" tag="" cp=-
- 1 text 0 P "next" tag="" cp=-
)" },
        { "latin.txt", QByteArray("caf\xe9"), true, R"(- 0 text 0 P "café" tag="" cp=-
)" },
        { "bitmap.rtf", PictureFixtures::flatPictureFile(QSize(4, 4), Qt::red), false, R"(- 0 text 0 P "" tag="" cp=-
)" },
        { "archive.zip", QByteArray("PK\x03\x04"), false, R"(- 0 text 0 P "" tag="" cp=-
)" },
        { "picture.png.txt.missing", QByteArray(), false, R"(- 0 text 0 P "" tag="" cp=-
)" },
    };
    for (const auto &test : cases) {
        // A new editor for each case keeps one file's content out of the next dump.
        RichViewEdit edit;
        const QString path = QString::fromLatin1(test.name).endsWith(QLatin1String(".missing"))
            ? dir.filePath(QString::fromLatin1(test.name))
            : writeFile(dir, QString::fromLatin1(test.name), test.bytes);
        EXPECT_EQ(edit.insertDroppedFile(path), test.taken) << test.name;
        EXPECT_EQ(RichItemDump::dump(edit.richDocument()).toStdString(), test.dump) << test.name;
    }
}

TEST(RichViewEditFiles, AnRtfFileIsReadWhateverCaseItsExtensionHas)
{
    QTemporaryDir dir;
    RichViewEdit edit;
    EXPECT_TRUE(
        edit.insertDroppedFile(writeFile(dir, QStringLiteral("Letter.RTF"), "{\\rtf1\\ansi {\\b Bold} plain}")));
    EXPECT_EQ(edit.richDocument().plainText(), QStringLiteral("Bold plain"));
    // Item 0 is the run "Bold". Its style number is an index into the editor's text styles, so
    // this checks the formatting as well as the characters.
    EXPECT_TRUE(edit.style().TextStyles[edit.richDocument().itemStyleNo(0)].bold());
    // The whole file goes in as one undo step, so a single undo has to empty the document.
    edit.document()->undo();
    EXPECT_EQ(edit.richDocument().plainText(), QString());
}

TEST(RichViewEditFiles, OneDropNamesTheFilesItCouldNotInsert)
{
    QTemporaryDir dir;
    // DropTarget makes insertFromMimeData callable from here, so the test takes the same way in as
    // a real drop.
    DropTarget edit;
    QStringList reported;
    int reports = 0;
    QObject::connect(&edit, &RichViewEdit::droppedFilesNotRead, [&](const QStringList &files) {
        reported = files;
        ++reports;
    });
    // The two refused paths are kept in variables because the report is compared with them below.
    const QString archive = writeFile(dir, QStringLiteral("archive.zip"), "PK\x03\x04");
    const QString damaged = writeFile(dir, QStringLiteral("damaged.rvf"), "-8 1 3\r\nnot ours");
    QMimeData drop;
    drop.setUrls({ QUrl::fromLocalFile(writeFile(dir, QStringLiteral("template.qbp"), RvfFixture::oneParagraph())),
        QUrl::fromLocalFile(archive), QUrl::fromLocalFile(damaged) });
    // The drop carries both URLs and text. Only the files may be used, so this text must not show
    // up in the document.
    drop.setText(QStringLiteral("not inserted as text"));
    edit.insertFromMimeData(&drop);
    EXPECT_EQ(edit.richDocument().plainText(), QStringLiteral("Hello"));
    // Two files fail but the signal comes once, listing both full paths in drop order and leaving
    // out the template that was inserted.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported, (QStringList { archive, damaged }));
}

TEST(RichViewEdit, AnEditInThePreviousStepIsUndoneWithIt)
{
    RichViewEdit edit;
    edit.insertText(QStringLiteral("www.example.com"));
    edit.editInPreviousStep([](QTextCursor &cursor) {
        cursor.setPosition(0);
        cursor.insertText(QStringLiteral(">"));
    });
    EXPECT_EQ(edit.richDocument().plainText(), QStringLiteral(">www.example.com"));
    // The inserted ">" joined the step of the typed text, so one undo removes both. A separate
    // step would leave the address behind.
    edit.document()->undo();
    EXPECT_EQ(edit.richDocument().plainText(), QString());
}
