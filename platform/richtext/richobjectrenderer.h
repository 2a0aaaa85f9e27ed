// RichObjectRenderer: sizes and paints our object characters inside Qt's text layout.
#pragma once

#include <QObject>
#include <QTextObjectInterface>

class RichDocument;

// Qt's layout reaches an object handler through a QObject, so both bases and the interface
// declaration are needed.
class RichObjectRenderer : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit RichObjectRenderer(RichDocument *document);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
        const QTextFormat &format) override;

private:
    // Also the QObject parent, which deletes this renderer; it is not owned here.
    RichDocument *m_document;
};
