// The item header above the page: its header button and the collapsed and full heights.
#include "editor/pages/itemheader.h"
#include "ui/zarnedit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(ItemHeader, HeaderButtonCollapsesToAWholeTitleLineAndOpensAgain)
{
    TItemHeader header;
    header.resize(600, TItemHeader::FullHeight);
    header.lblDocTitle->setText(QStringLiteral("Beta"));
    header.show();
    const struct
    {
        const char *state;
        int height;
        bool fieldsShown;
        Qt::ArrowType arrow;
    } steps[] = {
        { "opened", TItemHeader::FullHeight, true, Qt::UpArrow },
        { "collapsed", TItemHeader::SmallHeight, false, Qt::DownArrow },
        { "opened again", TItemHeader::FullHeight, true, Qt::UpArrow },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.state);
        QCoreApplication::processEvents();
        EXPECT_EQ(header.height(), step.height);
        EXPECT_EQ(header.edAuthor->isVisible(), step.fieldsShown);
        EXPECT_EQ(header.TBXButton1->arrowType(), step.arrow);
        // The title and the button sit whole inside the header; the button 6 pixels from its right edge.
        const QRect title = header.lblDocTitle->geometry();
        EXPECT_GE(title.top(), 0);
        EXPECT_LE(title.bottom(), header.height() - 1);
        EXPECT_GE(title.height(), header.lblDocTitle->sizeHint().height());
        const QRect button = header.TBXButton1->geometry();
        EXPECT_LE(button.bottom(), header.height() - 1);
        EXPECT_EQ(header.width() - 1 - button.right(), 6);
        header.TBXButton1->click();
    }
}

} // namespace
