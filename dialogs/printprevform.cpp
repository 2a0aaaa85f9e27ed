// The print preview window: its toolbar commands, status texts, track bar and the placement it keeps.
#include "dialogs/printprevform.h"

#include "core/messages/helptopics.h"
#include "dialogs/notesprint.h"
#include "dialogs/previewthumbnails.h"
#include "dialogs/printpreviewmodel.h"
#include "dialogs/ticklabelledslider.h"
#include "platform/registry/abstractregistry.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnrvprintpreview.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Builds the window around a page view and keeps its controls in step with it. Page commands, the
// track bar and thumbnail clicks go through goToPage, the percentage zooms through setZoom; both
// change the preview first and then call UpdateStatus, which reads the real state back into
// labels, track bar and strip. Printing and printer set-up are handed to the callbacks in the
// request, and a set-up may bring back a newly laid out job to show. The placement comes in with
// the request and goes out through placement(), with load and save as its registry form.
const QString PlacementKey = QStringLiteral("Software\\Quillbox Pro 4\\Main\\PrintPreview");
constexpr QSize StartSize(800, 640);

} // namespace

// A missing key gives the defaults: not maximized, an empty geometry and no zoom, which the
// constructor takes as "use StartSize and leave the preview's zoom alone".
TPrintPreviewPlacement TPrintPreviewPlacement::load(AbstractRegistry &registry)
{
    TPrintPreviewPlacement placement;
    if (!registry.openKey(PlacementKey, false))
        return placement;
    placement.maximized = registry.readBool(QStringLiteral("Maximized"), false);
    // Width stands for the whole rectangle, since save writes the four numbers together. Should
    // Height alone be absent it reads as 0, which makes the rectangle empty, and the constructor
    // ignores it.
    if (registry.valueExists(QStringLiteral("Width")))
        placement.geometry
            = QRect(registry.readInteger(QStringLiteral("Left"), 0), registry.readInteger(QStringLiteral("Top"), 0),
                registry.readInteger(QStringLiteral("Width"), 0), registry.readInteger(QStringLiteral("Height"), 0));
    placement.zoomPercent = registry.readInteger(QStringLiteral("ZoomPercent"));
    registry.closeKey();
    return placement;
}

void TPrintPreviewPlacement::save(AbstractRegistry &registry) const
{
    if (!registry.openKey(PlacementKey, true))
        return;
    // A maximized window writes no rectangle, so the one stored from an earlier normal window
    // stays under the key and is still there for the next load.
    if (!maximized && !geometry.isEmpty()) {
        registry.writeInteger(QStringLiteral("Top"), geometry.top());
        registry.writeInteger(QStringLiteral("Left"), geometry.left());
        registry.writeInteger(QStringLiteral("Width"), geometry.width());
        registry.writeInteger(QStringLiteral("Height"), geometry.height());
    }
    registry.writeBool(QStringLiteral("Maximized"), maximized);
    if (zoomPercent)
        registry.writeInteger(QStringLiteral("ZoomPercent"), *zoomPercent);
    registry.closeKey();
}

// The order matters. createBottom appends to the vertical layout, so that must exist first, and
// UpdateStatus uses both labels and the track bar, so zoomChanged is connected and the first zoom
// set only after createToolBar and createBottom have made them. m_thumbnails is built from
// m_preview, so m_preview must stay the earlier member.
TPrintPrev::TPrintPrev(const TPrintPreviewRequest &request, QWidget *owner)
    : TWinMagnetDialog(
        owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_request(request)
    , m_pages(request.pages)
    , m_preview(new TzarnRVPrintPreview(this))
    , m_thumbnails(new TPreviewThumbnails(*m_preview, this))
{
    setObjectName(QStringLiteral("PrintPrev"));
    setWindowTitle(QStringLiteral("Print Preview"));
    m_preview->setObjectName(QStringLiteral("rvpp"));
    m_preview->setPagination(m_pages ? &m_pages->pagination() : nullptr);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolBar();
    layout->addWidget(m_toolBar);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_thumbnails);
    middle->addWidget(m_preview, 1);
    layout->addLayout(middle, 1);
    createBottom();
    connect(m_thumbnails, &TPreviewThumbnails::pageClicked, this, &TPrintPrev::goToPage);
    connect(m_preview, &RichPrintPreview::zoomChanged, this, &TPrintPrev::UpdateStatus);

    resize(StartSize);
    const TPrintPreviewPlacement &placement = request.placement;
    if (!placement.geometry.isEmpty())
        setGeometry(placement.geometry);
    // Set after the geometry, so that leaving the maximized state has the stored rectangle to go
    // back to.
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (placement.zoomPercent)
        setZoom(*placement.zoomPercent);
    UpdateStatus();
}

