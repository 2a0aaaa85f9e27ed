// The environment of a reader process that a test starts.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

// On the platform given ("offscreen", "xcb"), with runtime, data and settings folders of its own below the folder,
// which keep the process's hand-overs, settings and bookmarks away from any reader the user runs. Empty when the
// runtime folder cannot be made.
inline QProcessEnvironment readerProcessEnvironment(const QString &folder, const QString &platform)
{
    const QString runtime = QDir(folder).filePath(QStringLiteral("runtime"));
    if (!QDir().mkpath(runtime))
        return {};
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(folder).filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("config")));
    return environment;
}
