// The item history's commands and the document tabs.
#include "editor/history/historyarea.h"

#include "editor/pages/picturehint.h"

#include "core/settings/programsettings.h"
#include "core/utils/contentformats.h"
#include "core/utils/itemkinds.h"
#include "document/outlineitem.h"
#include "editor/history/historytabsstrip.h"
#include "editor/pages/picturehint.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/toolbuttondropdown.h"
#include "platform/delphi/formatdatetime.h"
#include "ui/zarntabset.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QTimer>

namespace {

using When = TEnabledWhen;

// Keeps two records of shown items, a history of ids for the current document and a list of tabs
// keyed by file and id, and serves the commands and menus of both. itemShown feeds the two
// records, while goTo and the tab clicks run the other way and ask the window to show an item.
// m_suppressed keeps itemShown from recording while goTo shows its item or a clicked tab opens its
// file. Tab changes end in tabsChanged, which rebuilds the strip. registerActions must run before
// attachDropDowns, which otherwise does nothing.
const QString FileGone = QStringLiteral("Unable to open this file, it no longer exists.");
constexpr int BottomPictureRaise = 3;

// "ShowExtendedDocTabHint".
enum TabHintMode { NoHint = 0, ExtendedHint = 1, TitleHint = 2, FileNameHint = 3 };

} // namespace

THistoryArea::THistoryArea(THistoryContext context)
    : m_context(std::move(context))
{
}

// Defaulted here and not in the header, because destroying the drop-downs needs their complete
// type and the header only declares it.
THistoryArea::~THistoryArea() = default;

void THistoryArea::attachDropDowns(const std::vector<QToolBar *> &toolBars)
{
    if (!m_actions)
        return;
    m_backDropDown = std::make_unique<TToolButtonDropDown>(
        m_actions->get("qbaHistoryBackOne"), [this](QMenu &menu) { fillBackMenu(menu); });
    m_forwardDropDown = std::make_unique<TToolButtonDropDown>(
        m_actions->get("qbaHistoryForwardOne"), [this](QMenu &menu) { fillForwardMenu(menu); });
    for (QToolBar *toolBar : toolBars) {
        if (!toolBar)
            continue;
        m_backDropDown->watch(*toolBar);
        m_forwardDropDown->watch(*toolBar);
    }
}

void THistoryArea::attachTabs(THistoryTabsContext context)
{
    // The context goes to the heap before the strip is made, since the strip, its hint callback
    // and the handlers below all read it through m_tabsContext.
    m_tabsContext = std::make_unique<THistoryTabsContext>(std::move(context));
    // The new object makes the tab strip widget its parent, so Qt deletes it and m_strip does not
    // own it. It reads m_tabs by reference, so a rebuild needs no copy of the tabs.
    m_strip
        = new THistoryTabsStrip(m_tabsContext->strip, m_tabs, [this](const THistoryTab &tab) { return tabHint(tab); });
    QObject::connect(
        m_strip, &THistoryTabsStrip::tabActivated, m_strip, [this](int index) { HistoryTabsActiveTabChange(index); });
    QObject::connect(
        m_strip, &THistoryTabsStrip::menuRequested, m_strip, [this](QPoint position) { popUpTabsMenu(position); });
    m_tabsContext->strip.TabPicture = [this](int imageIndex) {
        return m_context.treeIcon ? m_context.treeIcon(imageIndex).pixmap(16, 16) : QPixmap();
    };
    placeTabPictures();
}

void THistoryArea::placeTabPictures()
{
    // Below the document the pictures sit higher, clear of the strip's lower edge.
    m_tabsContext->strip.PictureRaise = m_tabsContext->position == 0 ? BottomPictureRaise : 0;
    m_tabsContext->strip.update();
}

