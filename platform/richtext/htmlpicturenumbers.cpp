// HtmlPictureNumbers: free picture numbers found by looking at the folder, numbers known taken skipped.
#include "htmlpicturenumbers.h"

#include <QDir>
#include <QFileInfo>

// Finds free picture numbers by testing file names in the folder, and keeps for each extension how
// far the unbroken run of taken numbers from 1 reaches.
HtmlPictureNumbers::HtmlPictureNumbers(QString folder, QString prefix)
    : m_folder(std::move(folder))
    , m_prefix(std::move(prefix))
{
}

int HtmlPictureNumbers::firstFree(int from, const QString &extension)
{
    int &takenUpTo = m_takenUpTo[extension];
    int number = from >= 1 && from <= takenUpTo ? takenUpTo + 1 : from;
    while (exists(number, extension)) {
        // The mark moves only without a gap: with 3 marked, a search from 2 starts at 4, while
        // finding 6 taken leaves the mark at 3, since 4 and 5 were not looked at.
        if (number == takenUpTo + 1)
            takenUpTo = number;
        ++number;
    }
    return number;
}

bool HtmlPictureNumbers::exists(int number, const QString &extension) const
{
    return QFileInfo::exists(
        QDir(m_folder).filePath(QStringLiteral("%1%2.%3").arg(m_prefix).arg(number).arg(extension)));
}
