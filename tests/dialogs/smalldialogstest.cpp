// The about box's memory lines and web controls, and the image-address dialog's address.
#include "dialogs/aboutform.h"
#include "dialogs/requesturlform.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(AboutForm, ShowsTheProductLineAndTheMemoryFigures)
{
    TfAbout about({ TfAbout::ProductLine });
    EXPECT_EQ(about.windowTitle(), QLatin1String("About"));
    EXPECT_EQ(about.lblProduct->text(), QLatin1String("Quillbox Pro 4.3"));
    EXPECT_FALSE(about.lblTotalMemory->text().isEmpty());
    EXPECT_EQ(TfAbout::availableMemoryText(512, 3 * 1024 * 1024), QStringLiteral("512 bytes  ( Virt. RAM: 3.0 MB)"));
}

TEST(AboutForm, BothWebControlsOpenTheMakersAddressAndCloseEndsTheBox)
{
    const QString maker = QStringLiteral("https://maker.example/");
    TfAbout about({ TfAbout::ProductLine, maker });
    about.show();
    EXPECT_TRUE(about.lblWebAddress->isVisible());
    EXPECT_TRUE(about.btnWebSite->isVisible());
    QStringList opened;
    about.openAddress = [&opened](const QString &address) { opened << address; };
    about.btnWebSite->click();
    // The box alone, as a unit: the mouse on the link in the real window is EditorMakerAddress's test.
    emit about.lblWebAddress->linkActivated(maker);
    EXPECT_EQ(opened, QStringList({ maker, maker }));
    about.btnClose->click();
    EXPECT_EQ(about.result(), mrCancel);
}

// Without the maker's address (a build not given one) the box shows neither the link nor the website button.
TEST(AboutForm, WithoutTheMakersAddressNoWebControlShows)
{
    TfAbout about({ TfAbout::ProductLine, QString() });
    about.show();
    EXPECT_FALSE(about.lblWebAddress->isVisible());
    EXPECT_FALSE(about.btnWebSite->isVisible());
    EXPECT_TRUE(about.btnClose->isVisible());
}

TEST(RequestURLForm, StartDownloadGivesTheTypedAddressAndCloseGivesCancel)
{
    for (const bool start : { true, false }) {
        TRequestURLForm form(QStringLiteral("picture.png"));
        EXPECT_EQ(form.edAddress->text(), QLatin1String("picture.png"));
        EXPECT_FALSE(form.btnHelp->isEnabled());
        form.edAddress->setText(QStringLiteral("https://example.org/a.png"));
        (start ? form.btnStartDownload : form.btnClose)->click();
        EXPECT_EQ(form.result(), start ? mrOk : mrCancel);
        EXPECT_EQ(form.address(), QLatin1String("https://example.org/a.png"));
    }
    EXPECT_EQ(TRequestURLForm::addressLines(QStringLiteral(" https://a/1.png \n\nhttps://b/2.png\r\n")),
        QStringList({ QStringLiteral("https://a/1.png"), QStringLiteral("https://b/2.png") }));
}
