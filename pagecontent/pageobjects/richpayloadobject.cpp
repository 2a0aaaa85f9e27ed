// RichPayloadObject: the document behind the payload.
#include "richpayloadobject.h"

#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"

// Moves a rich-text document between memory and a counted binary property; an empty payload clears
// the document.
RichPayloadObject::RichPayloadObject()
    : m_document(std::make_unique<RichDocument>())
{
}

RichPayloadObject::~RichPayloadObject() = default;

bool RichPayloadObject::readPayload(PropertyReader &property)
{
    if (!property.is(payloadName()))
        return false;
    const QByteArray rvf = property.toCountedBinary();
    // The property was the payload, so it still counts as handled; the document stays as it was.
    if (property.failed())
        return true;
    if (rvf.isEmpty())
        m_document->clearContent();
    else
        m_document->loadRvf(rvf);
    return true;
}

void RichPayloadObject::writePayload(PropertyWriter &writer) const
{
    writer.writeCountedBinary(payloadName(), m_document->saveRvf());
}
