// Fuzz target: arbitrary bytes as clipboard HTML in its header form; what reads has its fragment inside its
// text, and pastes into content our rich-text form reads back.
#include "dialogs/html/clipboardhtml.h"
#include "dialogs/html/rvhtmlimporter.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtext/rvfwriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    const TClipboardHtmlRead read = TClipboardHtml::read(block);
    if (!read.html)
        return 0;
    const TClipboardHtml &html = *read.html;
    if (html.fragmentStart < -1 || html.fragmentStart > html.fragmentEnd || html.fragmentEnd >= html.html.size() + 1)
        std::abort();
    TRvHtmlImporter importer;
    if (importer.ImportClipboardHtml(block) != THtmlPasteResult::Pasted)
        std::abort();
    if (!RvfReader::read(RvfWriter::write(importer.importedContent())).content)
        std::abort();
    return 0;
}
