// The editor window: builds its outline, page area, status bar and file commands, and moves items between the
// page and their records as the outline's focus moves.
#include "editor/window/maineditor.h"

#include "core/controller/appcontroller.h"
#include "core/controller/namedcolors.h"
#include "core/lexicon/wordlexicon.h"
#include "core/utils/windowtools.h"
#include "editor/note/noteclicks.h"
#include "editor/note/notecommands.h"
#include "editor/note/notepage.h"
#include "editor/note/notetyping.h"
#include "editor/note/pageobjectwiring.h"
#include "editor/outline/outlineactions.h"
#include "editor/outline/outlinefont.h"
#include "editor/outline/outlinelookcommands.h"
#include "editor/outline/outlinemodel.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/pages/imagepage.h"
#include "editor/pages/itemheader.h"
#include "editor/pages/itemkindpage.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/editortrayicon.h"
#include "editor/window/passwordcommands.h"
#include "editor/window/passwordpanel.h"
#include "editor/window/recentfilerows.h"
#include "editor/window/screenupdate.h"
#include "editor/window/windowprompts.h"
#include "editor/window/windowsettings.h"
#include "pagecontent/balloon/balloon.h"
#include "platform/graphics/color.h"
#include "platform/messages/windowmessageevent.h"
#include "platform/messages/windowmessages.h"
#include "platform/richtext/richviewedit.h"
#include "ui/exsplitter.h"
#include "ui/outlineicons.h"
#include "ui/zarnedit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr QSize StartSize(1000, 700);
constexpr int OutlineWidth = 280;

