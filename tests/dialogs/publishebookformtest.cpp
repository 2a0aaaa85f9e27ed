// The publish dialog: filling from the values, the pictures it shows and loads, and the result page of a publish.
#include "dialogs/publishebookform.h"
#include "dialogs/coverpictureview.h"
#include "platform/registry/registry.h"
#include "support/filebytes.h"
#include "ui/mouseevents.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A plain filled picture, encoded in memory. The size and the format are what the tests vary, to
// meet or miss the dialog's limits.
QByteArray pictureBytes(QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Opens the dialog with its callbacks tied to this object, and records what it publishes and says.
// The callbacks hold a pointer to the object, so it must outlive the forms it opens; the tests
// declare it before them.
struct PublishDialog
{
    QTemporaryDir folder;
    std::vector<QString> messages;
    std::vector<TPublishValues> published;
    // Read when the publish callback runs, not when the form is opened, so a test can change the
    // result between two clicks.
    TPublishOutcome outcome;

    std::unique_ptr<TPublishEBookForm> open(const TPublishValues &values)
    {
        TPublishRequest request;
        request.values = values;
        request.publish = [this](const TPublishValues &given) {
            published.push_back(given);
            return outcome;
        };
        auto form = std::make_unique<TPublishEBookForm>(request);
        form->showMessage = [this](int, const QString &message) { messages.push_back(message); };
        return form;
    }

    // Writes the bytes into the temporary folder and returns the full path, ready to be handed to
    // a load method.
    QString file(const QString &name, const QByteArray &bytes)
    {
        writeFileBytes(folder.filePath(name), bytes);
        return folder.filePath(name);
    }
};

} // namespace

TEST(PublishEBookForm, TheControlsShowTheValuesAndGiveThemBack)
{
    PublishDialog dialog;
    TPublishValues values;
    values.folder = QStringLiteral("/books");
    values.kind = TPublishValues::PublicationFile;
    values.title = QStringLiteral("Garden Notes");
    values.author = QStringLiteral("Ann");
    values.splashMode = 1;
    values.fadeIn = true;
    // Alternating values reveal switches that are shifted by one place or exchanged with a
    // neighbour.
    values.switches = { true, false, true, false, true, false, true, false };
    values.clickAction = 2;
    values.webAddress = QStringLiteral("https://example.org");
    values.cover = pictureBytes({ 40, 30 }, "JPEG");
    values.logo = pictureBytes({ 100, 20 }, "BMP");
    auto form = dialog.open(values);
    EXPECT_TRUE(form->RadioButton8->isChecked());
    // Splash mode 1 selects the second radio button. While it is selected, MFButton7 must be
    // enabled; choosing RadioButton1 below disables it.
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_TRUE(form->MFButton7->isEnabled());
    EXPECT_FALSE(form->iv->picture().isNull());
    EXPECT_FALSE(form->ivy->isHidden());
    EXPECT_TRUE(form->clickActions[2]->isChecked());
    const TPublishValues back = form->values();
    EXPECT_EQ(back.title, values.title);
    EXPECT_EQ(back.kind, values.kind);
    EXPECT_EQ(back.switches, values.switches);
    EXPECT_EQ(back.clickAction, 2);
    // The bytes must come back exactly as given. JPEG loses detail, so a cover that was decoded
    // and encoded again would be expected to differ here.
    EXPECT_EQ(back.cover, values.cover);
    EXPECT_EQ(back.logo, values.logo);
    // Filling the controls must not count as a change by the user; the click below must.
    EXPECT_FALSE(form->changed());
    form->RadioButton1->click();
    EXPECT_TRUE(form->changed());
    EXPECT_FALSE(form->MFButton7->isEnabled());
    EXPECT_FALSE(form->CheckBox7->isEnabled());
}

