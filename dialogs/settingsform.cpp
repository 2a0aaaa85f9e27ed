// TSettingsForm: the "Settings and Preferences" dialog.
#include "dialogs/settingsform.h"

#include "core/language/applylanguagefile.h"
#include "core/messages/helptopics.h"
#include "core/messages/localizedtext.h"
#include "core/messages/messageboxes.h"
#include "core/prompts/folderprompt.h"
#include "core/utils/fileassociation.h"
#include "core/utils/itemkinds.h"
#include "dialogs/wrappedlabel.h"
#include "platform/delphi/tdatetime.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"
#include "ui/zarntreeview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds the settings dialog from a TSettingsRequest and gives back an edited copy of it. A page
// number ties together a tree node, a page of the stack and the heading. The constructor builds
// the tree and the pages, names the controls, applies the language file, and then fill() and
// updateEnabling() bring in the values. result() is fill() read backwards, so a setting needs the
// same mapping in both. Folder, font and colour choice, help and messages go through function
// members that can be replaced.
constexpr int FormWidth = 640;
constexpr int FormHeight = 470;
constexpr int TreeWidth = 170;
// This page is in the stack but has no row in pageNodes, so showPage(8) finds no node and returns
// false. It keeps the later page numbers equal to their stack indexes.
constexpr int EmptyPage = 8;
// A page's node text has the text number 1000 + the page.
constexpr int FirstNodeTextNumber = 1000;

namespace Texts {
const QString Caption = QStringLiteral("Zarn Quillbox Pro - Settings");
const QString BakFolderCaption = QStringLiteral("Choose a folder to store bak files in");
const QString DefaultFolderCaption = QStringLiteral("Choose a default folder to store files in");
const QString NotesInfo = QStringLiteral(
    "New notes take the format of the note that you make the default with the command \"Set Current Note as the "
    "Default\": its fonts, colours, paragraph styles and background.");
const QString HotkeyInstructions = QStringLiteral(
    "To assign a system-wide hotkey:\n"
    "1. Tick the above checkbox to enable the input field.\n"
    "2. Click in the input field.\n"
    "3. Press, on your keyboard, the combination of keys that you want to use. The combination will be displayed "
    "in the input field above.\n\n"
    "Please do not use a combination that other programs use widely, such as Ctrl+C or Alt+Tab.");
} // namespace Texts

// The page tree: the node's text, its page and whether it is a child of the node before it at the top level.
struct PageNode
{
    const char *text;
    int page;
    bool child;
};
// The rows stand in the order of the tree, not of the page numbers. A child row hangs under the
// nearest row above it that is not a child: Minimizing, Passwords and HotKey all go under General,
// and Exiting goes under Saving. The page number must match the index that buildPages() uses for
// the same controls.
const PageNode pageNodes[] = {
    { "Startup", 0, false },
    { "General", 2, false },
    { "Minimizing", 1, true },
    { "Passwords", 11, true },
    { "HotKey", 12, true },
    { "Document Tabs", 6, false },
    { "Notes", 5, false },
    { "Hyperlinks", 10, true },
    { "Outline", 9, false },
    { "Files and Folders", 3, false },
    { "Saving", 4, false },
    { "Exiting", 7, true },
};

QCheckBox *check(const QString &caption, QLayout *layout)
{
    auto *box = new QCheckBox(caption);
    layout->addWidget(box);
    return box;
}

// The button group decides which buttons exclude each other, so two choices on the same page stay
// independent as long as each has its own group.
QRadioButton *radio(const QString &caption, QLayout *layout, QButtonGroup *group)
{
    auto *button = new QRadioButton(caption);
    layout->addWidget(button);
    group->addButton(button);
    return button;
}

// The box gets its own vertical layout at once. Callers take it with layout() and add their
// controls there, so the box must not be given a second one.
QGroupBox *group(const QString &title, QLayout *parentLayout)
{
    auto *box = new QGroupBox(title);
    new QVBoxLayout(box);
    parentLayout->addWidget(box);
    return box;
}

// The range also acts on values set by code: QSpinBox moves a number outside it to the nearest
// limit. A setting out of range therefore shows, and is later read back, as that limit.
QSpinBox *spin(int lowest, int highest)
{
    auto *box = new QSpinBox;
    box->setRange(lowest, highest);
    box->setMaximumWidth(80);
    return box;
}

// Sets no range of its own. The limits come from clampOnChange() while the text changes and from
// result() when it is read.
TzarnEdit *numberEdit()
{
    auto *edit = new TzarnEdit;
    edit->setMaximumWidth(70);
    return edit;
}

// A label and a control on one line.
void labelled(const QString &caption, QWidget *control, QLayout *layout, QWidget *after = nullptr)
{
    auto *row = new QHBoxLayout;
    // An empty caption leaves the label out, for rows where a check box or a folder field stands
    // first.
    if (!caption.isEmpty())
        row->addWidget(new QLabel(caption));
    row->addWidget(control);
    if (after)
        row->addWidget(after);
    // The stretch takes up the spare width, so the controls stay together at the left.
    row->addStretch();
    // The cast is unchecked, so the layout must be a QBoxLayout. The page layouts and those made
    // by group() are QVBoxLayouts and meet this.
    static_cast<QBoxLayout *>(layout)->addLayout(row);
}

// Checks the button of the group that stands for the value; the first when none does.
void checkValue(const std::initializer_list<std::pair<QRadioButton *, int>> buttons, int value)
{
    for (const auto &[button, standsFor] : buttons) {
        if (standsFor == value) {
            button->setChecked(true);
            return;
        }
    }
    // The list must not be empty, since its first entry serves as the fallback. For example a
    // HyperlinkClickMode of 2 matches none of 0, 1 and 3, so rbClickCtrl is checked and result()
    // then gives 0.
    buttons.begin()->first->setChecked(true);
}

// The reverse of checkValue(): gives the number paired with the checked button. The pairs must be
// the same as those used in fill(), or a setting would change by merely opening and applying the
// dialog. The fallback is returned when no button of the list is checked.
int checkedValue(const std::initializer_list<std::pair<QRadioButton *, int>> buttons, int fallback)
{
    for (const auto &[button, standsFor] : buttons) {
        if (button->isChecked())
            return standsFor;
    }
    return fallback;
}

