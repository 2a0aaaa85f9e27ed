// The publish dialog: its pages, filling and reading the values, the pictures, and the publish step's result page.
#include "dialogs/publishebookform.h"

#include "core/language/applylanguagefile.h"
#include "core/messages/helptopics.h"
#include "core/messages/localizedtext.h"
#include "core/messages/messageboxes.h"
#include "core/prompts/folderprompt.h"
#include "dialogs/coverpictureview.h"
#include "dialogs/dialogplacement.h"
#include "platform/registry/abstractregistry.h"
#include "ui/modalresult.h"
#include "ui/placedwidget.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"
#include "ui/zarntreeview.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Collects the settings of a publication on four pages, hands them to the request's publish
// callback and shows the outcome on a fifth. The tree picks the page: its nodes carry a page
// number, which stackIndex turns into a place in the stack. fill puts a TPublishValues into the
// widgets and values() reads one back, while the two pictures are kept as raw file bytes in
// m_cover and m_logo. User changes arrive at valueChanged, which sets m_changed and enables the
// cover controls. The constructor must build the pages and tree before it localizes, fills and
// starts watching them.
constexpr int FormWidth = 640;
constexpr int FormHeight = 470;
constexpr int TreeWidth = 170;
// 640 - 170 - 30 = 440; the pages below place their widgets by this width.
constexpr int PageWidth = FormWidth - TreeWidth - 30;
// The numbered text of a page's tree node is this number plus the page.
constexpr int FirstNodeTextNumber = 900;
const QString HelpTopic = QStringLiteral("Publishing");
const QString PlacementKey = QStringLiteral("Software\\Quillbox Pro 4\\PublishEBookForm");

// The position of a caption is the index of its switch in the switches array and in
// TPublishValues::switches, so reordering the captions would give stored values another meaning.
const char *const SwitchCaptions[] = { "Start with Shown Main Toolbar", "Start with Shown Contents Navigator",
    "Allow Copy to Clipboard", "Allow Printing", "Allow Hiding Navigator", "Allow Searching",
    "Allow Editing of Bookmarks", "Allow Resizing of Fonts" };
// Indexed by the clickAction value, not by the order on the page, which createLogoPage sets
// separately.
const char *const ClickActionCaptions[] = { "Do nothing", "Launch browser with the website URL",
    "Launch E-mail client with e-mail address", "Show the About screen" };

// Label and edit together take 42 pixels from top, so callers space them by 46 or more.
TzarnEdit *labelledEdit(QWidget *page, const QString &caption, int top)
{
    placed(new TzarnLabel(caption, page), 0, top, PageWidth, 18);
    return placed(new TzarnEdit(page), 0, top + 20, PageWidth, 22);
}

// A file that cannot be opened gives empty bytes, which loadCover and loadLogo then reject like a
// file of the wrong type.
QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first four pages have their stack position as their value; the result page is put at 4. This
// must agree with the order of the addWidget calls in the constructor, and currentPage undoes it.
int stackIndex(TPublishEBookForm::Page page)
{
    return page == TPublishEBookForm::ResultPage ? 4 : int(page);
}

} // namespace

TPublishEBookForm::TPublishEBookForm(const TPublishRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_request(request)
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("PublishEBookForm"));
    setWindowTitle(QStringLiteral("Publish an eBook"));
    setFixedSize(FormWidth, FormHeight);
    // Messages go through this replaceable call, so loadCover, loadLogo and showOutcome do not
    // open a message box directly.
    showMessage = [](int kind, const QString &message) { ShowMessageBox(quint8(kind), message, HelpTopic); };
    m_pages->setGeometry(TreeWidth + 20, 10, PageWidth, FormHeight - 60);
    m_pages->addWidget(createDetailsPage());
    m_pages->addWidget(createSplashPage());
    m_pages->addWidget(createVisualsPage());
    m_pages->addWidget(createLogoPage());
    m_pages->addWidget(createResultPage());
    createTree();
    createButtons();
    // Localizing comes after the widgets are made and before fill, so the request's own title,
    // names and addresses are put in last.
    ApplyLanguageFile(*this);
    localizeTree();
    fill(request.values);
    // Connected after fill, so that the texts set there are not heard as edits by the user.
    watchChanges();
    showPage(DetailsPage);
    m_loading = false;
    // Cleared as the last of the set-up steps on values, so a freshly opened dialog counts as
    // unchanged.
    m_changed = false;
    loadPlacement();
}

