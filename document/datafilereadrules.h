// TDataFileReadRules: where a program's reading of a data file differs from the editor's.
#pragma once

#include "document/datafileformat.h"
#include "document/outlineitem.h"

#include <QString>

// The defaults are the editor's rules; the eBook reader reads the same format with rules of its own.
struct TDataFileReadRules
{
    inline static const QString EditorPasswordCaption = QStringLiteral("Zarn Quillbox Pro - File Password");

    // Caption of the file-password prompt for files of version 2.5, and for files of later versions.
    QString passwordCaptionV25 = EditorPasswordCaption;
    QString passwordCaption = EditorPasswordCaption;
    // A file that breaks off inside an item ends the reading of items there and the load succeeds with the
    // items read so far; a 4.0 item whose content alone reaches past the end keeps its node without content.
    // Otherwise such a file fails to load.
    bool keepItemsReadSoFar = false;
    // The content of versions 1.0 and 1.5, whose form is unknown, is read and dropped rather than kept.
    bool dropOldestContent = false;
    // The values an item of a version before 4.0 starts with, before its record's fields override them.
    TOutlineItem legacyItemDefaults;

    const QString &passwordCaptionFor(TDataFileVersion version) const
    {
        return version == TDataFileVersion::V25 ? passwordCaptionV25 : passwordCaption;
    }
};