// Stands behind showMessage until another function is put there. The flag picks the kind of box:
// true for information, false for an error.
void showDefaultMessage(bool information, const QString &text, const QString &helpTopic)
{
    ShowMessageBox(information ? mkInformation : mkError, text, helpTopic);
}

} // namespace

// The controls are named after their members, so that a language file reaches them by these names.
void TSettingsForm::nameControls()
{
// The # operator turns the member's identifier into the object name, so the two cannot drift
// apart. Renaming a member therefore also changes the name by which a language file must address
// it.
#define NAMED(control)                                                                                                 \
    std::pair<QObject *, const char *>                                                                                 \
    {                                                                                                                  \
        control, #control                                                                                              \
    }
    // The table copies the pointers as they are now, so it may be built only after the constructor
    // and buildPages() have created the controls. A new control needs a row here to get a name.
    const std::pair<QObject *, const char *> controls[] = {
        NAMED(cbRunAtStartup),
        NAMED(cbLoadLastTime),
        NAMED(cbStartMinimized),
        NAMED(cbShowSplash),
        NAMED(cbShowLayoutChooser),
        NAMED(rbMinimizeToTaskbar),
        NAMED(rbMinimizeToTray),
        NAMED(cbSaveOnMinimize),
        NAMED(cbMinimizeInsteadOfClose),
        NAMED(cbShowHints),
        NAMED(cbAlwaysOnTop),
        NAMED(cbAskBeforeLaunchingURL),
        NAMED(cbAskBeforeDialling),
        NAMED(cbAskBeforeNewWindow),
        NAMED(cbSnapToDesk),
        NAMED(edThreshold),
        NAMED(rbKeepInsideDesktop),
        NAMED(rbAllowOutsideDesktop),
        NAMED(cbAutoShowShapeTab),
        NAMED(cbAutoShowPaintingTab),
        NAMED(cbAutoShowTableTab),
        NAMED(edRecentFiles),
        NAMED(cbAssocLex),
        NAMED(rbUseLastFolder),
        NAMED(rbUseDefaultFolder),
        NAMED(edDefaultFolder),
        NAMED(btnDefaultFolder),
        NAMED(btnAssociate),
        NAMED(rbOpenInSameWindow),
        NAMED(rbOpenInNewWindow),
        NAMED(cbMakeBak),
        NAMED(cbAutoSave),
        NAMED(edAutoSaveMinutes),
        NAMED(cbBakInOtherFolder),
        NAMED(edBakFolder),
        NAMED(btnBakFolder),
        NAMED(cbCompressNotes),
        NAMED(rbPasteOriginal),
        NAMED(rbPasteAsJPG),
        NAMED(spJPGQuality),
        NAMED(cbJPGProgressive),
        NAMED(rbTabHintExtended),
        NAMED(rbTabHintTitle),
        NAMED(rbTabHintFilename),
        NAMED(rbTabHintNone),
        NAMED(spMaxTabs),
        NAMED(cbCustomTabWidth),
        NAMED(spTabWidth),
        NAMED(cbKeepTabs),
        NAMED(rbExitSave),
        NAMED(rbExitAsk),
        NAMED(rbExitDiscard),
        NAMED(edNameNotebooks),
        NAMED(edNameNotes),
        NAMED(edNameDrawings),
        NAMED(edNamePaintings),
        NAMED(lblNameSample),
        NAMED(rbPasteBefore),
        NAMED(rbPasteAfter),
        NAMED(rbPasteFirstChild),
        NAMED(rbPasteLastChild),
        NAMED(cbAutoMarkURLs),
        NAMED(rbStrictDomains),
        NAMED(rbAnyAddress),
        NAMED(lblLinkSample),
        NAMED(btnLinkFont),
        NAMED(btnLinkColor),
        NAMED(rbClickCtrl),
        NAMED(rbClickSingle),
        NAMED(rbClickDouble),
        NAMED(cbAutoRefreshLinks),
        NAMED(rbAskPassOnce),
        NAMED(rbAskPassAlways),
        NAMED(cbUseHotkey),
        NAMED(edHotkey),
        NAMED(tvPages),
        NAMED(pages),
        NAMED(lblHeading),
        NAMED(btnHelp),
        NAMED(btnApply),
        NAMED(btnCancel),
    };
#undef NAMED
    for (const auto &[control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

// The function members start with the real dialogs and system calls, and the code below calls them
// through the members, so a replacement takes effect at the next click. The request is copied into
// m_request, which later serves as the base of result().
TSettingsForm::TSettingsForm(const TSettingsRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , selectFolder([](const QString &caption, QString &folder) { return SelectDiskFolder(caption, caption, folder); })
    , chooseFont([](const QFont &font) -> std::optional<QFont> {
        // QFontDialog gives back a font even when it is cancelled, so the flag, not the font,
        // tells whether the user chose one.
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font);
        return ok ? std::optional(chosen) : std::nullopt;
    })
    , chooseColor([](TColor color) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(colorToQColor(color));
        // A cancelled colour dialog returns an invalid QColor; that becomes an empty optional, and
        // the colour in use stays.
        return chosen.isValid() ? std::optional(rgbColor(chosen.red(), chosen.green(), chosen.blue())) : std::nullopt;
    })
    , showHelp([](const QString &topic) { ShowHelpTopic(topic); })
    , registerFileTypes([] { return TFileAssociation(QCoreApplication::applicationFilePath()).registerFileTypes(); })
    , showMessage(showDefaultMessage)
    , m_request(request)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(Texts::Caption);
    setFixedSize(FormWidth, FormHeight);
    tvPages = new TzarnTreeView;
    tvPages->setHeaderHidden(true);
    tvPages->setFixedWidth(TreeWidth);
    lblHeading = new QLabel(QStringLiteral("Settings"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblHeading->setFont(bold);
    pages = new QStackedWidget;
    btnHelp = new TzarnButton(QStringLiteral("&Help"));
    btnApply = new TzarnButton(QStringLiteral("Apply"));
    btnCancel = new TzarnButton(QStringLiteral("Cancel"));
    btnApply->setDefault(true);

    auto *right = new QVBoxLayout;
    right->addWidget(lblHeading);
    right->addWidget(pages, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(tvPages);
    body->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // The order of these steps matters. The names must exist before the language file is applied,
    // since it finds the controls by them, and the pages must exist before nameControls() reads
    // their pointers. The values come after the language file, so texts filled in from the
    // settings are not followed by its changes.
    buildTree();
    buildPages();
    nameControls();
    ApplyLanguageFile(*this);
    fill(request);
    // Needed once by hand: fill() uses setChecked(), which does not emit clicked, the signal that
    // otherwise leads here.
    updateEnabling();

    connect(btnHelp, &QPushButton::clicked, this, [this] { showHelp(HelpTopic); });
    // Apply and Cancel differ only in the result code. Nothing is written to the settings here;
    // the edited values are to be had from result().
    connect(btnApply, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrNo); });
    // Connected after buildTree(), so adding the nodes does not switch pages. The item can be null
    // when the tree has no current node, and the page then stays as it is.
    connect(tvPages, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showPage(item->data(0, Qt::UserRole).toInt());
    });
}

void TSettingsForm::buildTree()
{
    // The interface language is read from the settings handed in, so the choice is made once, when
    // the dialog is built.
    const bool localizedNodes = IsLocalizedLanguage(m_request.settings.Language);
    QTreeWidgetItem *parent = nullptr;
    for (const PageNode &node : pageNodes) {
        // A child row with no top-level row before it would be placed at the top level instead of
        // under a null parent.
        auto *item = node.child && parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvPages);
        if (!node.child)
            parent = item;
        const QString text = QString::fromLatin1(node.text);
        // The text number follows the page, not the row: Passwords is page 11 and takes text 1011,
        // although it is the fourth row. The English text is passed along with the number.
        item->setText(0, localizedNodes ? LocalizedText(FirstNodeTextNumber + node.page, text) : text);
        // The page number stored here is what links a node to its page; pageNode() searches for it
        // and the selection handler reads it.
        item->setData(0, Qt::UserRole, node.page);
    }
}

