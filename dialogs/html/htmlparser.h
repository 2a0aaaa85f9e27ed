// THtmlParser: a forgiving tokenizer that cuts HTML text into comments, text runs and tags.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

enum class THtmlTokenKind { Comment = 0, Text = 1, Tag = 2 };

struct THtmlAttribute
{
    QString name;
    QString value; // as written: no character references decoded, no case change
    bool hasValue = false;
};

// Never fails and knows no document structure: every "<" starts a tag, unknown constructs become text or tags,
// unterminated quotes and comments run to the end of the text. Text runs are decoded (character references,
// white space collapsed while collapsing is on) and never hold more than one line.
class THtmlParser
{
public:
    // The text ends at its first zero character, if it has one.
    explicit THtmlParser(QString text);

    bool atEnd() const { return m_position >= m_text.size(); }
    // Reads the token at the position and leaves its kind, text and attributes.
    void nextToken();
    // Moves past the end tag of a raw-text element (its name without "/", in any letter case) or to the end of the
    // text: a script's "<" and quotes are no tags, so its end is looked for in the text itself.
    void skipRawText(QStringView name);
    // Characters before the current position.
    qsizetype position() const { return m_position; }

    THtmlTokenKind kind() const { return m_kind; }
    // A comment with "<!--" and "-->", the decoded text of a run, or a tag's name as written ("/p" for an end tag).
    const QString &text() const { return m_tokenText; }
    const std::vector<THtmlAttribute> &attributes() const { return m_attributes; }
    // Looked up by name without regard to letter case.
    bool hasAttribute(QStringView name) const;
    QString attribute(QStringView name) const;
    // The attributes as "name=value", or the name alone for an attribute without a value, in written order.
    QStringList attributeStrings() const;

    // Whether runs of white space become one space (on when created).
    bool collapse() const { return m_collapse; }
    void setCollapse(bool collapse) { m_collapse = collapse; }
    // Whether the last text ended with a space; set by the converter at block boundaries so that the next text
    // loses its leading space.
    bool endedWithSpace() const { return m_endedWithSpace; }
    void setEndedWithSpace(bool value) { m_endedWithSpace = value; }
    // Starts at 1; raised for every line feed read inside a text run.
    int line() const { return m_line; }

    // The decoded character of a reference (the text between "&" and ";"), "?" for one that is not known.
    static QChar decodeReference(QStringView reference);

private:
    QChar at(qsizetype position) const { return position < m_text.size() ? m_text[position] : QChar(); }
    bool startsAt(qsizetype position, QStringView text) const;
    void readComment();
    void readTag();
    void readAttributes();
    QString readAttributeValue();
    void skipWhiteSpace();
    void readText();
    qsizetype decodeRun(qsizetype end, QString &decoded, bool &leadingWhiteSpace);

    QString m_text;
    qsizetype m_position = 0;
    THtmlTokenKind m_kind = THtmlTokenKind::Text;
    QString m_tokenText;
    std::vector<THtmlAttribute> m_attributes;
    bool m_collapse = true;
    bool m_endedWithSpace = false;
    int m_line = 1;
};
