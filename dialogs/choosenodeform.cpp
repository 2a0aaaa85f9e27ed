// TChooseNodeForm: lets the user pick one item of the open data file, and an anchor of a note, with a preview.
#include "dialogs/choosenodeform.h"

#include "core/language/applylanguagefile.h"
#include "core/utils/itemkinds.h"
#include "core/utils/numbertext.h"
#include "dialogs/chooserrowdelegate.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/previewcontrols.h"
#include "document/outlinenode.h"
#include "pagecontent/drawingview/blockviewer.h"
#include "platform/delphi/formatdatetime.h"
#include "platform/registry/abstractregistry.h"
#include "platform/richtext/richview.h"
#include "ui/exsplitter.h"
#include "ui/modalresult.h"
#include "ui/outlineicons.h"
#include "ui/zarnbutton.h"
#include "ui/zarnrichview.h"
#include "ui/zarnscrollablecontrol.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

namespace Texts {
const QString Caption = QStringLiteral("Choose An Item");
const QString Header
    = QStringLiteral("Select an Item, from your Qbx file below, that you wish to associate this link to.");
const QString NoPreview = QStringLiteral("No Content Preview Available");
const QString NotFound = QStringLiteral("An item wasn't found that includes the text of your criteria.");
const QString HelpTopic = QStringLiteral("Formatting and Inserting Hyperlinks.html");
} // namespace Texts

// The registry key that loadSettings reads and saveSettings writes. The two must go on using the
// same key and value names, or the stored state is not found again.
const QString SettingsKey = QStringLiteral("\\Software\\Quillbox Pro 4\\Main\\ChooseNodeForm");
namespace Keys {
const QString ListSideShrunk = QStringLiteral("ExSplitter2.shrunken");
const QString ListSideWidth = QStringLiteral("PanelLeft.Width");
const QString AnchorsShrunk = QStringLiteral("ExSplitter1.shrunken");
const QString AnchorsHeight = QStringLiteral("AnchorsPanel.height");
} // namespace Keys
// In vstCateg this role holds the row's index into both m_tree.nodes() and m_rows; in vstMarkers
// it holds the anchor's item index instead.
constexpr int RowRole = Qt::UserRole;
// A flag picture and an item icon side by side, as the outline shows them.
constexpr QSize FlagAndIconSize(34, 16);
constexpr QSize MinimumSize(492, 450);
// Starting sizes handed to the splitter, in a ratio of 260 to 380; loadSettings may replace them
// with the stored width. Keys::ListSideWidth is a value name, not this number.
constexpr int ListSideWidth = 260;
constexpr int PreviewSideWidth = 380;

// A row of the chooser; names sort without regard to letter case.
class ChooserRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // sortItems compares siblings through this operator. "apple" comes before "Banana" here, while
    // a comparison by character code would put the capital first. Column 0 is the only column, so
    // it is read whatever column is sorted.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