QTreeWidgetItem *TSettingsForm::pageNode(int page) const
{
    // The iterator walks through child nodes as well as top-level ones, so a page such as
    // Passwords is found under its parent.
    for (QTreeWidgetItemIterator it(tvPages); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == page)
            return *it;
    }
    return nullptr;
}

bool TSettingsForm::showPage(int page)
{
    // The range is tested first, and a page inside the range but without a node is refused as
    // well. In both cases false is returned and the page, the heading and the selected node stay
    // as they were.
    QTreeWidgetItem *node = page >= 0 && page < PageCount ? pageNode(page) : nullptr;
    if (!node)
        return false;
    // Selecting the node emits currentItemChanged, which calls showPage() again for the same page.
    // In that inner call the node is already current, so the recursion ends there; the outer call
    // then sets the same page and heading once more. Without the test a click in the tree would
    // select its own node again.
    if (tvPages->currentItem() != node)
        tvPages->setCurrentItem(node);
    pages->setCurrentIndex(page);
    // The heading is copied from the node, so it appears in the language the tree was given.
    lblHeading->setText(node->text(0));
    return true;
}

int TSettingsForm::currentPage() const
{
    return pages->currentIndex();
}

QString TSettingsForm::heading() const
{
    return lblHeading->text();
}

// QStackedWidget gives nullptr for a number without a page, so callers that pass an arbitrary
// number must test the result.
QWidget *TSettingsForm::page(int number)
{
    return pages->widget(number);
}

