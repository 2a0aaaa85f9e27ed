// The Paste-As dialog on clipboards made by the test: the kinds it offers, the picture previews and their
// sizes, and the choices it keeps.
#include "dialogs/paste/frmrvlist.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"

#include <QCheckBox>
#include <QLabel>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A picture with fine detail, so that JPEG quality shows in its size.
QImage detailedPicture()
{
    QImage image(160, 120, QImage::Format_RGB32);
    // The fixed seed gives the same picture on every run, so sizes can be compared between
    // encodings. The random blue channel is noise that compresses badly.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, int(random.bounded(256))));
    return image;
}

// Puts just the named formats on a clipboard that the caller owns. The order of the names does not
// matter, because each is looked up in turn.
std::unique_ptr<QMimeData> clipboardWith(const QStringList &what)
{
    auto data = std::make_unique<QMimeData>();
    // The bytes are not a real document; the one test that uses this format checks which kinds are
    // offered and never chooses this one.
    if (what.contains(QStringLiteral("rvf")))
        data->setData(QString::fromLatin1(Rvf::MimeType), "rvf");
    if (what.contains(QStringLiteral("rtf")))
        data->setData(QStringLiteral("text/rtf"), "{\\rtf1 Hello}");
    if (what.contains(QStringLiteral("html")))
        data->setData(QStringLiteral("text/html"), "<b>Hello</b>");
    if (what.contains(QStringLiteral("text")))
        data->setText(QStringLiteral("Hello"));
    if (what.contains(QStringLiteral("image")))
        data->setImageData(detailedPicture());
    return data;
}

// Reduces the rows to their kinds, so that content and order can be compared in one check.
std::vector<int> kindsOf(const std::vector<TPasteKindRow> &rows)
{
    std::vector<int> kinds;
    for (const TPasteKindRow &row : rows)
        kinds.push_back(row.kind);
    return kinds;
}

// Selects a kind as a click in the list would. Row i of rows() belongs to top-level item i of the
// tree, so the index found in one is used in the other. A kind that is not offered selects nothing
// and fails the ASSERT, which leaves this helper but not the calling test.
void choose(TfrmRVList &form, int kind)
{
    for (size_t index = 0; index < form.rows().size(); ++index) {
        if (form.rows()[index].kind == kind)
            form.vst->setCurrentItem(form.vst->topLevelItem(int(index)));
    }
    ASSERT_EQ(form.ChosenKind(), kind);
}

// GoogleTest makes a new fixture for each test, so each one starts with an empty settings store
// and a count of 0. Within one test, all forms share the registry, which is how a later form can
// see what an earlier one kept. The request holds plain pointers to the clipboard and the
// registry, so both must outlive the form.
class PasteAsForm : public ::testing::Test
{
protected:
    TPasteAsRequest request(const QMimeData &clipboard, bool withHtml = false)
    {
        TPasteAsRequest request;
        request.clipboard = &clipboard;
        request.registry = &registry;
        if (withHtml)
            request.pasteHtml = [this](RichViewEdit &preview) {
                ++htmlPreviews;
                preview.insertText(QStringLiteral("from HTML"));
                return true;
            };
        return request;
    }

    // Declared before registry, whose initializer asks it for a path; members are initialized in
    // the order they are declared.
    QTemporaryDir folder;
    Registry registry { std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings"))) };
    int htmlPreviews = 0;
};

} // namespace

TEST_F(PasteAsForm, OffersTheClipboardsKindsInTheirOrder)
{
    // Text alone accounts for 3 and 4 and a picture for 5, 8 and 9. The rows keep a fixed order
    // whatever order the formats were named in, and an empty clipboard gives no rows.
    const struct
    {
        const char *what;
        QStringList formats;
        bool withHtml;
        std::vector<int> kinds;
    } cases[] = {
        { "everything", { "image", "text", "html", "rtf", "rvf" }, true, { 1, 2, 7, 3, 4, 5, 8, 9 } },
        { "no importer for HTML", { "html", "text" }, false, { 3, 4 } },
        { "only a picture", { "image" }, true, { 5, 8, 9 } },
        { "nothing", {}, true, {} },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        const auto clipboard = clipboardWith(entry.formats);
        TfrmRVList form(request(*clipboard, entry.withHtml));
        form.FillFormats();
        EXPECT_EQ(kindsOf(form.rows()), entry.kinds);
        EXPECT_EQ(form.vst->topLevelItemCount(), int(entry.kinds.size()));
        for (int row = 0; row < form.vst->topLevelItemCount(); ++row)
            EXPECT_FALSE(form.vst->topLevelItem(row)->icon(0).isNull()) << "each row shows its kind's picture";
        EXPECT_EQ(form.ChosenKind(), -1) << "nothing chosen before";
    }
    const auto clipboard = clipboardWith({ "image" });
    TfrmRVList form(request(*clipboard));
    form.FillFormats();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Paste Content As..."));
    // With just a picture on the clipboard, row 0 is the bitmap and row 1 the JPEG; the next test
    // relies on these places too.
    EXPECT_EQ(form.vst->topLevelItem(1)->text(0), QStringLiteral("JPG Image"));
    EXPECT_EQ(form.vst->topLevelItem(1)->text(1), QStringLiteral("Image"));
}

