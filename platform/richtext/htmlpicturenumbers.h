// HtmlPictureNumbers: which numbered picture file names of a folder are taken, remembered across the pages written
// into the folder.
#pragma once

#include <QHash>
#include <QString>

class HtmlPictureNumbers
{
public:
    HtmlPictureNumbers(QString folder, QString prefix);

    // The first number from `from` on whose file (prefix, number, ".", extension) does not exist. Files are only
    // added while pages are written, so numbers once found taken are not looked up again.
    int firstFree(int from, const QString &extension);

private:
    bool exists(int number, const QString &extension) const;

    QString m_folder;
    QString m_prefix;
    QHash<QString, int> m_takenUpTo; // per extension: every number from 1 up to this one is taken
};
