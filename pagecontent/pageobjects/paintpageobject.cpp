// PaintPageObject: the canvas's stored properties and its picture on the page.
#include "paintpageobject.h"

#include "pagecontent/paintcanvas/paintbitmapdata.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"

// Moves a painting's picture and scale between the stream and a shared canvas, and paints that
// canvas on the page. The canvas is made here, so it is there before any property is read. Reading
// fills it, loaded passes the end of reading on to it, and writing and painting take their values
// from it.
PaintPageObject::PaintPageObject()
    : m_canvas(std::make_shared<PaintCanvas>())
{
}

bool PaintPageObject::readProperty(PropertyReader &property)
{
    if (property.is(u"Bitmap.Data")) {
        const std::optional<QImage> picture = PaintBitmapData::read(property.toBinary());
        // Bad data is reported and the canvas keeps its picture. The property still counts as
        // known, hence the true below.
        if (!picture)
            property.fail(QStringLiteral("the picture's size does not fit its pixels"));
        else
            m_canvas->setPicture(*picture);
        return true;
    }
    if (property.is(u"Scale")) {
        m_readScale = property.toDouble();
        // The value is kept in its stored form next to the number, for writeProperties to compare
        // and write back.
        m_storedScale = property.value();
        m_canvas->setScale(m_readScale);
        return true;
    }
    return false;
}

bool PaintPageObject::readsStreamClass(const QString &className) const
{
    // Both names are accepted on reading, but streamClassName gives the painting's name for
    // saving.
    return StreamedPageObject::readsStreamClass(className)
        || className.compare(QLatin1String(DoodleClassName), Qt::CaseInsensitive) == 0;
}

void PaintPageObject::writeProperties(PropertyWriter &writer) const
{
    const QByteArray data = PaintBitmapData::write(m_canvas->picture());
    if (!data.isEmpty())
        writer.writeBinary(QStringLiteral("Bitmap.Data"), data);
    // An untouched scale goes back exactly as read, without narrowing to float. A changed one is
    // written as a single, even when it is now 1.0, if one was stored before. With none stored,
    // 1.0 is left out.
    if (m_storedScale && m_canvas->Scale() == m_readScale)
        writer.writeValue(QStringLiteral("Scale"), *m_storedScale);
    else if (m_storedScale || m_canvas->Scale() != 1.0)
        writer.writeSingle(QStringLiteral("Scale"), float(m_canvas->Scale()));
}

void PaintPageObject::loaded()
{
    m_canvas->loaded();
}

void PaintPageObject::paint(QPainter &painter, const QRectF &rect) const
{
    const QImage &picture = m_canvas->picture();
    painter.save();
    painter.setClipRect(rect);
    // The canvas colour shows wherever the picture does not cover rect, or everywhere when there
    // is no picture.
    painter.fillRect(rect, colorToQColor(m_canvas->Color));
    if (!picture.isNull()) {
        const QPoint offset = m_canvas->offsetIn(rect.size().toSize());
        // The picture is stretched to its on-screen size, and the clip above cuts off what passes
        // the edge of rect.
        painter.drawImage(QRectF(rect.topLeft() + offset, m_canvas->onScreenSize()), picture);
    }
    painter.restore();
}
