// Recognising web, e-mail and item addresses in running text: the tests the hyperlink scan splits text by.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

// True for targets that need no domain test, and for web, ftp and mail addresses whose host ends in one of the
// known top-level domains.
bool HasKnownTopLevelDomain(const QString &text);
// True when the text, in lower case, starts with an address prefix and is longer than it; with checkDomain the
// host must also end in a known top-level domain.
bool HasUrlPrefix(const QString &text, bool checkDomain);

// Where, within the first length characters, the next word of interest begins or ends, 1-based: a position of 2
// or more ends the plain word before it, 1 means the text starts with a separator, 0 that the rest is one word.
// The single-byte form finds the scheme words in any letter case and splits an e-mail address from a word glued
// before it; the UTF-16 form compares the scheme words in lower case only and does not look for "@".
int FindUrlEnd(QByteArrayView text, int length);
int FindUrlEnd(QStringView text, int length);

// One address found in a text: where it starts and how many characters it has.
struct UrlPart
{
    int start = 0;
    int length = 0;
    bool operator==(const UrlPart &) const = default;
};

// Splits a text at word ends and finds the addresses among the words, as a text item of a single-byte or a
// Unicode style is split. Trailing punctuation (one character) is not part of an address.
std::vector<UrlPart> FindUrlsInText(QStringView text, bool unicode, bool checkDomain);
