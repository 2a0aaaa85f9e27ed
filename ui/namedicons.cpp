// The pictures of commands and panels, found by name among the program's resources.
#include "ui/namedicons.h"

#include "platform/richtext/richimagelists.h"
#include "ui/notebullets.h"
#include "ui/zarnpngimagelist.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

// Finds a picture by name among the compiled-in resources: a stored PNG first, then an SVG, then a
// drawn grey square. namedIconPng hands out a stored PNG's bytes unchanged and otherwise encodes
// what namedIconImage yields. For commands, a catalogue read once maps a name to a number, and
// commandIcon wraps that number in an icon engine that loads its pictures through namedIconImage
// when first asked for them. The loaders call registerProgramPictures before touching a resource
// path.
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

QImage renderedSvg(const QString &path, int size)
{
    QSvgRenderer renderer(path);
    // The null image makes namedIconImage go on to the placeholder.
    if (!renderer.isValid())
        return QImage();
    QImage image = transparentImage(size);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// A grey rounded square: it shows that a command has a picture place without pretending to be one.
QImage placeholderImage(int size)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 16 the inset is 2, which leaves a 12 x 12 square with corners of radius 2.
    const qreal inset = size / 8.0;
    const QRectF square = QRectF(0, 0, size, size).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(QColor(192, 192, 192, 160));
    painter.drawRoundedRect(square, size / 8.0, size / 8.0);
    painter.end();
    return image;
}

QString iconPath(const QString &name, const char *suffix)
{
    return QStringLiteral(":/icons/") + name + QLatin1String(suffix);
}

} // namespace

// The pictures live in a static library, whose resource object the linker keeps only when it is referred to.
void registerProgramPictures()
{
    // The initialiser of the static runs once per process, so the loaders can call this each time
    // at little cost. Q_INIT_RESOURCE has to stand in a function outside any namespace.
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        RichImageLists::setLookup(&NoteBullets::notePicture);
        return true;
    }();
    (void)registered;
}

QByteArray namedIconPng(const QString &name, int size)
{
    registerProgramPictures();
    QFile png(iconPath(name, ".png"));
    if (png.open(QIODevice::ReadOnly))
        return png.readAll();
    return encodePng(namedIconImage(name, size));
}

// size governs only the SVG and the placeholder; a stored PNG comes back in its own dimensions. A
// file that exists but cannot be decoded falls through to the next choice.
QImage namedIconImage(const QString &name, int size)
{
    registerProgramPictures();
    const QString png = iconPath(name, ".png");
    if (QFile::exists(png)) {
        const QImage image(png, "PNG");
        if (!image.isNull())
            return image;
    }
    const QString svg = iconPath(name, ".svg");
    if (QFile::exists(svg)) {
        const QImage rendered = renderedSvg(svg, size);
        if (!rendered.isNull())
            return rendered;
    }
    return placeholderImage(size);
}

int addNamedIcon(TZarnPngImageList &list, const QString &name)
{
    return list.addPng(namedIconPng(name, list.cellSize().width()));
}

namespace {

// Draws a named picture the first time a size is asked for, so that a window with hundreds of commands does not
// draw every picture when it is made.
class TNamedIconEngine : public QIconEngine
{
public:
    explicit TNamedIconEngine(QString pictureNumber)
        : m_number(std::move(pictureNumber))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // Heights up to 16 use the small picture and greater ones the large: a request for 20 x 20
        // loads the IL2_ picture and scales it from 24 down to 20.
        const int listSize = size.height() > 16 ? 24 : 16;
        // The cache keeps the unscaled, enabled picture; other sizes and the disabled look are
        // derived from it at each call.
        QPixmap &drawn = listSize == 16 ? m_small : m_large;
        if (drawn.isNull()) {
            const QString prefix = listSize == 16 ? QStringLiteral("IL1_") : QStringLiteral("IL2_");
            drawn = QPixmap::fromImage(namedIconImage(prefix + m_number, listSize));
        }
        QPixmap scaled
            = drawn.size() == size ? drawn : drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            return QApplication::style()->generatedIconPixmap(QIcon::Disabled, scaled, &option);
        }
        return scaled;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return { QSize(16, 16), QSize(24, 24) }; }

    QIconEngine *clone() const override { return new TNamedIconEngine(m_number); }
    QString key() const override { return QStringLiteral("TNamedIconEngine"); }

private:
    QString m_number;
    QPixmap m_small;
    QPixmap m_large;
};

// Command name to picture number, from the catalogue's lines "IL1_0017<tab>16<tab>cmd-new<tab>qbaNew ...".
QHash<QString, QString> readCommandPictures()
{
    registerProgramPictures();
    QHash<QString, QString> numbers;
    QFile catalogue(QStringLiteral(":/icons/names.txt"));
    if (!catalogue.open(QIODevice::ReadOnly | QIODevice::Text))
        return numbers;
    while (!catalogue.atEnd()) {
        const QList<QByteArray> fields = catalogue.readLine().split('\t');
        // The number without its prefix serves both sizes, so the IL1_ lines suffice.
        if (fields.size() < 4 || !fields[0].startsWith("IL1_"))
            continue;
        // The first name in the fourth field counts: "qbaNew ..." gives qbaNew, mapped to 0017.
        // Trimming drops the line end when that name stands last, and a name met again keeps its
        // first number.
        const QByteArray command = fields[3].split(' ').value(0).trimmed();
        if (!command.isEmpty() && !numbers.contains(QString::fromLatin1(command)))
            numbers.insert(QString::fromLatin1(command), QString::fromLatin1(fields[0].mid(4)));
    }
    return numbers;
}

} // namespace

QString commandPictureNumber(const QString &commandName)
{
    // Read at the first call and kept: if the catalogue cannot be opened then, the table stays
    // empty for the rest of the process.
    static const QHash<QString, QString> numbers = readCommandPictures();
    return numbers.value(commandName);
}

QIcon commandIcon(const QString &pictureNumber)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new TNamedIconEngine(pictureNumber));
}
