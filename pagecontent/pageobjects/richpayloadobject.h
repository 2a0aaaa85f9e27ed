// RichPayloadObject: a page object that keeps a rich-text document of its own as a counted RVF payload.
#pragma once

#include "pagecontent/pageobjects/streamedpageobject.h"
#include "platform/richtext/richdocument.h"

#include <memory>

// The payload is a binary property holding a signed 32-bit byte count and the document's RVF (whole document).
// A count of 0 or less reads as an empty document; content that is not our RVF is kept by the document and
// written back unchanged.
class RichPayloadObject : public StreamedPageObject
{
public:
    RichPayloadObject();
    ~RichPayloadObject() override;

    RichDocument &document() { return *m_document; }
    const RichDocument &document() const { return *m_document; }

protected:
    // The name of the binary property that carries the document.
    virtual QString payloadName() const = 0;
    // For the subclass's readProperty and writeProperties: true when the property was the payload.
    bool readPayload(PropertyReader &property);
    void writePayload(PropertyWriter &writer) const;

private:
    std::unique_ptr<RichDocument> m_document;
};
