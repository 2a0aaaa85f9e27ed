// Every key of the reader's commands and every editing key, pressed as the keyboard presses it in every place of
// the reader's window where the keyboard focus can rest: the contents tree, the page, the search box and the
// bookmarks list. Each place is swept in a child process of this test program, so that a crash or hang is found
// with its place and key while the other places go on; after each place the window answers at once. Run together
// (--gtest_filter='Places/ReaderKeySweep.*') the places print the sweep's table, also written to
// test-output/ReaderKeySweep.md.
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richview.h"
#include "reader/contentsmodel.h"
#include "reader/mainreaderform.h"
#include "reader/readerpageclasses.h"
#include "readerwindowfixture.h"
#include "support/openedurls.h"
#include "support/qtprinters.h"
#include "support/sweep/childruns.h"
#include "support/sweep/openedwindowcloser.h"
#include "support/sweep/sweepdocument.h"
#include "support/sweep/sweepsteps.h"
#include "support/sweep/sweeptable.h"
#include "support/sweep/windowinput.h"
#include "ui/controlsbuild.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>

namespace {

// Looks through the whole outline of the window's book and returns the first item with exactly
// this name, or null if none has it. The walk has no early stop, so the check of found keeps a
// later item of the same name from replacing the first.
TOutlineNode *nodeNamed(TMainReaderForm &window, const QString &name)
{
    TOutlineNode *found = nullptr;
    // The cast is needed because the callback receives nodes it could change; nothing is changed
    // here.
    const_cast<TOutlineNode &>(window.Book.document.root()).forEachDescendant([&](TOutlineNode &node, int32_t) {
        if (!found && node.item.Name == name)
            found = &node;
    });
    return found;
}

// The navigator's tab clicked, as a user brings its view forward.
bool clickNavigatorTab(TMainReaderForm &window, int tab)
{
    // A tab already in front is not clicked, so the call costs nothing when the view is right.
    if (window.NavTabs->currentIndex() == tab)
        return true;
    // The index is read again after the click, so a click that lands but does not switch the view
    // still counts as a failure.
    return clickWhereShown(*window.NavTabs, window.NavTabs->tabRect(tab).center())
        && window.NavTabs->currentIndex() == tab;
}

// Brings the contents tab forward, then clicks the middle of the named item's row. False means
// that the item does not exist, the tab did not come forward, the row has no rectangle or the
// click did not reach the tree.
bool clickContentsRow(TMainReaderForm &window, const QString &name)
{
    TOutlineNode *node = nodeNamed(window, name);
    if (!node || !clickNavigatorTab(window, TMainReaderForm::ContentsTab))
        return false;
    const QModelIndex index = window.contentsModel().indexOf(node);
    // Scrolling comes before visualRect, since the rectangle is in viewport coordinates and a row
    // under a collapsed parent has none; QTreeView::scrollTo also opens the parents.
    window.vst->scrollTo(index);
    const QRect row = window.vst->visualRect(index);
    return !row.isEmpty() && clickWhereShown(*window.vst->viewport(), row.center());
}

// The name comes from the tree's current row, not from the page. It is empty when there is no
// current row.
QString focusedName(TMainReaderForm &window)
{
    TOutlineNode *node = window.contentsModel().nodeOf(window.vst->currentIndex());
    return node ? node->item.Name : QString();
}

// One place of the focus. enter clicks its way there and reports whether that worked; holds only
// asks whether the focus is there now; effects lists what certain keys must achieve there. The
// name is also the test's parameter, so two places must not share one.
struct ReaderPlace
{
    QString name;
    std::function<bool(TMainReaderForm &)> enter;
    std::function<bool(TMainReaderForm &)> holds;
    // A place that gives no effects, such as the bookmarks list, gets an empty list instead of an
    // empty function that could not be called.
    std::function<QList<KeyEffect>(TMainReaderForm &)> effects = [](TMainReaderForm &) { return QList<KeyEffect> {}; };
};

SweepKey key(QKeyCombination combination)
{
    return { combination };
}

// What the key must leave: the text the reader then shows (the focused item's name, the zoom).
KeyEffect leaves(const QString &what, QList<SweepKey> keys, std::function<QString()> shown, const QString &wanted)
{
    // There are two layers of function: the outer one is the spot for preparation, as the
    // clipboard effect uses it, and the inner one gives the verdict. An empty string means
    // success, other text says what was wrong.
    return { what, std::move(keys), [shown, wanted] {
                return std::function<QString()>([shown, wanted] {
                    const QString now = shown();
                    return now == wanted ? QString() : QStringLiteral("\"%1\", not \"%2\"").arg(now, wanted);
                });
            } };
}

// These effects form a chain and must keep their order. From Beta, Ctrl+PageDown leads to Table,
// Ctrl+PageUp to Beta, Alt+Left back to Table and Alt+Right to Beta again. The zoom goes from 100
// to 110 and back, then F9 and F7 together must end at 100. A step put in between changes what the
// later ones should expect.
QList<KeyEffect> navigationEffects(TMainReaderForm &window)
{
    // The lambdas outlive this call, so they hold a pointer to the window, which must live as long
    // as the effects are used.
    TMainReaderForm *reader = &window;
    const auto item = [reader] { return focusedName(*reader); };
    const auto zoom = [reader] { return QString::number(reader->Zoom); };
    return {
        leaves(QStringLiteral("shows the next note"), { key(Qt::ControlModifier | Qt::Key_PageDown) }, item,
            QStringLiteral("Table")),
        leaves(QStringLiteral("shows the previous note"), { key(Qt::ControlModifier | Qt::Key_PageUp) }, item,
            QStringLiteral("Beta")),
        leaves(QStringLiteral("goes back to the item shown before"), { key(Qt::AltModifier | Qt::Key_Left) }, item,
            QStringLiteral("Table")),
        leaves(QStringLiteral("goes forward again"), { key(Qt::AltModifier | Qt::Key_Right) }, item,
            QStringLiteral("Beta")),
        leaves(
            QStringLiteral("makes the text larger"), { key(QKeyCombination(Qt::Key_F9)) }, zoom, QStringLiteral("110")),
        leaves(QStringLiteral("makes it smaller again"), { key(QKeyCombination(Qt::Key_F8)) }, zoom,
            QStringLiteral("100")),
        leaves(QStringLiteral("sets the normal size"),
            { key(QKeyCombination(Qt::Key_F9)), key(QKeyCombination(Qt::Key_F7)) }, zoom, QStringLiteral("100")),
    };
}

QList<KeyEffect> pageEffects(TMainReaderForm &window)
{
    QList<KeyEffect> effects = navigationEffects(window);
    // Goes in front of the navigation effects, so that the copying is listed while the page shows
    // the note on which the place was entered. That note's text must contain "Hello".
    effects.prepend({ QStringLiteral("selects the page's text, and copies it"),
        { key(Qt::ControlModifier | Qt::Key_A), key(Qt::ControlModifier | Qt::Key_C) }, [] {
            // Emptied first, so that text left from an earlier copy cannot pass for the result of
            // these keys.
            QApplication::clipboard()->clear();
            return std::function<QString()>([] {
                const QString copied = QApplication::clipboard()->text();
                return copied.contains(QLatin1String("Hello"))
                    ? QString()
                    : QStringLiteral("the clipboard holds \"%1\"").arg(copied.left(80));
            });
        } });
    return effects;
}

QList<KeyEffect> searchBoxEffects(TMainReaderForm &window)
{
    TMainReaderForm *reader = &window;
    // Ctrl+A comes first so that the letters replace whatever the box already holds; the word is
    // then sent as plain keys without Shift, and Return starts the search.
    QList<SweepKey> typed { key(Qt::ControlModifier | Qt::Key_A) };
    for (const Qt::Key letter : { Qt::Key_H, Qt::Key_E, Qt::Key_L, Qt::Key_L, Qt::Key_O })
        typed.append(key(QKeyCombination(letter)));
    typed.append(key(QKeyCombination(Qt::Key_Return)));
    return { { QStringLiteral("searches the book for the word typed"), typed, [reader] {
                  return std::function<QString()>([reader] {
                      const QList<QTreeWidgetItem *> found
                          = reader->vstSearch->findItems(QStringLiteral("Beta"), Qt::MatchExactly, 1);
                      // Without the recursive flag findItems looks at top-level rows only, so a
                      // result nested under another row would not count.
                      return found.isEmpty() ? QStringLiteral("no result row names \"Beta\"") : QString();
                  });
              } } };
}

QList<ReaderPlace> readerPlaces()
{
    return {
        { QStringLiteral("contents tree"),
            [](TMainReaderForm &window) { return clickContentsRow(window, QStringLiteral("Beta")); },
            [](TMainReaderForm &window) { return QApplication::focusWidget() == window.vst; }, navigationEffects },
        { QStringLiteral("page"),
            [](TMainReaderForm &window) {
                // The note is chosen again if earlier keys moved away from Beta, because the
                // navigation effects start from it. When Beta is still current, the tree is left
                // alone and only the page is clicked.
                if (focusedName(window) != QLatin1String("Beta") && !clickContentsRow(window, QStringLiteral("Beta")))
                    return false;
                // The page view can be absent, so rv is tested before use here and in the check of
                // the focus below.
                return window.rv && clickWhereShown(*window.rv->viewport(), QPoint(20, 10));
            },
            [](TMainReaderForm &window) { return window.rv && QApplication::focusWidget() == window.rv; },
            pageEffects },
        { QStringLiteral("search box"),
            [](TMainReaderForm &window) {
                return clickNavigatorTab(window, TMainReaderForm::SearchTab)
                    && clickWhereShown(*window.cbAdvSearchFor, QPoint(10, window.cbAdvSearchFor->height() / 2));
            },
            [](TMainReaderForm &window) { return QApplication::focusWidget() == window.cbAdvSearchFor; },
            searchBoxEffects },
        { QStringLiteral("bookmarks list"),
            [](TMainReaderForm &window) {
                if (!clickNavigatorTab(window, TMainReaderForm::BookmarksTab))
                    return false;
                QTreeWidget &list = *window.vstBookmarks;
                // The middle of the first bookmark is clicked; if the list is empty or that row
                // has no rectangle, a point near the corner of the viewport is clicked instead.
                const QRect first = list.topLevelItemCount() > 0 ? list.visualItemRect(list.topLevelItem(0)) : QRect();
                return clickWhereShown(*list.viewport(), first.isEmpty() ? QPoint(10, 10) : first.center());
            },
            [](TMainReaderForm &window) { return QApplication::focusWidget() == window.vstBookmarks; } },
    };
}

// Needs no window, since the places' functions receive theirs as an argument when they are called.
// This lets the names serve as test parameters.
QStringList readerPlaceNames()
{
    QStringList names;
    for (const ReaderPlace &place : readerPlaces())
        names.append(place.name);
    return names;
}

class ReaderKeySweep : public ReaderWindowFixture, public ::testing::WithParamInterface<QString>
{
protected:
    // The reader's window as the program makes it, over the sweep's book, with its own boxes and dialogs.
    std::unique_ptr<TMainReaderForm> startReader()
    {
        // The page classes and the kind of controls are set before the window is constructed over
        // the book.
        registerReaderPageClasses(PageObjectFactory::instance());
        SetControlsBuild(TControlsBuild::Reader);
        const QString book = writeFile(
            QStringLiteral("book.qbx"), DataFileFixture::dataFile("4.0", SweepDocument::everyKindOfContent()));
        auto window = std::make_unique<TMainReaderForm>(QStringList { book }, plainProgram());
        showStarted(*window);
        return window;
    }