QString kindText(int32_t kind)
{
    switch (kind) {
    case ItemKind::Notebook:
        return QStringLiteral("NoteBook");
    case ItemKind::Note:
        return QStringLiteral("Note - Rich Format Text Document");
    case ItemKind::Image:
        return QStringLiteral("Image/Photograph");
    case ItemKind::Painting:
        return QStringLiteral("Painting/Doodle");
    case ItemKind::Drawing:
        return QStringLiteral("Drawing");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace

TMainEditor::TMainEditor(const TEditorSettings &settings, TEditorPrompts *prompts, TAppController *controller)
    : TWinMagnetForm(nullptr)
    , m_settings(settings)
    , m_settingsTaken(settings)
    , m_controller(controller)
    , m_ownLexicon(controller ? nullptr : std::make_unique<TWordLexicon>())
    , m_lexicon(controller ? &controller->lexicon() : m_ownLexicon.get())
    , m_ownPrompts(prompts ? nullptr : std::make_unique<TWindowPrompts>(this))
    , m_prompts(prompts ? prompts : m_ownPrompts.get())
    , m_icons(std::make_unique<TOutlineIcons>())
    , m_model(new TOutlineModel(*m_icons, this))
    , m_lifecycle(new TDocumentLifecycle(*this, *m_prompts, m_settings, *m_icons, this))
    , m_passwords(std::make_unique<TPasswordCommands>(*m_lifecycle, *m_prompts, m_settings))
    , m_look(std::make_unique<TOutlineLookCommands>(*m_lifecycle, *m_prompts, m_settings))
{
    setObjectName(QStringLiteral("MainEditor"));
    m_model->setShowItemNumbers(m_settings.ShowOutlineItemNumber);
    m_lifecycle->document().outlineFont = m_settings.DefTreeFont;
    m_model->resetDocument(&m_lifecycle->document());
    m_tree = new TOutlineTreeView(*m_model, *m_icons);
    createPages();
    auto *splitter = new TExSplitter(TSplitterAlign::alLeft, this);
    splitter->addWidget(m_tree);
    auto *pageArea = new QWidget(splitter);
    auto *pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_header);
    pageLayout->addWidget(m_pages, 1);
    splitter->addWidget(pageArea);
    splitter->setSizes({ OutlineWidth, StartSize.width() - OutlineWidth });
    setCentralWidget(splitter);

    m_hintLabel = new QLabel(this);
    m_fileStatusLabel = new QLabel(this);
    statusBar()->addWidget(m_hintLabel, 1);
    statusBar()->addPermanentWidget(m_fileStatusLabel);

    m_tray = new TEditorTrayIcon(this);
    if (m_settings.MinimiseToTray)
        m_tray->AddTrayIcon();
    connect(m_tray, &TEditorTrayIcon::restoreRequested, this, &TMainEditor::restoreFromTray);
    connect(m_tray, &TEditorTrayIcon::minimizeRequested, this, &TMainEditor::qbaMinimizeExecute);
    connect(m_lifecycle, &TDocumentLifecycle::captionChanged, m_tray, &TEditorTrayIcon::UpdateTrayTip);
    m_tray->UpdateTrayTip(m_lifecycle->caption());
    createActions();
    createWindowActions();
    connectTree();
    connect(m_lifecycle, &TDocumentLifecycle::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_lifecycle, &TDocumentLifecycle::modifiedChanged, this, [this] { updateStatus(); });
    connect(m_lifecycle, &TDocumentLifecycle::fileStatusChanged, this, [this] { updateStatus(); });
    connect(m_notePage, &TNotePage::contentChanged, this, &TMainEditor::markModified);
    connect(&m_notePage->typing(), &TNoteTyping::outlineFocusRequested, m_tree, [this] { m_tree->setFocus(); });
    connect(&m_notePage->typing(), &TNoteTyping::bubbleHintsCountChanged, this, &TMainEditor::storeSettingsChanges);
    connect(m_header, &TItemHeader::edited, this, &TMainEditor::markModified);
    connect(m_passwordPanel, &TPasswordPanel::unlockRequested, this, &TMainEditor::SpTBXButton5Click);
    connect(m_passwordPanel, &TPasswordPanel::outlineFocusRequested, m_tree, [this] { m_tree->setFocus(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TMainEditor::sessionEnding);
    LoadWindowSettings();
    setWindowTitle(m_lifecycle->caption());
    applyOutlineFont();
    updateStatus();
    resize(StartSize);
}

TMainEditor::~TMainEditor()
{
    m_destroying = true;
    m_lifecycle->SetAutosaveTimer(false);
    m_busy = true; // the outline empties without storing or showing
    m_model->resetDocument(nullptr);
}

void TMainEditor::createPages()
{
    m_header = new TItemHeader(this);
    m_pages = new QStackedWidget(this);
    TPageObjectWiring::registerEditorPageClasses();
    m_notePage = new TNotePage(m_settings, *m_lexicon, this, m_pages);
    m_notePage->typing().setBalloon(new TBalloon(this));
    m_notebookPage = new TItemKindPage(QStringLiteral("PanelNotebook"), m_pages);
    m_drawingPage = new TItemKindPage(QStringLiteral("PanelDrawing"), m_pages);
    m_imagePage = new TImagePage(m_pages);
    m_passwordPanel = new TPasswordPanel(m_pages);
    for (QWidget *page :
        std::initializer_list<QWidget *> { m_notePage, m_notebookPage, m_drawingPage, m_imagePage, m_passwordPanel })
        m_pages->addWidget(page);
    m_pages->setCurrentWidget(m_notebookPage);
}

QAction *TMainEditor::addAction(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

QAction *TMainEditor::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

void TMainEditor::createActions()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(addAction(file, QStringLiteral("qbaNew"), QStringLiteral("New Qbx File"), QKeySequence::New),
        &QAction::triggered, m_lifecycle, &TDocumentLifecycle::qbaNewExecute);
    connect(addAction(file, QStringLiteral("qbaFileOpen"), QStringLiteral("Open..."), QKeySequence::Open),
        &QAction::triggered, m_lifecycle, &TDocumentLifecycle::qbaFileOpenExecute);
    connect(addAction(file, QStringLiteral("qbaSaveQbxFile"), QStringLiteral("Save"), QKeySequence::Save),
        &QAction::triggered, m_lifecycle, &TDocumentLifecycle::qbaSaveQbxFileExecute);
    connect(addAction(file, QStringLiteral("qbaSaveAs"), QStringLiteral("Save As...")), &QAction::triggered,
        m_lifecycle, &TDocumentLifecycle::qbaSaveAsExecute);
    connect(addAction(file, QStringLiteral("qbaSaveAndExit"), QStringLiteral("Save and Exit")), &QAction::triggered,
        this, &TMainEditor::qbaSaveAndExitExecute);
    connect(addAction(file, QStringLiteral("qbaSaveAndMinimize"), QStringLiteral("Save and Minimize"),
                QKeySequence(QStringLiteral("Ctrl+Alt+S"))),
        &QAction::triggered, this, [this] {
            if (m_lifecycle->qbaSaveQbxFileExecute())
                qbaMinimizeExecute();
        });
    file->addSeparator();
    connect(addAction(file, QStringLiteral("qbaSetFilePassword"), QStringLiteral("Set or Change File Password")),
        &QAction::triggered, this, [this] { m_passwords->qbaSetFilePasswordExecute(); });
    QAction *itemPassword = addAction(
        file, QStringLiteral("qbaSetDocumentPassword"), QStringLiteral("Set or Change Outline Document Password"));
    itemPassword->setToolTip(QStringLiteral("Set or change password for the selected Outline items"));
    connect(itemPassword, &QAction::triggered, this, &TMainEditor::qbaSetDocumentPasswordExecute);
    file->addSeparator();
    connect(addAction(file, QStringLiteral("qbaMinimize"), QStringLiteral("Minimize")), &QAction::triggered, this,
        &TMainEditor::qbaMinimizeExecute);
    connect(addAction(file, QStringLiteral("qbaExit"), QStringLiteral("Close This Window")), &QAction::triggered, this,
        &TMainEditor::qbaExitExecute);
    connect(addAction(file, QStringLiteral("qbaClearFilesHistory"), QStringLiteral("Clear Files History")),
        &QAction::triggered, this, &TMainEditor::qbaClearFilesHistoryExecute);

    m_noteCommands = new TNoteCommands(this, *m_notePage, *m_prompts, [this] { return ActiveRichEditor(); });
    m_noteCommands->createActions(menuBar()->addMenu(QStringLiteral("&Edit")));

    QMenu *outline = menuBar()->addMenu(QStringLiteral("&Outline"));
    QAction *numbers
        = addAction(outline, QStringLiteral("qbaShowNavAutoNumber"), QStringLiteral("Show Outline Item Number"));
    numbers->setCheckable(true);
    numbers->setChecked(m_settings.ShowOutlineItemNumber);
    connect(numbers, &QAction::toggled, this, [this](bool shown) {
        m_settings.ShowOutlineItemNumber = shown;
        m_model->setShowItemNumbers(shown);
        storeSettingsChanges();
    });
    connect(addAction(outline, QStringLiteral("qbaOutlineSelectAll"), QStringLiteral("Select All Outline Items")),
        &QAction::triggered, m_tree, &TOutlineTreeView::selectAllNodes);
    connect(addAction(outline, QStringLiteral("qbaToggleHeaderSize"), QStringLiteral("Toggle Header Display"),
                QKeySequence(Qt::Key_F4)),
        &QAction::triggered, m_header, &TItemHeader::toggleHeight);
    createOutlineLookActions(outline);
    const TOutlineContext context { *m_tree, *m_lifecycle, *m_prompts, m_settings, *m_icons, *this };
    m_outlineActions = new TOutlineActions(context, *this, outline);
}

void TMainEditor::createWindowActions()
{
    QMenu *windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    connect(addAction(windowMenu, QStringLiteral("qbaCreateNewEditor"), QStringLiteral("New Quillbox Window")),
        &QAction::triggered, this, &TMainEditor::qbaCreateNewEditorExecute);
    connect(addAction(windowMenu, QStringLiteral("qbaCloseAllOtherWindows"),
                QStringLiteral("Close All Editors Except Current")),
        &QAction::triggered, this, &TMainEditor::qbaCloseAllOtherWindowsExecute);
    connect(addAction(windowMenu, QStringLiteral("qbaShowAllEditors"), QStringLiteral("Show All Windows")),
        &QAction::triggered, this, &TMainEditor::qbaShowAllEditorsExecute);
    connect(addAction(windowMenu, QStringLiteral("qbaMinimizeAllEditors"), QStringLiteral("Minimize All Edit Windows")),
        &QAction::triggered, this, &TMainEditor::qbaMinimizeAllEditorsExecute);
    windowMenu->addSeparator();
    for (const QSize size : { QSize(800, 600), QSize(1024, 768), QSize(750, 550), QSize(1000, 740) }) {
        const QString name = QStringLiteral("qbaSize%1x%2").arg(size.width()).arg(size.height());
        const QString caption = QStringLiteral("Set Size to %1 by %2").arg(size.width()).arg(size.height());
        connect(addAction(windowMenu, name, caption), &QAction::triggered, this,
            [this, size] { setSizeAtDesktopCorner(size); });
    }
    windowMenu->addSeparator();
    linkEditorWindowsList(windowMenu, nullptr);
    createTrayMenu();
}

void TMainEditor::createTrayMenu()
{
    QMenu *tray = m_tray->pmSysTray();
    tray->addAction(action(QStringLiteral("qbaShowAllEditors")));
    QAction *afterWindowList = tray->addSeparator();
    linkEditorWindowsList(tray, afterWindowList);
    tray->addAction(action(QStringLiteral("qbaCreateNewEditor")));
    tray->addSeparator();
    tray->addAction(action(QStringLiteral("qbaMinimizeAllEditors")));
    tray->addSeparator();
    tray->addAction(action(QStringLiteral("qbaCloseAllOtherWindows")));
    tray->addSeparator();
    tray->addAction(action(QStringLiteral("qbaExit")));
}

void TMainEditor::linkEditorWindowsList(QMenu *menu, QAction *before)
{
    if (!m_controller)
        return;
    connect(menu, &QMenu::aboutToShow, this, [this, menu, before] {
        // Refilling deletes the items of the last opening, which takes them out of every menu.
        m_controller->sbmiEditorWindowsPopup();
        menu->insertActions(before, m_controller->sbmiEditorWindows()->actions());
    });
}

void TMainEditor::createOutlineLookActions(QMenu *outline)
{
    outline->addSeparator();
    connect(
        addAction(outline, QStringLiteral("qbaOutlineDefaultFont"), QStringLiteral("Change Default Font of Outline")),
        &QAction::triggered, this, &TMainEditor::qbaOutlineDefaultFontExecute);
    connect(addAction(
                outline, QStringLiteral("qbaItemUseDefaultFont"), QStringLiteral("Set Default Font to Selected Items")),
        &QAction::triggered, this, &TMainEditor::qbaItemUseDefaultFontExecute);
    QMenu *rowColor = outline->addMenu(QStringLiteral("Change Outline Item Background Color"));
    const auto setRowColor = [this](const QColor &color) {
        m_look->setRowColor(selectedNodes(), color);
        m_model->allNodesChanged();
    };
    connect(rowColor->addAction(QStringLiteral("Default/Transparent")), &QAction::triggered, this,
        [setRowColor] { setRowColor(QColor()); });
    // The palette: the named colours of the colour table, each with its swatch.
    const TNamedColors colors;
    for (int index = 0; index < TNamedColors::NamedCount; ++index) {
        const TNamedColors::Entry &named = colors.entries()[size_t(index)];
        const QColor color = colorToQColor(colorToRgb(named.color));
        QPixmap swatch(16, 16);
        swatch.fill(color);
        connect(rowColor->addAction(QIcon(swatch), named.name), &QAction::triggered, this,
            [setRowColor, color] { setRowColor(color); });
    }
    connect(
        addAction(rowColor, QStringLiteral("qbaChangeOutlineItemBackgroundColor"), QStringLiteral("Other Color...")),
        &QAction::triggered, this, [this] {
            m_look->qbaChangeOutlineItemBackgroundColorExecute(focusedNode(), selectedNodes());
            m_model->allNodesChanged();
        });
    rowColor->addAction(QStringLiteral("Cancel"));
}

void TMainEditor::qbaOutlineDefaultFontExecute()
{
    const bool changeAll = m_look->qbaOutlineDefaultFontExecute();
    applyOutlineFont();
    if (changeAll) {
        m_tree->selectAllNodes();
        qbaItemUseDefaultFontExecute();
    }
}

void TMainEditor::qbaItemUseDefaultFontExecute()
{
    if (m_destroying)
        return;
    m_look->qbaItemUseDefaultFontExecute(selectedNodes());
    m_model->allNodesChanged();
}

void TMainEditor::connectTree()
{
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current, const QModelIndex &previous) {
            vstFocusChanging(m_model->nodeOf(previous), m_model->nodeOf(current));
            vstFocusChanged(m_model->nodeOf(current));
        });
    connect(m_tree, &TOutlineTreeView::pageFocusRequested, this, &TMainEditor::focusPage);
    // The shown node leaves the outline only when no other node took the focus from it: nothing is shown then.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex &parent, int first, int last) {
            for (int row = first; row <= last && m_shownNode; ++row) {
                if (m_shownNode->isInside(m_model->nodeOf(m_model->index(row, 0, parent))))
                    showNoItem();
            }
        });
}

