// Writing a component tree in the text form.
#include "componenttext.h"

#include "platform/streaming/componentstream.h"
#include "platform/streaming/textnumbers.h"

namespace {
// Walks a component tree depth first and appends its text to one buffer. writeComponent() puts
// down the header, the properties and then the children; writeValue() picks the notation by value
// type and calls itself through lists and collections. Names go through isTextName() before they
// are written, so one the text reader would not read back stops the work. fail() then keeps a
// description, false travels up, and write() returns an error in place of the partial text.
// binaryToText() first reads the tree from a binary stream.
constexpr qsizetype charactersPerPiece = 64;
// Counted in bytes, so a full line shows 64 digits.
constexpr qsizetype bytesPerHexLine = 32;

QByteArray indent(int level)
{
    return QByteArray(2 * level, ' ');
}

// One piece: printable ASCII inside quotes (a quote doubled), every other character as #code.
QByteArray quotedPiece(QStringView text)
{
    QByteArray piece;
    bool inQuotes = false;
    for (QChar c : text) {
        const char16_t code = c.unicode();
        const bool printable = code >= 0x20 && code < 0x7F;
        // A quote is written wherever printable and other characters meet. The letters a and b
        // with a line feed between them become 'a'#10'b'.
        if (printable != inQuotes) {
            piece += '\'';
            inQuotes = printable;
        }
        if (!printable)
            piece += '#' + QByteArray::number(code);
        else if (code == '\'')
            piece += "''";
        else
            piece += char(code);
    }
    if (inQuotes)
        piece += '\'';
    // An empty text still needs its two quotes, or the reader would find no value behind "=".
    return piece.isEmpty() ? QByteArray("''") : piece;
}

std::vector<QByteArray> stringPieces(const QString &text)
{
    std::vector<QByteArray> pieces;
    // The test for no pieces gives an empty text one piece. A text of 100 characters gives pieces
    // of 64 and 36. A surrogate pair may be cut in two, which does no harm: its halves are
    // separate #codes, and the reader joins the pieces.
    for (qsizetype start = 0; start < text.size() || pieces.empty(); start += charactersPerPiece)
        pieces.push_back(quotedPiece(QStringView(text).mid(start, charactersPerPiece)));
    return pieces;
}

// Words the text reader takes for structure, and words it takes for values other than identifiers.
const QStringList structureKeywords { "object", "inherited", "inline", "end" };
const QStringList valueKeywords { "true", "false", "nil", "null" };

// Names the text reader reads back as the same name: an identifier (dotted for paths), not one of keywords.
bool isTextName(const QString &name, const QStringList &keywords = {})
{
    // The empty test comes first because front() needs a character.
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_') || name.endsWith(u'.'))
        return false;
    for (QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_' && c != u'.')
            return false;
    }
    // The keyword lists are in lower case, so lowering the name catches "End" and "END" too, just
    // as the reader ignores case.
    return !keywords.contains(name.toLower());
}

class TextWriter
{
public:
    bool writeComponent(const StreamComponent &component, int level)
    {
        // No keywords are barred here: the reader takes the words of a header by their place, so
        // "object End: TForm" reads back as written.
        if (!isTextName(component.className) || !(component.name.isEmpty() || isTextName(component.name)))
            return fail(
                QStringLiteral("the class or component name \"%1: %2\"").arg(component.name, component.className));
        m_text += indent(level) + keyword(component) + ' ';
        if (!component.name.isEmpty())
            m_text += component.name.toUtf8() + ": ";
        m_text += component.className.toUtf8();
        // The brackets depend on the position itself, not on the prefix flag; the reader sets the
        // flag again when it meets them.
        if (component.childPosition)
            m_text += " [" + QByteArray::number(component.childPosition->integer()) + ']';
        m_text += '\n';
        if (!writeProperties(component.properties, level + 1))
            return false;
        // Children must come after the properties, as the reader refuses a property behind a child
        // object.
        for (const StreamComponent &child : component.children) {
            if (!writeComponent(child, level + 1))
                return false;
        }
        m_text += indent(level) + "end\n";
        return true;
    }

    // Moves the buffer out and leaves the writer without its text, so it is meant for one call
    // after the whole tree is written.
    QByteArray take() { return std::move(m_text); }
    const QString &unwritable() const { return m_unwritable; }

private:
    static QByteArray keyword(const StreamComponent &component)
    {
        // A header has room for one keyword, so "inline" wins when both flags are set.
        const uint8_t flags = component.prefixFlags.value_or(0);
        if (flags & ComponentInline)
            return "inline";
        if (flags & ComponentInherited)
            return "inherited";
        return "object";
    }

    bool writeProperties(const std::vector<StreamProperty> &properties, int level)
    {
        for (const StreamProperty &property : properties) {
            // The reader tests for these words before it reads a property. A property called "End"
            // would close its component.
            if (!isTextName(property.name, structureKeywords))
                return fail(QStringLiteral("the property name \"%1\"").arg(property.name));
            m_text += indent(level) + property.name.toUtf8() + " =";
            const std::vector<QByteArray> pieces = textPieces(property.value);
            // A text longer than 64 characters starts on a line of its own. Values that are no
            // text have no pieces and take the other branch.
            if (pieces.size() > 1) {
                m_text += '\n' + indent(level + 1);
                writePieces(pieces, level + 1);
            } else {
                m_text += ' ';
                if (!writeValue(property.value, level))
                    return false;
            }
            m_text += '\n';
        }
        return true;
    }

