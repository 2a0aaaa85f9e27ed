// The hyperlink target dialog: the type and controls a target opens with, what OK, Go and Cancel hand back, the
// item and file choosers, the recent targets and the link colours.
#include "dialogs/shapehyperlinkform.h"
#include "core/links/fileurl.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "ui/colorbutton.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnradiogroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the dialog that edits a hyperlink target through its own controls and checks what a
// caller gets back. A test builds a request, opens a form on it with the fixture's registry, types
// or clicks, and then compares the controls or the result. The choosers for items, files and
// colours are function members of the form, which the tests replace where they need an answer. The
// registry lives in a temporary folder made anew for each test, so recent targets pass from one
// form to the next within a test but not between tests.
class ShapeHyperlinkFormTest : public ::testing::Test
{
protected:
    // With colours left false the form hides its colour group; fields not set here keep the
    // request's own defaults.
    TShapeHyperlinkRequest request(const QString &target, bool colours = false) const
    {
        TShapeHyperlinkRequest request;
        request.target = target;
        request.showLinkAppearance = colours;
        return request;
    }

    // The order of these members matters: the file takes its path from the folder and the registry
    // takes the file. Destruction runs the other way, so the folder is removed last.
    QTemporaryDir m_folder;
    std::shared_ptr<RegistryFile> m_file
        = std::make_shared<RegistryFile>(m_folder.filePath(QStringLiteral("settings.json")));
    Registry m_registry { m_file };
};

} // namespace