// --- the document ---

QString TMainEditor::OpenFilename() const
{
    return m_lifecycle->OpenFilename();
}

void TMainEditor::setOpenFilename(const QString &fileName)
{
    m_lifecycle->setOpenFilename(fileName);
}

bool TMainEditor::IsModified() const
{
    return m_lifecycle->IsModified();
}

void TMainEditor::setIsModified(bool modified)
{
    m_lifecycle->setIsModified(modified);
}

bool TMainEditor::OpenFile(const QString &fileName)
{
    return m_lifecycle->OpenFile(fileName);
}

bool TMainEditor::HoldsDataFile() const
{
    return m_lifecycle->HoldsDataFile();
}

void TMainEditor::markModified()
{
    if (!m_loadingItem && !m_busy)
        m_lifecycle->setIsModified(true);
}

void TMainEditor::applyOutlineFont()
{
    const TOutlineFontRecord &record = m_lifecycle->document().outlineFont;
    const QFont font = fontOfRecord(record);
    m_tree->setFont(font);
    QPalette palette = m_tree->palette();
    palette.setColor(QPalette::Text, colorToQColor(colorToRgb(record.FontColor)));
    palette.setColor(QPalette::Base, colorToQColor(colorToRgb(record.BackColor)));
    m_tree->setPalette(palette);
    m_model->setTreeFont(font, record.FontColor);
}

