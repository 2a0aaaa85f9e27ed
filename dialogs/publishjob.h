// TPublishJob: the publish button's work: save the document, then write the eBook or the publication file.
#pragma once

#include <QString>
#include <functional>
#include <optional>

struct TPublishOutcome
{
    bool complete = false;
    QString status; // "Publishing Complete" or "Publishing Stopped"
    std::optional<QString> reason; // why it stopped
    QString folder; // the folder published into (the default one when none was given)
    QString target;
    QString kindText; // "Stand-alone publication" or "Quillbox Publication File"
    QString sizeText;
};

struct TPublishJob
{
    QString folder; // empty: defaultFolder
    QString defaultFolder;
    bool standalone = true;
    QString readerProgram;
    QString documentFileName;
    // The editor's Save; false when the document was not saved.
    std::function<bool()> saveDocument;

    // Goes on only after a successful save; every failure stops with its reason and leaves an earlier product
    // as it was.
    TPublishOutcome run() const;
};
