// TBookSettingsApplier: each step of applying the settings.
#include "booksettingsapplier.h"

#include "platform/graphics/picturedecoder.h"
#include "platform/richtext/richview.h"
#include "reader/controls/zarnsplitter.h"
#include "reader/mainreaderform.h"

#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Any value other than 1, such as 2 or -1, counts as off.
bool isOn(int32_t value)
{
    return value == 1;
}

// Streams of two bytes or fewer hold no picture.
constexpr int kNoPictureBytes = 2;

} // namespace

// The settings are held by reference, so each apply() reads what the window's Settings holds at
// that time.
TBookSettingsApplier::TBookSettingsApplier(TMainReaderForm &window)
    : m_window(window)
    , m_settings(window.Settings)
{
}

// Starts from the settings of a new document and turns on bookmark editing itself.
TPublicationSettings TBookSettingsApplier::allSwitchesOn()
{
    TPublicationSettings settings = TPublicationSettings::newDocumentSettings();
    settings.setAllowBookmarkEditing(1);
    return settings;
}

// The order matters: followCommands reads the visibility that applySwitches has just set, and
// applyLogoPicture looks at the address items that applyAddresses has shown or hidden.
void TBookSettingsApplier::apply()
{
    applyLogoAction();
    applyAddresses();
    applySwitches();
    followCommands();
    applyLogoPicture();
    applyCaption();
}

// The callers use the result at once, so a name passed here must be one the window has a command
// for.
QAction *TBookSettingsApplier::command(const char *name) const
{
    return m_window.command(QString::fromLatin1(name));
}

void TBookSettingsApplier::applyLogoAction()
{
    QLabel *logo = m_window.PanelLogo;
    // Each case sets both cursor and tool tip, so nothing of the previous book's choice stays. A
    // value outside 1 to 3 is treated as no action: plain arrow, no tip.
    switch (m_settings.ClickAction()) {
    case OpenWebSite:
        logo->setCursor(Qt::PointingHandCursor);
        logo->setToolTip(m_settings.WebAddress());
        break;
    case WriteEmail:
        logo->setCursor(Qt::PointingHandCursor);
        logo->setToolTip(m_settings.EmailAddress());
        break;
    case ShowAbout:
        logo->setCursor(Qt::PointingHandCursor);
        logo->setToolTip(QStringLiteral("About..."));
        break;
    default:
        logo->setCursor(Qt::ArrowCursor);
        logo->setToolTip(QString());
        break;
    }
}

void TBookSettingsApplier::applyAddresses()
{
    // Trimming serves only the test: an address of blanks hides the item, while the tool tip takes
    // the address as it stands.
    m_window.TBItem54->setVisible(!m_settings.WebAddress().trimmed().isEmpty());
    m_window.TBItem54->setToolTip(m_settings.WebAddress());
    m_window.TBItem55->setVisible(!m_settings.EmailAddress().trimmed().isEmpty());
    m_window.TBItem55->setToolTip(m_settings.EmailAddress());
}

void TBookSettingsApplier::applySwitches()
{
    m_window.tbMainToolbar->setVisible(isOn(m_settings.ShowMainToolbar()));
    if (!isOn(m_settings.ShowNavigator()))
        applyNavigator(false);

    const bool copy = isOn(m_settings.AllowCopy());
    // Without the selection flags the reader cannot mark text with mouse or keyboard;
    // followCommands disables the copy commands to match.
    m_window.rv->setTextInteractionFlags(
        copy ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard : Qt::NoTextInteraction);

    const bool printing = isOn(m_settings.AllowPrinting());
    m_window.tbPrint->setVisible(printing);
    command("actPrinterSetup")->setVisible(printing);
    command("actPrint")->setVisible(printing);

    m_window.tbShowNavigator->setVisible(isOn(m_settings.AllowHideNavigator()));

    const bool search = isOn(m_settings.AllowSearch());
    m_window.tbSearch->setVisible(search);
    // The tab is hidden, not removed, so the indexes of the other tabs stay the same.
    m_window.NavTabs->setTabVisible(TMainReaderForm::SearchTab, search);

    const bool bookmarks = isOn(m_settings.AllowBookmarkEditing());
    for (QAction *item : { m_window.tbAddBookmark, m_window.tbDeleteBookmark, m_window.tbEditBookmark })
        item->setVisible(bookmarks);

    // The status bar's font-size buttons are the View menu's commands.
    const bool resizing = isOn(m_settings.AllowFontResizing());
    for (const char *name : { "actFontLarger", "actFontSmaller", "actFontNormal" })
        command(name)->setEnabled(resizing);
    // With the size commands disabled the reader could not undo an earlier zoom, so it goes back
    // to 100. When resizing is allowed the present zoom is kept.
    if (!resizing)
        m_window.Zoom = 100;
}