void TSettingsForm::buildPages()
{
    // Holds the layout of each page at the index of its number, for the blocks below. The pages go
    // into the stack in the same order, which makes the stack index equal to the page number. The
    // highest index used is 12, so PageCount must be at least 13.
    QList<QVBoxLayout *> layouts;
    for (int number = 0; number < PageCount; ++number) {
        auto *widget = new QWidget;
        auto *layout = new QVBoxLayout(widget);
        layout->setContentsMargins(4, 4, 4, 4);
        pages->addWidget(widget);
        layouts << layout;
    }
    // Tested in debug builds only: the page without controls must exist in the stack like the
    // others.
    Q_ASSERT(page(EmptyPage));

    QVBoxLayout *p = layouts[0];
    cbRunAtStartup = check(QStringLiteral("Load at startup"), p);
    cbLoadLastTime = check(QStringLiteral("Start with the last opened file"), p);
    cbStartMinimized = check(QStringLiteral("Start minimized"), p);
    cbShowSplash = check(QStringLiteral("Show Splash"), p);
    cbShowLayoutChooser = check(QStringLiteral("Show Layout Chooser"), p);

    p = layouts[1];
    // The button group is a child of the dialog, not of the page, and is deleted with it. It draws
    // nothing; it only ties the radio buttons together.
    auto *minimizing = new QButtonGroup(this);
    rbMinimizeToTaskbar = radio(QStringLiteral("Minimize to the taskbar (normal)"), p, minimizing);
    rbMinimizeToTray = radio(QStringLiteral("Minimize to the system tray"), p, minimizing);
    cbSaveOnMinimize = check(QStringLiteral("Save current file when minimized"), p);
    cbMinimizeInsteadOfClose = check(QStringLiteral("Minimize instead of closing"), p);

    p = layouts[2];
    cbShowHints = check(QStringLiteral("Show mouse tooltips"), p);
    cbAlwaysOnTop = check(QStringLiteral("Always on top"), p);
    // Hidden, but still filled by fill() and read by result(), so the stored setting passes
    // through the dialog unchanged. Leaving the control out would need changes in both, and in
    // nameControls().
    cbAlwaysOnTop->hide();
    QLayout *confirmations = group(QStringLiteral(" Confirmations "), p)->layout();
    cbAskBeforeLaunchingURL = check(QStringLiteral("Ask before launching a hyperlink"), confirmations);
    cbAskBeforeDialling = check(QStringLiteral("Ask before starting telephone dialer"), confirmations);
    cbAskBeforeNewWindow = check(QStringLiteral("Ask before opening file in new window"), confirmations);
    QLayout *window = group(QStringLiteral(" Window "), p)->layout();
    cbSnapToDesk = check(QStringLiteral("Snap Window to edges of desktop"), window);
    edThreshold = numberEdit();
    labelled(QStringLiteral("Number of pixels to edge:"), edThreshold, window);
    auto *desktop = new QButtonGroup(this);
    rbKeepInsideDesktop = radio(QStringLiteral("Always keep window inside desktop area"), window, desktop);
    rbAllowOutsideDesktop = radio(QStringLiteral("Allow window to move outside the desktop"), window, desktop);
    QLayout *propertyTabs = group(QStringLiteral(" Auto Show Property Tabs "), p)->layout();
    cbAutoShowShapeTab = check(QStringLiteral("Shape Tab"), propertyTabs);
    cbAutoShowPaintingTab = check(QStringLiteral("Painting Tab"), propertyTabs);
    cbAutoShowTableTab = check(QStringLiteral("Table Tab"), propertyTabs);

    p = layouts[3];
    edRecentFiles = numberEdit();
    labelled(QStringLiteral("Maximum number of last opened files"), edRecentFiles, p);
    cbAssocLex = check(QStringLiteral("Associate QBX files with Quillbox Pro"), p);
    // Hidden in the same way as cbAlwaysOnTop: the check box merely carries the AssocLex setting
    // through. The visible button further down does its work at once, through btnAssociateClick().
    cbAssocLex->hide();
    QLayout *folders = group(QStringLiteral(" Default Folder for Opening and Saving "), p)->layout();
    auto *folderChoice = new QButtonGroup(this);
    rbUseLastFolder = radio(QStringLiteral("Use the folder of the last file opened"), folders, folderChoice);
    rbUseDefaultFolder = radio(QStringLiteral("Always default to the following folder:"), folders, folderChoice);
    edDefaultFolder = new TzarnEdit;
    btnDefaultFolder = new TzarnButton(QStringLiteral("..."));
    labelled(QString(), edDefaultFolder, folders, btnDefaultFolder);
    QLayout *associations = group(QStringLiteral(" File Associations "), p)->layout();
    btnAssociate = new TzarnButton(QStringLiteral("Associate QBX files with Quillbox"));
    associations->addWidget(btnAssociate);
    QLayout *explorer = group(QStringLiteral(" Opening Files from Explorer "), p)->layout();
    auto *opening = new QButtonGroup(this);
    rbOpenInSameWindow = radio(QStringLiteral("Open in same window"), explorer, opening);
    rbOpenInNewWindow = radio(QStringLiteral("Open in a new window"), explorer, opening);

    p = layouts[4];
    cbMakeBak = check(QStringLiteral("Create a backup file (.bak) before saving"), p);
    // Made without check(), because that would put the box on a line of its own; here the box, the
    // number and the word "minutes" form one sentence on one row.
    cbAutoSave = new QCheckBox(QStringLiteral("Auto save every"));
    edAutoSaveMinutes = numberEdit();
    auto *autoSaveRow = new QHBoxLayout;
    autoSaveRow->addWidget(cbAutoSave);
    autoSaveRow->addWidget(edAutoSaveMinutes);
    autoSaveRow->addWidget(new QLabel(QStringLiteral("minutes")));
    autoSaveRow->addStretch();
    p->addLayout(autoSaveRow);
    cbBakInOtherFolder = check(QStringLiteral("Always put bak files in the following folder:"), p);
    edBakFolder = new TzarnEdit;
    btnBakFolder = new TzarnButton(QStringLiteral("..."));
    labelled(QString(), edBakFolder, p, btnBakFolder);
    cbCompressNotes = check(QStringLiteral("Use ZIP compression on Notes"), p);
    // Carries WantToCompressNotes through unseen, like the other hidden boxes.
    cbCompressNotes->hide();

    p = layouts[5];
    auto *info = WrappedLabel(Texts::NotesInfo);
    // A label normally leaves its background unpainted, so without this the window colour set in
    // the palette below would not show.
    info->setAutoFillBackground(true);
    QPalette infoPalette = info->palette();
    infoPalette.setColor(QPalette::Window, colorToQColor(clInfoBk));
    infoPalette.setColor(QPalette::WindowText, colorToQColor(clInfoText));
    info->setPalette(infoPalette);
    info->setMargin(6);
    p->addWidget(info);
    QLayout *pasting = group(QStringLiteral(" Pasting Images "), p)->layout();
    auto *pasteFormat = new QButtonGroup(this);
    rbPasteOriginal = radio(QStringLiteral("As Original Format"), pasting, pasteFormat);
    rbPasteAsJPG = radio(QStringLiteral("Always Convert to JPG (Saves disk space)"), pasting, pasteFormat);
    // The lower limit is 1, so a stored quality of 0 would be shown, and read back, as 1.
    spJPGQuality = spin(1, 100);
    labelled(QStringLiteral("Compression Quality"), spJPGQuality, pasting);
    cbJPGProgressive = check(QStringLiteral("Progressive Encoding"), pasting);

    p = layouts[6];
    QLayout *tabHints = group(QStringLiteral(" Document Tab Tooltips Information "), p)->layout();
    auto *hintChoice = new QButtonGroup(this);
    rbTabHintExtended = radio(QStringLiteral("Show Extended Information"), tabHints, hintChoice);
    rbTabHintTitle = radio(QStringLiteral("Show Title Only"), tabHints, hintChoice);
    rbTabHintFilename = radio(QStringLiteral("Show Filename"), tabHints, hintChoice);
    rbTabHintNone = radio(QStringLiteral("Do Not Show Tooltips"), tabHints, hintChoice);
    QLayout *tabOptions = group(QStringLiteral(" Options "), p)->layout();
    spMaxTabs = spin(1, 100);
    labelled(QStringLiteral("Maximum number of tabs"), spMaxTabs, tabOptions);
    cbCustomTabWidth = new QCheckBox(QStringLiteral("Custom Tab Width (pixels):"));
    spTabWidth = spin(20, 500);
    // The check box takes the place of a caption, so the caption is empty and the spin box goes in
    // as the second control.
    labelled(QString(), cbCustomTabWidth, tabOptions, spTabWidth);
    cbKeepTabs = check(QStringLiteral("Keep Document Tabs"), tabOptions);

    p = layouts[7];
    auto *exiting = new QButtonGroup(this);
    rbExitSave = radio(QStringLiteral("Automatically save current document on exit"), p, exiting);
    rbExitAsk = radio(QStringLiteral("Ask if want to save document before exit"), p, exiting);
    rbExitDiscard = radio(QStringLiteral("Do not ask and do not save document on exit"), p, exiting);

    p = layouts[9];
    QLayout *naming = group(QStringLiteral(" Naming Format "), p)->layout();
    edNameNotebooks = new TzarnEdit;
    edNameNotes = new TzarnEdit;
    edNameDrawings = new TzarnEdit;
    edNamePaintings = new TzarnEdit;
    labelled(QStringLiteral("Notebooks"), edNameNotebooks, naming);
    labelled(QStringLiteral("Notes"), edNameNotes, naming);
    labelled(QStringLiteral("Drawings"), edNameDrawings, naming);
    labelled(QStringLiteral("Paintings"), edNamePaintings, naming);
    lblNameSample = new QLabel;
    lblNameSample->setFrameShape(QFrame::StyledPanel);
    lblNameSample->setMinimumWidth(220);
    auto *namingHelp = new QLabel(QStringLiteral("<a href=\"help\">Help on Format Variables</a>"));
    labelled(QStringLiteral("Sample:"), lblNameSample, naming, namingHelp);
    // The address in the link is just a marker. A QLabel does not open links by itself unless told
    // to, so the click arrives here as a signal and opens the help topic.
    connect(namingHelp, &QLabel::linkActivated, this, [this] { showHelp(NamingHelpTopic); });
    // The four name fields share one sample label. It follows the field that was edited or entered
    // last: the signal covers editing, and the event filter covers moving the focus into a field
    // without changing it.
    for (TzarnEdit *edit : { edNameNotebooks, edNameNotes, edNameDrawings, edNamePaintings }) {
        connect(edit, &TzarnEdit::changed, this, [this, edit] { previewName(edit); });
        edit->installEventFilter(this);
    }
    QLayout *pasteMode = group(QStringLiteral(" When Pasting Outline Items "), p)->layout();
    auto *pasteChoice = new QButtonGroup(this);
    rbPasteBefore = radio(QStringLiteral("Insert item just before destination"), pasteMode, pasteChoice);
    rbPasteAfter = radio(QStringLiteral("Insert item just after destination"), pasteMode, pasteChoice);
    rbPasteFirstChild = radio(QStringLiteral("Add as first child of destination"), pasteMode, pasteChoice);
    rbPasteLastChild = radio(QStringLiteral("Add as last child of destination"), pasteMode, pasteChoice);

    p = layouts[10];
    cbAutoMarkURLs = check(QStringLiteral("Auto mark any URLs and EMails."), p);
    auto *domains = new QButtonGroup(this);
    rbStrictDomains = radio(QStringLiteral("Only allow strict domains as links."), p, domains);
    rbAnyAddress = radio(QStringLiteral("Allow any kind of address as a Hyperlink."), p, domains);
    p->addWidget(WrappedLabel(
        QStringLiteral("Selecting strict domains will only accept common domains like com, org, net, gov etc.")));
    lblLinkSample = new QLabel(QStringLiteral("ABCabc"));
    // Lets the label paint the note's background colour that setLinkFont() puts into its palette.
    lblLinkSample->setAutoFillBackground(true);
    lblLinkSample->setAlignment(Qt::AlignCenter);
    lblLinkSample->setMinimumSize(120, 30);
    btnLinkFont = new TzarnButton(QStringLiteral("Font"));
    btnLinkFont->setToolTip(QStringLiteral("Change the font name, color, size and style"));
    btnLinkColor = new TzarnButton(QStringLiteral("Colr"));
    btnLinkColor->setToolTip(QStringLiteral("Click to change the color"));
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(new QLabel(QStringLiteral("Default hyperlink style")));
    styleRow->addWidget(lblLinkSample);
    styleRow->addWidget(btnLinkFont);
    styleRow->addWidget(btnLinkColor);
    styleRow->addStretch();
    p->addLayout(styleRow);
    QLayout *launching = group(QStringLiteral(" Launch Hyperlinks Method "), p)->layout();
    // A group of its own, so that choosing how links are launched leaves the choice of domains on
    // the same page alone.
    auto *clicks = new QButtonGroup(this);
    rbClickCtrl = radio(QStringLiteral("Ctrl + Single Left Click"), launching, clicks);
    rbClickSingle = radio(QStringLiteral("Single Left Click"), launching, clicks);
    rbClickDouble = radio(QStringLiteral("Double Left Click"), launching, clicks);
    cbAutoRefreshLinks = check(QStringLiteral("Auto Refresh Hyperlinks List"), p);
    connect(btnLinkFont, &QPushButton::clicked, this, &TSettingsForm::btnLinkFontClick);
    connect(btnLinkColor, &QPushButton::clicked, this, &TSettingsForm::btnLinkColorClick);

    p = layouts[11];
    auto *passwords = new QButtonGroup(this);
    rbAskPassOnce = radio(QStringLiteral("Only ask for password once per session"), p, passwords);
    rbAskPassAlways = radio(QStringLiteral("Always ask for a password, if needed"), p, passwords);

    p = layouts[12];
    cbUseHotkey = check(QStringLiteral("Use hotkey to Minimize or Show Quillbox Pro"), p);
    edHotkey = new QKeySequenceEdit;
    edHotkey->setMaximumWidth(200);
    labelled(QStringLiteral("Assigned hotkey combination"), edHotkey, p);
    p->addWidget(WrappedLabel(Texts::HotkeyInstructions));

    // Added last, below the controls of each page, so that spare height gathers at the bottom and
    // does not spread the controls apart. The empty page gets one too.
    for (QVBoxLayout *layout : layouts)
        layout->addStretch();

    // Both buttons of a radio pair are listed, because a click on one unchecks the other without a
    // clicked signal from it. A new control that enables others belongs in this list as well as in
    // updateEnabling().
    for (QAbstractButton *sw : std::initializer_list<QAbstractButton *> { cbAutoSave, cbSnapToDesk, cbBakInOtherFolder,
             rbUseLastFolder, rbUseDefaultFolder, cbUseHotkey, cbCustomTabWidth, rbPasteOriginal, rbPasteAsJPG })
        connect(sw, &QAbstractButton::clicked, this, &TSettingsForm::updateEnabling);
    // These are the three number fields made by numberEdit(). Each limit is used again in
    // result(), and the pairs of field and limit must agree.
    clampOnChange(edAutoSaveMinutes, SettingsNumberLimits::AutoSaveMinutes);
    clampOnChange(edThreshold, SettingsNumberLimits::PixelsToEdge);
    clampOnChange(edRecentFiles, SettingsNumberLimits::RecentFiles);
    folderButton(btnBakFolder, edBakFolder, Texts::BakFolderCaption);
    folderButton(btnDefaultFolder, edDefaultFolder, Texts::DefaultFolderCaption);
    connect(btnAssociate, &QPushButton::clicked, this, &TSettingsForm::btnAssociateClick);
}

