// The marking panels as a user sees them: bookmarks, anchors, phrases and search beside a note of a window of the
// default width, and the document tabs with a tab's hint. Saved under test-output for review; make test runs these
// on an Xvfb display (the "X11" in their names selects them).
#include "../editortesthelpers.h"
#include "editor/history/historyarea.h"
#include "editor/marks/markslistview.h"
#include "editor/window/docklayer.h"
#include "support/screensettle.h"
#include "support/testoutput.h"
#include "ui/zarntabset.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QToolTip>

namespace {

class MarksScreensOnX11 : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("marks.qbx"), EditorFixture::everyKind()));
        window->resize(1000, 700);
        settleEvents();
    }

};

TEST_F(MarksScreensOnX11, EachPanelBesideTheNoteAndTheTabsWithAHint)
{
    for (const char *name : { "Alpha", "Picture", "Beta" }) {
        focus(QString::fromLatin1(name));
        trigger("qbaAddBookmark");
    }
    focus(QStringLiteral("Alpha"));
    trigger("qbaAnchorInsert");
    const struct
    {
        const char *command;
        const char *panel;
        const char *picture;
    } panels[] = {
        { "qbaShowPanelBookmarks", "dpBookmarks", "panel-bookmarks.png" },
        { "qbaShowPanelAnchors", "dpAnchors", "panel-anchors.png" },
        { "qbaShowPanelCommons", "dpCommonPhrases", "panel-phrases.png" },
        { "qbaShowPanelSearch", "dpSearch", "panel-search.png" },
    };
    for (const auto &panel : panels) {
        trigger(panel.command);
        grabScreen(panel.picture);
        EXPECT_TRUE(window->docks().isPanelShown(*window->docks().panel(QString::fromLatin1(panel.panel))));
    }
    // The navigator keeps room for names beside the tools at the default width.
    EXPECT_GE(window->docks().navigator().width(), 180);

    TzarnTabset &tabs = *window->HistoryTabs();
    const QRect first = tabs.tabRect(0);
    ASSERT_FALSE(first.isEmpty());
    const QString hint = window->historyArea().tabHint(window->historyArea().tabs().tabs()[1]);
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Title: \tAlpha"))) << hint.toStdString();
    QToolTip::showText(tabs.mapToGlobal(tabs.tabRect(1).center()), hint, &tabs);
    grabScreen("history-tabs-hint.png");
    QToolTip::hideText();
}

} // namespace
