// TAutostartEntry: the desktop's autostart entry that starts the editor when the user logs in.
#include "core/settings/autostartentry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

// Manages the desktop entry file whose presence starts the program at login. This constructor
// takes the user's autostart folder and the running program's path and hands them to the
// two-argument form; the application object must exist before it asks for that path. The state is
// read from disk on each call, with nothing cached. apply removes the file or writes it anew from
// contents, which quotes the program path.
TAutostartEntry::TAutostartEntry()
    : TAutostartEntry(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/autostart/QuillboxPro.desktop"),
        QCoreApplication::applicationFilePath())
{
}

TAutostartEntry::TAutostartEntry(QString entryFileName, QString programFileName)
    : m_entryFileName(std::move(entryFileName))
    , m_programFileName(std::move(programFileName))
{
}

bool TAutostartEntry::exists() const
{
    return QFileInfo::exists(m_entryFileName);
}

bool TAutostartEntry::apply(bool wanted) const
{
    // An entry that is already absent counts as success.
    if (!wanted)
        return !exists() || QFile::remove(m_entryFileName);
    if (!QDir().mkpath(QFileInfo(m_entryFileName).absolutePath()))
        return false;
    // QSaveFile replaces the entry only on commit, so a failure leaves the old one whole. A failed
    // write also makes commit return false.
    QSaveFile file(m_entryFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contents().toUtf8());
    return file.commit();
}

QString TAutostartEntry::contents() const
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quillbox Pro\n"
                          "Exec=%1\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quotedExecArgument(m_programFileName));
}

QString TAutostartEntry::quotedExecArgument(const QString &programFileName)
{
    // Inside the quotes '"', '`', '$' and '\' take a backslash; '%' would be a field code and is doubled. The
    // entry's own string rules then read every backslash as the escape "\\".
    QString argument;
    for (const QChar character : programFileName) {
        if (character == u'%')
            argument += QStringLiteral("%%");
        else if (character == u'"' || character == u'`' || character == u'$' || character == u'\\')
            argument += QLatin1Char('\\') + character;
        else if (character == u'\n' || character == u'\r')
            continue;
        else
            argument += character;
    }
    // This must follow the loop, so that the backslashes added there are doubled too: "a$b"
    // becomes "a\$b" and then "a\\$b", and one backslash in the path ends as four.
    argument.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + argument + QLatin1Char('"');
}
