// TExportSettings: what the export dialog remembers between uses: its choices, recent folders and file names.
#pragma once

#include "dialogs/itemexport.h"

#include <QRect>
#include <QStringList>

class AbstractRegistry;

struct TExportSettings
{
    static constexpr int MaxRecentEntries = 50;

    int formatRow = -1; // "LastExportIndex"; used only when it names a row of the list
    QStringList recentFolders;
    QStringList recentFiles;
    QString lastFolder;
    QString lastFile;
    bool oneFile = false;
    TExportWhich which = TExportWhich::OnlySelected;
    bool overwrite = true;
    bool picturesAsJpeg = false;
    int separator = 0;
    bool showTitle = false;
    // The dialog's placement; empty until it was closed once.
    QRect placement;

    // Reads "Software\Quillbox Pro 4\NoteExport": each value only when present, each recent list cut to 50.
    static TExportSettings load(AbstractRegistry &registry);
    void save(AbstractRegistry &registry) const;

    // The entry at the top of the list unless the list holds it already.
    static void remember(QStringList &list, const QString &entry);
    // The settings after an export: the choices of the request, its folder and file name put in their lists.
    void rememberRequest(const TExportRequest &request);
    // The request the remembered choices make, for the folder and file name shown.
    TExportRequest request() const;
};
