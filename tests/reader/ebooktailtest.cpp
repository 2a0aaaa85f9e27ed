// Finding the book appended to a program file.
#include "document/ebooktail.h"
#include "support/standalonebook.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Builds program files in memory with StandaloneBook and has TEBookTail look for the book in them.
// The helper asks for the magic first, if the caller wants it, and then reads the tail from the
// same buffer, so reading must work wherever the magic check left the position. The tests keep
// three outcomes apart: a book found, no book at all, and a magic whose offset is unusable.
std::optional<TEBookTail> tailOf(const QByteArray &bytes, bool *hasMagic = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (hasMagic)
        *hasMagic = TEBookTail::hasMagic(buffer);
    return TEBookTail::read(buffer);
}

// The literal is split because the hex escape would otherwise swallow the E and F that follow. The
// length is 1 + 17 bytes, without the closing null.
const QByteArray Program("\x7F"
                         "ELF program bytes",
    18);
const QByteArray Book("Zarn - Quillbox v4.0 - and the rest");

} // namespace

TEST(EBookTail, BothMagicsPointAtTheBookBehindTheProgram)
{
    for (uint32_t magic : { StandaloneBook::Magic, StandaloneBook::OlderMagic }) {
        bool hasMagic = false;
        const std::optional<TEBookTail> tail = tailOf(StandaloneBook::bytes(Program, Book, magic), &hasMagic);
        EXPECT_TRUE(hasMagic);
        ASSERT_TRUE(tail);
        EXPECT_EQ(tail->bookOffset, Program.size());
        EXPECT_EQ(tail->bookLength, Book.size());
    }
}

TEST(EBookTail, ProgramsWithoutABookOrWithADamagedTailHaveNone)
{
    const QByteArray whole = StandaloneBook::bytes(Program, Book);
    QByteArray beyondEnd = whole;
    // This is the low byte of the offset: 18 (0x12) becomes 127, past the 53 bytes of program and
    // book.
    beyondEnd[whole.size() - 8] = char(0x7F); // offset far past the end
    QByteArray negative = whole;
    negative[whole.size() - 5] = char(0x80); // offset below 0
    const struct
    {
        const char *name;
        QByteArray bytes;
        // Kept apart from finding a book: a damaged offset still leaves the magic recognisable.
        bool hasMagic;
    } cases[] = {
        { "plain program", Program, false },
        { "tail cut off", whole.left(whole.size() - 1), false },
        { "offset cut off", StandaloneBook::bytes({}, {}).right(4), true },
        { "offset beyond the end", beyondEnd, true },
        { "negative offset", negative, true },
        { "empty file", QByteArray(), false },
        { "other magic", StandaloneBook::bytes(Program, Book, 0x3D6B222F), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so a call that leaves it unset fails.
        bool hasMagic = !c.hasMagic;
        EXPECT_FALSE(tailOf(c.bytes, &hasMagic));
        EXPECT_EQ(hasMagic, c.hasMagic);
    }
}

TEST(EBookTail, ABookRightBehindTheTailIsEmptyNotMissing)
{
    const std::optional<TEBookTail> tail = tailOf(StandaloneBook::bytes(Program, {}));
    // An empty book still yields a tail; only the optional tells it from a missing one.
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->bookLength, 0);
}
