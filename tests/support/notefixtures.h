// Fixture writer of small notes in our RVF form, one paragraph of text per line given (no production code).
#pragma once

#include <QByteArray>
#include <QStringList>

namespace NoteFixture {

// Paragraphs in the "Normal" text style and the "Left" paragraph style.
QByteArray paragraphs(const QStringList &texts);

} // namespace NoteFixture
