// The outline's background picture: set from a file, removed, refused when unreadable, drawn tiled; and the
// view switches of the outline and the document tabs.
#include "editor/outline/outlinebackground.h"
#include "document/outlinedocument.h"
#include "editor/outline/outlinebackgroundcommands.h"
#include "editor/outline/outlineviewoptions.h"
#include "editor/window/doctabsplacement.h"
#include "scriptedprompts.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exercises the outline background at two levels. Tests on the background object itself load,
// remove and paint pictures and compare the bytes kept in the document. Tests on the commands feed
// them queued dialog answers through scripted prompts, then check what was asked, what was stored
// and how often the modified callback ran. Pictures are small files written into a temporary
// folder that lives as long as the test using it. Two tests without files cover the button style
// choice and the placement of the document tabs.
QString writePicture(const QTemporaryDir &dir, const char *name, const char *format, QColor color)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(color);
    // One odd pixel marks where each tile begins, so the painting test can tell a shifted tile
    // from an unshifted one.
    picture.setPixelColor(0, 0, Qt::white);
    const QString path = dir.filePath(QString::fromLatin1(name));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function returning QString. The path is therefore returned even when saving failed.
    EXPECT_TRUE(picture.save(path, format));
    return path;
}

// The background commands on a document of their own, counting the times they mark it modified.
struct BackgroundCommands
{
    // Members are built in the order they are declared, so commands has to stay the last one: its
    // constructor is handed background, prompts and lastOpenPicturePath, and its callback
    // increments modified.
    explicit BackgroundCommands(const QString &lastPicturePath = QString(), const QString &artFolder = QString())
        : lastOpenPicturePath(lastPicturePath)
        , commands(background, prompts, lastOpenPicturePath, artFolder, [this] { ++modified; })
    {
    }

    TOutlineDocument document;
    TOutlineBackground background { document };
    ScriptedPrompts prompts;
    QString lastOpenPicturePath;
    int modified = 0;
    TOutlineBackgroundCommands commands;
};

} // namespace

TEST(OutlineBackground, APictureFileBecomesTheStoredBackgroundAndRemovingItResetsTheColour)
{
    QTemporaryDir dir;
    for (const char *format : { "JPG", "BMP", "PNG" }) {
        TOutlineDocument document;
        TOutlineBackground background(document);
        // A colour is chosen first so that the reset after removal shows as a change.
        background.setBackColor(0x00123456);
        const QString path = writePicture(dir, (std::string("picture.") + format).c_str(), format, Qt::darkGreen);
        EXPECT_EQ(background.SetOutlineBackgroundImage(path), std::nullopt) << format;
        EXPECT_TRUE(background.pictureShown());
        // Whatever the source format, the stored bytes begin with the bitmap signature: JPG and
        // PNG files are converted on the way in.
        EXPECT_TRUE(document.backgroundPicture.startsWith("BM")) << format;
        EXPECT_EQ(background.picture().size(), QSize(4, 4));

        // The document read again shows the same picture.
        TOutlineBackground reread(document);
        EXPECT_TRUE(reread.pictureShown());

        background.removeBackgroundImage();
        EXPECT_FALSE(background.pictureShown());
        EXPECT_TRUE(document.backgroundPicture.isEmpty());
        EXPECT_EQ(background.backColor(), 0x80000005u) << "the window colour, even after a colour was chosen";
    }
}

