// TReaderBook: reading a book with the reader's rules and numbering its notes.
#include "reader/readerbook.h"

#include "platform/graphics/color.h"

#include <vector>

namespace {

const QString NotePasswordCaption = QStringLiteral("Zarn eBook Reader - Note Password");
const QString FilePasswordCaption = QStringLiteral("Zarn eBook Reader - File Password");
// The font of items of versions before 4.0, which carry none or only some of it.
constexpr int32_t LegacyItemFontSize = 8;

} // namespace

TDataFileReadRules TReaderBook::readRules()
{
    TDataFileReadRules rules;
    rules.passwordCaptionV25 = NotePasswordCaption;
    rules.passwordCaption = FilePasswordCaption;
    rules.keepItemsReadSoFar = true;
    rules.dropOldestContent = true;
    rules.legacyItemDefaults.FontColor = static_cast<uint32_t>(clWindowText);
    rules.legacyItemDefaults.FontSize = LegacyItemFontSize;
    return rules;
}

TDataFileLoadResult TReaderBook::load(QIODevice &device, qint64 length, const QString &name, TDataFileHost &host)
{
    TOutlineDocument read;
    const TDataFileLoadResult result = ReadDataFile(device, length, name, host, read, readRules());
    if (!result.ok)
        return result;
    document = std::move(read);
    numberNotes(result.lastItemWithoutContent);
    return result;
}

void TReaderBook::clear()
{
    document = TOutlineDocument();
    NoteCount = 0;
}

void TReaderBook::numberNotes(bool lastItemUncounted)
{
    std::vector<TOutlineItem *> items; // in file order: the outline's pre-order
    document.root().forEachDescendant([&](TOutlineNode &node, int32_t) { items.push_back(&node.item); });
    if (lastItemUncounted && !items.empty()) {
        items.back()->CaretPosition = 0;
        items.pop_back();
    }
    NoteCount = 0;
    for (TOutlineItem *item : items) {
        if (item->Kind == ItemKind::Note)
            ++NoteCount;
        item->CaretPosition = NoteCount;
    }
}
