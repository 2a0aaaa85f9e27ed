// LoadDataFile: reading a data file of any version (1.0 to 4.0) into a document.
#pragma once

#include "document/datafilehost.h"
#include "document/datafilereadrules.h"
#include "document/outlinedocument.h"

#include <QIODevice>
#include <QString>

struct TDataFileLoadResult
{
    bool ok = false;
    // What to tell the user on failure; empty when the failure needs no message (the password was cancelled).
    QString message;
    QString helpTopic;
    // Under rules that keep the items read so far: the file broke off inside an item, so the items end early,
    // and whether the cut lay in the content of the last item read, which was kept without its content.
    bool itemsCut = false;
    bool lastItemWithoutContent = false;
};

namespace DataFileMessages {
inline const QString IncorrectPassword = QStringLiteral("The password you entered was incorrect.");
inline const QString IncorrectPasswordHelpTopic
    = QStringLiteral("::/Application Dialog Messages/Incorrect Password.htm");
} // namespace DataFileMessages

// Reads the file into document, which is replaced only on success.
TDataFileLoadResult LoadDataFile(const QString &fileName, TDataFileHost &host, TOutlineDocument &document);
// Reads a data file of length bytes from the device's current position (a file, or a book appended to a
// program); fileName is the name the password prompt shows.
TDataFileLoadResult ReadDataFile(QIODevice &device, qint64 length, const QString &fileName, TDataFileHost &host,
    TOutlineDocument &document, const TDataFileReadRules &rules = {});
