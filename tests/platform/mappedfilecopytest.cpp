// The mapped copy of a file: the bytes read through it and the arrays taken from it are the file's bytes at the time
// of the copy.
#include "platform/io/mappedfilecopy.h"

#include "support/testoutput.h"

#include <gtest/gtest.h>

namespace {

// Bytes that differ at every place, over several of the steps in which the reading gives pages back.
QByteArray numberedBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype index = 0; index < size; ++index)
        bytes[index] = char((index * 7 + index / 4093) & 0xFF);
    return bytes;
}

} // namespace

TEST(MappedFileCopy, ReadsAndHoldsTheFileAsItWasWhenCopied)
{
    const QByteArray original = numberedBytes((3 << 20) + 5);
    const QString path = testOutputPath(QStringLiteral("mapped-copy.bin"));
    QFile source(path);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    source.write(original);
    source.close();
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const std::unique_ptr<TMappedFileCopy> copy = TMappedFileCopy::make(source, original.size());
    ASSERT_NE(copy, nullptr);
    source.close();
    const QByteArray start = copy->bytes(0, 100);
    const QByteArray middle = copy->bytes(original.size() / 2, 70000);
    QFile::remove(path);

    // Uneven steps, with seeks forward past what is not read, as the data-file reader reads.
    QByteArray read;
    for (qint64 step = 1; !copy->atEnd(); step = step * 3 % 200003 + 1) {
        read += copy->read(step);
        if (step % 2 == 0 && copy->pos() + step < copy->size()) {
            read += copy->bytes(copy->pos(), step);
            copy->seek(copy->pos() + step);
        }
    }
    EXPECT_TRUE(read == original);
    EXPECT_TRUE(start == original.left(100));
    EXPECT_TRUE(middle == original.mid(original.size() / 2, 70000));
}
