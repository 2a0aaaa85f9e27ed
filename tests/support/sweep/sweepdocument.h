// The document the key sweep and the monkey work on: a notebook shown as a board of cards holding a note with an
// annotation and a nested text box, a note with a table, an image, a painting and a drawing with one shape.
#pragma once

#include "support/datafilefixtures.h"
#include "support/drawingfixtures.h"
#include "support/pageobjectfixtures.h"
#include "support/picturefixtures.h"
#include "support/rvffixtures.h"
#include "support/samplebook.h"

#include <QColor>
#include <QSize>

namespace SweepDocument {

inline DataFileFixture::Item item(uint32_t depth, uint32_t id, const char *name, uint32_t kind, uint32_t icon)
{
    DataFileFixture::Item item;
    item.depth = depth;
    item.id = id;
    item.name = QString::fromLatin1(name);
    item.kind = kind;
    item.imageIndex = icon;
    return item;
}

// "Notebook" (expanded, its children as cards): "Beta" ("Hello", an annotation and a nested box), "Table" (a table
// of two cells), "Picture" (a PNG image), "Doodle" (a 40 x 30 painting) and "Sketch" (one rectangle with a text);
// then the empty notebook "Empty". "Beta" is focused and bookmarked; it carries an author, keywords and comments.
// The book lets its reader do everything (every switch of its eBook settings is on).
inline DataFileFixture::Document everyKindOfContent()
{
    DataFileFixture::Document document;
    auto notebook = item(0, 1, "Notebook", 0, 3);
    notebook.expanded = 1;
    auto beta = item(1, 2, "Beta", 2, 16);
    beta.content = PageObjectFixtures::noteWithAnnotationAndBox(RvfFixture::oneParagraph());
    beta.author = QStringLiteral("Ann");
    beta.keywords = QStringLiteral("greeting");
    beta.comments = QStringLiteral("A short note");
    auto table = item(1, 3, "Table", 2, 16);
    table.content = RvfFixture::fixedWidthTable(QStringLiteral("cell"), 120);
    auto picture = item(1, 4, "Picture", 3, 183);
    picture.content = PictureFixtures::pngOf(PictureFixtures::squaresPicture());
    picture.imageFormat = 102;
    auto doodle = item(1, 5, "Doodle", 4, 182);
    doodle.content = PictureFixtures::flatPictureFile(QSize(40, 30), Qt::green);
    auto sketch = item(1, 6, "Sketch", 5, 181);
    sketch.content = drawingfixtures::rectDrawing();
    document.items = { notebook, beta, table, picture, doodle, sketch, item(0, 7, "Empty", 0, 0) };
    document.focusedId = 2;
    document.settings = SampleBook::settings("Swept book");
    document.bookmarks = { DataFileFixture::bookmarkRecord(0, 2, "Beta", 2, 0) };
    return document;
}

} // namespace SweepDocument
