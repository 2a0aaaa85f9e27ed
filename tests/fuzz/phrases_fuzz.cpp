// Fuzz target: reading arbitrary bytes as a common phrases file; what reads must write and read back the same.
#include "document/phrasesfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<TPhraseTree> tree = TPhrasesFile::read(input);
    if (!tree)
        return 0;
    const QByteArray written = TPhrasesFile::write(*tree);
    if (TPhrasesFile::read(written) != tree)
        std::abort(); // reader and writer must be symmetric
    return 0;
}
