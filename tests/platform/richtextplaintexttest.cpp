// Text files of documents: ANSI and Unicode bytes written by hand, lines wrapped at the width.
#include "platform/richtext/plaintextwriter.h"
#include "platform/richtext/richdocument.h"
#include "richtexttesthelpers.h"

#include <gtest/gtest.h>

// Compares the plain text writer's results with values written by hand. Whole documents are
// encoded first: paragraph ends become CR LF, ANSI puts a question mark for the omega it cannot
// hold, and Unicode starts with FF FE and stores the low byte first. Single strings are then
// wrapped, without a document.
TEST(PlainTextWriter, AnsiAndUnicodeGiveTheHandWrittenBytes)
{
    RichDocument document;
    document.addPlainText(QStringLiteral("caf\u00e9 \u20ac\n\u03a9"));
    EXPECT_TRUE(sameBytes(PlainTextWriter::write(document, PlainTextEncoding::Ansi), QByteArray("caf\xe9 \x80\r\n?")));
    // The length 20 is needed because the text holds zero bytes: 2 for the mark and 2 for each of
    // nine characters.
    EXPECT_TRUE(sameBytes(PlainTextWriter::write(document, PlainTextEncoding::Unicode),
        QByteArray("\xff\xfe"
                   "c\0a\0f\0\xe9\0 \0\xac\x20\r\0\n\0\xa9\x03",
            20)));
}

TEST(PlainTextWriter, LongLinesWrapAtTheLastSpaceBeforeTheWidth)
{
    // At width 7 "one two" just fits and the space after it is dropped; a word longer than the
    // width is cut, and width 0 turns wrapping off.
    const struct
    {
        const char *text;
        int width;
        const char *wrapped;
    } cases[] = {
        { "one two three", 7, "one two\r\nthree" },
        { "one two three", 8, "one two\r\nthree" },
        { "one two three", 13, "one two three" },
        { "abcdefghij", 4, "abcd\r\nefgh\r\nij" },
        { "ab cdefghij", 4, "ab\r\ncdef\r\nghij" },
        { "a\r\nb c", 1, "a\r\nb\r\nc" },
        { "no wrapping at all", 0, "no wrapping at all" },
        { "", 5, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlainTextWriter::wrapped(QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.wrapped))
            << c.text << " at " << c.width;
}