TPrintPrev::~TPrintPrev() = default;

void TPrintPrev::createToolBar()
{
    auto *toolBar = new QToolBar(this);
    toolBar->setMovable(false);
    // Must be set before the first addCommand, which casts m_toolBar back to QToolBar to add its
    // action.
    m_toolBar = toolBar;
    addCommand(
        "TBItem1", QStringLiteral("first"), QStringLiteral("First page"), Qt::Key_Home, &TPrintPrev::TBItem1Click);
    addCommand(
        "TBItem3", QStringLiteral("prev"), QStringLiteral("Previous page"), Qt::Key_PageUp, &TPrintPrev::TBItem3Click);
    addCommand(
        "TBItem4", QStringLiteral("next"), QStringLiteral("Next page"), Qt::Key_PageDown, &TPrintPrev::TBItem4Click);
    addCommand("TBItem2", QStringLiteral("last"), QStringLiteral("Last page"), Qt::Key_End, &TPrintPrev::TBItem2Click);
    toolBar->addSeparator();
    addCommand("TBItem7", QStringLiteral("zoom in"), QStringLiteral("Zoom in"), Qt::KeypadModifier | Qt::Key_Plus,
        &TPrintPrev::TBItem7Click);
    addCommand("TBItem6", QStringLiteral("zoom out"), QStringLiteral("Zoom out"), Qt::KeypadModifier | Qt::Key_Minus,
        &TPrintPrev::TBItem6Click);
    addCommand("TBItem11", QStringLiteral("100%"), QStringLiteral("Zoom to 100%"),
        QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus), &TPrintPrev::TBItem11Click);
    addCommand("TBItem5", QStringLiteral("Best Fit"), QStringLiteral("Fit to window"), Qt::CTRL | Qt::Key_B,
        &TPrintPrev::TBItem5Click);
    toolBar->addSeparator();
    addCommand("TBItem9", QStringLiteral("print settings"), QStringLiteral("Printer setup"), Qt::CTRL | Qt::Key_T,
        &TPrintPrev::TBItem9Click);
    addCommand("TBItem12", QStringLiteral("print page"), QStringLiteral("Print this page"),
        Qt::CTRL | Qt::SHIFT | Qt::Key_P, &TPrintPrev::TBItem12Click);
    addCommand(
        "TBItem8", QStringLiteral("print"), QStringLiteral("Print"), Qt::CTRL | Qt::Key_P, &TPrintPrev::TBItem8Click);
    // The expanding empty widget takes up the free width and so pushes the zoom text to the right
    // end.
    auto *spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);
    m_zoomLabel = new QLabel(toolBar);
    m_zoomLabel->setObjectName(QStringLiteral("Label1"));
    toolBar->addWidget(m_zoomLabel);
}

// Makes one command under a name that command() can find later, because the action is a child of
// this window. The lambda drops the checked flag that triggered carries, so the steps can be plain
// methods without parameters.
QAction *TPrintPrev::addCommand(const char *name, const QString &caption, const QString &hint,
    const QKeySequence &shortcut, void (TPrintPrev::*step)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, step] { (this->*step)(); });
    static_cast<QToolBar *>(m_toolBar)->addAction(action);
    // The action is added to the window as well as to the toolbar, so its shortcut does not depend
    // on the toolbar being visible.
    addAction(action);
    return action;
}

// Gives null for a name that no addCommand call used, such as "TBItem10".
QAction *TPrintPrev::command(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name));
}

void TPrintPrev::createBottom()
{
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 6, 8, 6);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("Label2"));
    m_pageLabel->setMinimumWidth(110);
    bottom->addWidget(m_pageLabel);
    m_trackBar = new TTickLabelledSlider(this);
    m_trackBar->setObjectName(QStringLiteral("TrackBar1"));
    m_trackBar->setMinimum(1);
    m_trackBar->setTickPosition(QSlider::TicksBelow);
    m_trackBar->setTickInterval(1);
    m_trackBar->setPageStep(1);
    // Connected after setMinimum, which moves the value from 0 to 1 and would otherwise already
    // call TrackBar1Change.
    connect(m_trackBar, &QSlider::valueChanged, this, &TPrintPrev::TrackBar1Change);
    bottom->addWidget(m_trackBar, 1);
    auto *close = new TzarnButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("MMButton3"));
    connect(close, &QPushButton::clicked, this, [this] { done(mrCancel); });
    bottom->addWidget(close);
    auto *help = new TzarnButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("MMButton1"));
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(QString()); });
    bottom->addWidget(help);
    static_cast<QVBoxLayout *>(layout())->addLayout(bottom);
}

void TPrintPrev::showEvent(QShowEvent *event)
{
    TWinMagnetDialog::showEvent(event);
    UpdateStatus();
}