// Without a registry or a stored key the dialog stays where the window system puts it.
void TPublishEBookForm::loadPlacement()
{
    AbstractRegistry *registry = m_request.registry;
    if (!registry || !registry->openKey(PlacementKey, false))
        return;
    const TDialogPlacement placement = TDialogPlacement::load(*registry);
    registry->closeKey();
    // The dialog keeps its size: only its place is taken.
    if (!placement.maximized && !placement.geometry.isEmpty())
        move(placement.geometry.topLeft());
}

void TPublishEBookForm::savePlacement() const
{
    AbstractRegistry *registry = m_request.registry;
    if (!registry || !registry->openKey(PlacementKey, true))
        return;
    TDialogPlacement placement = TDialogPlacement::of(*this);
    // pos() includes the window frame and geometry() does not. loadPlacement uses move(), which
    // also counts the frame, so storing the inner corner would shift the dialog by the frame's
    // size each time it is opened.
    placement.geometry.moveTopLeft(pos());
    placement.save(*registry);
    registry->closeKey();
}

// OK and Cancel both close through here, so the place is kept whatever the result, and it is read
// while the dialog still stands there.
void TPublishEBookForm::done(int result)
{
    savePlacement();
    TWinMagnetDialog::done(result);
}

QWidget *TPublishEBookForm::createDetailsPage()
{
    auto *page = new QWidget;
    RzMultiEdit4 = labelledEdit(page, QStringLiteral("Title of Publication"), 0);
    RzMultiEdit2 = labelledEdit(page, QStringLiteral("Author name"), 50);
    RzMultiEdit3 = labelledEdit(page, QStringLiteral("Copyright Info"), 100);
    RzMultiEdit1 = labelledEdit(page, QStringLiteral("Folder path name to publish to:"), 150);
    // Shortened from 440 to 404 to make room for the folder button at 410, which leaves a gap of
    // 6. The button's top of 170 is the edit's own: 150 + 20.
    RzMultiEdit1->resize(PageWidth - 36, 22);
    auto *folderButton = placed(new TzarnButton(QStringLiteral("..."), page), PageWidth - 30, 170, 30, 22);
    folderButton->setToolTip(QStringLiteral("Choose a destination folder"));
    connect(folderButton, &QPushButton::clicked, this, &TPublishEBookForm::chooseFolder);
    // Radio buttons with the same parent exclude one another in Qt. This pair shares the page with
    // no other radio button, so it needs no button group; the pairs on other pages have other
    // parents.
    RadioButton7 = placed(
        new TzarnRadioButton(QStringLiteral("Publish as a stand-alone exe file"), page), 0, 210, PageWidth, 18);
    auto *standaloneNote = placed(new TzarnLabel(QStringLiteral("Users don't need any other application, but the "
                                                                "resulting file will be larger."),
                                      page),
        20, 230, PageWidth - 20, 34);
    standaloneNote->setWordWrap(true);
    RadioButton8 = placed(
        new TzarnRadioButton(QStringLiteral("Publish as a Quillbox Publication File"), page), 0, 270, PageWidth, 18);
    auto *fileNote = placed(new TzarnLabel(QStringLiteral("The file will be smaller but users will need the "
                                                          "Quillbox eBook Reader to view the file"),
                                page),
        20, 290, PageWidth - 20, 34);
    fileNote->setWordWrap(true);
    return page;
}

QWidget *TPublishEBookForm::createSplashPage()
{
    auto *page = new QWidget;
    RadioButton1 = placed(
        new TzarnRadioButton(QStringLiteral("Only show the Reader Splash Graphic"), page), 0, 0, PageWidth, 18);
    RadioButton2 = placed(
        new TzarnRadioButton(QStringLiteral("Show a custom Splash [Cover] Graphic"), page), 0, 22, PageWidth, 18);
    iv = placed(new TCoverPictureView(page), 0, 48, PageWidth, 250);
    iv->setObjectName(QStringLiteral("iv"));
    iv->setFrameShape(QFrame::StyledPanel);
    placed(new TzarnLabel(QStringLiteral("Maximum size: 1000 x 1000 pixels"), page), 0, 302, PageWidth, 18);
    // A member, unlike the clear button, because valueChanged enables it and the fade-in box only
    // while the custom graphic is chosen.
    MFButton7 = placed(new TzarnButton(QStringLiteral("Load image..."), page), 0, 326, 110, 26);
    auto *clear = placed(new TzarnButton(QStringLiteral("Clear"), page), 116, 326, 80, 26);
    CheckBox7 = placed(new TzarnCheckBox(QStringLiteral("Fade in effect"), page), 210, 330, 200, 18);
    connect(MFButton7, &QPushButton::clicked, this, &TPublishEBookForm::chooseCover);
    connect(clear, &QPushButton::clicked, this, &TPublishEBookForm::clearCover);
    return page;
}

