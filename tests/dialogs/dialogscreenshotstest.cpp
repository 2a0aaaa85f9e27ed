// Pictures of the settings pages, the about box, the layout chooser, the image-address dialog, the toolbar
// customizer, the export, print and publish forms, the hyperlink dialogs and the spelling dialogs in test-output/ for
// review; under Xvfb the X11 run draws them with the real window system, and moves dialogs near the screen's edges.
#include "core/utils/itemkinds.h"
#include "dialogs/aboutform.h"
#include "dialogs/choosenodeform.h"
#include "dialogs/csvimportform.h"
#include "dialogs/exportform.h"
#include "dialogs/layoutchooserform.h"
#include "dialogs/pagesetupform.h"
#include "dialogs/printprevform.h"
#include "dialogs/publishebookform.h"
#include "dialogs/requesturlform.h"
#include "dialogs/settingsform.h"
#include "dialogs/shapehyperlinkform.h"
#include "dialogs/spelling/spellcheckform.h"
#include "dialogs/spelling/spelloptionsform.h"
#include "dialogs/spelling/thesaurusform.h"
#include "dialogs/toolbareditform.h"
#include "document/outlinenode.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "printednotes.h"
#include "support/rvffixtures.h"
#include "support/testoutput.h"
#include "ui/namedicons.h"
#include "ui/themechoice.h"
#include "ui/themedforms.h"
#include "ui/windowsettling.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

QString platformSuffix()
{
    // The suffix keeps the pictures of the two runs apart in the same output folder. Any platform
    // other than xcb gets the offscreen name.
    return QGuiApplication::platformName() == QLatin1String("xcb") ? QStringLiteral("x11")
                                                                   : QStringLiteral("offscreen");
}

void saveShot(QWidget &widget, const QString &name)
{
    // Pending layout and paint events are handled first, so that the picture shows the settled
    // widget.
    QApplication::processEvents();
    const QImage shot = widget.grab().toImage();
    // A failed check here leaves only this helper, and the calling test goes on with its next
    // picture.
    ASSERT_FALSE(shot.isNull()) << name.toStdString();
    EXPECT_TRUE(shot.save(testOutputPath(name + QLatin1Char('-') + platformSuffix() + QStringLiteral(".png"))));
}

} // namespace

TEST(DialogScreenshotsX11, SettingsPagesAboutBoxChooserAndAddressDialog)
{
    for (const TColor theme : { ThemeChoice::WindowsStyle, ThemeChoice::ZarnDefault }) {
        // The theme is applied before the forms are built, and each round builds new ones, so a
        // picture does not mix two themes.
        ApplyThemeColor(theme);
        const QString themeName = theme == ThemeChoice::WindowsStyle ? QStringLiteral("plain") : QStringLiteral("zarn");
        TSettingsForm settings { TSettingsRequest() };
        settings.show();
        for (int page = 0; page < TSettingsForm::PageCount; ++page) {
            // A page that cannot be shown is skipped, because saving then would store the page
            // before it under the wrong number.
            if (!settings.showPage(page))
                continue;
            // The number is padded to two digits so that the files sort in page order. Page 3
            // headed My Page in the plain theme under X11 becomes
            // settings-plain-page03-my-page-x11.png.
            saveShot(settings,
                QStringLiteral("settings-%1-page%2-%3")
                    .arg(themeName)
                    .arg(page, 2, 10, QLatin1Char('0'))
                    .arg(settings.heading().toLower().replace(QLatin1Char(' '), QLatin1Char('-'))));
        }
        TfAbout about({ TfAbout::ProductLine });
        about.show();
        saveShot(about, QStringLiteral("about-") + themeName);
    }
    // The theme outlives the forms, so the plain one is set again for the pictures that follow the
    // loop.
    ApplyThemeColor(ThemeChoice::WindowsStyle);

    TLayoutChooserRequest request;
    request.layouts = { { QStringLiteral("A Simple Layout"), QStringLiteral("/l/simple.qbw"),
                            QStringLiteral("Few toolbars and panels, for new users."), {} },
        { QStringLiteral("Everything at Hand"), QStringLiteral("/l/advanced.qbw"),
            QStringLiteral("Every toolbar and the side panels on both sides."), {} } };
    request.fromCommand = true;
    TLayoutChooserForm chooser(request);
    chooser.show();
    saveShot(chooser, QStringLiteral("layout-chooser"));

    TRequestURLForm address(QStringLiteral("https://example.org/picture.png"));
    address.show();
    saveShot(address, QStringLiteral("image-address"));
}