TEST_F(ShapeHyperlinkFormTest, OpensWithTheTypeOfItsTargetAndTheControlsOfThatType)
{
    struct Case
    {
        const char *target;
        int type;
        const char *shown;
        bool targetEnabled;
        bool chooseItem;
        bool chooseFile;
    };
    const Case cases[] = {
        { "", HyperlinkType::None, "", false, false, false },
        { "WWW.example.com", HyperlinkType::Web, "WWW.example.com", true, false, false },
        { "MAILTO:a@b.com", HyperlinkType::Email, "MAILTO:a@b.com", true, false, false },
        { "C:\\docs\\a.txt", HyperlinkType::LocalFile, "C:\\docs\\a.txt", true, false, true },
        { "Quillbox://id.12#top", HyperlinkType::Item, "Quillbox://id.12#top", true, true, false },
        { "Dialer://555 0100", HyperlinkType::Dialer, "555 0100", true, false, false },
        { "word", HyperlinkType::Advanced, "word", true, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        TShapeHyperlinkForm form(request(QString::fromUtf8(c.target)), m_registry);
        EXPECT_EQ(form.rgType->ItemIndex(), c.type);
        EXPECT_EQ(form.target(), QString::fromUtf8(c.shown));
        EXPECT_EQ(form.txtTarget->isEnabled(), c.targetEnabled);
        // An empty expected text means there is nothing to follow, so Go must be off.
        EXPECT_EQ(form.btnGo->isEnabled(), c.shown[0] != 0);
        EXPECT_EQ(form.btnQuillboxLink->isEnabled(), c.chooseItem);
        EXPECT_EQ(form.btnFileLink->isEnabled(), c.chooseFile);
        EXPECT_TRUE(form.gbTarget->title().startsWith(QLatin1String(" H&yperlink Target")));
        // The form is not shown here, so isVisible would be false in any case; isHidden tells
        // whether the group itself was hidden.
        EXPECT_TRUE(form.gb1->isHidden());
    }
}

TEST_F(ShapeHyperlinkFormTest, OkAndGoGiveTheFinalTargetAndCancelEndsWithCancel)
{
    struct Case
    {
        const char *target;
        const char *typed; // nullptr: keep the target
        // A pointer to member, because the table is built before there is a form to take a button
        // from.
        TzarnButton *TShapeHyperlinkForm::*button;
        int modalResult;
        const char *result;
    };
    const Case cases[] = {
        { "dialer://1", "DIALER://555", &TShapeHyperlinkForm::btnOK, mrOk, "dialer://555" },
        { "dialer://1", "555 0100", &TShapeHyperlinkForm::btnOK, mrOk, "dialer://555 0100" },
        { "www.a.com", nullptr, &TShapeHyperlinkForm::btnGo, TShapeHyperlinkForm::GoResult, "www.a.com" },
        // a "dialer://" inside another kind of target is part of that target
        { "http://a.com/?dialer://1", nullptr, &TShapeHyperlinkForm::btnOK, mrOk, "http://a.com/?dialer://1" },
        { "www.a.com", "www.b.com", &TShapeHyperlinkForm::btnCancel, mrCancel, "www.b.com" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        TShapeHyperlinkForm form(request(QString::fromUtf8(c.target)), m_registry);
        if (c.typed)
            form.txtTarget->setEditText(QString::fromUtf8(c.typed));
        (form.*c.button)->click();
        // The form's own result() hides the one of QDialog, so the modal result needs the
        // qualified name.
        EXPECT_EQ(form.QDialog::result(), c.modalResult);
        EXPECT_EQ(form.result().target, QString::fromUtf8(c.result));
        EXPECT_EQ(form.result().follow, c.modalResult == TShapeHyperlinkForm::GoResult);
    }
}

TEST_F(ShapeHyperlinkFormTest, ChoosingItemOrFileTypeAsksAtOnceAndACancelLeavesNoType)
{
    TShapeHyperlinkForm form(request(QString()), m_registry);
    std::optional<QString> chosenItem;
    std::optional<QString> chosenFile;
    // The hooks capture by reference, so the test changes an answer by assigning to the variable.
    // An empty optional is a cancel.
    form.chooseItem = [&] { return chosenItem; };
    form.chooseFile = [&] { return chosenFile; };

    form.chooseType(HyperlinkType::Item);
    EXPECT_EQ(form.hyperlinkType(), HyperlinkType::None);
    EXPECT_FALSE(form.txtTarget->isEnabled());
    form.chooseType(HyperlinkType::LocalFile);
    EXPECT_EQ(form.hyperlinkType(), HyperlinkType::None);

    chosenItem = InternalLinkTarget(7, QStringLiteral("second"));
    form.chooseType(HyperlinkType::Item);
    EXPECT_EQ(form.hyperlinkType(), HyperlinkType::Item);
    EXPECT_EQ(form.target(), QLatin1String("Quillbox://id.7#second"));
    EXPECT_EQ(form.gbTarget->title(), QLatin1String(" H&yperlink Target - Quillbox Item "));

    // A space and a percent sign are escaped in a URL. Reading the target back as a path checks
    // this without spelling out the escaped form.
    const QString path = QStringLiteral("/home/me/My Notes/plan 100%.txt");
    chosenFile = path;
    form.chooseType(HyperlinkType::LocalFile);
    EXPECT_EQ(form.hyperlinkType(), HyperlinkType::LocalFile);
    EXPECT_TRUE(form.target().startsWith(QLatin1String("file:///")));
    EXPECT_EQ(FileUrlToPath(form.target()), path);

    // The "Choose Item" button keeps the type when cancelled.
    chosenItem.reset();
    // Advanced has the item button enabled, so the click below reaches the chooser. Switching to
    // it keeps the file target, which must also outlast the cancel.
    form.chooseType(HyperlinkType::Advanced);
    form.btnQuillboxLink->click();
    EXPECT_EQ(form.hyperlinkType(), HyperlinkType::Advanced);
    EXPECT_EQ(FileUrlToPath(form.target()), path);
}

// Targets confirmed with OK are listed newest first. The one followed with Go is not listed, hence
// a count of 2 after three forms.
TEST_F(ShapeHyperlinkFormTest, RecentTargetsTakeOkTargetsFirstAndAreSavedAfterCancel)
{
    for (const char *target : { "www.first.com", "www.second.com" }) {
        TShapeHyperlinkForm form(request(QString::fromLatin1(target)), m_registry);
        form.btnOK->click();
    }
    {
        TShapeHyperlinkForm form(request(QStringLiteral("www.third.com")), m_registry);
        form.btnGo->click();
    }
    TShapeHyperlinkForm form(request(QString()), m_registry);
    ASSERT_EQ(form.txtTarget->count(), 2);
    EXPECT_EQ(form.txtTarget->itemText(0), QLatin1String("www.second.com"));
    EXPECT_EQ(form.txtTarget->itemText(1), QLatin1String("www.first.com"));
    form.btnCancel->click();
    // Read from the registry rather than the form, so this shows the list was still stored after
    // Cancel, with no entry for the empty target.
    EXPECT_EQ(THyperlinkRecentTargets::load(m_registry).targets().size(), 2);
}

TEST_F(ShapeHyperlinkFormTest, LinkColoursStartFromTheRequestAndComeBackAsThePickersHoldThem)
{
    TShapeHyperlinkRequest colours = request(QStringLiteral("www.a.com"), true);
    // Three of the four colours are set; the fourth keeps its default, which the picker shows as
    // clNone.
    colours.textColor = clNavy;
    colours.textBackColor = clTeal;
    colours.hoverTextColor = clMaroon;
    TShapeHyperlinkForm form(colours, m_registry);
    EXPECT_FALSE(form.gb1->isHidden());
    EXPECT_EQ(form.cmbText->color(), clNavy);
    EXPECT_EQ(form.cmbHoverTextBack->color(), clNone);

    form.chooseColor = [](TColor) { return std::optional<TColor>(clOlive); };
    form.cmbTextBack->click();
    // Choosing the default entry replaces navy with clWindowText in the result.
    form.cmbText->defaultEntry()->trigger();
    // This disables the hover pickers but does not change their colours: maroon and clNone still
    // come back below.
    form.cbAsNormal->setChecked(true);
    EXPECT_FALSE(form.cmbHoverText->isEnabled());
    EXPECT_FALSE(form.cmbHoverTextBack->isEnabled());
    form.btnOK->click();

    const TShapeHyperlinkResult result = form.result();
    EXPECT_EQ(result.textColor, clWindowText);
    EXPECT_EQ(result.textBackColor, clOlive);
    EXPECT_EQ(result.hoverTextColor, clMaroon);
    EXPECT_EQ(result.hoverTextBackColor, clNone);
}

// The kinds of link are large icons with their captions under them, as the dialog's header asks the user to click
// on one; a click on the icon chooses its kind, which then shows pushed in.
TEST_F(ShapeHyperlinkFormTest, TheLinkKindsAreLargeIconsThatAClickChooses)
{
    TShapeHyperlinkForm form(request(QString()), m_registry);
    // Visibility, button heights and the click position need a form that is shown and laid out.
    form.show();
    QCoreApplication::processEvents();
    QStringList captions;
    QAbstractButton *web = nullptr;
    for (QAbstractButton *kind : form.rgType->findChildren<QAbstractButton *>()) {
        if (!kind->isVisible())
            continue;
        SCOPED_TRACE(kind->text().toStdString());
        captions << kind->text();
        EXPECT_FALSE(kind->icon().isNull());
        EXPECT_GE(kind->iconSize().width(), 32);
        // A caption beside the icon would need only the taller of the two; under it the heights
        // add up, so a 15 pixel font asks for at least 47.
        EXPECT_GE(kind->height(), 32 + kind->fontMetrics().height()) << "the caption under the icon";
        if (kind->text() == QLatin1String("Internet Web URL"))
            web = kind;
    }
    EXPECT_EQ(captions,
        (QStringList {
            "Quillbox Item", "Internet Web URL", "E-mail Address", "Dialer Number", "Local File", "Advanced" }));
    // Stops here if no button has that caption, as the click below uses the pointer.
    ASSERT_NE(web, nullptr);
    // Half the icon's height plus 4 lands on the icon, not the caption: y is 20 for a 32 pixel
    // icon.
    QTest::mouseClick(web, Qt::LeftButton, {}, QPoint(web->width() / 2, web->iconSize().height() / 2 + 4));
    EXPECT_EQ(form.rgType->ItemIndex(), HyperlinkType::Web);
    EXPECT_TRUE(web->isChecked());
    EXPECT_TRUE(form.txtTarget->isEnabled());
}
