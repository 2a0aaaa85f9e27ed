// Fuzzes the drawing reader: binary and text form; what loads is written and read again.
#include "pagecontent/drawing/blockdocument.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    drawing::BlockDocument document;
    if (document.loadFromStreamAny(bytes)) {
        const QByteArray written = document.writeDocumentStream();
        drawing::BlockDocument again;
        if (!again.loadFromStream(written))
            std::abort(); // what we write must read back
    }
    return 0;
}
