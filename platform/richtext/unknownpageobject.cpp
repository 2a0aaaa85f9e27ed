// UnknownPageObject: kept bytes and a framed box naming the class.
#include "unknownpageobject.h"

UnknownPageObject::UnknownPageObject(QString className, QByteArray stream, bool shown)
    : m_className(std::move(className))
    , m_stream(std::move(stream))
    , m_shown(shown)
{
}

// Accepts whatever bytes come, even none, because nothing is parsed; save returns them as they
// are.
bool UnknownPageObject::load(const QByteArray &stream)
{
    m_stream = stream;
    return true;
}

void UnknownPageObject::paint(QPainter &painter, const QRectF &rect) const
{
    if (!m_shown)
        return;
    painter.save();
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::NoBrush);
    // The 1-wide pen straddles its path: inset by 0.5, a left edge at 0 is stroked from 0 to 1,
    // inside rect.
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(Qt::darkGray);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, m_className);
    painter.restore();
}