TEST(DialogScreenshotsX11, ToolbarCustomizer)
{
    const std::pair<const char *, const char *> commands[]
        = { { "qbaNew", "New Qbx File" }, { "qbaFileOpen", "Open..." }, { "qbaSaveQbxFile", "Save" },
              { "qbaSaveAs", "Save As..." }, { "qbaClearFilesHistory", "Clear Files History" } };
    TToolbarEditRequest request;
    for (const auto &[name, caption] : commands)
        request.commands.push_back({ QString::fromLatin1(name), QString::fromLatin1(caption), QStringLiteral("file"),
            commandIcon(commandPictureNumber(QString::fromLatin1(name))) });
    // This command has a category of its own and is therefore added outside the loop, which puts
    // the five others under file. With two categories the choice made further down has something
    // to filter.
    request.commands.push_back({ QStringLiteral("qbaCustomizeToolbars"), QStringLiteral("Customize Toolbars"),
        QStringLiteral("view"), commandIcon(commandPictureNumber(QStringLiteral("qbaCustomizeToolbars"))) });
    // The three toolbars differ on purpose: one with several commands and a dash among them, one
    // that is empty and one with a single command.
    request.toolbars = { { QStringLiteral("tbMain"), QStringLiteral("Main"),
                             { "qbaNew", "qbaFileOpen", "qbaSaveQbxFile", "-", "qbaCustomizeToolbars" }, true },
        { QStringLiteral("tbFontFormat"), QStringLiteral("Font Format"), {}, false },
        { QStringLiteral("tbFilesBar"), QStringLiteral("Recent Files"), { "qbaClearFilesHistory" }, true } };
    TToolbarEditForm customizer(request);
    // The category is looked up by its text, so its position in the box does not matter. It is
    // chosen before the command row because the rows below belong to the list for that category.
    customizer.cbCategories->setCurrentIndex(customizer.cbCategories->findText(QStringLiteral("file")));
    // Five commands have the file category, so row 4 is the last one that exists; dropping a
    // command from the table above leaves this row empty.
    customizer.lbCommands->setCurrentRow(4);
    customizer.lbItems->setCurrentRow(1);
    customizer.show();
    saveShot(customizer, QStringLiteral("customizer"));
    // The X11 run stores a second copy under a fixed name without the platform suffix.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_TRUE(customizer.grab().save(testOutputPath(QStringLiteral("customizer.png"))));
}

