// Fuzz target: reading arbitrary bytes as RVF; what reads must write and read back to the same bytes, and a text
// read straight from the bytes must be the text of what reads.
#include "platform/richtext/richcontenttext.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtext/rvfwriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const RvfReadResult first = RvfReader::read(input);
    QString text;
    const bool toldText = RvfReader::readPlainText(input, text);
    if (!first.content) {
        if (toldText)
            std::abort(); // a text of bytes that do not read
        return 0;
    }
    if (toldText && RichContentText::plainText(*first.content) != text)
        std::abort();
    const QByteArray written = RvfWriter::write(*first.content);
    const RvfReadResult second = RvfReader::read(written);
    if (!second.content || RvfWriter::write(*second.content) != written)
        std::abort(); // reader and writer must be symmetric
    return 0;
}