QWidget *TPublishEBookForm::createVisualsPage()
{
    auto *page = new QWidget;
    switches[0] = placed(new TzarnCheckBox(QString::fromLatin1(SwitchCaptions[0]), page), 0, 0, PageWidth, 18);
    switches[1] = placed(new TzarnCheckBox(QString::fromLatin1(SwitchCaptions[1]), page), 0, 22, PageWidth, 18);
    auto *options = placed(new TzarnGroupBox(QStringLiteral(" Reader Options "), page), 0, 50, PageWidth, 150);
    // The first two switches stand on the page itself, the rest in the group box, 21 pixels apart:
    // index 2 is at 20 and index 7 at 20 + 5 * 21 = 125.
    for (size_t index = 2; index < switches.size(); ++index)
        switches[index] = placed(new TzarnCheckBox(QString::fromLatin1(SwitchCaptions[index]), options), 10,
            20 + int(index - 2) * 21, PageWidth - 20, 18);
    return page;
}

QWidget *TPublishEBookForm::createLogoPage()
{
    auto *page = new QWidget;
    auto *intro = placed(new TzarnLabel(QStringLiteral("Custom Logo, shown on the top right of the main toolbar of the "
                                                       "reader application."),
                             page),
        0, 0, PageWidth, 34);
    intro->setWordWrap(true);
    ivy = placed(new TzarnLabel(page), (PageWidth - 165) / 2, 40, 165, 30);
    ivy->setObjectName(QStringLiteral("ivy"));
    ivy->setAlignment(Qt::AlignCenter);
    placed(new TzarnLabel(QStringLiteral("Maximum size: 30 x 165 pixels"), page), 0, 76, PageWidth, 18);
    auto *load = placed(new TzarnButton(QStringLiteral("Load image..."), page), 0, 98, 110, 26);
    auto *clear = placed(new TzarnButton(QStringLiteral("Clear"), page), 116, 98, 80, 26);
    connect(load, &QPushButton::clicked, this, &TPublishEBookForm::chooseLogo);
    connect(clear, &QPushButton::clicked, this, &TPublishEBookForm::clearLogo);
    RzMultiEdit5 = labelledEdit(page, QStringLiteral("Web Site"), 132);
    RzMultiEdit6 = labelledEdit(page, QStringLiteral("E-mail"), 178);
    RzMultiEdit5->setMaxLength(255);
    RzMultiEdit6->setMaxLength(255);
    placed(new TzarnLabel(QStringLiteral("If the user clicks on the logo, then do the following:"), page), 0, 228,
        PageWidth, 18);
    // Row to action number: "Do nothing" is action 0 but is shown last. Row 0 puts action 1 at 250
    // and row 3 puts action 0 at 313. The buttons are stored by action number, so fill and
    // values() need not know the rows.
    const int order[] = { 1, 2, 3, 0 };
    for (int row = 0; row < 4; ++row)
        clickActions[order[row]]
            = placed(new TzarnRadioButton(QString::fromLatin1(ClickActionCaptions[order[row]]), page), 10,
                250 + row * 21, PageWidth - 10, 18);
    return page;
}

QWidget *TPublishEBookForm::createResultPage()
{
    auto *page = new QWidget;
    Label20 = placed(new TzarnLabel(page), 0, 0, PageWidth, 24);
    QFont big = Label20->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    Label20->setFont(big);
    Label21 = placed(new TzarnLabel(QStringLiteral("Your publication has been created."), page), 0, 32, PageWidth, 20);
    MFButton3 = placed(new TzarnButton(QStringLiteral("&Preview"), page), 0, 58, 100, 26);
    connect(MFButton3, &QPushButton::clicked, this, [this] {
        // Looks for the file at the moment of the click, as it may have been moved or deleted
        // since it was published. After a failed publish m_lastTarget is empty and the button does
        // nothing.
        if (m_request.preview && QFileInfo::exists(m_lastTarget))
            m_request.preview(m_lastTarget);
    });
    informationGroup
        = placed(new TzarnGroupBox(QStringLiteral(" Publication File Information "), page), 0, 96, PageWidth, 100);
    const char *captions[] = { "File name:", "File size:", "File stype:" };
    std::array<TzarnLabel *, 3> values;
    for (int row = 0; row < 3; ++row) {
        placed(new TzarnLabel(QString::fromLatin1(captions[row]), informationGroup), 10, 22 + row * 24, 80, 20);
        values[row] = placed(new TzarnLabel(informationGroup), 92, 22 + row * 24, PageWidth - 102, 20);
    }
    Label23 = values[0];
    Label25 = values[1];
    Label27 = values[2];
    // These parts stay hidden until showOutcome has a finished publication to describe.
    Label21->hide();
    MFButton3->hide();
    informationGroup->hide();
    return page;
}

