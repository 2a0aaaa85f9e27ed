// The settings store's file form: the key tree as UTF-8 JSON, values and keys in their order of creation.
#pragma once

#include "platform/registry/registrykey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

// {"format": "Quillbox settings", "root": KEY}; KEY is {"name", "values": [VALUE...], "keys": [KEY...]} (the
// root has no name); VALUE is {"name", "integer": n} or {"name", "string": text} or {"name", "binary": hex}.
namespace RegistryJson {

QByteArray write(const RegistryKey &root);
// The root key, or null with a message when the bytes are not a settings file (damaged, cut short, foreign).
std::unique_ptr<RegistryKey> read(QByteArrayView bytes, QString *errorMessage = nullptr);

} // namespace RegistryJson