TEST(DialogScreenshotsX11, ExportPageSetupPrintPreviewAndPublishPages)
{
    // The form is built from remembered settings, so the picture shows a chosen format row and a
    // folder instead of blank fields.
    TExportSettings remembered;
    remembered.formatRow = 4;
    remembered.lastFolder = QStringLiteral("/home/ann/Exported notes");
    TExportForm exportForm({ remembered, true });
    exportForm.show();
    saveShot(exportForm, QStringLiteral("export-items"));

    TPageSetupRequest setup;
    setup.values.header.text = QStringLiteral("[NoteTitle] - [CurrentDate]");
    setup.values.footer.text = QStringLiteral("Page: [PageNumber] of [PageCount]");
    setup.values.footer.alignment = 1;
    // A fixed date stands in for the current one, so the picture does not change from day to day.
    setup.sampleDate = QStringLiteral("Thursday, 5 March 2026");
    TPageSetupForm pageSetup(setup);
    pageSetup.show();
    saveShot(pageSetup, QStringLiteral("page-setup"));

    TPrintPreviewRequest preview;
    // The pages come from a helper with two titles and one text, so the preview has something to
    // draw without a document.
    preview.pages = printedNotes({ QStringLiteral("Seeds to order"), QStringLiteral("Planting calendar") },
        { QStringLiteral("Beans, peas and lettuce.") });
    TPrintPrev previewForm(preview);
    previewForm.show();
    saveShot(previewForm, QStringLiteral("print-preview"));

    TPublishRequest publish;
    publish.values.title = QStringLiteral("Garden Notes");
    publish.values.author = QStringLiteral("Ann Gardener");
    publish.values.folder = QStringLiteral("/home/ann/eBooks");
    publish.values.switches = { true, true, true, true, true, true, true, true };
    TPublishEBookForm publishForm(publish);
    publishForm.show();
    // One form serves for all four pages, and the page's number goes into the file name to keep
    // the pictures apart.
    for (const auto page : { TPublishEBookForm::DetailsPage, TPublishEBookForm::SplashPage,
             TPublishEBookForm::VisualsPage, TPublishEBookForm::LogoPage }) {
        publishForm.showPage(page);
        saveShot(publishForm, QStringLiteral("publish-page%1").arg(int(page)));
    }
    // This callback takes the place of real publishing: it returns a finished outcome at once, so
    // nothing is written to the folders it names.
    publish.publish = [](const TPublishValues &) {
        return TPublishOutcome { true, QStringLiteral("Publishing Complete"), std::nullopt,
            QStringLiteral("/home/ann/eBooks"), QStringLiteral("/home/ann/eBooks/Garden Notes"),
            QStringLiteral("Stand-alone publication"), QStringLiteral("24.3 MB") };
    };
    // A new form is built now that the request has its callback; the one above was made before it
    // was set.
    TPublishEBookForm published(publish);
    published.show();
    // The handler is called directly instead of through a mouse click. It leads to the result
    // page, which then shows the texts of the outcome above.
    published.MFButton1Click();
    saveShot(published, QStringLiteral("publish-page5-result"));
}

