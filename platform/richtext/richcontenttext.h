// RichContentText: the text and the words of content as read from a stream, without building a document.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// Each gives what a RichDocument loaded with the content gives, or nothing where only the document's layout can
// say it (tables with merged or missing cells, the numbers of list markers, text that the document breaks into
// paragraphs).
namespace RichContentText {

// As RichDocument::plainText.
std::optional<QString> plainText(const RichContent &content);
// As RichDocument::enumerateWords; false, having found nothing, when only the document can tell.
bool enumerateWords(const RichContent &content, const std::function<void(QStringView word)> &found);

// Whether the item is a text the document breaks into paragraphs where it takes it in (line ends, paragraph
// separators).
bool isTextWithParagraphBreak(const RichContentItem &item);
// Whether no cell is merged with another and each given one lies inside the grid at a place of its own (cells may
// be missing).
bool isPlainGrid(const RichContentTable &table);
// Whether every cell of the table's grid is given once and none is merged with another: the document then keeps
// the cells as given.
bool isFullGrid(const RichContentTable &table);

} // namespace RichContentText