void THistoryArea::registerActions(TActionRegistry &actions)
{
    // The registry is kept by address for the menus filled later, so it must outlive their use.
    m_actions = &actions;
    actions.add(
        { "qbaHistoryBackOne", "Back", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left), When::DataFile, "History" },
        [this] { back(); });
    actions.add({ "qbaHistoryForwardOne", "Forward", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right), When::DataFile,
                    "History" },
        [this] { forward(); });
    actions.add({ "qbaHistoryClearAll", "History Clear All", {}, When::Always, "History" }, [this] { clear(); });
    QAction &fullPath
        = actions.add({ "qbaShowFullHistoryPath", "Show Full Outline Path", {}, When::Always, "History" }, [this] {
              // The flag is a reference into the caller's state. The check mark is not taken from
              // the click but set from this flag in updateActions.
              m_context.showFullPath = !m_context.showFullPath;
              m_context.settingsChanged();
          });
    fullPath.setCheckable(true);
    actions.add({ "qbaDocTabsTop", "Show on Top of Document", {}, When::Always, "doc" }, [this] { showTabsOnTop(); })
        .setCheckable(true);
    actions
        .add({ "qbaDocTabsBottom", "Show on Bottom of Document", {}, When::Always, "doc" },
            [this] { showTabsOnBottom(); })
        .setCheckable(true);
    actions.add({ "qbaDocTabsHidden", "Hide Document Tabs", {}, When::Always, "doc" }, [this] { hideTabs(); })
        .setCheckable(true);
}

void THistoryArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    QAction &back = actions.get("qbaHistoryBackOne");
    // Combining with the current state can only switch the command off. The general enabling rule
    // must therefore have been applied earlier in the same pass, or a command once disabled here
    // would stay disabled.
    back.setEnabled(back.isEnabled() && m_history.canGoBack());
    QAction &forward = actions.get("qbaHistoryForwardOne");
    forward.setEnabled(forward.isEnabled() && m_history.canGoForward());
    actions.get("qbaShowFullHistoryPath").setChecked(m_context.showFullPath);
    // Without a strip, or with a hidden one, "Hide Document Tabs" is the checked command and the
    // other two are clear. With a shown strip the position picks between them: 1 checks top, 0
    // checks bottom.
    const bool shown = m_tabsContext && !m_tabsContext->strip.isHidden();
    const int position = m_tabsContext ? m_tabsContext->position : 0;
    actions.get("qbaDocTabsTop").setChecked(shown && position == 1);
    actions.get("qbaDocTabsBottom").setChecked(shown && position == 0);
    actions.get("qbaDocTabsHidden").setChecked(!shown);
}

void THistoryArea::itemShown(const TOutlineItem &item)
{
    if (m_suppressed)
        return;
    // The id is recorded even when no strip is attached, so "Back" and "Forward" work without
    // tabs.
    m_history.record(item.Id);
    if (!m_tabsContext)
        return;
    m_tabs.RecordHistoryTab(m_tabsContext->openFileName(), item.Id, item.Name, item.ImageIndex);
    tabsChanged();
}

void THistoryArea::documentReplaced(bool keepTabs)
{
    // History entries are bare ids looked up in the shown outline, so they mean nothing in another
    // document. Tabs carry their file name and can stay.
    m_history.clear();
    if (!keepTabs)
        m_tabs.RemoveHistoryTabs();
    tabsChanged();
}

void THistoryArea::itemsChanged()
{
    if (!m_strip || m_refreshQueued)
        return;
    // The flag folds a burst into one refresh: ten renames handled before control returns to the
    // event loop queue a single timer.
    m_refreshQueued = true;
    QTimer::singleShot(0, m_strip, [this] {
        // Cleared before the refresh, so that a change arriving during it can queue another.
        m_refreshQueued = false;
        RefreshHistoryTabs();
    });
}

void THistoryArea::RefreshHistoryTabs()
{
    if (!m_tabsContext)
        return;
    m_tabs.RefreshHistoryTabs(m_tabsContext->openFileName(), [this](int32_t id) {
        const TOutlineItem *item = m_tabsContext->findItem(id);
        // An empty name is how RefreshHistoryTabs learns that the item is gone and its tab has to
        // go.
        return item ? item->Name : QString();
    });
    tabsChanged();
}

void THistoryArea::RetargetHistoryTabs(const QString &oldFileName, const QString &newFileName)
{
    m_tabs.RetargetHistoryTabs(oldFileName, newFileName);
    tabsChanged();
}

void THistoryArea::clear()
{
    m_history.clear();
    m_context.historyChanged();
}

void THistoryArea::back()
{
    goTo(m_history.backTarget(m_context.itemExists));
}

void THistoryArea::forward()
{
    goTo(m_history.forwardTarget(m_context.itemExists));
}

