// Fuzz target: arbitrary bytes as HTML through the tokenizer and the conversion; every token must move on, and
// what the conversion makes (the whole page and a fragment of it) must be content our rich-text form reads back.
#include "dialogs/html/htmlparser.h"
#include "dialogs/html/rvhtmlimporter.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtext/rvfwriter.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void tokenize(const QString &html)
{
    THtmlParser parser(html);
    while (!parser.atEnd()) {
        const qsizetype before = parser.position();
        parser.nextToken();
        if (parser.position() <= before || parser.position() > html.size())
            std::abort();
    }
}

void expectReadable(const RichContent &content)
{
    if (!RvfReader::read(RvfWriter::write(content)).content)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    tokenize(html);
    TRvHtmlImporter importer;
    // Fuzzed pages name files: none is read.
    importer.options().localPictures = false;
    importer.ConvertHtml(html, html.size() / 3, 2 * html.size() / 3);
    expectReadable(importer.content());
    expectReadable(importer.importedContent());
    return 0;
}