void TMainEditor::showDocument()
{
    BeginScreenUpdate();
    m_busy = true;
    m_shownNode = nullptr;
    m_notePage->clear();
    m_model->resetDocument(&m_lifecycle->document());
    applyOutlineFont();
    m_tree->applyExpandedStates();
    const int32_t focusedId = m_lifecycle->document().focusedItemId;
    TOutlineNode *focused = focusedId == -1 ? nullptr : m_lifecycle->document().findItemById(focusedId);
    if (focused)
        m_tree->focusNode(focused, QAbstractItemView::PositionAtCenter);
    m_busy = false;
    m_shownItemKind = -1;
    if (focused) {
        vstFocusChanging(nullptr, focused);
        vstFocusChanged(focused);
    } else {
        showNoItem();
    }
    updateStatus();
    EndScreenUpdate();
}

// Nothing focused (a version 1.0 file stores no focused item): an empty page and a header that takes no typing,
// so that nothing typed is lost.
void TMainEditor::showNoItem()
{
    m_shownNode = nullptr;
    m_shownItemKind = -1;
    m_itemPage = m_notebookPage;
    m_header->clear();
    m_notePage->clear();
    m_notebookPage->showItem({}, QString());
    m_pages->setCurrentWidget(m_notebookPage);
}

int32_t TMainEditor::focusedItemId() const
{
    const TOutlineNode *node = focusedNode();
    return node ? node->item.Id : -1;
}

