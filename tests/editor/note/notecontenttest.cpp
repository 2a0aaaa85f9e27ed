// Note content into rich-text documents, and the thumbnail rule of item previews and icons.
#include "editor/note/notecontent.h"
#include "editor/pages/fitthumbnail.h"
#include "platform/richtext/richdocument.h"
#include "support/compressionfixtures.h"
#include "support/rvffixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(NoteContent, LoadsByTheContentFormat)
{
    const QByteArray rvf = RvfFixture::oneParagraph();
    const struct
    {
        const char *what;
        int32_t format;
        QByteArray content;
        bool decompressed;
        // Set for content that could not be loaded. Its bytes must then come back from saveRvf
        // exactly as they went in, so that saving a note nobody could read doesn't destroy it. The
        // damaged rows have no text to compare.
        bool keptAsIs;
        const char *text;
    } cases[] = {
        { "plain RVF", 0, rvf, false, false, "Hello" },
        { "compressed", 25, CompressionFixture::compressedContent(rvf), true, false, "Hello" },
        { "marked compressed but plain", 25, rvf, false, false, "Hello" },
        { "RTF", 35, "{\\rtf1\\ansi Hello}", false, false, "Hello" },
        { "damaged RTF", 35, "{\\rtf1 Hello", false, true, nullptr },
        { "damaged compressed", 25, QByteArray("\x10\x00\x00\x00zz", 6), false, true, nullptr },
        { "empty", 0, QByteArray(), false, false, "" },
    };
    for (const auto &note : cases) {
        SCOPED_TRACE(note.what);
        RichDocument document;
        // The loader reaches the document through these two functions alone and picks between them
        // by format and content. Content marked as compressed that turns out to be plain is still
        // loaded, with decompressed left false.
        const TNoteContentLoad load
            = LoadNoteContent({ [&](const QByteArray &rvf) { return document.loadRvf(rvf); },
                                  [&](const QByteArray &rtf) { return document.loadRtf(rtf); } },
                note.format, note.content);
        EXPECT_EQ(load.decompressed, note.decompressed);
        EXPECT_EQ(load.keptAsIs, note.keptAsIs);
        if (note.text)
            EXPECT_EQ(document.plainText(), QString::fromLatin1(note.text));
        if (note.keptAsIs)
            EXPECT_EQ(document.saveRvf(), note.content);
    }
}

// The longer side is brought down to the box and the other is scaled with it and rounded to the
// nearest pixel. For a box of 16, 100 x 300 gives 100 * 16 / 300 = 5.33, so 5, and 300 x 50 gives
// 2.67, so 3. A picture that just fills the box keeps its size.
TEST(FitThumbnail, KeepsSmallPicturesAndFitsLargeOnesKeepingTheirProportions)
{
    const struct
    {
        QSize source;
        int box;
        QSize fitted;
    } cases[] = {
        { { 10, 12 }, 16, { 10, 12 } },
        { { 64, 64 }, 64, { 64, 64 } },
        { { 200, 200 }, 64, { 64, 64 } },
        { { 200, 100 }, 64, { 64, 32 } },
        { { 100, 300 }, 16, { 5, 16 } },
        { { 300, 50 }, 16, { 16, 3 } },
        { { 65, 10 }, 64, { 64, 10 } },
    };
    for (const auto &picture : cases) {
        QImage source(picture.source, QImage::Format_ARGB32);
        source.fill(Qt::red);
        EXPECT_EQ(FitThumbnail(source, picture.box).size(), picture.fitted)
            << picture.source.width() << "x" << picture.source.height() << " in " << picture.box;
    }
}

} // namespace
