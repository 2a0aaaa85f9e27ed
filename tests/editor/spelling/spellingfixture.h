// Spelling test fixture: a program folder of its own (shipped and user parts) and a small Hunspell dictionary.
#pragma once

#include "platform/programfolder/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SpellingFixture : public ::testing::Test
{
protected:
    QTemporaryDir root;
    ProgramFolder folder { root.filePath(QStringLiteral("shipped")), root.filePath(QStringLiteral("user")) };

    // The words the small dictionary knows; "receive" and "their" are there for suggestions.
    static QStringList dictionaryWords()
    {
        return { QStringLiteral("a"), QStringLiteral("house"), QStringLiteral("is"), QStringLiteral("note"),
            QStringLiteral("program"), QStringLiteral("receive"), QStringLiteral("the"), QStringLiteral("their"),
            QStringLiteral("this"), QStringLiteral("word") };
    }

    // A folder holding "tiny.aff" and "tiny.dic".
    QString dictionaryFolder()
    {
        const QString dir = root.filePath(QStringLiteral("dictionaries"));
        QDir().mkpath(dir);
        write(dir + QStringLiteral("/tiny.aff"), "SET UTF-8\nTRY esiarntolcdugmphbyfvkwzxjq\n");
        write(dir + QStringLiteral("/tiny.dic"),
            QByteArray::number(dictionaryWords().size()) + '\n' + dictionaryWords().join(QLatin1Char('\n')).toUtf8()
                + '\n');
        return dir;
    }

    // The options of the user's part naming the small dictionary.
    void chooseTinyDictionary() { writeUser(QStringLiteral("Dictionaries/Spell.cfg"), "Dictionary=tiny\n"); }

    void writeShipped(const QString &path, const QByteArray &bytes)
    {
        write(folder.shippedRoot() + QLatin1Char('/') + path, bytes);
    }
    void writeUser(const QString &path, const QByteArray &bytes)
    {
        write(folder.overlayRoot() + QLatin1Char('/') + path, bytes);
    }
    QByteArray readUser(const QString &path) const
    {
        QFile file(folder.overlayRoot() + QLatin1Char('/') + path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};