TOutlineNode *TMainEditor::focusedNode() const
{
    return m_tree->focusedNode();
}

std::vector<TOutlineNode *> TMainEditor::selectedNodes() const
{
    std::vector<TOutlineNode *> nodes;
    for (const QModelIndex &row : m_tree->selectionModel()->selectedRows())
        nodes.push_back(m_model->nodeOf(row));
    return nodes;
}

// --- showing and storing items ---

void TMainEditor::vstFocusChanging(TOutlineNode *oldNode, TOutlineNode *newNode)
{
    if (m_busy)
        return;
    if (oldNode)
        StoreCurrentItem(oldNode);
    m_focusChanging = true;
    if (newNode)
        showPasswordPanel(m_passwords->isLocked(newNode->item));
    m_focusChanging = false;
}

void TMainEditor::vstFocusChanged(TOutlineNode *node)
{
    if (m_busy || !node)
        return;
    TOutlineItem &item = node->item;
    m_header->showItem(item, m_icons->treeImage(item.ImageIndex));
    m_shownNode = node;
    m_shownItemKind = item.Kind;
    showItemPage(item);
    if (unlockPanelShown()) {
        m_passwordPanel->reset();
        m_passwordPanel->eItemPasswd->setFocus();
    }
}

void TMainEditor::showItemPage(TOutlineItem &item)
{
    m_header->setItemType(kindText(item.Kind), m_icons->treeImage(DefaultIconOfKind(item.Kind)));
    switch (item.Kind) {
    case ItemKind::Note:
        m_loadingItem = true;
        m_notePage->loadItem(item);
        m_loadingItem = false;
        m_itemPage = m_notePage;
        break;
    case ItemKind::Drawing:
        m_drawingPage->showItem(item, kindText(item.Kind));
        m_itemPage = m_drawingPage;
        break;
    case ItemKind::Image:
    case ItemKind::Painting:
        m_imagePage->showItem(item);
        m_itemPage = m_imagePage;
        break;
    default:
        m_notebookPage->showItem(item, kindText(item.Kind));
        m_itemPage = m_notebookPage;
        break;
    }
    if (!unlockPanelShown())
        m_pages->setCurrentWidget(m_itemPage);
}

void TMainEditor::showPasswordPanel(bool shown)
{
    if (shown) {
        m_passwordPanel->reset();
        m_pages->setCurrentWidget(m_passwordPanel);
    } else if (unlockPanelShown()) {
        m_pages->setCurrentWidget(m_itemPage ? m_itemPage : m_notebookPage);
    }
}

bool TMainEditor::unlockPanelShown() const
{
    return m_pages->currentWidget() == m_passwordPanel;
}