// Rewrites the field as soon as its text differs from the clamped number. The comparison also
// stops the loop that setText() could start through the same signal, since a rewritten text should
// equal its own clamped form. Text that is in range but written differently, such as "05", is
// rewritten too, because QString::number() gives no leading zeros.
void TSettingsForm::clampOnChange(TzarnEdit *edit, TSettingsNumberLimit limit)
{
    connect(edit, &TzarnEdit::changed, this, [edit, limit] {
        const QString clamped = QString::number(ClampedSettingsNumber(edit->text(), limit));
        if (edit->text() != clamped)
            edit->setText(clamped);
    });
}

// The lambda outlives this call, so it holds its own copy of the caption and of the edit's
// pointer. The path in the field is passed as the starting folder, and the same variable brings
// back the choice; when selectFolder returns false the field keeps its text.
void TSettingsForm::folderButton(TzarnButton *button, TzarnEdit *edit, const QString &caption)
{
    button->setToolTip(QStringLiteral("Click to choose a folder"));
    button->setMaximumWidth(30);
    connect(button, &QPushButton::clicked, this, [this, edit, caption] {
        QString folder = edit->text();
        if (selectFolder(caption, folder))
            edit->setText(folder);
    });
}

// Copies the request into the controls. For a yes-or-no setting shown as two radio buttons, the
// button to check is picked and its group unchecks the other. The controls' clicked signals do not
// fire here, so the caller must run updateEnabling() afterwards.
void TSettingsForm::fill(const TSettingsRequest &request)
{
    const TProgramSettings &s = request.settings;
    cbRunAtStartup->setChecked(s.RunAtStartup);
    cbLoadLastTime->setChecked(s.LoadLastTime);
    cbStartMinimized->setChecked(s.StartMinimized);
    cbShowSplash->setChecked(s.WantSplashGraphic);
    cbShowLayoutChooser->setChecked(s.ShowLayoutChooserAtStartup);
    (s.MinimiseToTray ? rbMinimizeToTray : rbMinimizeToTaskbar)->setChecked(true);
    cbSaveOnMinimize->setChecked(s.SaveFileOnMinimize);
    cbMinimizeInsteadOfClose->setChecked(s.MinimiseInsteadOfClose);
    cbShowHints->setChecked(s.ShowHint);
    cbAlwaysOnTop->setChecked(s.AlwaysOnTop);
    cbAskBeforeLaunchingURL->setChecked(s.AskBeforeLaunchingURL);
    // This value and the next, like openInNewWindow and outlineDefaultPasteMode further down, lie
    // in the request itself and not in its settings. result() has to put them back in the same
    // place.
    cbAskBeforeDialling->setChecked(request.askBeforeDialling);
    cbAskBeforeNewWindow->setChecked(request.askBeforeNewWindow);
    cbSnapToDesk->setChecked(s.FSnapToDesk);
    edThreshold->setText(QString::number(s.FThreshold));
    (s.KeepInsideDesktop ? rbKeepInsideDesktop : rbAllowOutsideDesktop)->setChecked(true);
    cbAutoShowShapeTab->setChecked(s.AutoShowDrawingProps);
    cbAutoShowPaintingTab->setChecked(s.AutoShowPaintingProps);
    cbAutoShowTableTab->setChecked(s.AutoShowTableProps);
    edRecentFiles->setText(QString::number(s.MRUList.maxItems()));
    cbAssocLex->setChecked(s.AssocLex);
    (s.AlwaysUseDataDefaultFolder ? rbUseDefaultFolder : rbUseLastFolder)->setChecked(true);
    edDefaultFolder->setText(s.DataDefaultFolder);
    (request.openInNewWindow ? rbOpenInNewWindow : rbOpenInSameWindow)->setChecked(true);
    cbMakeBak->setChecked(s.AlwaysMakeBak);
    cbAutoSave->setChecked(s.EnableAutoSave);
    edAutoSaveMinutes->setText(QString::number(s.AutoSaveMinutes));
    cbBakInOtherFolder->setChecked(s.AlwaysBakInOtherFolder);
    edBakFolder->setText(s.OtherBakFolder);
    cbCompressNotes->setChecked(s.WantToCompressNotes);
    (s.PasteImagesAsJPG ? rbPasteAsJPG : rbPasteOriginal)->setChecked(true);
    spJPGQuality->setValue(s.PasteImagesAsJPGQuality);
    cbJPGProgressive->setChecked(s.PasteImagesAsJPGProg);
    // The numbers do not follow the order of the buttons: "Do Not Show Tooltips" is last on the
    // page but stands for 0. An unknown number shows as 1, the first pair.
    checkValue({ { rbTabHintExtended, 1 }, { rbTabHintTitle, 2 }, { rbTabHintFilename, 3 }, { rbTabHintNone, 0 } },
        s.ShowExtendedDocTabHint);
    spMaxTabs->setValue(s.MaxNumOfDocTabs);
    // A negative number means that no custom width is set, while 0 and above check the box.
    cbCustomTabWidth->setChecked(s.MaxCharsOfDocTabsTitle >= 0);
    // With -1 the spin box shows its lower limit, 20, as the starting value for a user who ticks
    // the box. A stored 12 also shows as 20, with the box checked, and 20 is then what result()
    // returns.
    spTabWidth->setValue(s.MaxCharsOfDocTabsTitle);
    cbKeepTabs->setChecked(s.KeepHistoryTabs);
    // Here 0 stands for asking, 1 for saving and 2 for discarding, so the pairs, not the position
    // of the buttons, carry the meaning.
    checkValue({ { rbExitSave, 1 }, { rbExitAsk, 0 }, { rbExitDiscard, 2 } }, s.AskUserIfModified);
    edNameNotebooks->setText(s.DefNavName_NOTEBOOK_DOC);
    edNameNotes->setText(s.DefNavName_NOTES_DOC);
    edNameDrawings->setText(s.DefNavName_DRAW_DOC);
    edNamePaintings->setText(s.DefNavName_PAINT_DOC);
    checkValue({ { rbPasteBefore, 1 }, { rbPasteAfter, 2 }, { rbPasteFirstChild, 3 }, { rbPasteLastChild, 4 } },
        request.outlineDefaultPasteMode);
    cbAutoMarkURLs->setChecked(s.AutoScanForHyperLinks);
    (s.WantStrictDomains ? rbStrictDomains : rbAnyAddress)->setChecked(true);
    QFont linkFont(s.DefURLFontName, s.DefURLFontSize);
    linkFont.setBold(s.DefURLFontBold);
    linkFont.setItalic(s.DefURLFontItalic);
    linkFont.setUnderline(s.DefURLFontUnderline);
    linkFont.setStrikeOut(s.DefURLFontStrikeout);
    // Must be set before setLinkFont(), which paints the background of the sample with it.
    m_noteBackColor = s.DefScribNoteBackColor;
    setLinkFont(linkFont, s.DefURLFontColor);
    // The double click is 3, not 2; the numbers are those of the setting and must not be closed
    // up.
    checkValue({ { rbClickCtrl, 0 }, { rbClickSingle, 1 }, { rbClickDouble, 3 } }, s.HyperlinkClickMode);
    cbAutoRefreshLinks->setChecked(s.AutoRefreshHyperlinksList);
    (s.AskPassOnlyOnce ? rbAskPassOnce : rbAskPassAlways)->setChecked(true);
    cbUseHotkey->setChecked(s.UseQuillbox_hotkey);
    // The sequence is kept as it was parsed, so that result() can tell a key typed by the user
    // from the one filled in. The portable form does not depend on the interface language or the
    // platform.
    m_filledHotkey = QKeySequence::fromString(s.Quillbox_hotkeytext, QKeySequence::PortableText);
    edHotkey->setKeySequence(m_filledHotkey);
}