void TPublishEBookForm::createTree()
{
    tree = placed(new TzarnTreeView(this), 10, 10, TreeWidth, FormHeight - 60);
    tree->setHeaderHidden(true);
    auto *details = new QTreeWidgetItem(tree, { QStringLiteral("Publication details") });
    // The node carries its page as data, so the choice of page does not depend on the text, which
    // localizeTree may replace.
    details->setData(0, Qt::UserRole, int(DetailsPage));
    auto *splash = new QTreeWidgetItem(tree, { QStringLiteral("Startup Splash") });
    splash->setData(0, Qt::UserRole, int(SplashPage));
    auto *visuals = new QTreeWidgetItem(tree, { QStringLiteral("Reader Visuals") });
    visuals->setData(0, Qt::UserRole, int(VisualsPage));
    auto *logo = new QTreeWidgetItem(visuals, { QStringLiteral("Custom Logo") });
    logo->setData(0, Qt::UserRole, int(LogoPage));
    // "Custom Logo" is a child node and would be out of sight in a collapsed tree.
    tree->expandAll();
    const auto showNodesPage = [this](QTreeWidgetItem *item) {
        // The current item is null when the tree loses its selection; the page shown then stays.
        if (item)
            m_pages->setCurrentIndex(stackIndex(Page(item->data(0, Qt::UserRole).toInt())));
    };
    connect(tree, &QTreeWidget::currentItemChanged, this, showNodesPage);
    // The result page belongs to no node: a click on the node still selected from before shows its page again.
    connect(tree, &QTreeWidget::itemClicked, this, showNodesPage);
}

void TPublishEBookForm::localizeTree()
{
    if (!IsLocalizedLanguage(m_request.language))
        return;
    // The iterator also visits child nodes, so "Custom Logo" is included. Page 3, for example,
    // takes text number 903, and the English caption is passed along with it.
    for (QTreeWidgetItemIterator node(tree); *node; ++node)
        (*node)->setText(
            0, LocalizedText(FirstNodeTextNumber + (*node)->data(0, Qt::UserRole).toInt(), (*node)->text(0)));
}

