// Fixture writer of common phrases files, spelled from the layout with literals (no production code).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace PhrasesFixture {

// "Zarn - CPhrases v4.0 - " and -1.
QByteArray header();
// One node record.
QByteArray record(int32_t level, uint8_t expanded, int32_t userNamed, int32_t kind, const QString &name,
    const QByteArray &content = {});
// A tree of three levels: folder "Letters" (expanded) { folder "Closings" (collapsed) { phrase "Regards" with
// the content given }, phrase "Привет ★" (user-named) }, then the top phrase "Signature".
QByteArray threeLevels(const QByteArray &regardsContent);

} // namespace PhrasesFixture
