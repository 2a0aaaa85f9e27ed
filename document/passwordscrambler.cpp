// Running-key scrambling: each byte is XORed with the key's high byte, then the key moves on with the
// scrambled byte, so unscrambling runs the same key sequence.
#include "passwordscrambler.h"

#include "platform/io/cp1252.h"

#include <algorithm>

namespace {

uint16_t nextKey(uint16_t key, uint8_t scrambledByte)
{
    const uint32_t sum = uint32_t{key} + scrambledByte;
    return static_cast<uint16_t>(sum * PasswordKeys::Multiplier + PasswordKeys::Addend); // kept to 16 bits
}

} // namespace

QByteArray ScramblePassword(QByteArrayView text, uint16_t startKey, qsizetype count)
{
    QByteArray result = text.toByteArray();
    const qsizetype scrambled = count < 0 ? result.size() : std::min(count, result.size());
    uint16_t key = startKey;
    for (qsizetype i = 0; i < scrambled; ++i) {
        const auto out = static_cast<uint8_t>(static_cast<uint8_t>(result[i]) ^ (key >> 8));
        result[i] = static_cast<char>(out);
        key = nextKey(key, out);
    }
    return result;
}

QByteArray UnscramblePassword(QByteArrayView scrambled, uint16_t startKey)
{
    QByteArray result = scrambled.toByteArray();
    uint16_t key = startKey;
    for (char &byte : result) {
        const auto in = static_cast<uint8_t>(byte);
        byte = static_cast<char>(in ^ (key >> 8));
        key = nextKey(key, in);
    }
    return result;
}

QByteArray ScrambleTypedPassword(const QString &typed)
{
    return ScramblePassword(Cp1252::encode(typed));
}

bool TypedPasswordMatches(const QString &typed, const QByteArray &stored)
{
    return ScrambleTypedPassword(typed) == stored;
}