void TPublishEBookForm::createButtons()
{
    const int top = FormHeight - 40;
    auto *help = placed(new TzarnButton(QStringLiteral("&Help"), this), 10, top, 80, 28);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpTopic); });
    // Publishing leaves the dialog open and shows the result page; OK closes it without
    // publishing, and the caller can then read values().
    auto *publish = placed(new TzarnButton(QStringLiteral("&Publish"), this), FormWidth - 270, top, 84, 28);
    publish->setObjectName(QStringLiteral("MFButton1"));
    connect(publish, &QPushButton::clicked, this, &TPublishEBookForm::MFButton1Click);
    auto *ok = placed(new TzarnButton(QStringLiteral("&OK"), this), FormWidth - 180, top, 80, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    auto *cancel = placed(new TzarnButton(QStringLiteral("&Cancel"), this), FormWidth - 94, top, 84, 28);
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The reverse of values(). A kind other than PublicationFile selects the stand-alone program, and
// a splashMode other than 1 selects the Reader's own graphic, so one button of each pair is
// checked whatever was stored.
void TPublishEBookForm::fill(const TPublishValues &values)
{
    RzMultiEdit4->setText(values.title);
    RzMultiEdit2->setText(values.author);
    RzMultiEdit3->setText(values.copyright);
    RzMultiEdit1->setText(values.folder);
    (values.kind == TPublishValues::PublicationFile ? RadioButton8 : RadioButton7)->setChecked(true);
    (values.splashMode == 1 ? RadioButton2 : RadioButton1)->setChecked(true);
    CheckBox7->setChecked(values.fadeIn);
    for (size_t index = 0; index < switches.size(); ++index)
        switches[index]->setChecked(values.switches[index]);
    // A stored number may lie outside the array: 7 becomes 3 and -1 becomes 0.
    clickActions[std::clamp(values.clickAction, 0, 3)]->setChecked(true);
    RzMultiEdit5->setText(values.webAddress);
    RzMultiEdit6->setText(values.emailAddress);
    m_cover = values.cover;
    m_logo = values.logo;
    showCover();
    showLogo();
    // Called by hand because nothing is connected yet in the constructor; it sets the enabled
    // state of the cover controls to match the chosen radio button.
    valueChanged();
}

void TPublishEBookForm::watchChanges()
{
    // textChanged also reports a setText made by the program, so a folder taken from chooseFolder
    // or written back after publishing counts as a change if the text differs.
    for (TzarnEdit *edit : { RzMultiEdit4, RzMultiEdit2, RzMultiEdit3, RzMultiEdit1, RzMultiEdit5, RzMultiEdit6 })
        connect(edit, &QLineEdit::textChanged, this, &TPublishEBookForm::valueChanged);
    // clicked, unlike toggled, is not emitted by setChecked, so only the user's own clicks are
    // heard here.
    for (QAbstractButton *button :
        std::initializer_list<QAbstractButton *> { RadioButton1, RadioButton2, RadioButton7, RadioButton8, CheckBox7 })
        connect(button, &QAbstractButton::clicked, this, &TPublishEBookForm::valueChanged);
    for (TzarnCheckBox *box : switches)
        connect(box, &QAbstractButton::clicked, this, &TPublishEBookForm::valueChanged);
    for (TzarnRadioButton *button : clickActions)
        connect(button, &QAbstractButton::clicked, this, &TPublishEBookForm::valueChanged);
}

void TPublishEBookForm::valueChanged()
{
    // m_loading holds back the mark while the constructor fills the dialog; the enabling below is
    // needed in both cases.
    if (!m_loading)
        m_changed = true;
    MFButton7->setEnabled(RadioButton2->isChecked());
    CheckBox7->setEnabled(RadioButton2->isChecked());
}

TPublishValues TPublishEBookForm::values() const
{
    TPublishValues values;
    values.folder = RzMultiEdit1->text();
    values.kind = RadioButton8->isChecked() ? TPublishValues::PublicationFile : TPublishValues::StandaloneProgram;
    values.title = RzMultiEdit4->text();
    values.author = RzMultiEdit2->text();
    values.copyright = RzMultiEdit3->text();
    values.splashMode = RadioButton2->isChecked() ? 1 : 0;
    // Read even while the box is disabled, so the choice of fading survives a switch to the
    // Reader's own graphic.
    values.fadeIn = CheckBox7->isChecked();
    for (size_t index = 0; index < switches.size(); ++index)
        values.switches[index] = switches[index]->isChecked();
    // At most one of the buttons is checked; if none were, clickAction would keep the default of
    // TPublishValues.
    for (int action = 0; action < 4; ++action)
        if (clickActions[action]->isChecked())
            values.clickAction = action;
    values.webAddress = RzMultiEdit5->text();
    values.emailAddress = RzMultiEdit6->text();
    values.cover = m_cover;
    values.logo = m_logo;
    return values;
}

// Sets the stack first and then selects the matching node. For ResultPage no node matches, so the
// tree keeps its selection while the result is shown. For other pages the selection may call back
// into the stack with the same index, which changes nothing.
void TPublishEBookForm::showPage(Page page)
{
    m_pages->setCurrentIndex(stackIndex(page));
    for (QTreeWidgetItemIterator node(tree); *node; ++node)
        if ((*node)->data(0, Qt::UserRole).toInt() == int(page))
            tree->setCurrentItem(*node);
}

TPublishEBookForm::Page TPublishEBookForm::currentPage() const
{
    const int index = m_pages->currentIndex();
    return index == 4 ? ResultPage : Page(index);
}

void TPublishEBookForm::showCover()
{
    QImage picture;
    // Bytes that the rule refuses or that do not decode leave a null picture, which is what the
    // view then gets.
    if (PublishPictureRules::CoverIsShown(m_cover))
        picture.loadFromData(m_cover);
    iv->setPicture(picture);
}

void TPublishEBookForm::showLogo()
{
    QImage picture;
    if (PublishPictureRules::LogoIsShown(m_logo))
        picture.loadFromData(m_logo);
    ivy->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    // Without a picture the label is hidden altogether, not left as an empty box.
    ivy->setVisible(!picture.isNull());
}

// Checks the type, then the size, and stores the bytes only when both pass, so a refused file
// leaves the former cover in place. The file's own bytes are kept as read; the decoded picture
// serves just for the checks.
bool TPublishEBookForm::loadCover(const QString &fileName)
{
    const QByteArray bytes = fileBytes(fileName);
    QImage picture;
    if (!PublishPictureRules::CoverIsShown(bytes) || !picture.loadFromData(bytes, "JPEG")) {
        showMessage(mkError, QStringLiteral("This file is not a JPEG picture: %1").arg(fileName));
        return false;
    }
    // The size rule returns a message for a picture it refuses and nothing for one that fits; the
    // same holds for LogoSizeError.
    if (const auto error = PublishPictureRules::CoverSizeError(picture.size())) {
        showMessage(mkConfirmation, *error);
        return false;
    }
    m_cover = bytes;
    showCover();
    // Set directly, because no watched widget signals the change of a picture.
    m_changed = true;
    return true;
}

bool TPublishEBookForm::loadLogo(const QString &fileName)
{
    const QByteArray bytes = fileBytes(fileName);
    QImage picture;
    // Windows bitmaps begin with the two letters BM; a file without them is refused before it is
    // decoded.
    if (!bytes.startsWith("BM") || !picture.loadFromData(bytes, "BMP")) {
        showMessage(mkError, QStringLiteral("This file is not a Windows bitmap: %1").arg(fileName));
        return false;
    }
    if (const auto error = PublishPictureRules::LogoSizeError(picture.size())) {
        showMessage(mkConfirmation, *error);
        return false;
    }
    m_logo = bytes;
    showLogo();
    m_changed = true;
    return true;
}

void TPublishEBookForm::clearCover()
{
    m_cover.clear();
    showCover();
}

void TPublishEBookForm::clearLogo()
{
    m_logo.clear();
    showLogo();
}

void TPublishEBookForm::chooseFolder()
{
    const QString caption = QStringLiteral("Choose a directory to store the ebook file in");
    QString folder = RzMultiEdit1->text();
    // folder goes in as the present text and comes back as the choice; when the prompt returns
    // false the edit is left alone.
    if (SelectDiskFolder(caption, caption, folder))
        RzMultiEdit1->setText(QDir::toNativeSeparators(folder));
}

void TPublishEBookForm::chooseCover()
{
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Zarn Quillbox Pro - Insert an Image"),
        QString(), QStringLiteral("JPEG Image File (*.jpg *.jpeg)"));
    // A cancelled file dialog gives an empty name, and the present cover stays.
    if (!fileName.isEmpty())
        loadCover(fileName);
}

