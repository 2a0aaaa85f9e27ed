// The outline's pictures: the built-in lists are rendered once per process and shared by every window.
#include "ui/outlineicons.h"
#include "platform/graphics/picturedecoder.h"

#include "ui/namedicons.h"
#include "ui/zarnpngimagelist.h"

#include <QBuffer>
#include <map>

namespace {

constexpr int IconSize = 16;

const std::vector<QByteArray> &builtInPngs(const char *prefix, int count)
{
    static std::map<QByteArray, std::vector<QByteArray>> rendered;
    std::vector<QByteArray> &pngs = rendered[prefix];
    if (pngs.empty()) {
        for (int index = 0; index < count; ++index) {
            const QString name = QString::fromLatin1(prefix) + QStringLiteral("%1").arg(index, 4, 10, QLatin1Char('0'));
            pngs.push_back(namedIconPng(name, IconSize));
        }
    }
    return pngs;
}

std::unique_ptr<TZarnPngImageList> listOf(const char *prefix, int count)
{
    auto list = std::make_unique<TZarnPngImageList>(QSize(IconSize, IconSize));
    for (const QByteArray &png : builtInPngs(prefix, count))
        list->addPng(png);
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
