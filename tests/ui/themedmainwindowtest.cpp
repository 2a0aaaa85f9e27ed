// A main window with menus, toolbars, a dock and scroll areas under the theme, in a light and a dark base
// colour: screenshots written for review, and the named parts sampled against the theme colours.
#include "pixelsampling.h"
#include "support/testoutput.h"
#include "ui/drawroutines.h"
#include "ui/namedicons.h"
#include "ui/rangebarscrollbar.h"
#include "ui/tbxzarngraytheme.h"
#include "ui/themecolors.h"
#include "ui/themedforms.h"
#include "ui/winmagnetform.h"
#include "ui/zarnpngimagelist.h"

#include <QApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTextEdit>
#include <QToolBar>

namespace {

// Shows a complete main window under the theme, saves a picture of it and compares chosen pixels
// with the theme table. shoot builds the window, applies the base colour and records where the
// dock caption and the status bar begin; expectThemedParts uses those points and the global
// ThemeColors, so it has to follow a shoot in the same test. The style and the colour table are
// process-wide, so the fixture installs the style before each test and puts back a Fusion style
// and the plain colours afterwards.
QColor entry(TColor c)
{
    return colorToQColor(c);
}

// The editor-like window: menu bar, two toolbars, a dock panel with a list and a text view, all scroll
// areas with range bars.
struct SampleWindow
{
    // Declared first and so destroyed last. The menus, bars, dock and views made below become its
    // children and are deleted with it, so mainBar and dock are plain pointers that own nothing.
    TWinMagnetForm window;
    TZarnPngImageList icons { QSize(16, 16) };
    QToolBar *mainBar = nullptr;
    QDockWidget *dock = nullptr;

    SampleWindow()
    {
        window.setWindowTitle(QStringLiteral("Quillbox Pro"));
        QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
        for (const char *name : { "New", "Open", "Save" })
            file->addAction(icons.icon(addNamedIcon(icons, QString::fromLatin1(name))), QString::fromLatin1(name));
        window.menuBar()->addMenu(QStringLiteral("&Edit"));
        window.menuBar()->addMenu(QStringLiteral("&View"));
        window.menuBar()->addMenu(QStringLiteral("&Help"));
        mainBar = window.addToolBar(QStringLiteral("Main"));
        for (const char *name : { "New", "Open", "Save", "Print" })
            mainBar->addAction(icons.icon(addNamedIcon(icons, QString::fromLatin1(name))), QString::fromLatin1(name));
        mainBar->addSeparator();
        QAction *bold = mainBar->addAction(icons.icon(addNamedIcon(icons, QStringLiteral("Bold"))), "Bold");
        bold->setCheckable(true);
        // The checked button, and the disabled one after it, put both states into the saved
        // picture; no sample reads them.
        bold->setChecked(true);
        QAction *disabled = mainBar->addAction(icons.icon(addNamedIcon(icons, QStringLiteral("Cut"))), "Cut");
        disabled->setEnabled(false);
        QToolBar *format = window.addToolBar(QStringLiteral("Format"));
        format->addAction(icons.icon(addNamedIcon(icons, QStringLiteral("Italic"))), "Italic");

        dock = new QDockWidget(QStringLiteral("Outline"), &window);
        auto *outline = new QListWidget;
        // Sixty rows are far more than a window 420 pixels high can show, so the list needs its
        // vertical bar.
        for (int i = 0; i < 60; ++i)
            outline->addItem(QStringLiteral("Item %1").arg(i + 1));
        installRangeBars(outline);
        dock->setWidget(outline);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);

        auto *note = new QTextEdit;
        note->setLineWrapMode(QTextEdit::NoWrap);
        QString text;
        for (int i = 0; i < 80; ++i)
            text += QStringLiteral("Line %1 of a note that is wider than the view so both bars show\n").arg(i + 1);
        note->setPlainText(text);
        installRangeBars(note);
        window.setCentralWidget(note);
        window.statusBar()->showMessage(QStringLiteral("Ready"));
        window.resize(640, 420);
    }
};

struct ThemedMainWindow : ::testing::Test
{
    // The application takes ownership of the style and deletes the one it replaces, so nothing
    // here deletes it.
    void SetUp() override { QApplication::setStyle(new TTBXZarnGrayTheme); }
    void TearDown() override
    {
        SetThemeColor(clBtnFace);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    QImage shoot(TColor base, const QString &fileName)
    {
        SampleWindow sample;
        sample.window.show();
        // Applied after show, so the test covers recolouring an open window and not just creating
        // one in the new colours.
        ApplyThemeColor(base);
        QApplication::processEvents();
        const QImage image = sample.window.grab().toImage();
        image.save(testOutputPath(fileName));
        // The window is gone once shoot returns, so the positions are kept in the fixture, in
        // window coordinates that match the picture's.
        captionTop = sample.dock->mapTo(&sample.window, QPoint(0, 0));
        statusTop = sample.window.statusBar()->mapTo(&sample.window, QPoint(0, 0));
        return image;
    }

    void expectThemedParts(const QImage &image)
    {
        const QColor menu = entry(ThemeColors.Menu);
        // The sample points keep clear of text: the menu bar is read 5 pixels from its right end,
        // past the four titles, and the status bar at x = 300, past its short message.
        expectSamples(image,
            { { "menu bar top row", QPoint(image.width() - 5, 0), BlendColors(menu, entry(ThemeColors.BtnShadow), 64) },
                { "dock caption band", captionTop + QPoint(60, 0), entry(ThemeColors.BtnHighlight) },
                { "dock caption outline", captionTop + QPoint(60, 1), entry(ThemeColors.BtnShadow) },
                { "status bar top line", statusTop + QPoint(300, 0), entry(ThemeColors.BtnShadow) } });
    }

    QPoint captionTop;
    QPoint statusTop;
};

} // namespace

TEST_F(ThemedMainWindow, LightBaseColour)
{
    const QImage image = shoot(TColor(0xE0D0C8), QStringLiteral("themed-mainwindow-light.png"));
    expectThemedParts(image);
}

TEST_F(ThemedMainWindow, DarkBaseColour)
{
    // Lightness (72 + 60) / 2 = 66, which takes the dark branch of the tint with its light text.
    const QImage image = shoot(rgbColor(60, 64, 72), QStringLiteral("themed-mainwindow-dark.png"));
    expectThemedParts(image);
}

TEST_F(ThemedMainWindow, PlainSystemColours)
{
    // With clBtnFace most table entries stay system-colour references, which entry resolves before
    // the comparison.
    const QImage image = shoot(clBtnFace, QStringLiteral("themed-mainwindow-plain.png"));
    expectThemedParts(image);
}