QLineEdit *readOnlyEdit()
{
    auto *edit = new QLineEdit;
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// The request is copied, but the outline and icons it points to are not owned and have to outlive
// the dialog: the rows keep pointers to outline nodes and read them each time a row is focused.
// The registry is held by reference and used as late as the destructor.
TChooseNodeForm::TChooseNodeForm(const TChooseNodeRequest &request, AbstractRegistry &registry, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_request(request)
    , m_registry(registry)
{
    setObjectName(QStringLiteral("ChooseNodeForm"));
    setWindowTitle(Texts::Caption);
    setMinimumSize(MinimumSize);
    Label1 = new QLabel(Texts::Caption);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    Label1->setFont(titleFont);
    Label3 = new QLabel(request.header.isEmpty() ? Texts::Header : request.header);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    ExSplitter2 = new TExSplitter(TSplitterAlign::alLeft);
    ExSplitter2->setObjectName(QStringLiteral("ExSplitter2"));
    ExSplitter2->addWidget(createListSide());
    ExSplitter2->addWidget(createPreviewSide());
    ExSplitter2->setStretchFactor(1, 1);
    ExSplitter2->setSizes({ ListSideWidth, PreviewSideWidth });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label3);
    layout->addWidget(ExSplitter2, 1);
    layout->addLayout(createButtons());

    ApplyLanguageFile(*this);
    // The caller's header is set after the language file, as it names what this showing is for.
    if (!request.header.isEmpty())
        Label3->setText(request.header);
    // The order of these last steps matters. The options are restored while no signal is
    // connected, so updatePreview does not run before there are rows. The start id then takes its
    // place as the choice, and fill comes last because it relies on the connected
    // currentItemChanged to choose the row it focuses.
    loadSettings();
    if (request.startId)
        m_chosenId = *request.startId;
    // With a start id the dialog can be confirmed at once, even when no row has that id. As soon
    // as a row gets the focus, chooseFocused decides anew.
    MMButton8->setEnabled(request.startId.has_value());
    connectControls();
    fill();
}

TChooseNodeForm::~TChooseNodeForm()
{
    // Runs however the dialog was closed, so the item and options of a cancelled showing are
    // stored too. The child widgets are still alive here, as the base class deletes them only
    // after this body.
    saveSettings();
}

// Builds the find row, the mode tabs, the item list and the anchor list. The widgets are created
// without a parent and get one when they are put into a layout or splitter.
QWidget *TChooseNodeForm::createListSide()
{
    TntEdit1 = new QLineEdit;
    TntEdit1->setObjectName(QStringLiteral("TntEdit1"));
    btnFind = new TzarnButton(QStringLiteral("&Find"));
    btnFind->setObjectName(QStringLiteral("btnFind"));
    auto *findLabel = new QLabel(QStringLiteral("Find &name"));
    findLabel->setBuddy(TntEdit1);
    tabs = new QTabBar;
    tabs->addTab(QStringLiteral("Outline Tree"));
    tabs->addTab(QStringLiteral("Flat Inde&x"));
    vstCateg = new QTreeWidget;
    vstCateg->setObjectName(QStringLiteral("vstCateg"));
    TzarnScrollableControl::scrollLikeATree(*vstCateg);
    vstCateg->setHeaderLabels({ QStringLiteral("Name") });
    vstCateg->header()->setSectionsClickable(true);
    vstCateg->setDragEnabled(false);
    vstCateg->setItemDelegate(new TChooserRowDelegate(vstCateg));
    // Room for a flag and an icon is set aside only when flags can be shown; with a 16 pixel width
    // the combined picture from rowIcon would be scaled down.
    if (m_request.icons)
        vstCateg->setIconSize(m_request.flagImageIndex ? FlagAndIconSize : QSize(16, 16));
    vstMarkers = new QTreeWidget;
    vstMarkers->setObjectName(QStringLiteral("vstMarkers"));
    TzarnScrollableControl::scrollLikeATree(*vstMarkers);
    vstMarkers->setHeaderLabels({ QStringLiteral("Anchor Name") });
    vstMarkers->setRootIsDecorated(false);
    // While hidden, the anchor list takes no room in ExSplitter1 and the item list has the full
    // height.
    vstMarkers->setVisible(m_request.listAnchors);

    auto *findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(TntEdit1, 1);
    findRow->addWidget(btnFind);
    ExSplitter1 = new TExSplitter(TSplitterAlign::alBottom);
    ExSplitter1->setObjectName(QStringLiteral("ExSplitter1"));
    ExSplitter1->addWidget(vstCateg);
    ExSplitter1->addWidget(vstMarkers);
    ExSplitter1->setStretchFactor(0, 3);
    auto *side = new QWidget;
    side->setObjectName(QStringLiteral("PanelLeft"));
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(findRow);
    layout->addWidget(tabs);
    layout->addWidget(ExSplitter1, 1);
    return side;
}

// Stacks the summary, the three content views and the caption in one column. updatePreview decides
// which of them show, and a hidden one gives its room to the others.
QWidget *TChooseNodeForm::createPreviewSide()
{
    cbShowPreview = new QCheckBox(QStringLiteral("Show Preview"));
    cbShowPreview->setObjectName(QStringLiteral("cbShowPreview"));
    cbShowPreview->setChecked(true);
    // The two radio buttons share the group box as parent, which makes them exclude each other.
    // connectControls relies on this and listens to only one of them.
    rbActualContent = new QRadioButton(QStringLiteral("Actual Content"));
    rbActualContent->setObjectName(QStringLiteral("rbActualContent"));
    rbSummaryComments = new QRadioButton(QStringLiteral("Summary Information"));
    rbSummaryComments->setObjectName(QStringLiteral("rbSummaryComments"));
    rbSummaryComments->setChecked(true);
    auto *options = new QGroupBox(QStringLiteral(" O&ptions "));
    options->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *optionsRow = new QHBoxLayout(options);
    optionsRow->addWidget(cbShowPreview);
    optionsRow->addWidget(rbActualContent);
    optionsRow->addWidget(rbSummaryComments);

    rv = new TzarnRichView;
    rv->setObjectName(QStringLiteral("rv"));
    rv->setReadOnly(true);
    new TPreviewControls(*rv);
    picture = new QLabel;
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAlignment(Qt::AlignCenter);
    BlockDraw = new TBlockViewer;
    BlockDraw->setObjectName(QStringLiteral("BlockDraw"));
    BlockDraw->setFocusPolicy(Qt::NoFocus);
    lblNoPreview = new QLabel(Texts::NoPreview);
    lblNoPreview->setObjectName(QStringLiteral("lblNoPreview"));
    lblNoPreview->setAlignment(Qt::AlignCenter);
    auto *side = new QWidget;
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(options);
    layout->addWidget(createSummary());
    layout->addWidget(rv, 1);
    layout->addWidget(picture, 1);
    layout->addWidget(BlockDraw, 1);
    layout->addWidget(lblNoPreview, 1);
    // Takes the room below the summary while it shows alone.
    layout->addStretch();
    return side;
}

// Builds the panel that showSummary fills. Its fixed vertical policy keeps it at its natural
// height above the content views.
QWidget *TChooseNodeForm::createSummary()
{
    PanelDocHeader = new QWidget;
    PanelDocHeader->setObjectName(QStringLiteral("PanelDocHeader"));
    PanelDocHeader->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblDocTitle = new QLabel(QStringLiteral("Document Item"));
    lblDocTitle->setObjectName(QStringLiteral("lblDocTitle"));
    QFont bold = lblDocTitle->font();
    bold.setBold(true);
    lblDocTitle->setFont(bold);
    lblDocTitleIcon = new QLabel;
    lblDocTitleIcon->setObjectName(QStringLiteral("lblDocTitleIcon"));
    lblDocTitleIcon->setFixedSize(16, 16);
    auto *title = new QHBoxLayout;
    title->addWidget(lblDocTitleIcon);
    title->addWidget(lblDocTitle, 1);
    lblDocCreatedOn = new QLabel;
    lblDocCreatedOn->setObjectName(QStringLiteral("lblDocCreatedOn"));
    // Despite its name this label shows the content size; it stands in the "Size:" row below.
    lblDocModified = new QLabel;
    lblDocModified->setObjectName(QStringLiteral("lblDocModified"));
    lblDocType = new QLabel;
    lblDocType->setObjectName(QStringLiteral("lblDocType"));
    edAuthor = readOnlyEdit();
    edAuthor->setObjectName(QStringLiteral("edAuthor"));
    edKeywords = readOnlyEdit();
    edKeywords->setObjectName(QStringLiteral("edKeywords"));
    edComments = readOnlyEdit();
    edComments->setObjectName(QStringLiteral("edComments"));
    auto *form = new QFormLayout(PanelDocHeader);
    form->addRow(title);
    form->addRow(QStringLiteral("Created on:"), lblDocCreatedOn);
    form->addRow(QStringLiteral("Size:"), lblDocModified);
    form->addRow(QStringLiteral("Item Type:"), lblDocType);
    form->addRow(QStringLiteral("Author:"), edAuthor);
    form->addRow(QStringLiteral("Keywords:"), edKeywords);
    form->addRow(QStringLiteral("Comments:"), edComments);
    return PanelDocHeader;
}

QLayout *TChooseNodeForm::createButtons()
{
    MMButton8 = new TzarnButton(QStringLiteral("&OK"));
    MMButton8->setObjectName(QStringLiteral("MMButton8"));
    MMButton9 = new TzarnButton(QStringLiteral("&Cancel"));
    MMButton9->setObjectName(QStringLiteral("MMButton9"));
    MMButton4 = new TzarnButton(QStringLiteral("&Help"));
    MMButton4->setObjectName(QStringLiteral("MMButton4"));
    MMButton8->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(MMButton4);
    buttons->addStretch();
    buttons->addWidget(MMButton8);
    buttons->addWidget(MMButton9);
    return buttons;
}

void TChooseNodeForm::connectControls()
{
    connect(btnFind, &QPushButton::clicked, this, &TChooseNodeForm::findNext);
    connect(tabs, &QTabBar::currentChanged, this, [this](int tab) { setTreeMode(tab == 0); });
    connect(vstCateg, &QTreeWidget::currentItemChanged, this, &TChooseNodeForm::chooseFocused);
    // The first click on a column sorts ascending and each further click on it turns the order
    // round. From the start, m_sortColumn is -1, so a click on column 0 gives ascending, the next
    // descending, the third ascending again.
    connect(vstCateg->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_sortAscending = m_sortColumn != column || !m_sortAscending;
        m_sortColumn = column;
        sortRows();
    });
    connect(cbShowPreview, &QCheckBox::toggled, this, &TChooseNodeForm::updatePreview);
    // One connection serves both radio buttons, since choosing either one toggles this one.
    connect(rbActualContent, &QRadioButton::toggled, this, &TChooseNodeForm::updatePreview);
    connect(MMButton8, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(MMButton9, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(MMButton4, &QPushButton::clicked, this, [this] {
        if (showHelp)
            showHelp(Texts::HelpTopic);
    });
}

// When the key does not open, the defaults set while building the controls stay and m_storedId
// remains -1. The stored id is kept apart from m_chosenId: it only tells fill which row to focus
// and is not a choice by itself.
void TChooseNodeForm::loadSettings()
{
    if (!m_registry.openKey(SettingsKey, false))
        return;
    TDialogPlacement::load(m_registry).applyTo(*this);
    m_storedId = m_registry.readInteger(QStringLiteral("ChoosenNoteId"), -1);
    cbShowPreview->setChecked(m_registry.readBool(QStringLiteral("cbShowPreview"), true));
    const bool summary = m_registry.readBool(QStringLiteral("rbSummaryComments"), true);
    (summary ? rbSummaryComments : rbActualContent)->setChecked(true);
    ExSplitter2->restore(
        m_registry.readBool(Keys::ListSideShrunk, false), m_registry.readInteger(Keys::ListSideWidth, 0));
    ExSplitter1->restore(
        m_registry.readBool(Keys::AnchorsShrunk, false), m_registry.readInteger(Keys::AnchorsHeight, 0));
    m_registry.closeKey();
    // The radio buttons mean something only while the preview is on. Nothing is connected yet, so
    // the restored check mark does not set this by itself.
    rbActualContent->setEnabled(cbShowPreview->isChecked());
    rbSummaryComments->setEnabled(cbShowPreview->isChecked());
}

void TChooseNodeForm::saveSettings() const
{
    if (!m_registry.openKey(SettingsKey, true))
        return;
    TDialogPlacement::of(*this).save(m_registry);
    // With nothing chosen the id stored earlier is left as it is, so the next showing can still
    // open on it.
    if (m_chosenId >= 0)
        m_registry.writeInteger(QStringLiteral("ChoosenNoteId"), m_chosenId);
    m_registry.writeBool(QStringLiteral("cbShowPreview"), cbShowPreview->isChecked());
    m_registry.writeBool(QStringLiteral("rbSummaryComments"), rbSummaryComments->isChecked());
    m_registry.writeBool(QStringLiteral("rbActualContent"), rbActualContent->isChecked());
    // A collapsed panel's size is not its own: the size it had before stays stored.
    m_registry.writeBool(Keys::ListSideShrunk, ExSplitter2->Shrunk());
    if (!ExSplitter2->Shrunk())
        m_registry.writeInteger(Keys::ListSideWidth, ExSplitter2->neighbourSize());
    m_registry.writeBool(Keys::AnchorsShrunk, ExSplitter1->Shrunk());
    if (!ExSplitter1->Shrunk())
        m_registry.writeInteger(Keys::AnchorsHeight, ExSplitter1->neighbourSize());
    m_registry.closeKey();
}

// Reached from a click on a tab and from callers alike. For a caller the tab is moved to match,
// with its signals held back because this call does the refill itself. Asking for the current mode
// does nothing, so focus and scroll position stay.
void TChooseNodeForm::setTreeMode(bool treeMode)
{
    if (treeMode == m_treeMode)
        return;
    m_treeMode = treeMode;
    const QSignalBlocker blocker(tabs);
    tabs->setCurrentIndex(treeMode ? 0 : 1);
    fill();
}

// Rebuilds m_tree, the list items and m_rows together, so that one index means the same row in all
// three. The item focused before is found again by its id, as its index need not be the same after
// a refill.
void TChooseNodeForm::fill()
{
    // The current choice goes before the id from the registry. With a choice of 12 and a stored
    // 57, row 12's item is sought; with no choice, 57. A focused item that may not be chosen
    // leaves m_chosenId at -1, so a change of mode then returns to the stored id.
    const qint32 keep = m_chosenId >= 0 ? m_chosenId : m_storedId;
    // Clearing the list changes its current item. Unblocked, that would run chooseFocused and wipe
    // the choice in the middle of the refill.
    QSignalBlocker blocker(vstCateg);
    vstCateg->clear();
    m_rows.clear();
    if (m_request.outline)
        m_tree = TChooseItemTree::fill(*m_request.outline, m_treeMode);
    // A parent has to come before its children in nodes(), because its list item is looked up in
    // m_rows while the rows are still being added. Outline order ensures that.
    for (size_t row = 0; row < m_tree.nodes().size(); ++row) {
        const TChooserNode &node = m_tree.nodes()[row];
        QTreeWidgetItem *item
            = node.parent < 0 ? new ChooserRow(vstCateg) : new ChooserRow(m_rows[size_t(node.parent)]);
        item->setText(0, node.name);
        if (node.kind == ItemKind::Notebook)
            item->setData(0, TChooserRowDelegate::NotesCountRole, node.notesAmongChildren);
        item->setData(0, RowRole, int(row));
        m_rows.push_back(item);
    }
    // A second pass, because whether a notebook has children, and so gets its opened icon, is
    // known only once all rows are in place. The flat index has no children and uses the closed
    // icons.
    if (m_request.icons) {
        for (size_t row = 0; row < m_rows.size(); ++row)
            m_rows[row]->setIcon(0, rowIcon(m_tree.nodes()[row], m_treeMode && m_rows[row]->childCount() > 0));
    }
    vstCateg->expandAll();
    sortRows();
    const int row = m_tree.rowOfId(keep);
    // The signals must be back before focusRow, as the change of current item is what makes
    // chooseFocused set the choice and fill the preview. When no row has the id, only the
    // visibility is brought up to date.
    blocker.unblock();
    if (row >= 0)
        focusRow(row);
    else
        updatePreview();
}

// The outline order stays until the user picks a sort column; a refill keeps the sort picked.
void TChooseNodeForm::sortRows()
{
    if (m_sortColumn < 0)
        return;
    // Sorting moves rows among their siblings only, so children stay under their parent. The row
    // indexes kept in the items and in m_rows do not change, only the places on screen.
    vstCateg->sortItems(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (vstCateg->currentItem())
        vstCateg->scrollToItem(vstCateg->currentItem());
}

// Needs m_request.icons; fill calls it only when they are given. An index of -1 stands for no
// picture, both for the icon and for the flag.
QIcon TChooseNodeForm::rowIcon(const TChooserNode &node, bool openedNotebook) const
{
    int normal = -1;
    int selected = -1;
    // With the outline's icons switched off both indexes stay -1 and a row can still show its
    // flag. An opened notebook uses the opened picture in both states, while an item of kind Note
    // or above changes its picture only when selected.
    if (m_request.showIcons) {
        normal = selected = node.imageIndex;
        const bool notebookIcon
            = node.imageIndex >= OutlineIcon::FirstNotebook && node.imageIndex <= OutlineIcon::LastNotebook;
        if (node.kind == ItemKind::Notebook && openedNotebook && notebookIcon)
            normal = selected = node.imageIndex + OutlineIcon::OpenedNotebookOffset;
        else if (node.kind >= ItemKind::Note && node.imageIndex >= 0 && node.imageIndex < 32)
            selected = node.imageIndex + OutlineIcon::OpenedNotebookOffset;
    }
    const int flag = m_request.flagImageIndex ? m_request.flagImageIndex(node.flagId) : -1;
    // Without a flag the plain icon is returned. With one, both are drawn on a transparent 34 by
    // 16 picture: the flag at 0 and the icon at 34 - 16 = 18, which leaves a gap of 2 pixels. A
    // missing icon leaves its half empty.
    const auto picture = [this, flag](int index) {
        const QImage icon = index >= 0 ? m_request.icons->treeImage(index) : QImage();
        if (flag < 0)
            return QPixmap::fromImage(icon);
        QPixmap both(FlagAndIconSize);
        both.fill(Qt::transparent);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, m_request.icons->flagIcon(flag).pixmap(16, 16));
        if (!icon.isNull())
            painter.drawImage(FlagAndIconSize.width() - 16, 0, icon);
        return both;
    };
    if (normal < 0 && flag < 0)
        return QIcon();
    QIcon icon(picture(normal));
    // The selected form is added only when it differs; otherwise the icon derives it from the
    // normal picture.
    if (selected != normal)
        icon.addPixmap(picture(selected), QIcon::Selected);
    return icon;
}

// An index outside the rows is ignored. Making the item current raises currentItemChanged, and
// through it chooseFocused, unless that item was current already.
void TChooseNodeForm::focusRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    vstCateg->setCurrentItem(m_rows[size_t(row)]);
    vstCateg->scrollToItem(m_rows[size_t(row)]);
}

// Reads the index stored in the item rather than its position on screen, so the result stays valid
// after sorting.
int TChooseNodeForm::focusedRow() const
{
    const QTreeWidgetItem *item = vstCateg->currentItem();
    return item ? item->data(0, RowRole).toInt() : -1;
}

// The search goes through nodes(), so it follows the outline order even while the list is sorted
// by name. An empty box ends quietly; the message is only for a text that no name contains.
void TChooseNodeForm::findNext()
{
    const std::optional<int> found = m_tree.find(TntEdit1->text(), focusedRow());
    if (found) {
        focusRow(*found);
        return;
    }
    if (TntEdit1->text().isEmpty())
        return;
    if (tellUser)
        tellUser(Texts::NotFound);
    else
        QMessageBox::information(this, Texts::Caption, Texts::NotFound);
}

// Handles each change of the focused row. Everything taken from the previous row is dropped first,
// because the new one may supply no anchors, text or picture. The drawing is not cleared here:
// updatePreview shows it only for a row of kind Drawing, whose own content has then been loaded.
void TChooseNodeForm::chooseFocused()
{
    MMButton8->setEnabled(false);
    m_chosenId = -1;
    vstMarkers->clear();
    rv->clearContent();
    picture->clear();
    const int row = focusedRow();
    if (row >= 0) {
        const TChooserNode &node = m_tree.nodes()[size_t(row)];
        // A row that may not be chosen still shows its summary and content; it only leaves OK
        // disabled and the chosen id at -1.
        if (CanChooseItem(node.kind, m_request.anyKind)) {
            m_chosenId = node.id;
            MMButton8->setEnabled(true);
        }
        showSummary(node);
        showContent(node);
    }
    updatePreview();
}

void TChooseNodeForm::showSummary(const TChooserNode &node)
{
    // Reads the outline item itself, as the row holds only some of its values. The size is the
    // exception and comes from the row.
    const TOutlineItem &item = node.outlineNode->item;
    lblDocTitle->setText(item.Name);
    // The kinds the summary names have an icon; "Unknown" has none.
    const bool named
        = item.Kind == ItemKind::Notebook || (item.Kind >= ItemKind::Note && item.Kind <= ItemKind::Drawing);
    const int icon = named ? DefaultKindImageIndex(item.Kind) : -1;
    lblDocTitleIcon->setPixmap(
        m_request.icons && icon >= 0 ? QPixmap::fromImage(m_request.icons->treeImage(icon)) : QPixmap());
    // A creation date of 0 and a size of 0 are shown as blank text.
    lblDocCreatedOn->setText(item.Created != 0 ? Delphi::FormatDateTime(QString(), item.Created) : QString());
    lblDocModified->setText(node.contentSize > 0 ? ByteSizeText(node.contentSize) : QString());
    lblDocType->setText(KindTypeText(item.Kind));
    edAuthor->setText(item.Author);
    edKeywords->setText(item.Keywords);
    edComments->setText(item.Comments);
}

// Loads the content whatever the preview options say. That lets updatePreview switch between views
// by visibility alone, and lets the anchors be listed while only the summary shows.
void TChooseNodeForm::showContent(const TChooserNode &node)
{
    const TOutlineItem &item = node.outlineNode->item;
    if (item.Kind == ItemKind::Note) {
        if (LoadNotePreview(item, rv->richDocument()) && m_request.listAnchors) {
            for (const TChooserAnchor &anchor : NoteAnchors(rv->richDocument())) {
                // Names are cut to 255 characters, and ChosenAnchor returns the text of this row,
                // so a longer name reaches the caller shortened.
                auto *row = new QTreeWidgetItem(vstMarkers, { anchor.name.left(255) });
                row->setData(0, RowRole, anchor.itemIndex);
            }
        }
    } else if ((item.Kind == ItemKind::Image || item.Kind == ItemKind::Painting) && m_request.decodePicture) {
        const QImage image = m_request.decodePicture(item);
        picture->setPixmap(QPixmap::fromImage(image));
    } else if (item.Kind == ItemKind::Drawing) {
        BlockDraw->LoadFromStream(item.ContentStream);
    }
}

// Changes only what is visible, from the options and the kind of the focused row. For a note with
// the preview on, Actual Content shows rv and Summary Information shows PanelDocHeader; with the
// preview off neither shows and the caption takes their place. The kind is -1 when no row is
// focused.
void TChooseNodeForm::updatePreview()
{
    const bool preview = cbShowPreview->isChecked();
    const bool actual = rbActualContent->isChecked();
    rbActualContent->setEnabled(preview);
    rbSummaryComments->setEnabled(preview);
    const int row = focusedRow();
    const int kind = row >= 0 ? m_tree.nodes()[size_t(row)].kind : -1;
    PanelDocHeader->setVisible(row >= 0 && preview && rbSummaryComments->isChecked());
    rv->setVisible(kind == ItemKind::Note && preview && actual);
    picture->setVisible((kind == ItemKind::Image && preview && actual) || (kind == ItemKind::Painting && actual));
    BlockDraw->setVisible(kind == ItemKind::Drawing && preview && actual);
    // The caption shows only while nothing else fills the preview.
    lblNoPreview->setVisible(
        PanelDocHeader->isHidden() && rv->isHidden() && picture->isHidden() && BlockDraw->isHidden());
}

QString TChooseNodeForm::ChosenAnchor() const
{
    // Clearing the list on each change of row also drops its current item, so an anchor of an
    // earlier note is not returned.
    const QTreeWidgetItem *anchor = vstMarkers->currentItem();
    return anchor ? anchor->text(0) : QString();
}
