// ZarnDTPObject: reading, writing and painting the embedded drawing.
#include "zarndtpobject.h"

#include "pagecontent/drawing/drawingunits.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"

#include <QPainter>

using namespace drawing;

ZarnDTPObject::ZarnDTPObject()
    : m_content(std::make_shared<DrawingContent>())
{
}

bool ZarnDTPObject::readProperty(PropertyReader &property)
{
    if (!property.is(QString::fromLatin1(PayloadName)))
        return false;
    const QByteArray document = property.toCountedBinary();
    if (!property.failed())
        m_content->load(document);
    return true;
}

void ZarnDTPObject::writeProperties(PropertyWriter &writer) const
{
    writer.writeCountedBinary(QString::fromLatin1(PayloadName), m_content->save());
}

void ZarnDTPObject::paint(QPainter &painter, const QRectF &rect) const
{
    BlockDocument &document = m_content->document();
    const double perUnit = DrawingUnits::pixelsPerUnit(document.unitType());
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, Qt::white);
    painter.translate(rect.topLeft());
    painter.scale(perUnit, perUnit);
    painter.setRenderHint(QPainter::Antialiasing);
    document.paint(painter);
    painter.restore();
}
