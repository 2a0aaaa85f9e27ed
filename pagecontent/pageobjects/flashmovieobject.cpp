// FlashMovieObject: the "FlashMovie" payload and the placeholder.
#include "flashmovieobject.h"

#include "pagecontent/pageobjects/swfheader.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"

#include <QFile>

// Carries a movie's bytes from stream or file to the saved note and paints a placeholder for it.
// The bytes are kept as they came; movieSize looks into their header when asked, and painting does
// not use them.
bool FlashMovieObject::readProperty(PropertyReader &property)
{
    if (!property.is(u"FlashMovie"))
        return false;
    const QByteArray movie = property.toCountedBinary();
    // An empty value counts as read but leaves the present movie in place.
    if (!movie.isEmpty())
        m_movie = movie;
    return true;
}

void FlashMovieObject::writeProperties(PropertyWriter &writer) const
{
    if (!m_movie.isEmpty())
        writer.writeCountedBinary(QStringLiteral("FlashMovie"), m_movie);
}

bool FlashMovieObject::LoadMovieFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll can return part of the file when reading fails, so the error is checked before
    // m_movie is replaced.
    if (file.error() != QFileDevice::NoError)
        return false;
    m_movie = bytes;
    return true;
}

std::optional<QSize> FlashMovieObject::movieSize() const
{
    return SwfHeader::frameSize(m_movie);
}

void FlashMovieObject::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.fillRect(rect, QColor(0xF0, 0xF0, 0xF0));
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(Qt::black);
    // The label shows the painted size in whole units, not the movie's own: a width of 320.7 reads
    // 320.
    const QString label = QStringLiteral("Flash movie\n%1 x %2").arg(int(rect.width())).arg(int(rect.height()));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, label);
    painter.restore();
}
