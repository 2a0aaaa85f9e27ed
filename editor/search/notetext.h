// TNoteText: a note's plain text as kept for searching, one byte a character where every character is Latin-1.
#pragma once

#include <QString>
#include <QStringView>
#include <memory>

class RichPlainText;

class TNoteText
{
public:
    TNoteText() = default;
    // The characters at data (Latin-1 bytes or UTF-16 units), kept alive by owner.
    TNoteText(std::shared_ptr<const void> owner, const void *data, qsizetype size, bool latin1);
    // A text that is not kept: the characters of text, readable while text is unchanged.
    static TNoteText borrowed(QStringView text);
    static TNoteText borrowed(const RichPlainText &text);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    bool isLatin1() const { return m_latin1; }
    qsizetype bytes() const { return m_latin1 ? m_size : m_size * 2; }
    const void *data() const { return m_data; }
    QChar at(qsizetype index) const;
    QString toString() const;
    // The text as UTF-16: the kept characters themselves, or widened into room.
    QStringView view(QString &room) const;
    // The 0-based position of the first term at or after from, -1 for none (and for an empty term). Without case,
    // characters compare by their Unicode case folding, as QStringView::indexOf compares them.
    qsizetype indexOf(QStringView term, qsizetype from, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;

private:
    std::shared_ptr<const void> m_owner;
    const void *m_data = nullptr;
    qsizetype m_size = 0;
    bool m_latin1 = false;
};
