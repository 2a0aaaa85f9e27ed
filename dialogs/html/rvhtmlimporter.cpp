// TRvHtmlImporter: HTML into rich-text content, for imported files, pasted HTML and generated pages.
#include "dialogs/html/rvhtmlimporter.h"

#include "dialogs/html/clipboardhtml.h"
#include "dialogs/html/htmlconversion.h"
#include "dialogs/html/htmlpicturecache.h"

// The conversion made here lets content() and pictureList() be called before anything was
// converted. m_options must stay declared before m_conversion, whose initialiser uses it.
TRvHtmlImporter::TRvHtmlImporter()
    : m_conversion(std::make_unique<THtmlConversion>(m_options))
{
}

// Defined here, where THtmlConversion is a complete type, as unique_ptr needs to delete it.
TRvHtmlImporter::~TRvHtmlImporter() = default;

void TRvHtmlImporter::ConvertHtml(const QString &html, qsizetype fragmentStart, qsizetype fragmentEnd)
{
    // Destroys the previous conversion, so references from content() and list pointers from
    // GetImportedRange must not be used afterwards.
    m_conversion = std::make_unique<THtmlConversion>(m_options, fragmentStart, fragmentEnd);
    m_conversion->run(html);
}

THtmlPasteResult TRvHtmlImporter::ImportClipboardHtml(const QByteArray &block)
{
    const TClipboardHtmlRead read = TClipboardHtml::read(block);
    m_pasteError = read.error;
    // Without HTML, an empty error tells a block of another form from a damaged one.
    if (!read.html)
        return read.error.isEmpty() ? THtmlPasteResult::NotHtml : THtmlPasteResult::Damaged;
    const THtmlImportOptions saved = m_options;
    m_options.basePath = read.html->basePath;
    // A page from the web names files of this computer only to read them: such pictures stay unread.
    m_options.localPictures = read.html->fromLocalPage;
    const THtmlPasteResult result = ImportHtml(read.html->html, read.html->fragmentStart, read.html->fragmentEnd);
    m_options.localPictures = saved.localPictures;
    return result;
}

THtmlPasteResult TRvHtmlImporter::ImportHtml(const QString &html, qsizetype fragmentStart, qsizetype fragmentEnd)
{
    ConvertHtml(html, fragmentStart, fragmentEnd);
    const QStringList pictures = pictureList();
    // The text is converted by now, so the early returns still count as Pasted.
    if (!m_options.remotePictures || pictures.isEmpty() || m_cacheFolder.isEmpty())
        return THtmlPasteResult::Pasted;
    const THtmlPictureCache cache(m_cacheFolder);
    const QStringList downloads = cache.downloadsFor(pictures);
    // A download that does not end with OK replaces no placeholder, not even of pictures already cached; the
    // text is pasted all the same.
    if (!downloads.isEmpty() && !(m_downloader && m_downloader->download(downloads, m_cacheFolder)))
        return THtmlPasteResult::Pasted;
    cache.replacePlaceholders(content().items);
    // A fragment inside a table cell has its own item list, and TRVTableItemInfoH::finish copies a
    // list that is still held, so the range needs the replacement apart from the content.
    if (RichContentItems *cell = m_conversion->cellRangeItems())
        cache.replacePlaceholders(*cell);
    return THtmlPasteResult::Pasted;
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
    // Both ends are inclusive: -1 and 2 give items 0 to 2, and a last index below the first gives
    // none.
    for (int index = qMax(first, 0); index <= last; ++index)
        fragment.items.push_back((*list)[size_t(index)]);
    // The fragment may begin in the middle of a paragraph, but its first item must open one in the
    // new content.
    if (!fragment.items.empty())
        fragment.items.front().paraStart = true;
    return fragment;
}
