// Page objects: made by class name, unknown classes kept as placeholders with their bytes.
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/unknownpageobject.h"
#include "richtexttesthelpers.h"
#include "support/rvffixtures.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A page object whose stream is its caption as Latin-1 after "CAP:".
class CaptionObject : public PageObject
{
public:
    QString className() const override { return QStringLiteral("TCaptionObject"); }
    bool load(const QByteArray &stream) override
    {
        // A refusal leaves caption untouched, and the factory then answers with a placeholder, as
        // the damaged stream below shows.
        if (!stream.startsWith("CAP:"))
            return false;
        // The prefix is four bytes long, so "CAP:hello" leaves "hello".
        caption = QString::fromLatin1(stream.mid(4));
        return true;
    }
    QByteArray save() const override { return "CAP:" + caption.toLatin1(); }
    void paint(QPainter &painter, const QRectF &rect) const override { painter.fillRect(rect, Qt::red); }
    QString caption;
};

} // namespace

TEST(PageObjectFactory, MakesRegisteredClassesAndPlaceholdersForTheRest)
{
    PageObjectFactory factory;
    // The maker takes no arguments, so a new object is empty and gets its stream through load().
    factory.RegisterPageClasses(
        { { QStringLiteral("TCaptionObject"), [] { return std::make_unique<CaptionObject>(); } } });
    EXPECT_TRUE(factory.isRegistered(QStringLiteral("TCaptionObject")));

    const auto known = factory.create(QStringLiteral("TCaptionObject"), "CAP:hello");
    // This has to stop the test on failure: the cast below is valid only if the factory really
    // made a CaptionObject.
    ASSERT_FALSE(known->isPlaceholder());
    EXPECT_EQ(static_cast<CaptionObject *>(known.get())->caption, QStringLiteral("hello"));

    const QByteArray damaged("not a caption");
    const auto refused = factory.create(QStringLiteral("TCaptionObject"), damaged);
    EXPECT_TRUE(refused->isPlaceholder()) << "a stream the class refuses is kept, not dropped";
    // The placeholder gives back the refused bytes unchanged, so saving a note again does not lose
    // them.
    EXPECT_EQ(refused->save(), damaged);

    // This name was never registered, so the placeholder has to carry the class name as well as
    // the stream.
    const auto unknown = factory.create(QStringLiteral("TFlashMovie"), RvfFixture::unknownControlStream());
    EXPECT_TRUE(unknown->isPlaceholder());
    EXPECT_EQ(unknown->className(), QStringLiteral("TFlashMovie"));
    EXPECT_EQ(unknown->save(), RvfFixture::unknownControlStream());
}

TEST(PageObjectFactory, PlaceholdersPaintAFrameOnlyWhereTheProgramShowsThem)
{
    QImage shown(40, 20, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the white fill gives the edge pixel a known colour to
    // differ from.
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        UnknownPageObject(QStringLiteral("TX"), QByteArray(), true).paint(painter, QRectF(0, 0, 40, 20));
    }
    EXPECT_NE(shown.pixelColor(0, 10), QColor(Qt::white)) << "the frame's left edge";

    QImage hidden(40, 20, QImage::Format_ARGB32);
    hidden.fill(Qt::white);
    {
        QPainter painter(&hidden);
        // Only the last argument differs from the first half, so it alone decides whether the
        // frame is drawn.
        UnknownPageObject(QStringLiteral("TX"), QByteArray(), false).paint(painter, QRectF(0, 0, 40, 20));
    }
    EXPECT_EQ(hidden.pixelColor(0, 10), QColor(Qt::white));
}

TEST(PageObjectFactory, ControlsOfUnknownClassesSurviveLoadAndSave)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(RvfFixture::everyItemKind()), RichLoadResult::Loaded);
    const RichObjectPtr control = document.topLevel().object(16);
    // Both the item's object and the page object inside it may be null, and the lines below go
    // through both.
    ASSERT_TRUE(control && control->control.object);
    EXPECT_TRUE(control->control.object->isPlaceholder());
    EXPECT_EQ(control->control.name, QStringLiteral("Widget1"));
    // Comparing the whole document also covers the items around the control, not just its own
    // bytes.
    EXPECT_TRUE(sameBytes(document.saveRvf(), RvfFixture::everyItemKind()));
}

TEST(RichObjectRenderer, ObjectsTakeTheirSizeInTheLayout)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(RvfFixture::everyItemKind()), RichLoadResult::Loaded);
    // Set before measuring, as block heights depend on the width; 600 leaves ample room for the
    // control's 300.
    document.setTextWidth(600);
    const QTextBlock controlBlock = document.topLevel().item(16).block;
    // A lower bound, since the line that holds the control may be taller than the control itself.
    EXPECT_GE(document.documentLayout()->blockBoundingRect(controlBlock).height(), 200) << "the control is 300 x 200";
    const QTextBlock textBlock = document.topLevel().item(19).block;
    // A plain text block stays low, which shows that the height above comes from the control and
    // not from the layout in general.
    EXPECT_LT(document.documentLayout()->blockBoundingRect(textBlock).height(), 100);
}
