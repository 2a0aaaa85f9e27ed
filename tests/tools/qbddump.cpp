// qbddump: loads a drawing file (".qbd" or ".qbs") as the editor does and prints the document as JSON;
// "qbddump --resave FILE OUT" loads it and saves it again. A file that does not load exits with 1 and the message.
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/image.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/zarnmetaimage.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

using namespace drawing;

namespace {
// Pads to eight digits, so 0xff00a1 is printed as "0x00FF00A1". Upper-casing also changes the
// prefix, which is then put back; no hex digit is an X, so nothing else is touched.
QString hex(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"), "0x");
}

// The texture appears only by its size, so two fills with different pictures of equal size print
// the same. The matrix is a flat array: scale x, shear x, shear y, scale y, offset x, offset y.
QJsonObject fillJson(const FillStyle &fill)
{
    return QJsonObject { { "color", hex(fill.color) }, { "style", enumName(fill.style) },
        { "pattern", enumName(fill.pattern) }, { "patternColor", hex(fill.patternColor) },
        { "gradientColor", hex(fill.gradientColor) }, { "gradientAngle", fill.gradientAngle },
        { "textureWidth", fill.texture().width() }, { "textureHeight", fill.texture().height() },
        { "textureWrapStyle", enumName(fill.textureWrapStyle) },
        { "textureMatrix",
            QJsonArray { fill.textureScaleX, fill.textureShearX, fill.textureShearY, fill.textureScaleY,
                fill.textureOffsetX, fill.textureOffsetY } } };
}

QJsonObject strokeJson(const StrokeStyle &stroke)
{
    return QJsonObject { { "clear", stroke.clear }, { "cap", stroke.cap }, { "capEnd", stroke.capEnd },
        { "color", hex(stroke.color) }, { "pattern", enumName(stroke.pattern) }, { "width", stroke.width } };
}

QJsonObject pointJson(const BlockPoint &point)
{
    QJsonObject json { { "name", point.name }, { "x", point.x }, { "y", point.y }, { "align", enumName(point.align) },
        { "kind", enumName(point.kind) }, { "connect", point.connect }, { "moveStyle", enumName(point.moveStyle) },
        { "enabled", point.enabled } };
    // The two optional names are left out when empty, so a reader of the JSON must take a missing
    // key as an empty text.
    if (!point.centerPointName().isEmpty())
        json["centerPointName"] = point.centerPointName();
    if (!point.connectedPointsList().isEmpty())
        json["connectedPointsList"] = point.connectedPointsList();
    return json;
}

// Adds at most one extra key, by the first cast that fits; a class derived from TextBlock is
// therefore shown as text. Blocks of other kinds keep just the common fields.
void addKindJson(QJsonObject &json, Block &block)
{
    if (auto *text = dynamic_cast<TextBlock *>(&block)) {
        json["text"] = QJsonObject { { "text", text->text() }, { "fontFamily", text->fontFamily() },
            { "fontSize", text->fontSize() }, { "style", enumName(text->style()) }, { "wordWrap", text->wordWrap() },
            { "textAlign", enumName(text->textAlign()) },
            { "verticalTextAlign", enumName(text->verticalTextAlign()) } };
    } else if (auto *image = dynamic_cast<Image *>(&block)) {
        json["image"] = QJsonObject { { "width", image->image().width() }, { "height", image->image().height() } };
    } else if (auto *meta = dynamic_cast<ZarnMetaImage *>(&block)) {
        // Only the byte count is given, so a change of content that keeps the length does not
        // show.
        json["pictureBytes"] = int(meta->bytes().size());
    }
}

// Describes the block and, by calling itself, all blocks below it, with points and children in the
// document's order. Keys are sorted by QJsonObject, so the order written here does not affect the
// output.
QJsonObject blockJson(Block &block)
{
    // JSON numbers from a double are exact for whole numbers only up to 2^53, which bounds what
    // "data" can show exactly.
    QJsonObject json { { "class", block.className() }, { "name", block.name() }, { "blockName", block.blockName() },
        { "left", block.left() }, { "top", block.top() }, { "width", block.width() }, { "height", block.height() },
        { "angle", block.angle() }, { "align", enumName(block.align()) }, { "hyperlink", block.hyperlink() },
        { "grouped", block.grouped() }, { "locked", block.locked() }, { "data", double(block.data()) },
        { "fill", fillJson(block.fill()) }, { "stroke", strokeJson(block.stroke()) } };
    QJsonArray points;
    for (const auto &point : block.points())
        points.append(pointJson(*point));
    json["points"] = points;
    addKindJson(json, block);
    QJsonArray children;
    for (int index = 0; index < block.childCount(); ++index)
        children.append(blockJson(*block.child(index)));
    json["children"] = children;
    return json;
}

QJsonObject documentJson(BlockDocument &document)
{
    const PaperOptions &paper = document.paper();
    return QJsonObject { { "name", document.name() }, { "unitType", enumName(document.unitType()) },
        { "paper",
            QJsonObject { { "kind", enumName(paper.kind()) }, { "orientation", enumName(paper.orientation()) },
                { "width", paper.width() }, { "height", paper.height() } } },
        { "root", blockJson(*document.root()) } };
}

// ".qbd" files are read in the binary form and, when that fails, in the text form; ".qbs" only in binary.
StreamStatus loadAsTheEditorDoes(BlockDocument &document, const QString &fileName)
{
    StreamStatus binary = document.loadFromFile(fileName);
    // A success ends here, and so does a failure for any name not ending in ".qbd", in upper or
    // lower case.
    if (binary || !fileName.endsWith(QLatin1String(".qbd"), Qt::CaseInsensitive))
        return binary;
    StreamStatus text = document.loadFromTextFile(fileName);
    // When both forms fail, the binary reader's message is the one returned and the text reader's
    // is dropped.
    return text ? text : binary;
}

// Returns the exit code so that main can report and leave in one statement. The message goes to
// stderr, which keeps stdout for the JSON alone.
int fail(const QString &message)
{
    std::fprintf(stderr, "qbddump: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    // A developer tool: it draws nothing on screen, so it needs no display unless told to use one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads the platform from the environment while this object is made, so the variable must
    // be set before it.
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool resave = !arguments.isEmpty() && arguments.first() == QLatin1String("--resave");
    // The option counts as an argument: resaving needs exactly three, dumping exactly one. Wrong
    // usage exits with 2, to be told apart from the 1 of a failed load or save.
    if ((resave && arguments.size() != 3) || (!resave && arguments.size() != 1)) {
        std::fprintf(stderr, "usage: qbddump FILE | qbddump --resave FILE OUT\n");
        return 2;
    }
    BlockDocument document;
    const QString fileName = resave ? arguments.at(1) : arguments.first();
    if (StreamStatus loaded = loadAsTheEditorDoes(document, fileName); !loaded)
        return fail(loaded.errorMessage());
    // Resaving prints no JSON; the exit code alone tells whether it worked.
    if (resave) {
        StreamStatus saved = document.saveToFile(arguments.at(2));
        return saved ? 0 : fail(saved.errorMessage());
    }
    // The byte array made by toJson lives until the end of this statement, so its data stays valid
    // while it is written.
    std::fputs(QJsonDocument(documentJson(document)).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
