// Fuzz target: arbitrary bytes as a TreePad and as a KeyNote outline file; every node read has a level of 0 or
// more and content without a node link in front of a backslash.
#include "document/outlinefilereader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const std::vector<TImportedNode> &nodes)
{
    for (const TImportedNode &node : nodes) {
        if (node.level < 0)
            std::abort();
        for (const QString &line : node.content.split(QStringLiteral("\r\n"))) {
            const qsizetype link = line.indexOf(QStringLiteral("idnode://"), 0, Qt::CaseInsensitive);
            if (link >= 0 && line.indexOf(QLatin1Char('\\'), link) >= 0)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(TOutlineFileReader::readTreePad(bytes));
    check(TOutlineFileReader::readKeyNote(bytes));
    return 0;
}
