// The live annotation: its pop-up opened and closed by clicks, its title, and the hover balloon.
#include "pagecontent/balloon/balloon.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"
#include "ui/zarnedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTextEdit>

namespace {

// Drives two annotation widgets on one shown page with clicks and synthetic mouse events, then
// checks the pop-up, title and balloon each widget exposes. Every test gets a fresh fixture whose
// annotations share the title "Idea" but differ in text, so a balloon can be traced to its
// annotation. The size of a closed pop-up travels through the annotation object, while the hover
// owner is static and shared by the widgets.
std::shared_ptr<AnnotationObject> annotationWith(const QString &text)
{
    auto annotation = std::make_shared<AnnotationObject>();
    annotation->TitleCaption = QStringLiteral("Idea");
    annotation->document().addPlainText(text);
    return annotation;
}

// The event goes straight to the widget and is handled before sendEvent returns, so the real mouse
// pointer plays no part and the result can be checked at once.
void hover(QWidget &widget)
{
    QEnterEvent enter(QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)), widget.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&widget, &enter);
}

void leave(QWidget &widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

class AnnotationWidget : public ::testing::Test
{
protected:
    AnnotationWidget()
    {
        page.resize(300, 200);
        first = new TZarnRVAnnotate(annotationWith(QStringLiteral("first text")), BalloonBuild::editor(), &page);
        second = new TZarnRVAnnotate(annotationWith(QStringLiteral("second text")), BalloonBuild::editor(), &page);
        first->move(100, 100);
        second->move(110, 100);
        page.show();
    }
    QWidget page;
    TZarnRVAnnotate *first;
    TZarnRVAnnotate *second;
};

} // namespace

// LastWidth and LastHeight are read on opening and written on closing: 240 x 180 opens at that
// size, the resize to 320 x 260 is stored by the second click, and the third click opens with it.
TEST_F(AnnotationWidget, AClickOpensThePopupBelowTheIconAndTheNextClosesItKeepingItsSize)
{
    first->annotation().LastWidth = 240;
    first->annotation().LastHeight = 180;
    first->click();
    ASSERT_TRUE(first->isOpen());
    EXPECT_TRUE(first->popup()->isVisible());
    EXPECT_EQ(first->popup()->size(), QSize(240, 180));
    // The pop-up is a window in screen coordinates, so the widget's lower left corner has to be
    // mapped before the two can be compared.
    EXPECT_EQ(first->popup()->pos(), first->mapToGlobal(QPoint(0, first->height())));

    first->popup()->resize(320, 260);
    first->click();
    EXPECT_FALSE(first->isOpen());
    EXPECT_FALSE(first->popup()->isVisible());
    EXPECT_EQ(first->annotation().LastWidth, 320);
    EXPECT_EQ(first->annotation().LastHeight, 260);

    first->click();
    EXPECT_EQ(first->popup()->size(), QSize(320, 260)) << "it reopens at the size it was closed at";
}

// isOpen() must turn false too, not just the window disappear. Otherwise the next click would try
// to close a pop-up that is already gone.
TEST_F(AnnotationWidget, ClosingThePopupsWindowActsAsAClick)
{
    first->click();
    first->popup()->close();
    EXPECT_FALSE(first->isOpen());
    EXPECT_FALSE(first->popup()->isVisible());
}

// No click comes first: the pop-up and its title edit exist, and are kept in step with the
// annotation, before it is ever opened.
TEST_F(AnnotationWidget, TheTitleEditAndTitleCaptionFollowEachOther)
{
    first->popup()->titleEdit()->setText(QStringLiteral("Typed"));
    EXPECT_EQ(first->annotation().TitleCaption, QStringLiteral("Typed"));
    first->setTitleCaption(QStringLiteral("Set"));
    EXPECT_EQ(first->popup()->titleEdit()->text(), QStringLiteral("Set"));
}

TEST_F(AnnotationWidget, HoverShowsTheBalloonOfOneAnnotationAtATime)
{
    hover(*first);
    EXPECT_TRUE(first->isHovered());
    ASSERT_TRUE(first->balloon()->isVisible());
    EXPECT_EQ(first->balloon()->shownTitle(), QStringLiteral("Idea"));
    EXPECT_EQ(first->balloon()->shownText(), QStringLiteral("first text..."));

    // No leave event is sent to the first widget, so entering the second must itself end the first
    // one's hover and hide its balloon.
    hover(*second);
    EXPECT_FALSE(first->isHovered());
    EXPECT_FALSE(first->balloon()->isVisible());
    EXPECT_TRUE(second->balloon()->isVisible());
    EXPECT_EQ(TZarnRVAnnotate::hoverOwner(), second);

    leave(*second);
    EXPECT_FALSE(second->balloon()->isVisible());
    EXPECT_EQ(TZarnRVAnnotate::hoverOwner(), nullptr);
}

TEST_F(AnnotationWidget, WhileThePopupIsOpenHoveringShowsNoBalloon)
{
    first->click();
    hover(*first);
    // Hover state and balloon are separate: the widget still knows the mouse is over it, and only
    // the balloon is held back.
    EXPECT_TRUE(first->isHovered());
    EXPECT_FALSE(first->balloon()->isVisible());
}

TEST_F(AnnotationWidget, TheReaderShowsTheTextReadOnly)
{
    first->setReadOnly(true);
    EXPECT_TRUE(first->popup()->editor()->isReadOnly());
    EXPECT_EQ(first->popup()->editor()->toPlainText(), QStringLiteral("first text"));
}