    // Starts a reader for the named place, puts the steps together and runs them from the given
    // one. The final checks follow only if the window is still up.
    void sweepOnePlace(const QString &name, int from)
    {
        SweepReport report;
        reportTestFailures();
        const QList<ReaderPlace> places = readerPlaces();
        const auto place
            = std::find_if(places.begin(), places.end(), [&](const ReaderPlace &each) { return each.name == name; });
        // A failed assertion leaves the function here, before place is dereferenced.
        ASSERT_NE(place, places.end()) << name.toStdString();
        std::unique_ptr<TMainReaderForm> window = startReader();
        // Turns null when the window is destroyed, so the steps below test it before each use.
        const QPointer<TMainReaderForm> alive(window.get());
        OpenedWindowCloser closer;
        // Called after startReader has shown the window, so the reader is among the windows
        // already on screen at this moment.
        closer.keepShownWindows();
        // Addresses the reader hands to the desktop are taken here instead of starting a browser.
        const OpenedUrls webPages(QStringLiteral("https")), plainWebPages(QStringLiteral("http")),
            mails(QStringLiteral("mailto")), files(QStringLiteral("file"));

        SweepSteps steps;
        steps.effects = place->effects(*window);
        steps.keys = joinedKeys({ keysOfCommands(window->findChildren<QAction *>()), standardEditingKeys() });
        // Does nothing if the focus is already in place. Otherwise the closer is paused while the
        // place is entered, and the window is tested again afterwards, because the clicks
        // themselves may have closed it.
        steps.takePlace = [&] {
            if (!alive || !alive->isVisible())
                return false;
            if (place->holds(*alive))
                return true;
            closer.pause();
            const bool entered = place->enter(*alive);
            closer.resume();
            return entered && alive && place->holds(*alive);
        };
        steps.keyWindow = [&]() -> QWindow * { return alive && alive->isVisible() ? alive->windowHandle() : nullptr; };
        runSweepSteps(steps, from, report, closer);
        // A key that quits the reader leaves no window to check, so the checks are skipped then.
        if (alive && alive->isVisible())
            runFinalChecks(steps, report, closer);
    }
};

} // namespace

TEST_P(ReaderKeySweep, EveryKeyLeavesTheWindowAnswering)
{
    sweepPlaceTest(GetParam(), [this](const QString &place, int from) { sweepOnePlace(place, from); });
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so a place such as
// "contents tree" cannot be used as it stands.
INSTANTIATE_TEST_SUITE_P(Places, ReaderKeySweep, ::testing::ValuesIn(readerPlaceNames()),
    [](const ::testing::TestParamInfo<QString> &place) { return placeTestName(place.param); });