TEST(DialogScreenshotsX11, HyperlinkDialogWithAndWithoutColoursAndTheItemChooser)
{
    QTemporaryDir folder;
    // The settings live in a temporary folder, so what the dialogs remember stays out of the
    // user's own settings and is gone after the test.
    Registry registry(std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings.json"))));
    // Two forms that differ only in the link appearance give one picture without the colour
    // controls and one with them. The text colour is set in both cases.
    for (const bool colours : { false, true }) {
        TShapeHyperlinkRequest request;
        request.target = QStringLiteral("https://example.org/notes");
        request.showLinkAppearance = colours;
        request.textColor = clNavy;
        TShapeHyperlinkForm form(request, registry);
        form.show();
        saveShot(form, colours ? QStringLiteral("hyperlink-dialog-colours") : QStringLiteral("hyperlink-dialog"));
    }

    TOutlineNode root;
    TOutlineItem notebook;
    notebook.Id = 1;
    notebook.Kind = ItemKind::Notebook;
    notebook.Name = QStringLiteral("Projects");
    TOutlineItem note;
    note.Id = 2;
    note.Kind = ItemKind::Note;
    note.Name = QStringLiteral("Garden plan");
    note.Author = QStringLiteral("Ann");
    // The note needs real content because the request below asks for anchors, which have to be
    // found in the note's text.
    note.ContentStream = RvfFixture::everyItemKind();
    // Appending returns the new node, so the chained call puts the note inside the notebook and
    // not beside it.
    root.appendChild(notebook)->appendChild(note);
    TChooseNodeRequest request;
    // The request holds a pointer to the tree, so the root must outlive the chooser. It is
    // declared first and is therefore destroyed last.
    request.outline = &root;
    request.listAnchors = true;
    TChooseNodeForm chooser(request, registry);
    // A set size keeps the picture independent of the dialog's preferred size.
    chooser.resize(640, 480);
    chooser.show();
    chooser.focusRow(1);
    saveShot(chooser, QStringLiteral("item-chooser"));
}

TEST(DialogScreenshotsX11, SpellingThesaurusAndSpellingOptions)
{
    // The number is the position of the misspelt word in the sentence: the eight characters of "A
    // small " come before it, so it starts at index 8. It has to change together with the
    // sentence.
    TSpellCheckForm spelling({ QStringLiteral("hosue"), QStringLiteral("A small hosue by the lake."), 8,
        { QStringLiteral("house"), QStringLiteral("hose"), QStringLiteral("hostel") } });
    spelling.show();
    // The first suggestion is filled in as the replacement before the user chooses anything.
    EXPECT_EQ(spelling.edChangeTo->text(), QStringLiteral("house"));
    saveShot(spelling, QStringLiteral("spelling-check"));

    // The lookup ignores the word it is given and returns two fixed meanings, so no thesaurus
    // files are needed. The first synonym carries a note in brackets to show that the list may
    // contain more than the word itself.
    TThesaurusForm thesaurus(
        { QStringLiteral("house"), [](const QString &) {
             return std::vector<TThesaurusMeaning> { { QStringLiteral("(noun) dwelling"),
                                                         { QStringLiteral("dwelling (generic term)"),
                                                             QStringLiteral("home"), QStringLiteral("domicile") } },
                 { QStringLiteral("(verb) shelter"), { QStringLiteral("shelter"), QStringLiteral("lodge") } } };
         } });
    thesaurus.show();
    EXPECT_EQ(thesaurus.replacement(), QStringLiteral("dwelling")) << "the note in brackets is no part of the word";
    saveShot(thesaurus, QStringLiteral("spelling-thesaurus"));

    TSpellOptionsRequest request;
    request.dictionaries = { QStringLiteral("en_GB"), QStringLiteral("en_US") };
    request.values.personalWords = { QStringLiteral("Quillbox") };
    request.values.autoCorrections = { { QStringLiteral("teh"), QStringLiteral("the") } };
    TSpellOptionsForm options(request);
    options.show();
    // The comparison covers the personal words and corrections set above, so an entry lost or
    // altered on its way through the controls shows up here.
    EXPECT_EQ(options.values(), request.values) << "an unchanged dialog gives back what it was given";
    saveShot(options, QStringLiteral("spelling-options"));
}

TEST(DialogsOnX11, TheItemChooserTheHyperlinkDialogAndTheCsvImportSnapToTheWorkAreasEdges)
{
    // The skip ends the test before a dialog is created, since a platform that places windows
    // itself would never meet the checks on position.
    if (!WindowMagnet::snappingSupported())
        GTEST_SKIP() << "this window system places windows itself";
    // Time for the snapping is moved by hand through settle, while the two waits below run in real
    // time for the window manager.
    FakeClock clock;
    QTemporaryDir folder;
    Registry registry(std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings.json"))));
    TOutlineNode root;
    TOutlineItem note;
    note.Id = 1;
    note.Kind = ItemKind::Note;
    note.Name = QStringLiteral("Garden plan");
    root.appendChild(note);
    TChooseNodeRequest choose;
    choose.outline = &root;
    TChooseNodeForm chooser(choose, registry);
    TShapeHyperlinkRequest link;
    link.target = QStringLiteral("https://example.org/notes");
    TShapeHyperlinkForm hyperlink(link, registry);
    TCSVImportForm csv;
    // The three dialogs have different classes, so they are listed as plain widgets and go through
    // the same steps; the name marks which one failed.
    const std::pair<const char *, QWidget *> dialogs[]
        = { { "item chooser", &chooser }, { "hyperlink", &hyperlink }, { "CSV import", &csv } };
    for (const auto &[name, dialog] : dialogs) {
        SCOPED_TRACE(name);
        dialog->show();
        // The window manager frames and places a window it maps in its own time; a move asked before may be lost.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->frameGeometry() != dialog->geometry(); }, 3000))
            << "the window manager framed no dialog";
        // The moves that belong to opening are allowed to settle first, so the magnet does not
        // confuse them with the move made next.
        settle(clock);
        const QRect area = dialog->screen()->availableGeometry();
        // Five pixels from the left edge is near enough to snap, while 100 below the top keeps the
        // upper edge out of play. The work area may not start at 0 when a panel takes up room, so
        // positions are counted from its own edges: with a left edge of 64 the move goes to 69 and
        // must end at 64.
        dialog->move(area.left() + 5, area.top() + 100);
        // The window manager moves the frame in its own time too; each settle delay that passes lets the magnet
        // correct the move that came by then.
        EXPECT_TRUE(QTest::qWaitFor(
            [&clock, dialog, area] {
                settle(clock);
                return dialog->frameGeometry().left() == area.left();
            },
            3000))
            << "frame left " << dialog->frameGeometry().left() << " instead of " << area.left();
        // The dialog is closed before the next one opens, so the dialogs are on the screen one at
        // a time.
        dialog->close();
    }
}
