// Fuzz target: reading a data file of any version from arbitrary bytes, by the editor's rules and by rules that
// keep the items read before a cut (as the eBook reader reads books).
#include "document/datafilereader.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

namespace {

// Answers the password prompt, so that protected files are read past their password block too.
class FuzzHost : public TDataFileHost
{
public:
    std::optional<QString> askFilePassword(const QString &, const QString &) override
    {
        return QStringLiteral("sesame");
    }
    TOutlineFontRecord defaultOutlineFont() const override { return {}; }
    std::optional<int32_t> appendCustomIcon(const QByteArray &) override { return ++m_icons; }

private:
    int32_t m_icons = 186;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TDataFileReadRules keepingItems;
    keepingItems.keepItemsReadSoFar = true;
    keepingItems.dropOldestContent = true;
    for (const TDataFileReadRules &rules : { TDataFileReadRules(), keepingItems }) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FuzzHost host;
        TOutlineDocument document;
        ReadDataFile(buffer, buffer.size(), QStringLiteral("fuzz.qbx"), host, document, rules);
    }
    return 0;
}
