// TRvHtmlImporter: HTML into rich-text content, for imported files, pasted HTML and generated pages.
#include "dialogs/html/rvhtmlimporter.h"

#include "dialogs/html/htmlconversion.h"

TRvHtmlImporter::TRvHtmlImporter()
    : m_conversion(std::make_unique<THtmlConversion>(m_options))
{
}

TRvHtmlImporter::~TRvHtmlImporter() = default;

void TRvHtmlImporter::ConvertHtml(const QString &html, qsizetype fragmentStart, qsizetype fragmentEnd)
{
    m_conversion = std::make_unique<THtmlConversion>(m_options, fragmentStart, fragmentEnd);
    m_conversion->run(html);
}

const RichContent &TRvHtmlImporter::content() const
{
    return m_conversion->content();
}

RichContent &TRvHtmlImporter::content()
{
    return m_conversion->content();
}

QStringList TRvHtmlImporter::pictureList() const
{
    return m_conversion->pictureList();
}

bool TRvHtmlImporter::GetImportedRange(const RichContentItems **list, int *first, int *last) const
{
    return m_conversion->GetImportedRange(list, first, last);
}

RichContent TRvHtmlImporter::importedContent() const
{
    const RichContentItems *list = nullptr;
    int first = 0;
    int last = 0;
    if (!GetImportedRange(&list, &first, &last))
        return content();
    RichContent fragment;
    fragment.sheet = content().sheet;
    for (int index = qMax(first, 0); index <= last; ++index)
        fragment.items.push_back((*list)[size_t(index)]);
    if (!fragment.items.empty())
        fragment.items.front().paraStart = true;
    return fragment;
}
