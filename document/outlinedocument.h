// TOutlineDocument: one data file's document: the outline of items and the records kept beside it.
#pragma once

#include "document/bookmarkrecord.h"
#include "document/datafileformat.h"
#include "document/flagmarker.h"
#include "document/outlinefontrecord.h"
#include "document/outlinenode.h"
#include "document/publicationsettings.h"

#include <memory>
#include <vector>

class TOutlineDocument
{
public:
    TOutlineDocument();
    TOutlineDocument(TOutlineDocument &&) noexcept;
    TOutlineDocument &operator=(TOutlineDocument &&) noexcept;
    ~TOutlineDocument();

    // The invisible node whose children are the top-level items.
    TOutlineNode &root() { return *m_root; }
    const TOutlineNode &root() const { return *m_root; }

    // The largest item id in use; a new item takes the next one.
    int32_t idCounter = 0;
    int32_t NextItemId() { return ++idCounter; }
    // The last node in outline order with the id, or nullptr.
    TOutlineNode *findItemById(int32_t id);
    qsizetype itemCount() const;

    // The layout the document was read from (4.0 for a document made here).
    TDataFileVersion version = TDataFileVersion::V40;
    int32_t focusedItemId = DataFileFormat::NoFocusedItem;
    // Scrambled file password; empty = none.
    QByteArray FilePassword;
    TPublicationSettings PublicationSettings;
    QByteArray coverPicture; // JPEG file bytes
    QByteArray logoPicture; // BMP file bytes
    TOutlineFontRecord outlineFont;
    QByteArray backgroundPicture; // BMP file bytes
    std::vector<TBookmarkRecord> bookmarks;
    std::vector<TvFlags> FlagMarkers;

private:
    std::unique_ptr<TOutlineNode> m_root;
};
