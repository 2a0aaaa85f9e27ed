// Writes and reads the settings store's JSON file form.
#include "registryjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace RegistryJson {
namespace {

// Turns a key tree into an indented JSON document and back. Writing recurses through keyToJson(),
// which stores each key's values and subkeys as arrays. Reading first checks the JSON syntax, the
// format name and the root object, then lets TreeReader fill a fresh tree from the top down.
// TreeReader keeps the first failure as a message in its error field, and read() judges success by
// that field alone. A failed read hands back no partial tree.
const QString kFormatName = QStringLiteral("Quillbox settings");
const QString kFormat = QStringLiteral("format");
const QString kRoot = QStringLiteral("root");
const QString kName = QStringLiteral("name");
const QString kValues = QStringLiteral("values");
const QString kKeys = QStringLiteral("keys");
const QString kInteger = QStringLiteral("integer");
const QString kString = QStringLiteral("string");
const QString kBinary = QStringLiteral("binary");

QJsonObject valueToJson(const RegistryKey::NamedValue &named)
{
    QJsonObject object { { kName, named.name } };
    const RegistryValue &value = named.value;
    // type() comes from the index of the alternative held, so the std::get of each case matches it
    // and does not throw.
    switch (value.type()) {
    case RegistryValueType::Integer:
        object.insert(kInteger, std::get<qint32>(value.data));
        break;
    case RegistryValueType::String:
        object.insert(kString, std::get<QString>(value.data));
        break;
    case RegistryValueType::Binary:
        // A JSON string holds text, so bytes go out as two hex digits each: the bytes 0x0A 0xFF
        // become "0aff", and no bytes become "".
        object.insert(kBinary, QString::fromLatin1(std::get<QByteArray>(value.data).toHex()));
        break;
    }
    return object;
}

QJsonObject keyToJson(const RegistryKey &key, bool isRoot)
{
    // Arrays keep the order of creation; a QJsonObject with the names as its keys would sort them.
    QJsonArray values;
    for (const RegistryKey::NamedValue &named : key.values())
        values.append(valueToJson(named));
    QJsonArray subkeys;
    for (const auto &subkey : key.subkeys())
        subkeys.append(keyToJson(*subkey, false));
    QJsonObject object { { kValues, values }, { kKeys, subkeys } };
    if (!isRoot)
        object.insert(kName, key.name());
    return object;
}

// Reading stops at the first fault; the message names it.
class TreeReader
{
public:
    bool readKey(const QJsonObject &object, RegistryKey &key);
    // Empty while all goes well. read() takes an empty text as success, so each failure has to
    // leave a message here.
    QString error;

private:
    bool fail(const QString &message)
    {
        error = message;
        return false;
    }
    bool readValue(const QJsonValue &json, RegistryKey &key);
    std::optional<RegistryValue> typedValue(const QJsonObject &object);
};

std::optional<RegistryValue> TreeReader::typedValue(const QJsonObject &object)
{
    // The presence of "integer" alone decides: an entry that has it is judged as a number and does
    // not fall through to the other two forms.
    if (object.contains(kInteger)) {
        // The range first: converting a number beyond it is undefined.
        const double number = object.value(kInteger).toDouble(0.5);
        if (!(number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max())
            || number != std::trunc(number))
            return std::nullopt;
        return RegistryValue { qint32(number) };
    }
    if (object.value(kString).isString())
        return RegistryValue { object.value(kString).toString() };
    if (object.value(kBinary).isString()) {
        const QByteArray hex = object.value(kBinary).toString().toLatin1();
        // fromHex() skips characters that are not hex digits, so without this check "zz41" would
        // silently load as the single byte 0x41.
        for (const char c : hex) {
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
        }
        // fromHex() also accepts an odd number of digits, so a text that lost one digit would load
        // as other bytes instead of failing.
        if (hex.size() % 2 != 0)
            return std::nullopt;
        return RegistryValue { QByteArray::fromHex(hex) };
    }
    return std::nullopt;
}

bool TreeReader::readValue(const QJsonValue &json, RegistryKey &key)
{
    // Anything but an object converts to an empty object here and fails the name check below. An
    // empty name is accepted, as long as it is a string.
    const QJsonObject object = json.toObject();
    if (!object.value(kName).isString())
        return fail(QStringLiteral("a value has no name"));
    const QString name = object.value(kName).toString();
    const std::optional<RegistryValue> value = typedValue(object);
    if (!value)
        return fail(QStringLiteral("the value \"%1\" has no valid data").arg(name));
    // A second value of the same name (only a hand-edited file has one) is dropped: the first one stands.
    if (!key.value(name))
        key.setValue(name, *value);
    return true;
}

bool TreeReader::readKey(const QJsonObject &object, RegistryKey &key)
{
    // Both arrays must be there even when empty, as keyToJson() writes them for each key.
    if (!object.value(kValues).isArray() || !object.value(kKeys).isArray())
        return fail(QStringLiteral("the key \"%1\" lacks its values or subkeys").arg(key.name()));
    for (const QJsonValue &value : object.value(kValues).toArray()) {
        if (!readValue(value, key))
            return false;
    }
    for (const QJsonValue &json : object.value(kKeys).toArray()) {
        const QJsonObject subkeyObject = json.toObject();
        // A missing name or one that is not a string reads as empty and is refused. A backslash is
        // refused because it separates the names in a key path.
        const QString name = subkeyObject.value(kName).toString();
        if (name.isEmpty() || name.contains(QLatin1Char('\\')))
            return fail(QStringLiteral("a subkey of \"%1\" has no valid name").arg(key.name()));
        // addSubkey() returns the key already there when the name repeats, ignoring case, so two
        // entries "Fonts" and "fonts" are merged into one key.
        if (!readKey(subkeyObject, key.addSubkey(name)))
            return false;
    }
    return true;
}

} // namespace

QByteArray write(const RegistryKey &root)
{
    const QJsonObject document { { kFormat, kFormatName }, { kRoot, keyToJson(root, true) } };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

std::unique_ptr<RegistryKey> read(QByteArrayView bytes, QString *errorMessage)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &parseError);
    TreeReader reader;
    auto root = std::make_unique<RegistryKey>();
    // The tests run from the outside in, and the tree is read only when all of them pass. A
    // document whose top level is an array gives an empty object and fails at the format name.
    if (parseError.error != QJsonParseError::NoError)
        reader.error = parseError.errorString();
    else if (document.object().value(kFormat).toString() != kFormatName)
        reader.error = QStringLiteral("not a Quillbox settings file");
    else if (!document.object().value(kRoot).isObject())
        reader.error = QStringLiteral("no root key");
    else
        reader.readKey(document.object().value(kRoot).toObject(), *root);
    // The result of readKey() is not needed above, since its failures leave a message. The
    // half-filled tree is destroyed on the way out.
    if (reader.error.isEmpty())
        return root;
    if (errorMessage)
        *errorMessage = reader.error;
    return nullptr;
}

} // namespace RegistryJson
