// RichSpellingMarks: the red wavy lines a view draws under misspelled words, each line's marks kept between paints.
#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QSet>
#include <QStringView>
#include <functional>
#include <utility>

class QPainter;
class QTextBlock;
class QTextLayout;
class QTextLine;
class RichDocument;

// Finding where a word lies on its line makes Qt shape the paragraph's text again, so each line's marks are
// measured once and kept while the line shows the same text at the same place and width: typing measures only the
// lines it changed. Only the lines inside the painted area are looked at, and the wavy line is copied from a
// picture drawn once.
class RichSpellingMarks
{
public:
    // True for a word to be marked.
    using TMisspelled = std::function<bool(QStringView word)>;

    // Which words are marked (an empty function marks none); every kept line is dropped.
    void setMisspelled(TMisspelled misspelled);
    bool isEmpty() const { return !m_misspelled; }
    // The words misspelled reports are others now: every line is measured again at its next paint.
    void forgetAll() { m_paragraphs.clear(); }
    // Only the verdicts on words changed: the kept lines showing one of them are measured again at their next
    // paint, and so is every paragraph outside visible (document coordinates). The area of the visible lines
    // showing one of them, which is all that needs painting again.
    QRectF wordsChanged(const RichDocument &document, const QRectF &visible, const QSet<QString> &words);
    // Qt reported a change of removed characters to added ones at from. A change that keeps the length may be one
    // of formats only, which moves words without changing the text: its paragraphs are measured again.
    void textChanged(const RichDocument &document, int from, int removed, int added);
    // The marks of the lines inside clip (document coordinates).
    void paint(QPainter &painter, const RichDocument &document, const QRectF &clip);

private:
    // A wavy line from left to right, in its paragraph's coordinates.
    struct Wave
    {
        qreal left;
        qreal right;
    };
    // The marks of a line, measured when it held its words (the text of the whole words it shows) at that place.
    struct Line
    {
        int wordsStart; // where the line starts in its words
        qreal x;
        qreal width;
        qreal ascent;
        QList<Wave> waves;
    };
    // A paragraph's lines by the words they show.
    using Paragraph = QHash<QString, Line>;

    // Where the text of the whole words a line shows starts and ends in its paragraph's text.
    static std::pair<qsizetype, qsizetype> wordsOf(QStringView text, const QTextLine &line);
    const Line &lineOf(Paragraph &paragraph, QStringView text, const QTextLine &line) const;
    // The area of the lines of block (at origin) that show one of words.
    static QRectF linesShowing(const QTextBlock &block, const QPointF &origin, const QSet<QString> &words);
    Line measure(QStringView text, const QTextLine &line, qsizetype wordsStart, qsizetype wordsEnd) const;
    void paintParagraph(QPainter &painter, const QTextBlock &block, const QPointF &origin, const QRectF &clip);
    void paintWave(QPainter &painter, qreal left, qreal right, qreal y);
    const QPixmap &waveTile(qreal pixelRatio);

    TMisspelled m_misspelled;
    QHash<const QTextLayout *, Paragraph> m_paragraphs;
    QPixmap m_waveTile;
};