TEST(OutlineBackground, AnUnreadableOrMissingPictureIsReportedAndChangesNothing)
{
    QTemporaryDir dir;
    const QString kept = writePicture(dir, "kept.png", "PNG", Qt::red);
    const QString damaged = dir.filePath(QStringLiteral("damaged.jpg"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first two bytes are a genuine JPEG start marker, so a check of the signature alone would
    // not refuse this file.
    file.write("\xff\xd8 this is no picture");
    file.close();
    // Three ways to fail: unreadable content, no such file, and a folder in place of a file.
    for (const QString &path : { damaged, dir.filePath(QStringLiteral("missing.bmp")), dir.path() }) {
        TOutlineDocument document;
        TOutlineBackground background(document);
        // A good picture is loaded first; with an empty background, a failure that cleared the
        // picture would go unnoticed.
        ASSERT_EQ(background.SetOutlineBackgroundImage(kept), std::nullopt);
        const QByteArray before = document.backgroundPicture;
        const std::optional<QString> error = background.SetOutlineBackgroundImage(path);
        ASSERT_TRUE(error.has_value()) << path.toStdString();
        EXPECT_TRUE(error->contains(path));
        EXPECT_EQ(document.backgroundPicture, before);
        EXPECT_TRUE(background.pictureShown());
    }
}

TEST(OutlineBackground, ThePictureIsTiledFromTheScrolledOriginElseTheColourFills)
{
    QTemporaryDir dir;
    TOutlineDocument document;
    TOutlineBackground background(document);
    QImage view(10, 10, QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&view);
        background.paint(painter, view.rect(), QPoint(0, 0), Qt::yellow);
    }
    EXPECT_EQ(view.pixelColor(5, 5), QColor(Qt::yellow));

    ASSERT_EQ(background.SetOutlineBackgroundImage(writePicture(dir, "tile.bmp", "BMP", Qt::blue)), std::nullopt);
    {
        QPainter painter(&view);
        // With the origin at x = 1, view column x shows tile column (x + 1) % 4: columns 3 and 7
        // show the white column 0, and column 0 shows column 1, which is blue.
        background.paint(painter, view.rect(), QPoint(1, 0), Qt::yellow);
    }
    // The white corner of each 4 x 4 tile, moved one pixel left by the scrolling.
    EXPECT_EQ(view.pixelColor(3, 0), QColor(Qt::white));
    EXPECT_EQ(view.pixelColor(7, 4), QColor(Qt::white));
    EXPECT_EQ(view.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(OutlineViewOptions, EachButtonStyleCommandAppliesItsOwnTag)
{
    TOutlineViewOptions options;
    // The tags are out of order and each differs from the one before, so from the second pass on
    // the style really has to change.
    for (const int tag : { 3, 0, 4, 1, 2 }) {
        options.applyButtonStyleTag(tag);
        for (int style = 0; style <= 4; ++style)
            EXPECT_EQ(options.buttonStyleChecked(style), style == tag);
    }
    // A tag outside 0 to 4 ends in ButtonSquare.
    options.applyButtonStyleTag(9);
    EXPECT_EQ(options.buttonStyle, TOutlineViewOptions::ButtonSquare);
}

TEST(DocTabsPlacement, HidingKeepsThePositionAndShowingOnTopAfterwardsPutsThemOnTop)
{
    TDocTabsPlacement tabs;
    tabs.showOnBottom();
    EXPECT_TRUE(tabs.bottomChecked());
    tabs.hide();
    EXPECT_TRUE(tabs.hiddenChecked());
    EXPECT_FALSE(tabs.bottomChecked());
    // Hiding is kept apart from the position, which stays Bottom although bottomChecked() is now
    // false.
    EXPECT_EQ(tabs.position, TDocTabsPlacement::Bottom);
    tabs.showOnTop();
    EXPECT_TRUE(tabs.topChecked());
    EXPECT_FALSE(tabs.hiddenChecked());
    EXPECT_EQ(tabs.position, TDocTabsPlacement::Top);
}

TEST(OutlineBackgroundCommands, ThePictureDialogStartsWhereAPictureWasOpenedLastElseInTheArtFolder)
{
    QTemporaryDir dir;
    const QString picture = writePicture(dir, "texture.bmp", "BMP", Qt::gray);
    // An empty last folder falls back to the art folder; a filled one wins over it.
    for (const QString &last : { QString(), QStringLiteral("/pictures") }) {
        BackgroundCommands b(last, QStringLiteral("/program/Art"));
        b.prompts.files.push_back(TFileChoice { picture, 1 });
        b.commands.qbaLoadTreeTextureExecute();
        ASSERT_EQ(b.prompts.fileRequests.size(), 1u);
        EXPECT_EQ(b.prompts.fileRequests[0].initialFolder, last.isEmpty() ? QStringLiteral("/program/Art") : last);
        EXPECT_EQ(b.prompts.fileRequests[0].title, QLatin1String("Zarn Quillbox Pro - Outline Background Image"));
        EXPECT_EQ(b.prompts.fileRequests[0].filter,
            QLatin1String("Jpeg images (*.jpg,*.jpeg)|*.jpg;*.jpeg|Windows Bitmap images (*.bmp)|*.bmp"));
        EXPECT_TRUE(b.background.pictureShown());
        // A successful load replaces the remembered folder with that of the chosen file, also when
        // one was already set.
        EXPECT_EQ(b.lastOpenPicturePath, dir.path());
        EXPECT_EQ(b.modified, 1);
    }
}

TEST(OutlineBackgroundCommands, CancelledOrUnreadablePicturesLeaveTheDocumentUnmodified)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.bmp"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM not really");
    file.close();
    for (const bool cancelled : { true, false }) {
        BackgroundCommands b;
        // An empty optional plays the user cancelling the dialog.
        b.prompts.files.push_back(cancelled ? std::nullopt : std::optional(TFileChoice { damaged, 1 }));
        b.commands.qbaLoadTreeTextureExecute();
        EXPECT_EQ(b.modified, 0);
        // Cancelling stays silent, while an unreadable file gives exactly one message.
        EXPECT_EQ(b.prompts.messages.size(), cancelled ? 0u : 1u);
        EXPECT_FALSE(b.background.pictureShown());
        EXPECT_TRUE(b.document.backgroundPicture.isEmpty());
    }
}

TEST(OutlineBackgroundCommands, TheColourDialogSetsTheOutlineColourAndRemovingThePictureResetsIt)
{
    BackgroundCommands b;
    b.prompts.colors.push_back(std::nullopt);
    b.commands.qbaOutlineBackgroundColorExecute();
    EXPECT_EQ(b.modified, 0);
    b.prompts.colors.push_back(QColor(10, 20, 30));
    b.commands.qbaOutlineBackgroundColorExecute();
    // Red 10, green 20 and blue 30 are 0A, 14 and 1E in hex, with red in the lowest byte.
    EXPECT_EQ(b.background.backColor(), 0x001E140Au); // $00BBGGRR
    b.commands.qbaRemoveOutlineBackgroundImageExecute();
    EXPECT_EQ(b.background.backColor(), 0x80000005u);
    // One for the chosen colour and one for the removal, which counts although no picture was
    // loaded; the cancelled dialog adds nothing.
    EXPECT_EQ(b.modified, 2);
}