RichViewEdit *TMainEditor::ActiveRichEditor() const
{
    if (m_shownItemKind == ItemKind::Drawing && m_drawingPage->isVisible())
        return nullptr;
    auto *editor = qobject_cast<RichViewEdit *>(QApplication::focusWidget());
    return editor && editor->window() == this ? editor : nullptr;
}

std::optional<QString> TMainEditor::selectedNoteText() const
{
    if (m_shownItemKind != ItemKind::Note)
        return std::nullopt;
    return m_notePage->rve()->textCursor().selectedText();
}

bool TMainEditor::noteEditorFocused() const
{
    return m_shownItemKind == ItemKind::Note && ActiveRichEditor() != nullptr;
}

void TMainEditor::showFocusedItemName(const QString &name)
{
    m_header->lblDocTitle->setText(name);
}

QWidget *TMainEditor::shownPage() const
{
    return m_pages->currentWidget();
}

void TMainEditor::StoreCurrentItem(TOutlineNode *node)
{
    if (!node)
        node = focusedNode();
    if (!node || node != m_shownNode || unlockPanelShown() || m_destroying)
        return;
    TOutlineItem &item = node->item;
    const bool autoCommentsTurnedOn = m_header->autoCommentsTurnedOn();
    m_header->storeItem(item);
    // Notebooks, drawings, images and paintings keep their records as read until their views exist.
    if (item.Kind == ItemKind::Note)
        m_notePage->storeItem(item, autoCommentsTurnedOn);
    m_header->showContentSize(item.ContentStream.size());
    m_model->nodeChanged(node);
}

void TMainEditor::focusPage()
{
    if (unlockPanelShown())
        m_passwordPanel->eItemPasswd->setFocus();
    else if (m_shownItemKind == ItemKind::Note)
        m_notePage->rve()->setFocus();
    else if (m_itemPage)
        m_itemPage->setFocus();
}

// --- passwords ---

void TMainEditor::qbaSetDocumentPasswordExecute()
{
    TOutlineNode *node = focusedNode();
    if (!node)
        return;
    StoreCurrentItem(node);
    if (m_passwords->qbaSetDocumentPasswordExecute(&node->item))
        m_model->nodeChanged(node);
}

void TMainEditor::SpTBXButton5Click(const QString &typed)
{
    TOutlineNode *node = focusedNode();
    if (!node || m_passwords->unlock(node->item, typed)) {
        showPasswordPanel(false);
        if (m_itemPage)
            m_itemPage->setFocus();
    } else {
        m_passwordPanel->eItemPasswd->selectAll();
    }
}

// --- status ---

void TMainEditor::setHintCaption(const QString &text)
{
    m_hintLabel->setText(text);
}

QString TMainEditor::hintCaption() const
{
    return m_hintLabel->text();
}

void TMainEditor::updateStatus()
{
    m_fileStatusLabel->setText(m_lifecycle->fileStatusText());
    const bool modified = m_lifecycle->IsModified();
    for (const char *name : { "qbaSaveQbxFile", "qbaSaveAndExit", "qbaSaveAndMinimize" }) {
        if (QAction *save = action(QString::fromLatin1(name)))
            save->setEnabled(modified);
    }
}

TRecentList &TMainEditor::recentList()
{
    return m_controller ? m_controller->settings().MRUList : m_ownRecentFiles;
}

QStringList TMainEditor::recentFiles() const
{
    return m_controller ? m_controller->settings().MRUList.items() : m_ownRecentFiles.items();
}

void TMainEditor::recentFilesChanged()
{
    if (m_controller)
        m_controller->MRUListChange();
    else
        RefreshRecentFiles();
}

bool TMainEditor::showFileInOtherWindow(const QString &fileName)
{
    return m_controller && m_controller->bringForwardEditorHolding(fileName, this);
}

void TMainEditor::addRecentFile(const QString &fileName)
{
    recentList().add(fileName);
    recentFilesChanged();
}

void TMainEditor::qbaClearFilesHistoryExecute()
{
    if (recentFiles().isEmpty())
        return;
    const ModalResult answer = m_prompts->askThreeChoices(TMessageKind::Confirmation,
        QStringLiteral("Are you sure you want to clear the history of recently opened files?"),
        { QStringLiteral("Clear &All"), QStringLiteral("Do &Not Clear"), QStringLiteral("&Cancel") }, {});
    if (answer == mrYes) {
        recentList().clear();
        recentFilesChanged();
    }
}

