// The pictures of commands and panels, found by name among the program's resources.
#include "ui/namedicons.h"

#include "ui/zarnpngimagelist.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage transparentImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QByteArray renderedSvg(const QString &path, int size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QByteArray();
    QImage image = transparentImage(size);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return encodePng(image);
}

// A grey rounded square: it shows that a command has a picture place without pretending to be one.
QByteArray placeholderPng(int size)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = size / 8.0;
    const QRectF square = QRectF(0, 0, size, size).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(QColor(192, 192, 192, 160));
    painter.drawRoundedRect(square, size / 8.0, size / 8.0);
    painter.end();
    return encodePng(image);
}

} // namespace

// The pictures live in a static library, whose resource object the linker keeps only when it is referred to.
void registerProgramPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
}

QByteArray namedIconPng(const QString &name, int size)
{
    registerProgramPictures();
    const QString base = QStringLiteral(":/icons/") + name;
    QFile png(base + QStringLiteral(".png"));
    if (png.open(QIODevice::ReadOnly))
        return png.readAll();
    if (QFile::exists(base + QStringLiteral(".svg"))) {
        const QByteArray rendered = renderedSvg(base + QStringLiteral(".svg"), size);
        if (!rendered.isEmpty())
            return rendered;
    }
    return placeholderPng(size);
}

int addNamedIcon(TZarnPngImageList &list, const QString &name)
{
    return list.addPng(namedIconPng(name, list.cellSize().width()));
}
