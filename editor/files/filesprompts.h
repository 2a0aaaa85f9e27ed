// TFilesPrompts: the questions and the folder chooser of the files explorer.
#pragma once

#include "ui/modalresult.h"

#include <QString>
#include <QStringList>
#include <optional>

struct TFilesPrompts
{
    virtual ~TFilesPrompts() = default;
    // A confirmation with three buttons and "Don't show this again." while askOption is on (ticking it turns the
    // option off): mrYes for the first caption, mrNo for the second, mrCancel for the third.
    virtual ModalResult askRemembered(bool &askOption, const QString &text, const QStringList &captions) = 0;
    // The folder chooser with its caption, opened at a folder; the chosen folder on OK.
    virtual std::optional<QString> chooseFolder(const QString &caption, const QString &folder) = 0;
};
