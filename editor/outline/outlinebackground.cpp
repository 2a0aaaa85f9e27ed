// TOutlineBackground: the outline's background picture and colour, which belong to the document.
#include "editor/outline/outlinebackground.h"

#include "document/outlinedocument.h"
#include "platform/graphics/bmpwriter.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace {

// Holds the outline's background in two forms: the stored bytes and the colour live in the
// document, while a decoded image is kept here for painting. Setting or removing a picture updates
// both together, and reloadFromDocument rebuilds the image after the document's bytes were
// replaced from elsewhere. Marking the document modified is left to the caller.
constexpr quint32 WindowColor = 0x80000005;
constexpr int StoredBitsPerPixel = 24;

} // namespace

TOutlineBackground::TOutlineBackground(TOutlineDocument &document)
    : m_document(document)
{
    reloadFromDocument();
}

void TOutlineBackground::reloadFromDocument()
{
    // Without a picture no image reader is asked: finding that none reads nothing loads every one of them.
    m_picture = m_document.backgroundPicture.isEmpty() ? QImage() : QImage::fromData(m_document.backgroundPicture);
    // Bytes that do not decode leave a null image, so paint falls back to the colour while the
    // document keeps the bytes.
    m_pictureShown = !m_picture.isNull();
}

std::optional<QString> TOutlineBackground::SetOutlineBackgroundImage(const QString &fileName)
{
    if (fileName.isEmpty()) {
        m_document.backgroundPicture.clear();
        m_picture = QImage();
        m_pictureShown = false;
        return std::nullopt;
    }
    if (!QFileInfo(fileName).isFile())
        return QStringLiteral("The picture \"%1\" does not exist.").arg(fileName);
    QImageReader reader(fileName);
    // The content decides, not the suffix, so a JPEG named "x.bmp" still loads.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    // Both decoding and conversion to BMP come before the first assignment to a member, which is
    // what keeps the previous background whole on failure.
    const std::optional<QByteArray> stored = picture.isNull()
        ? std::nullopt
        : BmpWriter::write(picture.convertToFormat(QImage::Format_RGB32), StoredBitsPerPixel);
    if (!stored) {
        return QStringLiteral("The picture \"%1\" cannot be read as a background: %2")
            .arg(fileName, reader.errorString());
    }
    m_document.backgroundPicture = *stored;
    m_picture = picture;
    m_pictureShown = true;
    return std::nullopt;
}

void TOutlineBackground::removeBackgroundImage()
{
    SetOutlineBackgroundImage(QString());
    setBackColor(WindowColor);
}

quint32 TOutlineBackground::backColor() const
{
    return m_document.outlineFont.BackColor;
}

void TOutlineBackground::setBackColor(quint32 color)
{
    m_document.outlineFont.BackColor = color;
}

void TOutlineBackground::paint(QPainter &painter, const QRect &rect, const QPoint &offset, const QColor &color) const
{
    // The offset ties the pattern to the scrolled contents: a rectangle starting at y 40 in a view
    // scrolled by 100 begins with picture row 140, wrapped at the picture's height. Without it the
    // tiles would stand still while the rows move.
    if (m_pictureShown && !m_picture.isNull())
        painter.drawTiledPixmap(rect, QPixmap::fromImage(m_picture), rect.topLeft() + offset);
    else
        painter.fillRect(rect, color);
}
