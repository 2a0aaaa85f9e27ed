// SelfExtractor: turns a ZIP archive into a self-restoring one: a shell script with the archive behind it.
#include "dialogs/backup/selfextractor.h"

#include <QFile>
#include <QSaveFile>

namespace SelfExtractor {
namespace {

// The folder goes into the script as one single-quoted word, so no character of its name is read as shell.
QByteArray shellQuoted(const QString &text)
{
    // A single quote cannot be escaped inside single quotes, so each one closes the word, adds an
    // escaped quote and opens the word again: it's becomes 'it'\''s'.
    QByteArray quoted = text.toUtf8();
    quoted.replace('\'', "'\\''");
    return '\'' + quoted + '\'';
}

constexpr const char *Marker = "__QUILLBOX_ARCHIVE_BELOW__";

} // namespace

QByteArray script(const QString &defaultFolder)
{
    // awk finds the line that consists of the marker alone and tail copies everything after it to
    // a temporary file. The awk command contains the marker too, but not at the start of a line,
    // so it does not match itself. The exit before the marker keeps the shell from running into
    // the binary data.
    return QByteArray("#!/bin/sh\n"
                      "# A Quillbox backup: run it to restore the backed-up files.\n"
                      "target=${1:-")
        + shellQuoted(defaultFolder)
        + "}\n"
          "if ! command -v 7z >/dev/null 2>&1; then\n"
          "  echo \"Restoring this backup needs the program 7z (Debian package p7zip-full).\" >&2\n"
          "  exit 1\n"
          "fi\n"
          "archive=$(mktemp) || exit 1\n"
          "trap 'rm -f \"$archive\"' EXIT\n"
          "line=$(awk '/^"
        + Marker
        + "$/ { print NR + 1; exit }' \"$0\")\n"
          "tail -n +\"$line\" \"$0\" > \"$archive\" || exit 1\n"
          "mkdir -p \"$target\" || exit 1\n"
          "echo \"Restoring into $target\"\n"
          "7z x -o\"$target\" \"$archive\"\n"
          "exit $?\n"
        + Marker + "\n";
}

std::optional<QString> convert(const QString &zipPath, const QString &target, const QString &defaultFolder)
{
    QFile zip(zipPath);
    if (!zip.open(QIODevice::ReadOnly))
        return zip.errorString();
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an early
    // return leaves an existing target untouched.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    out.write(script(defaultFolder));
    while (!zip.atEnd()) {
        const QByteArray chunk = zip.read(1 << 20);
        // An empty chunk with an error must end the loop, since atEnd() might never become true
        // after a failed read.
        if (chunk.isEmpty() && zip.error() != QFileDevice::NoError)
            return zip.errorString();
        if (out.write(chunk) != chunk.size())
            return out.errorString();
    }
    if (!out.commit())
        return out.errorString();
    const auto executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // The permissions are set after commit(), when the file has its final name. If this fails, the
    // finished file stays in place.
    if (!QFile::setPermissions(target, executable))
        return QStringLiteral("The restore program could not be made executable.");
    return std::nullopt;
}

} // namespace SelfExtractor
