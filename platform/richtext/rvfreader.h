// RvfReader: reads our RVF form into RichContent, wholly or not at all.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

class PageObjectFactory;
class RichPlainText;

struct RvfReadResult
{
    std::optional<RichContent> content; // empty when the bytes are not our form or are damaged
    QString error;
};

class RvfReader
{
public:
    // Controls are made through the factory (unknown classes become placeholders that keep their bytes).
    static RvfReadResult read(QByteArrayView bytes, const PageObjectFactory &factory);
    static RvfReadResult read(QByteArrayView bytes);
    // Into text, the text a document loaded with what read() gives shows (paragraphs joined by CR LF, table cells
    // one paragraph after another), without building the content; false when the bytes do not read or only the
    // document can tell: list markers, and tables without every cell of their grid stored once, row by row.
    static bool readPlainText(QByteArrayView bytes, RichPlainText &text);
    static bool readPlainText(QByteArrayView bytes, QString &text);
    // Whether the bytes start with our first two lines (a quick test; read() decides).
    static bool looksLikeOurForm(QByteArrayView bytes);
};
