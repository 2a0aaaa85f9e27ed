// Pictures of the settings pages, the about box, the layout chooser and the image-address dialog in test-output/
// for review; under Xvfb the X11 run draws them with the real window system.
#include "core/utils/itemkinds.h"
#include "dialogs/aboutform.h"
#include "dialogs/choosenodeform.h"
#include "dialogs/layoutchooserform.h"
#include "dialogs/requesturlform.h"
#include "dialogs/settingsform.h"
#include "dialogs/shapehyperlinkform.h"
#include "document/outlinenode.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "support/rvffixtures.h"
#include "support/testoutput.h"
#include "ui/themechoice.h"
#include "ui/themedforms.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

QString platformSuffix()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") ? QStringLiteral("x11")
                                                                   : QStringLiteral("offscreen");
}

void saveShot(QWidget &widget, const QString &name)
{
    QApplication::processEvents();
    const QImage shot = widget.grab().toImage();
    ASSERT_FALSE(shot.isNull()) << name.toStdString();
    EXPECT_TRUE(shot.save(testOutputPath(name + QLatin1Char('-') + platformSuffix() + QStringLiteral(".png"))));
}

} // namespace

TEST(DialogScreenshotsX11, SettingsPagesAboutBoxChooserAndAddressDialog)
{
    for (const TColor theme : { ThemeChoice::WindowsStyle, ThemeChoice::ZarnDefault }) {
        ApplyThemeColor(theme);
        const QString themeName = theme == ThemeChoice::WindowsStyle ? QStringLiteral("plain") : QStringLiteral("zarn");
        TSettingsForm settings { TSettingsRequest() };
        settings.show();
        for (int page = 0; page < TSettingsForm::PageCount; ++page) {
            if (!settings.showPage(page))
                continue;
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

TEST(DialogScreenshotsX11, HyperlinkDialogWithAndWithoutColoursAndTheItemChooser)
{
    QTemporaryDir folder;
    Registry registry(std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings.json"))));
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
    note.ContentStream = RvfFixture::everyItemKind();
    root.appendChild(notebook)->appendChild(note);
    TChooseNodeRequest request;
    request.outline = &root;
    request.listAnchors = true;
    TChooseNodeForm chooser(request, registry);
    chooser.resize(640, 480);
    chooser.show();
    chooser.focusRow(1);
    saveShot(chooser, QStringLiteral("item-chooser"));
}
