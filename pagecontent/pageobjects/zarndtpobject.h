// ZarnDTPObject: a drawing embedded in a note ("TZarnDTP"), its document in the counted "ZarnDTPDocument".
#pragma once

#include "pagecontent/drawing/drawingcontent.h"
#include "pagecontent/pageobjects/streamedpageobject.h"

#include <memory>

// The drawing is shared with the live TZarnDTP editor the page places over the object, so what is drawn there is
// what the page saves and paints. The control's other stored properties are kept as they were read. A payload
// that reads as no drawing is kept byte for byte and written back unchanged.
class ZarnDTPObject : public StreamedPageObject
{
public:
    static constexpr char ClassName[] = "TZarnDTP";
    static constexpr char PayloadName[] = "ZarnDTPDocument";

    ZarnDTPObject();

    QString streamClassName() const override { return QString::fromLatin1(ClassName); }
    bool readProperty(PropertyReader &property) override;
    void writeProperties(PropertyWriter &writer) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    const std::shared_ptr<drawing::DrawingContent> &content() const { return m_content; }

private:
    std::shared_ptr<drawing::DrawingContent> m_content;
};
