// How the reader starts: its instance name and whether it shows its splash.
#include "reader/readerstart.h"

#include <gtest/gtest.h>

// The instance name is the program file name in lower case with ".mutex" added. The extension
// stays part of it, so "My Book.exe" and "My Book" give two different names and do not block each
// other.
TEST(ReaderStart, EachProgramFileRunsOnceUnderItsOwnName)
{
    EXPECT_EQ((TReaderStart { QStringLiteral("qbreader"), {} }.instanceName()), QStringLiteral("qbreader.mutex"));
    EXPECT_EQ((TReaderStart { QStringLiteral("My Book.exe"), {} }.instanceName()), QStringLiteral("my book.exe.mutex"));
    EXPECT_EQ((TReaderStart { QStringLiteral("My Book"), {} }.instanceName()), QStringLiteral("my book.mutex"));
}

// The program name is compared whole and without regard to case: "QBReader" counts, "qbreader.bak"
// does not. The switch may stand before or after the book, but it is matched in lower case, so
// "-NOSPLASH" leaves the splash on.
TEST(ReaderStart, OnlyThePlainReaderShowsTheSplashUnlessToldNotTo)
{
    const struct
    {
        const char *program;
        QStringList parameters;
        bool splash;
    } cases[] = {
        { "qbreader", {}, true },
        { "QBReader", { QStringLiteral("book.qbe") }, true },
        { "qbreader", { QStringLiteral("book.qbe"), QStringLiteral("-nosplash") }, false },
        { "qbreader", { QStringLiteral("-nosplash"), QStringLiteral("book.qbe") }, false },
        { "qbreader", { QStringLiteral("-NOSPLASH") }, true },
        { "My Book", {}, false },
        { "qbreader.bak", {}, false },
    };
    for (const auto &c : cases) {
        const TReaderStart start { QString::fromLatin1(c.program), c.parameters };
        EXPECT_EQ(start.showsSplash(), c.splash) << c.program << " " << c.parameters.join(' ').toStdString();
    }
}
