// TOutlineBackground: the outline's background picture and colour, which belong to the document.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

class QPainter;
class TOutlineDocument;

// The picture is kept in the document as BMP bytes (what the data file stores); the outline shows it tiled
// behind the rows while it is switched on, else it fills with the outline's colour.
class TOutlineBackground
{
public:
    static inline const QString PictureFilter
        = QStringLiteral("Jpeg images (*.jpg,*.jpeg)|*.jpg;*.jpeg|Windows Bitmap images (*.bmp)|*.bmp");
    static inline const QString PictureDialogTitle = QStringLiteral("Zarn Quillbox Pro - Outline Background Image");

    explicit TOutlineBackground(TOutlineDocument &document);

    bool pictureShown() const { return m_pictureShown; }
    const QImage &picture() const { return m_picture; }
    // Takes the document's picture anew (after a file was read).
    void reloadFromDocument();

    // SetOutlineBackgroundImage: an empty name removes the picture; a file is loaded as a picture in any format the
    // program reads and becomes the background; the caller then marks the document modified. A file that is
    // missing or cannot be read as a picture gives the error text and changes nothing.
    std::optional<QString> SetOutlineBackgroundImage(const QString &fileName);
    // "Remove Outline Background Image": the picture goes and the outline takes the window colour again.
    void removeBackgroundImage();

    // The outline's colour (its font record's background colour), a system colour reference or an RGB value.
    quint32 backColor() const;
    void setBackColor(quint32 color);

    // Fills the rectangle of the view (its contents scrolled by offset) with the tiled picture, or with color.
    void paint(QPainter &painter, const QRect &rect, const QPoint &offset, const QColor &color) const;

private:
    TOutlineDocument &m_document;
    QImage m_picture;
    bool m_pictureShown = false;
};
