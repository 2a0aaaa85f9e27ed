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

} // namespace RichContentText
