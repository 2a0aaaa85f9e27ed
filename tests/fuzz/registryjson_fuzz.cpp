// Fuzz target: reading the settings store's file from arbitrary bytes; what reads writes back unchanged.
#include "platform/registry/registryjson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::unique_ptr<RegistryKey> root = RegistryJson::read(input);
    if (!root)
        return 0;
    const QByteArray written = RegistryJson::write(*root);
    const std::unique_ptr<RegistryKey> reread = RegistryJson::read(written);
    if (!reread || RegistryJson::write(*reread) != written)
        std::abort();
    return 0;
}