// On X11 a shortcut never matches a key of the numeric pad: the pad's flag is dropped before the match. So the pad's
// plus and minus are matched here, as the keys reach the window.
void TPrintPrev::keyPressEvent(QKeyEvent *event)
{
    // The pad's own flag is taken out so that the rest can be compared exactly: pad plus alone is
    // "TBItem7", with Ctrl "TBItem11", and with Shift it matches nothing and goes to the base
    // class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const char *name = nullptr;
    if (event->modifiers() & Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Plus)
            name = modifiers == Qt::ControlModifier ? "TBItem11" : modifiers == Qt::NoModifier ? "TBItem7" : nullptr;
        else if (event->key() == Qt::Key_Minus && modifiers == Qt::NoModifier)
            name = "TBItem6";
    }
    if (!name) {
        TWinMagnetDialog::keyPressEvent(event);
        return;
    }
    // trigger() takes the same path as the toolbar button. The names chosen above are all made in
    // createToolBar, so the lookup does not give null.
    command(name)->trigger();
    event->accept();
}

TPrintPreviewPlacement TPrintPrev::placement() const
{
    TPrintPreviewPlacement placement;
    placement.maximized = isMaximized();
    // Left empty when maximized, which tells save to keep the stored rectangle.
    if (!placement.maximized)
        placement.geometry = geometry();
    placement.zoomPercent = m_preview->zoomPercent();
    return placement;
}

void TPrintPrev::UpdateStatus()
{
    const int count = m_preview->pageCount();
    m_zoomLabel->setText(PrintPreviewModel::ZoomText(m_preview->zoomPercent()));
    m_pageLabel->setText(PrintPreviewModel::PageText(m_preview->currentPage(), count));
    // Each setValue below may emit valueChanged. Without the guard, setting 1 would reach
    // goToPage(1) and throw the preview back to the first page on every refresh.
    m_trackBarGuard = true;
    m_trackBar->setValue(1);
    // At least 1, so that the maximum does not fall below the minimum when there are no pages.
    m_trackBar->setMaximum(std::max(1, count));
    m_trackBar->setValue(m_preview->currentPage());
    m_trackBarGuard = false;
    m_thumbnails->update();
}

void TPrintPrev::TrackBar1Change(int position)
{
    if (m_trackBarGuard)
        return;
    goToPage(position);
}

// The page is not checked here: from page 1, TBItem3Click passes 0. The labels show whatever page
// the preview then reports, not the number asked for.
void TPrintPrev::goToPage(int page)
{
    m_preview->setCurrentPage(page);
    UpdateStatus();
}

void TPrintPrev::setZoom(int percent)
{
    m_preview->setZoomPercent(percent);
    UpdateStatus();
}

void TPrintPrev::TBItem1Click()
{
    goToPage(1);
}

void TPrintPrev::TBItem2Click()
{
    goToPage(m_preview->pageCount());
}

void TPrintPrev::TBItem3Click()
{
    goToPage(m_preview->currentPage() - 1);
}

void TPrintPrev::TBItem4Click()
{
    goToPage(m_preview->currentPage() + 1);
}

// Steps from the percentage now in use, also after a best fit: a page fitted at 83 percent goes to
// 88.
void TPrintPrev::TBItem7Click()
{
    setZoom(PrintPreviewModel::ZoomIn(m_preview->zoomPercent()));
}

void TPrintPrev::TBItem6Click()
{
    setZoom(PrintPreviewModel::ZoomOut(m_preview->zoomPercent()));
}

void TPrintPrev::TBItem11Click()
{
    setZoom(100);
}

void TPrintPrev::TBItem5Click()
{
    m_preview->setZoomMode(RichPrintPreview::ZoomMode::FullPage);
    UpdateStatus();
}

// An empty callback, or a null result from a cancelled set-up, leaves the shown pages as they are.
void TPrintPrev::TBItem9Click()
{
    if (!m_request.printerSetup)
        return;
    std::shared_ptr<TNotesPrint> pages = m_request.printerSetup();
    if (!pages)
        return;
    // The preview holds a plain pointer into the pages, so it is moved to the new job before
    // m_pages lets go of the old one, which may be destroyed at that moment.
    m_preview->setPagination(&pages->pagination());
    m_pages = std::move(pages);
    // Comes after setPagination, because the strip takes its page count and scale from the
    // preview.
    m_thumbnails->resetPages();
    goToPage(1);
}

void TPrintPrev::TBItem12Click()
{
    if (m_request.printPage && m_pages && m_pages->pageCount() > 0)
        m_request.printPage(*m_pages, m_preview->currentPage());
    UpdateStatus();
}

void TPrintPrev::TBItem8Click()
{
    if (m_request.print && m_pages)
        m_request.print(*m_pages);
    UpdateStatus();
}
