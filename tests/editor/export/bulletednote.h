// A note the user gives a Quick Bullet, a web address and a line by the keys, and what its one-file exports and
// printed pages must show of them.
#pragma once

#include "dialogs/itemexport.h"
#include "editor/note/notepage.h"
#include "editor/window/actionregistry.h"
#include "editor/window/maineditor.h"
#include "platform/richtext/richviewedit.h"
#include "ui/notebullets.h"
#include "windowdriving.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace BulletedNote {

// The text as the note format stores it (UTF-16, little-endian).
inline QByteArray utf16Bytes(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Typed at the end of the shown note: a Quick Bullet (F11), a web address that Quick Scan (from the menu) marks,
// and a line (Ctrl+2) with text after it.
inline void typeBulletAddressAndLine(TMainEditor &window)
{
    QApplication::setActiveWindow(&window);
    window.notePage()->rve()->setFocus();
    QWidget *note = QApplication::focusWidget();
    ASSERT_EQ(note, window.notePage()->rve());
    // The window's idle update enables the note's commands, as it does before the user's next key.
    window.updateActions();
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClick(note, Qt::Key_F11);
    QTest::keyClicks(note, QStringLiteral(" Visit www.example.com today"));
    ASSERT_TRUE(WindowDriving::chooseCommand(window, window.actions().get("qbaScanAndMarkURLs")));
    note->setFocus();
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClick(note, Qt::Key_2, Qt::ControlModifier);
    QTest::keyClicks(note, QStringLiteral("After the line"));
    ASSERT_TRUE(window.notePage()->rve()->saveRvf().contains(utf16Bytes(NoteBullets::listName())))
        << "F11 put a Quick Bullet into the note";
}

// Whether the page holds a long dark horizontal line; its right end in rightEnd.
inline bool findLine(const QImage &page, int &rightEnd)
{
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = qGray(page.pixel(x, y)) < 160 ? run + 1 : 0;
            if (run > page.width() / 2) {
                while (x + 1 < page.width() && qGray(page.pixel(x + 1, y)) < 160)
                    ++x;
                rightEnd = x;
                return true;
            }
        }
    }
    return false;
}

// The bullet picture's most colourful pixel: a page shows that colour only where the bullet is drawn.
inline QColor markOf(const QImage &bullet)
{
    QColor mark = Qt::white;
    for (int y = 0; y < bullet.height(); ++y)
        for (int x = 0; x < bullet.width(); ++x) {
            const QColor colour = bullet.pixelColor(x, y);
            if (colour.alpha() == 255 && colour.hsvSaturation() > mark.hsvSaturation())
                mark = colour;
        }
    return mark;
}

// Whether the picture shows the colour anywhere (within a small distance).
inline bool shows(const QImage &picture, const QColor &colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue())
                < 30)
                return true;
        }
    return false;
}

// One one-file export format, the file it writes and what that file must hold.
struct OneFileCase
{
    int row;
    const char *file;
    std::vector<const char *> holds;
};

// Every one-file format; noteText is a line of the note's own text that the plain text keeps.
inline std::vector<OneFileCase> oneFileCases(const char *noteText)
{
    return {
        { ExportQbp, "joined.qbp", {} },
        { ExportRtf, "joined.rtf", { "{\\rtf", "\\pict", "www.example.com" } },
        { ExportText, "joined.txt", { noteText, "Visit www.example.com today", "After the line" } },
        { ExportUnicodeText, "joined.txt", {} },
        { ExportHtml, "joined.htm",
            { "<img src=\"bullet_", "<a href=\"www.example.com\">", "<a href=\"#item3\">", "<a name=\"item3\">",
                "<hr" } },
        { ExportCssHtml, "joined.htm",
            { "<img src=\"bullet_", "<a href=\"www.example.com\">", "<a href=\"#item3\">", "<hr" } },
    };
}

// The written file holds the case's texts, and each format keeps the bullet its own way: the note format the
// bullet item, Unicode text the typed words, HTML a bullet picture written beside the page.
inline void expectHolds(const OneFileCase &format, const QByteArray &written, const QString &folder)
{
    ASSERT_FALSE(written.isEmpty());
    for (const char *part : format.holds)
        EXPECT_TRUE(written.contains(part)) << part;
    if (format.row == ExportQbp)
        EXPECT_TRUE(written.contains(utf16Bytes(NoteBullets::listName()))) << "the bullet item";
    if (format.row == ExportUnicodeText)
        EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t *>(written.constData()), written.size() / 2)
                        .contains(QStringLiteral("Visit www.example.com today")));
    if (format.row == ExportHtml || format.row == ExportCssHtml) {
        static const QRegularExpression bullet(QStringLiteral("src=\"(bullet_\\d+\\.png)\""));
        const QRegularExpressionMatch match = bullet.match(QString::fromUtf8(written));
        ASSERT_TRUE(match.hasMatch());
        EXPECT_FALSE(QImage(QDir(folder).filePath(match.captured(1))).isNull()) << "the bullet's picture";
    }
}

} // namespace BulletedNote
