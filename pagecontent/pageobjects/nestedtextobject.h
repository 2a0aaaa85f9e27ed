// NestedTextObject: a rich-text box placed inside the text of a note ("TZarnRVE"), payload "ZarnRVDocument".
#pragma once

#include "pagecontent/pageobjects/richpayloadobject.h"

// The box's content is a document of its own, pictures and embedded controls included; its other stored
// properties (position, size, colours, options) are kept as they were read.
class NestedTextObject : public RichPayloadObject
{
public:
    static constexpr char ClassName[] = "TZarnRVE";

    QString streamClassName() const override { return QString::fromLatin1(ClassName); }
    bool readProperty(PropertyReader &property) override { return readPayload(property); }
    void writeProperties(PropertyWriter &writer) const override { writePayload(writer); }
    void paint(QPainter &painter, const QRectF &rect) const override;

    // Live editors showing the box (not stored): while there is one, it lays the text out at its own width.
    int liveEditors = 0;

protected:
    QString payloadName() const override { return QStringLiteral("ZarnRVDocument"); }
};
