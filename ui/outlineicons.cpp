// The outline's pictures: each built-in picture is rendered once per process, when it is first drawn, and shared by
// every window.
#include "ui/outlineicons.h"
#include "platform/graphics/picturedecoder.h"

#include "ui/namedicons.h"
#include "ui/zarnpngimagelist.h"

#include <QBuffer>
#include <map>

namespace {

constexpr int IconSize = 16;

// A built-in picture, rendered at its first use in the process and shared by every window from then on.
const QByteArray &builtInPng(const char *prefix, int index)
{
    static std::map<QByteArray, std::vector<std::optional<QByteArray>>> rendered;
    std::vector<std::optional<QByteArray>> &pngs = rendered[prefix];
    if (pngs.size() <= size_t(index))
        pngs.resize(size_t(index) + 1);
    std::optional<QByteArray> &png = pngs[size_t(index)];
    if (!png) {
        const QString name = QString::fromLatin1(prefix) + QStringLiteral("%1").arg(index, 4, 10, QLatin1Char('0'));
        png = namedIconPng(name, IconSize);
    }
    return *png;
}

// The list draws only the pictures that are shown: rendering all of them took longer than the rest of a window's
// start.
std::unique_ptr<TZarnPngImageList> listOf(const char *prefix, int count)
{
    auto list = std::make_unique<TZarnPngImageList>(QSize(IconSize, IconSize));
    for (int index = 0; index < count; ++index)
        list->addPngSource([prefix, index] { return builtInPng(prefix, index); });
    return list;
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QIcon cachedIcon(TZarnPngImageList &list, std::vector<QIcon> &cache, int index)
{
    if (index < 0 || index >= list.Count())
        return QIcon();
    if (cache.size() < size_t(list.Count()))
        cache.resize(list.Count());
    if (cache[index].isNull())
        cache[index] = list.icon(index);
    return cache[index];
}

} // namespace

TOutlineIcons::TOutlineIcons()
    : m_tree(listOf("TVO_", OutlineIcon::BuiltInCount))
    , m_flags(listOf("TVF_", FlagIcon::BuiltInCount))
{
}

TOutlineIcons::~TOutlineIcons() = default;

void TOutlineIcons::resetToBuiltIns()
{
    if (m_tree->Count() != OutlineIcon::BuiltInCount) {
        m_tree = listOf("TVO_", OutlineIcon::BuiltInCount);
        m_treeIcons.clear();
    }
}

std::optional<int32_t> TOutlineIcons::appendCustomIcon(const QByteArray &iconFile)
{
    if (!PictureDecoder::holdsItsPixels(iconFile))
        return std::nullopt;
    QImage image = QImage::fromData(iconFile, "ICO");
    if (image.isNull())
        image = QImage::fromData(iconFile);
    if (image.isNull())
        return std::nullopt;
    if (image.size() != QSize(IconSize, IconSize))
        image = image.scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return m_tree->addPng(pngOf(image));
}

QIcon TOutlineIcons::treeIcon(int index) const
{
    return cachedIcon(*m_tree, m_treeIcons, index);
}

QImage TOutlineIcons::treeImage(int index) const
{
    return m_tree->image(index);
}

QIcon TOutlineIcons::flagIcon(int index) const
{
    return cachedIcon(*m_flags, m_flagIcons, index);
}

int TOutlineIcons::treeIconCount() const
{
    return m_tree->Count();
}