void TMainEditor::qbaMRURemoveEntryExecute(const QString &fileName)
{
    const ModalResult answer = m_prompts->askThreeChoices(TMessageKind::Confirmation,
        QStringLiteral("Are you sure you want to remove this file from the history of recently opened files? This "
                       "does NOT delete the file from the disk."),
        { QStringLiteral("Clear &File"), QStringLiteral("Do &Not Clear"), QStringLiteral("&Cancel") }, {});
    if (answer == mrYes) {
        recentList().remove(fileName);
        recentFilesChanged();
    }
}

void TMainEditor::qbaMRUFileOpenExecute(const QString &fileName)
{
    if (!m_controller)
        return;
    m_controller->MRUListClick(fileName);
    RefreshRecentFiles();
}

void TMainEditor::qbaMRUFileOpenNewWindowExecute(const QString &fileName)
{
    if (!m_controller)
        return;
    if (m_controller->bringForwardEditorHolding(fileName))
        return;
    // A file that is gone gets no window: the controller's recent-file opening reports it.
    if (QFileInfo::exists(fileName)) {
        SaveWindowSettings();
        storeSettingsChanges();
        m_controller->NewEditorWindow();
        ForceForegroundWindow(m_controller->CurrentMainEditor()->window());
    }
    m_controller->MRUListClick(fileName);
}

// --- lifecycle of the window ---

void TMainEditor::showEvent(QShowEvent *event)
{
    TWinMagnetForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_lifecycle->ShownOnce = true;
    postMessage(this, WindowMessages::WM_DEFERRED_START);
}

bool TMainEditor::event(QEvent *event)
{
    // Settings changed by commands of this window reach the others once the user turns to another window.
    if (event->type() == QEvent::WindowDeactivate)
        storeSettingsChanges();
    if (const auto *message = WindowMessageEvent::from(event)) {
        if (message->message() == WindowMessages::WM_DEFERRED_START)
            WMDeferredStart();
        else if (message->message() == WindowMessages::WM_SELECT_PARAGRAPHS)
            m_notePage->clicks().selectParagraphs();
        return true;
    }
    return TWinMagnetForm::event(event);
}

void TMainEditor::WMDeferredStart()
{
    RefreshRecentFiles();
    m_ready = true;
}

void TMainEditor::minimiseInsteadOfClose()
{
    minimizeWindow();
}

void TMainEditor::qbaMinimizeExecute()
{
    minimizeWindow();
}

bool TMainEditor::trayIconShown() const
{
    return m_tray->TrayIconShown();
}

void TMainEditor::minimizeWindow()
{
    m_minimizingByCommand = true;
    showMinimized();
    if (m_settings.MinimiseToTray && m_tray->TrayIconShown())
        hide();
    m_minimizingByCommand = false;
}

void TMainEditor::restoreFromTray()
{
    if (m_settings.MinimiseToTray && m_tray->TrayIconShown())
        show();
    showNormal();
    raise();
    activateWindow();
}

// The system's minimise saves first when "SaveFileOnMinimize" asks for it, and goes to the notification area when
// the window lives there.
void TMainEditor::changeEvent(QEvent *event)
{
    TWinMagnetForm::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || m_minimizingByCommand)
        return;
    if (m_settings.SaveFileOnMinimize && m_shownOnce && m_lifecycle->IsModified())
        m_lifecycle->qbaSaveQbxFileExecute();
    if (m_settings.MinimiseToTray && m_tray->TrayIconShown())
        hide();
}

std::vector<TMainEditor *> TMainEditor::editorWindows()
{
    std::vector<TMainEditor *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *editor = qobject_cast<TMainEditor *>(widget); editor && !editor->m_destroying)
            windows.push_back(editor);
    }
    return windows;
}

void TMainEditor::qbaCloseAllOtherWindowsExecute()
{
    std::vector<TMainEditor *> windows = editorWindows();
    for (auto other = windows.rbegin(); other != windows.rend(); ++other) {
        if (*other != this)
            (*other)->close();
    }
}

void TMainEditor::qbaShowAllEditorsExecute()
{
    for (TMainEditor *window : editorWindows())
        window->showNormal();
}

void TMainEditor::qbaMinimizeAllEditorsExecute()
{
    for (TMainEditor *window : editorWindows())
        window->minimizeWindow();
    minimizeWindow();
}

void TMainEditor::setSizeAtDesktopCorner(QSize size)
{
    const QRect desktop = screen() ? screen()->virtualGeometry() : QRect();
    // move() places the frame, so that the title bar stays on the screen; the size is the window's own.
    resize(size);
    move(desktop.topLeft());
}

