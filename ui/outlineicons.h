// TOutlineIcons: the outline's item pictures (built-in icons plus a document's custom icons) and flag pictures.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <memory>
#include <optional>
#include <vector>

class TZarnPngImageList;

// Fixed places in the outline's image list.
namespace OutlineIcon {
constexpr int FirstNotebook = 0;
constexpr int LastNotebook = 7;
// An expanded notebook with one of the eight notebook icons shows the icon this far on (its opened form).
constexpr int OpenedNotebookOffset = 8;
constexpr int Note = 16;
constexpr int LockMark = 91;
constexpr int Drawing = 181;
constexpr int Painting = 182;
constexpr int Image = 183;
constexpr int BuiltInCount = 187;
} // namespace OutlineIcon

// The flag pictures: entry 0 is the "None" picture.
namespace FlagIcon {
constexpr int None = 0;
constexpr int BuiltInCount = 183;
} // namespace FlagIcon

class TOutlineIcons
{
public:
    TOutlineIcons();
    ~TOutlineIcons();

    // ImageListTree: the item icons, 16 x 16.
    TZarnPngImageList &ImageListTree() { return *m_tree; }
    // ImageListTreeFlags: the flag-marker pictures, 16 x 16.
    TZarnPngImageList &ImageListTreeFlags() { return *m_flags; }

    // Back to the built-in icons, dropping the custom icons of the document read before.
    void resetToBuiltIns();
    // Appends an item's custom icon (the bytes of an icon file, or any picture Qt reads) and gives its index;
    // nothing when the bytes are no picture.
    std::optional<int32_t> appendCustomIcon(const QByteArray &iconFile);

    QIcon treeIcon(int index) const;
    QImage treeImage(int index) const;
    QIcon flagIcon(int index) const;
    int treeIconCount() const;

private:
    std::unique_ptr<TZarnPngImageList> m_tree;
    std::unique_ptr<TZarnPngImageList> m_flags;
    // Icons made from the lists, one per entry once drawn: the tree asks for them at every paint.
    mutable std::vector<QIcon> m_treeIcons;
    mutable std::vector<QIcon> m_flagIcons;
};
