// Test helpers for the rich-text tests: byte comparison that names the first difference, items built by hand.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QByteArray>
#include <gtest/gtest.h>

inline ::testing::AssertionResult sameBytes(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = qMax<qsizetype>(0, at - 24);
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at " << at
                                         << "\n  actual:   " << actual.mid(from, 64).toHex(' ').toStdString()
                                         << "\n  expected: " << expected.mid(from, 64).toHex(' ').toStdString();
}

// A text item as content carries it.
inline RichContentItem textItem(int styleNo, const QString &text, bool paraStart = false, int paraNo = 0)
{
    RichContentItem item;
    item.styleNo = styleNo;
    item.text = text;
    item.paraStart = paraStart;
    item.paraNo = paraNo;
    return item;
}