// Starts from a copy of the request the dialog was opened with, so fields without a control come
// back unchanged. The controls are then read in the order in which fill() set them. The method is
// const and may be called more than once; m_request stays as it was.
TSettingsRequest TSettingsForm::result() const
{
    TSettingsRequest request = m_request;
    TProgramSettings &s = request.settings;
    s.RunAtStartup = cbRunAtStartup->isChecked();
    s.LoadLastTime = cbLoadLastTime->isChecked();
    s.StartMinimized = cbStartMinimized->isChecked();
    s.WantSplashGraphic = cbShowSplash->isChecked();
    s.ShowLayoutChooserAtStartup = cbShowLayoutChooser->isChecked();
    s.MinimiseToTray = rbMinimizeToTray->isChecked();
    s.SaveFileOnMinimize = cbSaveOnMinimize->isChecked();
    s.MinimiseInsteadOfClose = cbMinimizeInsteadOfClose->isChecked();
    s.ShowHint = cbShowHints->isChecked();
    s.AlwaysOnTop = cbAlwaysOnTop->isChecked();
    s.AskBeforeLaunchingURL = cbAskBeforeLaunchingURL->isChecked();
    request.askBeforeDialling = cbAskBeforeDialling->isChecked();
    request.askBeforeNewWindow = cbAskBeforeNewWindow->isChecked();
    s.FSnapToDesk = cbSnapToDesk->isChecked();
    // Clamped again on reading, so the number stored does not depend on the field having been
    // corrected beforehand. The other two number fields are read in the same way.
    s.FThreshold = ClampedSettingsNumber(edThreshold->text(), SettingsNumberLimits::PixelsToEdge);
    s.KeepInsideDesktop = rbKeepInsideDesktop->isChecked();
    s.AutoShowDrawingProps = cbAutoShowShapeTab->isChecked();
    s.AutoShowPaintingProps = cbAutoShowPaintingTab->isChecked();
    s.AutoShowTableProps = cbAutoShowTableTab->isChecked();
    // Only the upper count of the recent files list is changed; the list itself comes along in the
    // copy of the settings.
    s.MRUList.setMaxItems(ClampedSettingsNumber(edRecentFiles->text(), SettingsNumberLimits::RecentFiles));
    s.AssocLex = cbAssocLex->isChecked();
    s.AlwaysUseDataDefaultFolder = rbUseDefaultFolder->isChecked();
    s.DataDefaultFolder = edDefaultFolder->text();
    request.openInNewWindow = rbOpenInNewWindow->isChecked();
    s.AlwaysMakeBak = cbMakeBak->isChecked();
    s.EnableAutoSave = cbAutoSave->isChecked();
    s.AutoSaveMinutes = ClampedSettingsNumber(edAutoSaveMinutes->text(), SettingsNumberLimits::AutoSaveMinutes);
    s.AlwaysBakInOtherFolder = cbBakInOtherFolder->isChecked();
    s.OtherBakFolder = edBakFolder->text();
    s.PasteImagesAsJPG = rbPasteAsJPG->isChecked();
    s.PasteImagesAsJPGQuality = spJPGQuality->value();
    s.PasteImagesAsJPGProg = cbJPGProgressive->isChecked();
    // The same pairs as in fill(). The fallback of 1 equals the value of the first pair, which is
    // what fill() checks for an unknown number.
    s.ShowExtendedDocTabHint = checkedValue(
        { { rbTabHintExtended, 1 }, { rbTabHintTitle, 2 }, { rbTabHintFilename, 3 }, { rbTabHintNone, 0 } }, 1);
    s.MaxNumOfDocTabs = spMaxTabs->value();
    // Unticking the box loses the width: 120 in the spin box is stored as -1, and the next dialog
    // starts again at 20.
    s.MaxCharsOfDocTabsTitle = cbCustomTabWidth->isChecked() ? spTabWidth->value() : -1;
    s.KeepHistoryTabs = cbKeepTabs->isChecked();
    s.AskUserIfModified = checkedValue({ { rbExitSave, 1 }, { rbExitAsk, 0 }, { rbExitDiscard, 2 } }, 0);
    s.DefNavName_NOTEBOOK_DOC = edNameNotebooks->text();
    s.DefNavName_NOTES_DOC = edNameNotes->text();
    s.DefNavName_DRAW_DOC = edNameDrawings->text();
    s.DefNavName_PAINT_DOC = edNamePaintings->text();
    // The fallback here is 4, the last pair, whereas fill() checks the first button, 1, for an
    // unknown number. Since fill() always checks one of the four, the fallback is not reached
    // after it.
    request.outlineDefaultPasteMode = checkedValue(
        { { rbPasteBefore, 1 }, { rbPasteAfter, 2 }, { rbPasteFirstChild, 3 }, { rbPasteLastChild, 4 } }, 4);
    s.AutoScanForHyperLinks = cbAutoMarkURLs->isChecked();
    s.WantStrictDomains = rbStrictDomains->isChecked();
    // The link style is read from the members and not from the sample label; setLinkFont() keeps
    // the two in step.
    s.DefURLFontName = m_linkFont.family();
    s.DefURLFontSize = m_linkFont.pointSize();
    s.DefURLFontColor = m_linkColor;
    s.DefURLFontBold = m_linkFont.bold();
    s.DefURLFontItalic = m_linkFont.italic();
    s.DefURLFontUnderline = m_linkFont.underline();
    s.DefURLFontStrikeout = m_linkFont.strikeOut();
    // A mode outside 0, 1 and 3 was shown as the first button, so it comes back as 0.
    s.HyperlinkClickMode = checkedValue({ { rbClickCtrl, 0 }, { rbClickSingle, 1 }, { rbClickDouble, 3 } }, 0);
    s.AutoRefreshHyperlinksList = cbAutoRefreshLinks->isChecked();
    s.AskPassOnlyOnce = rbAskPassOnce->isChecked();
    s.UseQuillbox_hotkey = cbUseHotkey->isChecked();
    // A text that is no combination ("None" at the start) stays as it was unless another key is typed.
    if (edHotkey->keySequence() != m_filledHotkey)
        s.Quillbox_hotkeytext = edHotkey->keySequence().toString(QKeySequence::PortableText);
    return request;
}