TEST_F(PasteAsForm, TheJpegQualityDecidesTheSizeAndThePreviewShowsItsLoss)
{
    const auto clipboard = clipboardWith({ "image" });
    TfrmRVList form(request(*clipboard));
    form.FillFormats();
    choose(form, pkJpeg);
    EXPECT_TRUE(form.speQuality->isEnabled());
    EXPECT_TRUE(form.cbProgressiveEncoding->isEnabled());
    EXPECT_FALSE(form.ivPreview->isHidden());
    EXPECT_TRUE(form.prve->isHidden());
    ASSERT_EQ(form.speQuality->value(), 75);
    // The size is copied out, because changing the quality encodes the picture again and updates
    // the row.
    const qint64 at75 = form.rows()[1].size;
    EXPECT_GT(at75, 0);
    EXPECT_FALSE(form.vst->topLevelItem(1)->text(2).isEmpty());
    form.speQuality->setValue(10);
    const qint64 at10 = form.rows()[1].size;
    EXPECT_LT(at10, at75);
    // The size in the row is the length of the encoded bytes, not an estimate.
    EXPECT_EQ(form.encodedPicture().size(), at10);

    // Bitmap has no quality to set, so choosing it disables the option again, and encodedPicture()
    // now gives the bitmap's bytes.
    choose(form, pkBitmap);
    EXPECT_FALSE(form.speQuality->isEnabled()) << "the options are for JPEG only";
    EXPECT_EQ(form.rows()[0].size, form.encodedPicture().size());
}

TEST_F(PasteAsForm, TextKindsPreviewInTheNoteViewAndHtmlThroughTheImporter)
{
    const auto clipboard = clipboardWith({ "html", "text" });
    TfrmRVList form(request(*clipboard, true));
    form.FillFormats();
    choose(form, pkHtml);
    // Choosing the kind runs the importer once for the preview; filling the list beforehand must
    // not run it.
    EXPECT_EQ(htmlPreviews, 1);
    EXPECT_FALSE(form.prve->isHidden());
    EXPECT_TRUE(form.ivPreview->isHidden());
    EXPECT_TRUE(form.prve->toPlainText().contains(QStringLiteral("from HTML")));
    choose(form, pkUnicodeText);
    EXPECT_EQ(form.prve->toPlainText(), QStringLiteral("Hello"));

    // Switching the preview off hides both views and also empties the note view, so no old content
    // stays in it.
    form.cbShowPreview->setChecked(false);
    EXPECT_TRUE(form.prve->isHidden());
    EXPECT_TRUE(form.ivPreview->isHidden());
    EXPECT_TRUE(form.prve->toPlainText().isEmpty());
    choose(form, pkHtml);
    EXPECT_EQ(htmlPreviews, 1) << "no preview, no paste of the HTML";
    EXPECT_FALSE(form.speQuality->isEnabled());
}

TEST_F(PasteAsForm, TheChoiceAndOptionsAreKeptAndNoLoadSettingsStartsFromTheDefaults)
{
    // The clipboard outlives all the forms below. Each form sits in its own block because its
    // settings have to be stored before the next one, or the load further down, reads them.
    const auto clipboard = clipboardWith({ "image", "text" });
    {
        TfrmRVList form(request(*clipboard));
        form.FillFormats();
        choose(form, pkJpeg);
        // 40 differs from the default of 75, and the preview is on by default, so the second form
        // can show these values only if they were kept.
        form.speQuality->setValue(40);
        form.cbShowPreview->setChecked(false);
        form.btnOk->click();
        EXPECT_EQ(form.result(), mrOk);
    }
    {
        TfrmRVList form(request(*clipboard));
        form.FillFormats();
        EXPECT_EQ(form.ChosenKind(), pkJpeg) << "the last kind is chosen again";
        EXPECT_EQ(form.speQuality->value(), 40);
        EXPECT_FALSE(form.cbShowPreview->isChecked());
        choose(form, pkPlainText);
        form.btnCancel->click();
        EXPECT_EQ(form.result(), mrCancel);
    }
    {
        TPasteAsRequest defaults = request(*clipboard);
        // JPEG, 40 and no preview were stored by the first form, yet this form must start with no
        // kind chosen, 75 and the preview on.
        defaults.noLoadSettings = true;
        TfrmRVList form(defaults);
        form.FillFormats();
        EXPECT_EQ(form.ChosenKind(), -1);
        EXPECT_EQ(form.speQuality->value(), 75);
        EXPECT_TRUE(form.cbShowPreview->isChecked());
        // No button is pressed here: the changed quality is stored when the form is destroyed at
        // the end of the block.
        form.speQuality->setValue(20);
    } // saved also when it was not read
    const TPasteAsSettings saved = TPasteAsSettings::load(registry);
    EXPECT_EQ(saved.compressionQuality, 20);
    // No kind was chosen in the last form, so -1 has replaced the kind stored earlier.
    EXPECT_EQ(saved.lastChosenFormat, -1);

    TPasteAsSettings jpeg = saved;
    // Stores a kind that needs a picture, then opens the form on a clipboard with text alone,
    // where that kind has no row.
    jpeg.lastChosenFormat = pkJpeg;
    jpeg.save(registry);
    const auto textOnly = clipboardWith({ "text" });
    TfrmRVList form(request(*textOnly));
    form.FillFormats();
    EXPECT_EQ(form.ChosenKind(), -1) << "a kind the clipboard lacks is not chosen";
}