void TPublishEBookForm::chooseLogo()
{
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Zarn Quillbox Pro - Insert an Image"),
        QString(), QStringLiteral("Windows Bitmaps (*.bmp)"));
    if (!fileName.isEmpty())
        loadLogo(fileName);
}

void TPublishEBookForm::MFButton1Click()
{
    // The details of an earlier run are taken away first, so they are not seen beside the status
    // of this one.
    Label21->hide();
    MFButton3->hide();
    informationGroup->hide();
    Label20->setText(QStringLiteral("Publishing..."));
    showPage(ResultPage);
    if (!m_request.publish)
        return;
    // The call runs to its end before the dialog goes on, and works on a copy of the values taken
    // now.
    const TPublishOutcome outcome = m_request.publish(values());
    // The callback may settle on another folder than the one typed; the edit takes it over,
    // whether the run succeeded or not.
    RzMultiEdit1->setText(outcome.folder);
    showOutcome(outcome);
}

void TPublishEBookForm::showOutcome(const TPublishOutcome &outcome)
{
    Label20->setText(outcome.status);
    if (!outcome.complete) {
        // Forgets the target of an earlier success, so that a preview cannot open a file from a
        // previous run.
        m_lastTarget.clear();
        // The message gives the reason if there is one and otherwise repeats the status text.
        showMessage(mkError, outcome.reason.value_or(outcome.status));
        return;
    }
    m_lastTarget = outcome.target;
    informationGroup->show();
    Label21->show();
    // Preview is offered for the stand-alone program alone, judged by the radio button as it
    // stands now.
    MFButton3->setVisible(RadioButton7->isChecked());
    Label23->setText(QFileInfo(outcome.target).fileName());
    Label25->setText(outcome.sizeText);
    Label27->setText(outcome.kindText);
}