void THistoryArea::goTo(std::optional<int> index)
{
    if (!index)
        return;
    // Showing the item can come back through itemShown. Recording it there would add a new entry
    // in the middle of walking the history.
    m_suppressed = true;
    const bool shown = m_context.showItem(m_history.entries()[size_t(*index)]);
    m_suppressed = false;
    // The position moves only after the window has shown the item, so a refused move leaves "Back"
    // and "Forward" where they were.
    if (shown) {
        m_history.moveTo(*index);
        activateTabOf(m_history.entries()[size_t(*index)]);
    }
    m_context.historyChanged();
}

// The history adds no tab, but the item's own tab, when it has one, is the one highlighted.
void THistoryArea::activateTabOf(int32_t itemId)
{
    if (!m_tabsContext)
        return;
    const QString fileName = m_tabsContext->openFileName();
    const std::vector<THistoryTab> &tabs = m_tabs.tabs();
    for (size_t index = 0; index < tabs.size(); ++index) {
        // Both parts must match, because a tab of another file may carry the same id.
        if (tabs[index].FileName == fileName && tabs[index].ItemId == itemId) {
            m_tabs.activate(int(index));
            tabsChanged();
            return;
        }
    }
}

void THistoryArea::fillBackMenu(QMenu &menu)
{
    fillMenu(menu, m_history.backMenu(m_context.itemExists));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
}

void THistoryArea::fillForwardMenu(QMenu &menu)
{
    fillMenu(menu, m_history.forwardMenu(m_context.itemExists));
    menu.addSeparator();
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
}

// Separators do not collapse, so that the Forward menu shows both of its own.
void THistoryArea::fillMenu(QMenu &menu, const std::vector<int> &entries)
{
    // Qt merges neighbouring separators by default, and this has to be switched off on each menu
    // filled here.
    menu.setSeparatorsCollapsible(false);
    for (int index : entries) {
        const int32_t id = m_history.entries()[size_t(index)];
        const TOutlineItem *item = m_context.findItem(id);
        // An entry whose item can no longer be found is left out of the menu but stays in the
        // history.
        if (!item)
            continue;
        QString caption = m_context.showFullPath ? ItemPathText(m_context.outlineTexts(id), item->Name) : item->Name;
        // Qt takes a single ampersand as the mark of a shortcut letter. Doubling it makes "R&D"
        // appear as written and not as "RD" with an underlined letter.
        QAction *entry
            = menu.addAction(m_context.treeIcon(item->ImageIndex), caption.replace(u'&', QStringLiteral("&&")));
        // The entry passes its index, not the id, because goTo moves the position in the history
        // by index.
        QObject::connect(entry, &QAction::triggered, &menu, [this, index] { goTo(index); });
    }
    menu.addSeparator();
    if (m_actions) {
        menu.addAction(&m_actions->get("qbaHistoryClearAll"));
        menu.addAction(&m_actions->get("qbaShowFullHistoryPath"));
    }
}

// --- document tabs ---

void THistoryArea::HistoryTabsActiveTabChange(int index)
{
    // The strip is only a picture of m_tabs, so the index it reports is checked against the list
    // before use.
    if (m_suppressed || !m_tabsContext || index < 0 || index >= int(m_tabs.tabs().size()))
        return;
    // This must be a copy: opening a file can lead to documentReplaced, which may empty the list,
    // and a reference into it would then dangle.
    const THistoryTab tab = m_tabs.tabs()[size_t(index)];
    if (tab.FileName != m_tabsContext->openFileName()) {
        if (!QFileInfo::exists(tab.FileName)) {
            m_tabsContext->prompts.showMessage(
                TMessageKind::Error, tab.FileName + QStringLiteral("\r\n\r\n") + FileGone);
            // Nothing was opened and the active index has not moved, so rebuilding the strip puts
            // the highlight back on the earlier tab. The two early exits below do the same.
            tabsChanged();
            return;
        }
        // Asked after the check for the file, so the user is not troubled about unsaved changes
        // for a file that cannot be opened.
        if (!m_tabsContext->mayReplaceDocument()) {
            tabsChanged();
            return;
        }
        // An item shown while the file opens is not the one clicked, so it must get neither a tab
        // nor a history entry.
        m_suppressed = true;
        const bool opened = m_tabsContext->openFile(tab.FileName);
        m_suppressed = false;
        if (!opened) {
            tabsChanged();
            return;
        }
    }
    // Suppression is off again here, so an itemShown call for the clicked item records the visit,
    // and RecordHistoryTab finds its existing tab and makes it active.
    m_context.showItem(tab.ItemId);
    tabsChanged();
}