// Works out the state of each dependent control from the switches as they are now, so it can be
// called at any time and in any order. Disabling a control does not clear it: result() still reads
// its value, and a folder or number is there again when the switch is turned back on.
void TSettingsForm::updateEnabling()
{
    edAutoSaveMinutes->setEnabled(cbAutoSave->isChecked());
    edThreshold->setEnabled(cbSnapToDesk->isChecked());
    edBakFolder->setEnabled(cbBakInOtherFolder->isChecked());
    btnBakFolder->setEnabled(cbBakInOtherFolder->isChecked());
    // Asked the other way round: the folder field is open unless the last folder is to be used. As
    // the two buttons exclude each other, this is the same as rbUseDefaultFolder being checked.
    edDefaultFolder->setEnabled(!rbUseLastFolder->isChecked());
    btnDefaultFolder->setEnabled(!rbUseLastFolder->isChecked());
    edHotkey->setEnabled(cbUseHotkey->isChecked());
    spTabWidth->setEnabled(cbCustomTabWidth->isChecked());
    // The quality and the progressive switch matter only when images are converted, so both follow
    // the JPG button.
    spJPGQuality->setEnabled(rbPasteAsJPG->isChecked());
    cbJPGProgressive->setEnabled(rbPasteAsJPG->isChecked());
}