void TMainEditor::qbaCreateNewEditorExecute()
{
    if (!m_controller)
        return;
    SaveWindowSettings();
    storeSettingsChanges();
    m_controller->NewEditorWindow();
}

void TMainEditor::qbaExitExecute()
{
    m_lifecycle->EndingSession = true;
    close();
}

void TMainEditor::qbaSaveAndExitExecute()
{
    if (m_lifecycle->qbaSaveQbxFileExecute())
        qbaExitExecute();
}

void TMainEditor::LoadWindowSettings()
{
    if (!m_controller || m_controller->commandLine().noLoadSettings())
        return;
    TWindowSettings values { OpenFilename() };
    if (values.load(m_controller->registry()))
        setOpenFilename(values.OpenFilename);
}

void TMainEditor::SaveWindowSettings()
{
    if (!m_controller || m_controller->commandLine().noLoadSettings())
        return;
    TWindowSettings { OpenFilename() }.save(m_controller->registry());
}

void TMainEditor::closeEvent(QCloseEvent *event)
{
    if (!m_lifecycle->CloseQuery()) {
        event->ignore();
        return;
    }
    SaveWindowSettings();
    storeSettingsChanges();
    m_lifecycle->SetAutosaveTimer(false);
    event->accept();
}

bool TMainEditor::quitting() const
{
    return m_controller ? m_controller->Quitting : m_quitting;
}

bool TMainEditor::WMQueryEndSession()
{
    (m_controller ? m_controller->Quitting : m_quitting) = true;
    m_lifecycle->EndingSession = true;
    const bool mayEnd = m_lifecycle->CloseQuery();
    m_lifecycle->SetAutosaveTimer(false);
    SaveWindowSettings();
    return mayEnd;
}

void TMainEditor::sessionEnding(QSessionManager &manager)
{
    if (!manager.allowsInteraction())
        return;
    if (!WMQueryEndSession())
        manager.cancel();
    manager.release();
}

// --- what the controller asks of the window ---

void TMainEditor::executeNew()
{
    m_lifecycle->qbaNewExecute();
}

bool TMainEditor::askSaveQuestion()
{
    return m_lifecycle->askSaveQuestion();
}

int TMainEditor::focusedItemKind() const
{
    const TOutlineNode *node = focusedNode();
    return node ? node->item.Kind : -1;
}

void TMainEditor::setHintCaption(const QString &text, bool)
{
    setHintCaption(text);
}

// Goes to the item of "quillbox://id.<id>" and, for a note, to the anchor named after "#".
bool TMainEditor::FollowInternalLink(const QString &link)
{
    static const QString prefix = QStringLiteral("quillbox://id.");
    if (!link.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    const QString target = link.mid(prefix.size());
    bool isNumber = false;
    const int32_t id = target.section(QLatin1Char('#'), 0, 0).toInt(&isNumber);
    TOutlineNode *node = isNumber ? m_lifecycle->document().findItemById(id) : nullptr;
    if (!node)
        return false;
    m_tree->focusNode(node);
    const QString anchor = target.section(QLatin1Char('#'), 1);
    if (node->item.Kind == ItemKind::Note && !anchor.isEmpty() && !unlockPanelShown())
        m_notePage->GoToAnchor(anchor);
    return true;
}

void TMainEditor::ApplySettings()
{
    if (!m_controller)
        return;
    // What this window changed and has not handed on yet is kept.
    m_settings.storeChanges(m_settingsTaken, m_controller->settings());
    m_settings = TEditorSettings::fromProgram(m_controller->settings());
    m_settingsTaken = m_settings;
    m_model->setShowItemNumbers(m_settings.ShowOutlineItemNumber);
    QAction *numbers = action(QStringLiteral("qbaShowNavAutoNumber"));
    const QSignalBlocker quiet(numbers);
    numbers->setChecked(m_settings.ShowOutlineItemNumber);
}

void TMainEditor::storeSettingsChanges()
{
    if (!m_controller || m_settings == m_settingsTaken)
        return;
    m_settings.storeChanges(m_settingsTaken, m_controller->settings());
    m_controller->SettingsChanged();
}

void TMainEditor::RefreshRecentFiles()
{
    m_recentFileRows = RecentFileRows(recentFiles(), OpenFilename());
}

// The panels and layouts below come with their own windows' parts; until then the window has nothing to refresh.
void TMainEditor::RefreshStylesPanel() { }

void TMainEditor::ApplyTheme()
{
    update();
}

bool TMainEditor::LoadLayout(const QString &)
{
    return false;
}

bool TMainEditor::insertNoteTemplate(const QString &)
{
    return false;
}

void TMainEditor::setSearchTerm(const QString &) { }
