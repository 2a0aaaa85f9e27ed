// TRvHtmlImporter: HTML into rich-text content, for imported files, pasted HTML and generated pages.
#pragma once

#include "dialogs/html/htmlimportoptions.h"
#include "platform/richtext/richcontent.h"

#include <QStringList>
#include <memory>

class THtmlConversion;

// Each editor window has one. A conversion replaces the content it holds; the content, its picture list and
// the range of a pasted fragment stay until the next conversion.
class TRvHtmlImporter
{
public:
    TRvHtmlImporter();
    ~TRvHtmlImporter();

    THtmlImportOptions &options() { return m_options; }
    const THtmlImportOptions &options() const { return m_options; }

    // Converts the whole text; the fragment bounds (character positions, -1 for none) mark the range that
    // GetImportedRange gives afterwards.
    void ConvertHtml(const QString &html, qsizetype fragmentStart = -1, qsizetype fragmentEnd = -1);

    // The content of the last conversion.
    const RichContent &content() const;
    RichContent &content();
    // "*" and the address of every picture that waits for a download.
    QStringList pictureList() const;
    // The item list in which the fragment began and the fragment's first and last index; false when no fragment
    // was tracked.
    bool GetImportedRange(const RichContentItems **list, int *first, int *last) const;
    // The fragment's items with the content's sheet, or the whole content when no fragment was tracked.
    RichContent importedContent() const;

private:
    THtmlImportOptions m_options;
    std::unique_ptr<THtmlConversion> m_conversion;
};