// Takes the time as an argument instead of reading the clock, so the same pattern and time can be
// asked for again. The second argument is the fixed number 1.
QString TSettingsForm::namingPreview(const QString &pattern, double dateTime)
{
    return FormatItemNamePattern(pattern, 1, dateTime);
}

QString TSettingsForm::samplePreviewText() const
{
    return lblNameSample->text();
}

// Reads the clock anew at each call, so a pattern with a time shows the moment of the last edit or
// focus change; the sample does not run on by itself.
void TSettingsForm::previewName(const TzarnEdit *edit)
{
    lblNameSample->setText(namingPreview(edit->text(), Delphi::Now()));
}

// The one place where the link style changes: fill() and both buttons come through here, so the
// members, the sample and the colour button agree. The font and the colour are passed together
// because a caller that changes one must hand back the other as it stands.
void TSettingsForm::setLinkFont(const QFont &font, TColor color)
{
    m_linkFont = font;
    m_linkColor = color;
    lblLinkSample->setFont(font);
    // The palette is changed as a copy and has no effect until it is set again; the same goes for
    // the button's palette below.
    QPalette palette = lblLinkSample->palette();
    palette.setColor(QPalette::Window, colorToQColor(m_noteBackColor));
    palette.setColor(QPalette::WindowText, colorToQColor(color));
    lblLinkSample->setPalette(palette);
    QPalette buttonPalette = btnLinkColor->palette();
    buttonPalette.setColor(QPalette::Button, colorToQColor(color));
    btnLinkColor->setPalette(buttonPalette);
}

void TSettingsForm::btnLinkFontClick()
{
    // An empty optional means that the choice was cancelled, and then nothing is redrawn or
    // stored. The colour is passed on unchanged.
    if (const std::optional<QFont> font = chooseFont(m_linkFont))
        setLinkFont(*font, m_linkColor);
}

void TSettingsForm::btnLinkColorClick()
{
    // The test is whether a colour was chosen, not what it is, so black with the number 0 is
    // accepted like the others. The font is kept.
    if (const std::optional<TColor> color = chooseColor(m_linkColor))
        setLinkFont(m_linkFont, *color);
}

// The optional holds an error, so having a value means failure and being empty means success. An
// error with an empty text is still a failure and gets a general message in its place. The
// registration happens at once and is not undone by Cancel.
void TSettingsForm::btnAssociateClick()
{
    if (const std::optional<QString> error = registerFileTypes())
        showMessage(
            false, error->isEmpty() ? QStringLiteral("The file types could not be registered.") : *error, HelpTopic);
    else
        showMessage(true, AssociatedText, HelpTopic);
}

// The base class handles the event first. Each show event, not just the first, expands the tree
// and goes back to page 0, Startup, so a page chosen before the dialog is shown does not last.
void TSettingsForm::showEvent(QShowEvent *event)
{
    TWinMagnetDialog::showEvent(event);
    tvPages->expandAll();
    showPage(0);
}

// Updates the sample when one of the four name fields gets the focus, before the field itself
// handles the event. The cast gives null for an object that is not a TzarnEdit, which is then
// passed over. The event goes on to the base class in either case, so the field still receives its
// focus unless the base filters it out.
bool TSettingsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *edit = qobject_cast<TzarnEdit *>(watched))
            previewName(edit);
    }
    return TWinMagnetDialog::eventFilter(watched, event);
}