void THistoryArea::clearTabs()
{
    m_tabs.clearInactive();
    tabsChanged();
}

void THistoryArea::showTabsOnTop()
{
    showTabsAt(1);
}

void THistoryArea::showTabsOnBottom()
{
    showTabsAt(0);
}

void THistoryArea::showTabsAt(int position)
{
    if (!m_tabsContext)
        return;
    // Written first, because placeStrip and placeTabPictures both work from the position. It is a
    // reference, so the caller's setting changes with it.
    m_tabsContext->position = position;
    m_tabsContext->placeStrip();
    placeTabPictures();
    m_tabsContext->strip.show();
    m_context.historyChanged();
}

void THistoryArea::hideTabs()
{
    if (!m_tabsContext)
        return;
    m_tabsContext->strip.hide();
    m_context.historyChanged();
}

void THistoryArea::tabsChanged()
{
    if (m_tabsContext) {
        // The settings are copied before the rebuild, which takes caption length and tab width
        // from them. RecordHistoryTab works with the copy made by the last call here.
        m_tabs.setSettings({ m_tabsContext->settings.DocTabsShowFilenameHint,
            m_tabsContext->settings.MaxCharsOfDocTabsTitle, m_tabsContext->settings.MaxNumOfDocTabs });
        // This redraws the tabs and does not make the widget visible, so a strip the user has
        // hidden stays hidden. m_strip is set together with m_tabsContext, so the one test covers
        // both.
        m_strip->show();
    }
    m_context.historyChanged();
}

void THistoryArea::popUpTabsMenu(QPoint globalPosition)
{
    if (!m_actions)
        return;
    QMenu menu;
    fillTabsMenu(menu);
    menu.exec(globalPosition);
}

void THistoryArea::fillTabsMenu(QMenu &menu)
{
    // The caller may hand in the same menu at each opening. Clearing deletes the entries the menu
    // owns, while the shared commands belong elsewhere and survive.
    menu.clear();
    if (!m_actions)
        return;
    QObject::connect(menu.addAction(QStringLiteral("Clear Tabs")), &QAction::triggered, &menu, [this] { clearTabs(); });
    menu.addSeparator();
    menu.addAction(&m_actions->get("qbaDocTabsTop"));
    menu.addAction(&m_actions->get("qbaDocTabsBottom"));
    menu.addAction(&m_actions->get("qbaDocTabsHidden"));
}

QString THistoryArea::tabHint(const THistoryTab &tab) const
{
    // Without tab settings the extended hint is assumed, and any value outside the named modes is
    // treated the same way.
    switch (m_tabsContext ? m_tabsContext->settings.ShowExtendedDocTabHint : int(ExtendedHint)) {
    case NoHint:
        return {};
    case TitleHint:
        return tab.Caption;
    case FileNameHint:
        return tab.Hint;
    default:
        break;
    }
    // findItem searches only the shown outline, where an id from another file could belong to a
    // different item.
    if (!m_tabsContext || tab.FileName != m_tabsContext->openFileName())
        return tab.Hint;
    const TOutlineItem *item = m_tabsContext->findItem(tab.ItemId);
    const QString hint = item ? itemHint(*item) : QString();
    return hint.isEmpty() ? tab.Hint : hint;
}

// The extended hint: title, type and when the item was added; empty for the kinds that show the default one.
QString THistoryArea::itemHint(const TOutlineItem &item) const
{
    const QString added = Delphi::FormatDateTime(QStringLiteral("c"), item.Created);
    switch (item.Kind) {
    case ItemKind::Notebook:
        // The form of arg with several values fills all places in one pass, so a "%2" inside an
        // item's name is left as text.
        return QStringLiteral("Title: \t%1\nType: \tNotebook\nAdded: \t%2").arg(item.Name, added);
    case ItemKind::Note:
        return QStringLiteral("Title: \t%1\nType: \t%2\nAdded: \t%3")
            .arg(item.Name, ContentFormatName(item.ImageFormat), added);
    case ItemKind::Image:
    case ItemKind::Painting:
    case ItemKind::Drawing:
        // The preview beside the text; a preview that does not read leaves the default hint.
        return PictureHint(item.PreviewStream,
            { QStringLiteral("Name: \t%1").arg(item.Name),
                QStringLiteral("Type: \t%1").arg(ContentFormatName(item.ImageFormat)),
                QStringLiteral("Added: \t%1").arg(added) });
    default:
        break;
    }
    return {};
}