    static std::vector<QByteArray> textPieces(const StreamValue &value)
    {
        if (const auto text = value.toText())
            return stringPieces(*text);
        return {};
    }

    void writePieces(const std::vector<QByteArray> &pieces, int level)
    {
        for (size_t i = 0; i < pieces.size(); ++i) {
            // The "+" ends the line, so the reader sees it behind the piece and looks for the next
            // quote beyond the line break.
            if (i > 0)
                m_text += " +\n" + indent(level);
            m_text += pieces[i];
        }
    }

    // The value at the current position; lines it continues on are indented one level deeper than level.
    bool writeValue(const StreamValue &value, int level)
    {
        switch (value.type()) {
        case ValueType::Null:
            m_text += "Null";
            return true;
        case ValueType::Nil:
            m_text += "nil";
            return true;
        case ValueType::True:
            m_text += "True";
            return true;
        case ValueType::False:
            m_text += "False";
            return true;
        case ValueType::Ident:
            // An identifier spelled like one of the value words would come back as a value of
            // another type.
            if (!isTextName(*value.toIdent(), valueKeywords))
                return fail(QStringLiteral("the identifier \"%1\"").arg(*value.toIdent()));
            m_text += value.toIdent()->toUtf8();
            return true;
        case ValueType::Set:
            // Members are all checked before the bracket is written. An empty set becomes "[]".
            for (const QString &member : value.setMembers()) {
                if (!isTextName(member))
                    return fail(QStringLiteral("the set member \"%1\"").arg(member));
            }
            m_text += '[' + value.setMembers().join(QStringLiteral(", ")).toUtf8() + ']';
            return true;
        case ValueType::Binary:
            writeBinary(value.bytes(), level);
            return true;
        case ValueType::List:
            return writeList(value.listItems(), level);
        case ValueType::Collection:
            return writeCollection(value.collectionItems(), level);
        default:
            return writeScalar(value, level);
        }
    }

    bool writeScalar(const StreamValue &value, int level)
    {
        // Integers and texts are sorted out first, so what reaches formatFloat() is neither. It
        // gives nothing for numbers the text cannot express, and that becomes the error.
        if (value.isInteger()) {
            m_text += QByteArray::number(qlonglong(value.integer()));
            return true;
        }
        if (value.isText()) {
            writePieces(textPieces(value), level);
            return true;
        }
        const auto number = TextNumbers::formatFloat(value);
        if (!number)
            return fail(QStringLiteral("an infinite or undefined number"));
        m_text += *number;
        return true;
    }

    void writeBinary(const QByteArray &bytes, int level)
    {
        m_text += '{';
        // 40 bytes make one line of 32 and one of 8; no bytes make "{}". The reader skips the line
        // breaks between digits.
        for (qsizetype start = 0; start < bytes.size(); start += bytesPerHexLine)
            m_text += '\n' + indent(level + 1) + bytes.mid(start, bytesPerHexLine).toHex().toUpper();
        m_text += '}';
    }

    bool writeList(const std::vector<StreamValue> &items, int level)
    {
        m_text += '(';
        for (const StreamValue &item : items) {
            // The line break parts the items. Two neighbouring texts stay two items because no "+"
            // stands between them.
            m_text += '\n' + indent(level + 1);
            if (!writeValue(item, level + 1))
                return false;
        }
        m_text += ')';
        return true;
    }

    bool writeCollection(const std::vector<CollectionItem> &items, int level)
    {
        m_text += '<';
        for (const CollectionItem &item : items) {
            m_text += '\n' + indent(level + 1) + "item";
            if (item.order)
                m_text += " [" + QByteArray::number(qlonglong(item.order->integer())) + ']';
            m_text += '\n';
            // Properties are indented one level deeper than their "item" line. For a collection at
            // level 1, "item" and "end" stand at level 2 and the properties at 3.
            if (!writeProperties(item.properties, level + 2))
                return false;
            m_text += indent(level + 1) + "end";
        }
        m_text += '>';
        return true;
    }

    bool fail(const QString &what)
    {
        // Callers return at once after a failure, so this is set once per tree.
        m_unwritable = what;
        return false;
    }

    QByteArray m_text;
    QString m_unwritable;
};
} // namespace

namespace ComponentText {

StreamResult<QByteArray> write(const StreamComponent &component)
{
    TextWriter writer;
    if (!writer.writeComponent(component, 0))
        return StreamError { QStringLiteral("The text form cannot hold %1.").arg(writer.unwritable()) };
    return writer.take();
}

StreamResult<QByteArray> binaryToText(QByteArrayView stream)
{
    const StreamResult<StreamComponent> component = ComponentStream::read(stream);
    // A stream that cannot be read fails with the binary reader's own message, before any text is
    // made.
    if (!component)
        return StreamError { component.errorMessage() };
    return write(component.value());
}

} // namespace ComponentText