void TBookSettingsApplier::applyNavigator(bool shown)
{
    TZarnSplitter *splitter = m_window.ExSplitter1;
    splitter->SetShrunk(!shown);
    if (splitter->Shrunk() || m_window.NavPanel->width() >= NarrowNavigator)
        return;
    int width = m_window.width() / 4;
    if (width < NarrowNavigator)
        width = m_window.width() / 2;
    splitter->setSizes({ width, m_window.width() - width });
}

// Brings the commands' checked and enabled states in line with what applySwitches did, reading the
// state back from the window's own items. It must run after that step, or the commands would show
// the state of the settings before.
void TBookSettingsApplier::followCommands()
{
    // isVisibleTo tells whether the toolbar would show once the window does, so the check mark is
    // right even while the window itself is still hidden.
    command("actShowMainToolbar")->setChecked(m_window.tbMainToolbar->isVisibleTo(&m_window));
    // An action shows a check state only when it is checkable, so that is set first.
    command("actShowNavigator")->setCheckable(true);
    command("actShowNavigator")->setChecked(!m_window.ExSplitter1->Shrunk());
    const bool printing = m_window.tbPrint->isVisible();
    command("actPrinterSetup")->setEnabled(printing);
    command("actPrint")->setEnabled(printing);
    command("actShowNavigator")->setEnabled(m_window.tbShowNavigator->isVisible());
    command("actPageSearch")->setEnabled(m_window.tbSearch->isVisible());
    // Copying has no toolbar item to read back, so the setting itself is asked again.
    const bool copy = isOn(m_settings.AllowCopy());
    command("actCopy")->setEnabled(copy);
    command("actSelectAll")->setEnabled(copy);
    // The pop-up's copy item follows its command's changes; it is set after them.
    m_window.pmCopy->setVisible(copy);
    // The add item stands for all three, since applySwitches gives the three bookmark items the
    // same visibility.
    for (const char *name : { "actAddBookmark", "actRenameBookmark", "actDeleteBookmark" })
        command(name)->setEnabled(m_window.tbAddBookmark->isVisible());
}

void TBookSettingsApplier::applyLogoPicture()
{
    // A book without a logo shows none, not the logo of the book before it.
    QImage logo;
    // A stream of 0, 1 or 2 bytes leaves the image null; from 3 bytes on the decoder is tried. A
    // null image ends as an empty pixmap, which clears the label.
    if (m_window.LogoStream.size() > kNoPictureBytes)
        logo = PictureDecoder::decodeAny(m_window.LogoStream).image;
    m_window.PanelLogo->setPixmap(logo.isNull() ? QPixmap() : QPixmap::fromImage(logo));
    // The logo bar shows only what the book's author gave.
    const bool logoShown
        = !m_window.PanelLogo->pixmap().isNull() || m_window.TBItem54->isVisible() || m_window.TBItem55->isVisible();
    // One of the three, picture, web address or e-mail address, is enough to keep the bar.
    m_window.tbLogo->setVisible(logoShown);
}

void TBookSettingsApplier::applyCaption()
{
    const QString title = m_settings.Title();
    m_window.setWindowTitle(title.isEmpty() ? TMainReaderForm::DefaultCaption : title);
}
