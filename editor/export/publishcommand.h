// TPublishCommand: "Publish to EBook...": the publish dialog over the document's eBook settings, and publishing.
#pragma once

#include "dialogs/publishjob.h"
#include "dialogs/publishvalues.h"
#include "editor/export/exportcontext.h"

class TPublishCommand
{
public:
    explicit TPublishCommand(TExportContext &context);

    // A document without a file of its own (never saved) cannot be published.
    bool canPublish() const;
    void qbaPublishToEBookExecute();
    // The dialog's "&Publish": the values stored into the document, the document saved, the product written.
    TPublishOutcome publish(const TPublishValues &values);

    // The kind of product, kept while the program runs (a stand-alone eBook at each start).
    static inline int PublicationKind = TPublishValues::StandaloneProgram;

private:
    // The values into the document and the program's publication folder; the document is marked modified when
    // they changed it.
    void store(const TPublishValues &values);

    TExportContext &m_context;
};