TEST(PublishEBookForm, PicturesThatAreNotShownOrTooLargeAreRefused)
{
    PublishDialog dialog;
    TPublishValues values;
    // Both pictures hold nothing but the two bytes their format begins with, which is too short to
    // be shown. The form must open all the same, with no cover and the logo view hidden.
    values.cover = QByteArray("\xFF\xD8", 2);
    values.logo = QByteArray("BM", 2);
    auto form = dialog.open(values);
    EXPECT_TRUE(form->iv->picture().isNull());
    EXPECT_TRUE(form->ivy->isHidden());

    struct Case
    {
        QByteArray bytes;
        bool cover;
        const char *message; // the start of the message, or null when the picture is taken
    };
    // The cases lie on both sides of each limit: a cover may be 1000 pixels wide but not 1001, a
    // logo 165 but not 166. The PNG is small enough and is refused for its format, which the file
    // name, having no extension, does not tell.
    const Case cases[] = {
        { pictureBytes({ 1001, 10 }, "JPEG"), true, "This image is too large. The maximum size is 1000" },
        { pictureBytes({ 20, 20 }, "PNG"), true, "This file is not a JPEG picture" },
        { pictureBytes({ 1000, 1000 }, "JPEG"), true, nullptr },
        { pictureBytes({ 166, 30 }, "BMP"), false, "This image is too large. The maximum size is 30" },
        { pictureBytes({ 165, 30 }, "BMP"), false, nullptr },
    };
    for (const Case &test : cases) {
        // Cleared for each case, so that the count below covers this load alone.
        dialog.messages.clear();
        const QString file = dialog.file(QStringLiteral("picture"), test.bytes);
        const bool taken = test.cover ? form->loadCover(file) : form->loadLogo(file);
        EXPECT_EQ(taken, test.message == nullptr);
        if (test.message) {
            // The test must stop here when there is no message, because the next line reads the
            // first one.
            ASSERT_EQ(dialog.messages.size(), 1u);
            EXPECT_TRUE(dialog.messages[0].startsWith(QString::fromLatin1(test.message)))
                << dialog.messages[0].toStdString();
        } else {
            // A picture that is taken is kept as the file's own bytes.
            EXPECT_EQ((test.cover ? form->values().cover : form->values().logo), test.bytes);
        }
    }
    // The loop ended with a cover and a logo loaded, so both calls have something to remove.
    form->clearCover();
    form->clearLogo();
    EXPECT_TRUE(form->values().cover.isEmpty());
    EXPECT_TRUE(form->ivy->isHidden());
}

TEST(PublishEBookForm, ThePublishButtonShowsTheResultOrWhyItStopped)
{
    PublishDialog dialog;
    auto form = dialog.open(TPublishValues());
    form->RzMultiEdit4->setText(QStringLiteral("Title"));
    dialog.outcome.status = QStringLiteral("Publishing Stopped");
    dialog.outcome.reason = QStringLiteral("The document was not saved, so nothing was published.");
    dialog.outcome.folder = QStringLiteral("/pub");
    // The handler is called directly. It must go to the result page even when publishing stopped,
    // and show the reason as a message exactly once.
    form->MFButton1Click();
    EXPECT_EQ(form->currentPage(), TPublishEBookForm::ResultPage);
    EXPECT_EQ(form->Label20->text(), QStringLiteral("Publishing Stopped"));
    EXPECT_EQ(dialog.messages, std::vector<QString> { *dialog.outcome.reason });
    EXPECT_TRUE(form->informationGroup->isHidden());
    ASSERT_EQ(dialog.published.size(), 1u);
    EXPECT_EQ(dialog.published[0].title, QStringLiteral("Title"));

    // The values are given in the order of the struct's fields: complete, status, no reason,
    // folder, target, kind and size. Label23 must then show just the file name of the target,
    // "Notes".
    dialog.outcome
        = TPublishOutcome { true, QStringLiteral("Publishing Complete"), std::nullopt, QStringLiteral("/pub"),
              QStringLiteral("/pub/Notes"), QStringLiteral("Stand-alone publication"), QStringLiteral("2.0 MB") };
    // Publishing again while the result page is showing must replace the earlier failure, bringing
    // back the information group that was hidden.
    form->MFButton1Click();
    EXPECT_EQ(form->Label20->text(), QStringLiteral("Publishing Complete"));
    EXPECT_FALSE(form->informationGroup->isHidden());
    EXPECT_FALSE(form->MFButton3->isHidden());
    EXPECT_EQ(form->Label23->text(), QStringLiteral("Notes"));
    EXPECT_EQ(form->Label25->text(), QStringLiteral("2.0 MB"));
    EXPECT_EQ(form->Label27->text(), QStringLiteral("Stand-alone publication"));
    EXPECT_EQ(form->RzMultiEdit1->text(), QStringLiteral("/pub"));
}

TEST(CoverPictureView, TheLeftButtonPansAndTheRightZoomsWithinItsLimits)
{
    TCoverPictureView view;
    view.resize(200, 150);
    view.show();
    // The events go to the viewport, where a scroll area receives its mouse input. As in Qt's own
    // move events, the held button is passed in the set of buttons and not as the one that
    // changed. No release is sent, so the next press begins the next drag.
    const auto drag = [&](Qt::MouseButton button, QPoint from, QPoint to) {
        QMouseEvent press(QEvent::MouseButtonPress, from, view.mapToGlobal(from), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &press);
        QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
    };
    drag(Qt::RightButton, { 50, 100 }, { 50, 50 });
    EXPECT_EQ(view.scale(), 1) << "nothing happens without a picture";

    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    view.setPicture(picture);
    // Read after the picture is set, because the starting scale depends on the picture and the
    // view: 400 x 300 in a view of 200 x 150 gives about a half.
    const qreal fit = view.scale();
    EXPECT_LT(fit, 1) << "a large picture starts as large as fits";

    const struct
    {
        QPoint from, to;
        qreal scale;
    } zooms[] = {
        { { 50, 100 }, { 50, 50 }, fit + 0.5 }, // 50 pixels up
        { { 50, 50 }, { 50, 100 }, fit }, // and back down
        { { 50, 0 }, { 50, 1000 }, fit }, // below 0.01: refused
    };
    // Each drag starts from the scale the one before left, so the order matters. A pixel is worth
    // 0.01: 50 up adds 0.5 and 50 down takes it away. The last drag asks for fit - 10 and must
    // leave the scale as it was, not set it to the limit.
    for (const auto &z : zooms) {
        drag(Qt::RightButton, z.from, z.to);
        EXPECT_NEAR(view.scale(), z.scale, 1e-9) << z.from.y() << " to " << z.to.y();
    }

    // 100 pixels up add 1 to the scale, which makes the picture more than 400 x 300 and gives both
    // scroll bars room to move.
    drag(Qt::RightButton, { 50, 100 }, { 50, 0 }); // 1 + fit: the picture is larger than the view
    drag(Qt::LeftButton, { 100, 100 }, { 70, 80 });
    // Dragging 30 pixels left and 20 up scrolls by the same amounts, so the picture follows the
    // mouse.
    EXPECT_EQ(view.horizontalScrollBar()->value(), 30);
    EXPECT_EQ(view.verticalScrollBar()->value(), 20);
}

TEST(PublishEBookForm, KeepsItsPlaceUnderItsOwnKeyWhicheverWayItCloses)
{
    PublishDialog dialog;
    Registry registry(std::make_shared<RegistryFile>(dialog.folder.filePath(QStringLiteral("settings.json"))));
    TPublishRequest request;
    request.registry = &registry;
    // Two different places, so that the second closing must be seen to overwrite what the first
    // one stored.
    const QPoint places[] = { QPoint(123, 145), QPoint(140, 90) };
    {
        TPublishEBookForm form(request);
        form.show();
        form.move(places[0]);
        QPushButton *cancel = nullptr;
        // The button is looked up by its text, with the ampersand that marks its shortcut key.
        for (QPushButton *button : form.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("&Cancel"))
                cancel = button;
        ASSERT_NE(cancel, nullptr);
        const QPoint middle = cancel->rect().center();
        pressAt(*cancel, middle);
        releaseAt(*cancel, middle);
    }
    ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\Quillbox Pro 4\\PublishEBookForm"), false));
    EXPECT_EQ(registry.readInteger(QStringLiteral("Left"), 0), places[0].x());
    EXPECT_EQ(registry.readInteger(QStringLiteral("Top"), 0), places[0].y());
    EXPECT_TRUE(registry.valueExists(QStringLiteral("Width")));
    EXPECT_TRUE(registry.valueExists(QStringLiteral("Height")));
    // The default passed is true, so false can only come from a value that was stored. The
    // defaults of 0 above serve the same purpose.
    EXPECT_FALSE(registry.readBool(QStringLiteral("Maximized"), true));
    registry.closeKey();
    {
        TPublishEBookForm form(request);
        form.show();
        EXPECT_EQ(form.pos(), places[0]);
        form.move(places[1]);
        form.close(); // the close box
    }
    // This form is not shown: the constructor alone must restore the place left by the close box.
    TPublishEBookForm form(request);
    EXPECT_EQ(form.pos(), places[1]);
}
