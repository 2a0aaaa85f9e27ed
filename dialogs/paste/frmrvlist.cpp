// TfrmRVList: the "Paste Content As..." dialog: the clipboard's forms, a preview of the chosen one, its options.
#include "dialogs/paste/frmrvlist.h"

#include "core/utils/numbertext.h"
#include "platform/graphics/jpegcodec.h"
#include "platform/registry/abstractregistry.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"
#include "ui/modalresult.h"
#include "ui/namedicons.h"
#include "ui/zarnbutton.h"
#include "ui/zarnscrollablecontrol.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Lists the kinds in which the clipboard can be pasted, previews the selected one and keeps the
// options between runs. The constructor leaves the list empty, so the opener must call
// FillFormats, which fills m_rows and the tree in the same order; ChosenKind relies on that to
// turn the current row into a kind. A change of row, preview switch or picture option runs
// showPreview, which clears the old preview, fills one of the two preview widgets and keeps an
// encoded picture in m_encoded.
enum Column { WordColumn, TypeColumn, SizeColumn };

} // namespace

TfrmRVList::TfrmRVList(TPasteAsRequest request, QWidget *owner)
    : TWinMagnetDialog(owner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("frmRVList"));
    setWindowTitle(QStringLiteral("Paste Content As..."));
    // Loaded before the widgets are made, because the check boxes, the quality box and the
    // placement take their first values from m_settings.
    if (m_request.registry && !m_request.noLoadSettings)
        m_settings = TPasteAsSettings::load(*m_request.registry);

    auto *chooseGroup = new QGroupBox(QStringLiteral(" Choose Content to Paste "));
    vst = new QTreeWidget;
    vst->setObjectName(QStringLiteral("vst"));
    TzarnScrollableControl::scrollLikeATree(*vst);
    vst->setRootIsDecorated(false);
    vst->setHeaderLabels({ QStringLiteral("Word"), QStringLiteral("Type"), QStringLiteral("Size") });
    vst->setColumnWidth(WordColumn, 170);
    (new QVBoxLayout(chooseGroup))->addWidget(vst);

    previewGroup = new QGroupBox(QStringLiteral(" Preview of Content "));
    prve = new RichViewEdit;
    prve->setObjectName(QStringLiteral("prve"));
    ivPreview = new QLabel;
    ivPreview->setObjectName(QStringLiteral("ivPreview"));
    ivPreview->setAlignment(Qt::AlignCenter);
    // Both previews start hidden; showPreview later shows at most one of them.
    prve->setVisible(false);
    ivPreview->setVisible(false);
    cbShowPreview = new QCheckBox(QStringLiteral("Show Preview of Content"));
    cbShowPreview->setChecked(m_settings.showPreview);
    auto *previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addWidget(prve, 1);
    previewLayout->addWidget(ivPreview, 1);
    // Keeps the check box at the bottom while both previews are hidden. A visible preview has a
    // stretch of 1 and takes the space instead.
    previewLayout->addStretch();
    previewLayout->addWidget(cbShowPreview);

    btnOk = new TzarnButton(QStringLiteral("OK"));
    btnCancel = new TzarnButton(QStringLiteral("Cancel"));
    btnOk->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(chooseGroup, 1);
    left->addWidget(createOptions());
    top->addLayout(left, 2);
    top->addWidget(previewGroup, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // The default size is set before applyTo, so that a stored placement has the last word.
    resize(720, 440);
    m_settings.placement.applyTo(*this);

    // The signals are connected after the initial values are set, so that setChecked and setValue
    // do not start a preview of a half-built dialog.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(vst, &QTreeWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    connect(vst, &QTreeWidget::currentItemChanged, this, [this] { showPreview(); });
    connect(cbShowPreview, &QCheckBox::toggled, this, [this] { showPreview(); });
    connect(cbProgressiveEncoding, &QCheckBox::toggled, this, [this] { showPreview(); });
    connect(speQuality, &QSpinBox::valueChanged, this, [this] { showPreview(); });
}

// Covers a dialog destroyed without done. The child widgets still exist here, as Qt deletes them
// in the base destructor, but the registry must outlive the dialog.
TfrmRVList::~TfrmRVList()
{
    saveSettings();
}

QWidget *TfrmRVList::createOptions()
{
    auto *group = new QGroupBox(QStringLiteral(" Image Options "));
    cbProgressiveEncoding = new QCheckBox(QStringLiteral("Progressive Encoding"));
    cbProgressiveEncoding->setChecked(m_settings.progressiveEncoding);
    // Both options stay disabled until showPreview finds a JPEG being previewed.
    cbProgressiveEncoding->setEnabled(false);
    speQuality = new QSpinBox;
    speQuality->setObjectName(QStringLiteral("speQuality"));
    // The range must come before setValue: a spin box starts with 0 to 99 and would cut a stored
    // 100 to 99.
    speQuality->setRange(1, 100);
    speQuality->setSuffix(QStringLiteral("%"));
    speQuality->setValue(m_settings.compressionQuality);
    speQuality->setEnabled(false);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(cbProgressiveEncoding);
    layout->addStretch();
    layout->addWidget(new QLabel(QStringLiteral("Compression Quality")));
    layout->addWidget(speQuality);
    return group;
}

void TfrmRVList::FillFormats()
{
    vst->clear();
    // Without a clipboard the list is empty. HTML is listed only when pasteHtml is set, and
    // previewText depends on that, since calling an empty std::function throws.
    m_rows = m_request.clipboard ? TPasteKinds::available(*m_request.clipboard, bool(m_request.pasteHtml))
                                 : std::vector<TPasteKindRow>();
    QTreeWidgetItem *chosen = nullptr;
    for (const TPasteKindRow &row : m_rows) {
        // Giving the tree as parent appends the item and hands it over, so item n belongs to
        // m_rows[n]. The tree must not be sorted on its own.
        auto *item = new QTreeWidgetItem(vst, { row.label, row.type, QString() });
        QPixmap picture;
        // The icon number is the kind less one, padded to four digits: pkJpeg is 8 and gives
        // "CLPTYP_0007". A row whose picture does not load simply has no icon.
        if (picture.loadFromData(
                namedIconPng(QStringLiteral("CLPTYP_%1").arg(row.kind - 1, 4, 10, QLatin1Char('0')), 16)))
            item->setIcon(0, picture);
        if (row.kind == m_settings.lastChosenFormat)
            chosen = item;
    }
    if (chosen)
        vst->setCurrentItem(chosen);
    // Selecting a row already previews it through currentItemChanged. This call covers the case
    // where the last kind is not on offer, so no row is selected and the previews must be hidden.
    showPreview();
}

int TfrmRVList::ChosenKind() const
{
    const int index = vst->indexOfTopLevelItem(vst->currentItem());
    // The index is -1 when no row is current. The size check guards against a tree and a row list
    // of different lengths.
    return index < 0 || size_t(index) >= m_rows.size() ? -1 : m_rows[size_t(index)].kind;
}

int TfrmRVList::quality() const
{
    return speQuality->value();
}

bool TfrmRVList::progressive() const
{
    return cbProgressiveEncoding->isChecked();
}

void TfrmRVList::showPreview()
{
    const int kind = ChosenKind();
    // Everything is emptied first because the text previews insert into the editor, and because
    // m_encoded must not keep the picture of an earlier row.
    prve->clearContent();
    ivPreview->clear();
    m_encoded.clear();
    // ChosenKind gives -1 without a selection, so the test for a positive kind also rules that
    // out.
    const bool previewing = cbShowPreview->isChecked() && kind > 0;
    prve->setVisible(previewing && !TPasteKinds::isPictureKind(kind));
    ivPreview->setVisible(previewing && TPasteKinds::isPictureKind(kind));
    cbProgressiveEncoding->setEnabled(previewing && kind == pkJpeg);
    speQuality->setEnabled(previewing && kind == pkJpeg);
    if (!previewing)
        return;
    if (TPasteKinds::isPictureKind(kind))
        previewPicture(kind);
    else
        previewText(kind);
    refreshSizes();
}

// Needs a clipboard. That holds because a positive kind comes from m_rows, which is filled only
// when there is one.
void TfrmRVList::previewText(int kind)
{
    const QMimeData &clipboard = *m_request.clipboard;
    switch (kind) {
    case pkNative:
        prve->insertRvf(clipboard.data(QString::fromLatin1(Rvf::MimeType)));
        break;
    case pkRtf:
        prve->insertRtf(clipboard.data(QString::fromLatin1(TPasteKinds::RtfMimeType)));
        break;
    case pkHtml:
        m_request.pasteHtml(*prve);
        break;
    // Plain and Unicode text both land here and preview alike.
    default:
        prve->insertText(clipboard.text());
        break;
    }
}

void TfrmRVList::previewPicture(int kind)
{
    const QImage image = qvariant_cast<QImage>(m_request.clipboard->imageData());
    // Image data that does not convert gives a null image, which encodePicture refuses; m_encoded
    // is then empty and the row's size 0.
    m_encoded = TPasteKinds::encodePicture(image, kind, quality(), progressive()).value_or(QByteArray());
    // Only this kind's row gets a size, so the Size column fills up as the user visits the picture
    // rows.
    for (TPasteKindRow &row : m_rows) {
        if (row.kind == kind)
            row.size = m_encoded.size();
    }
    // The JPEG preview shows what the encoding lost.
    QImage shown = image;
    if (kind == pkJpeg && !m_encoded.isEmpty())
        shown = JpegCodec::decode(m_encoded).image;
    // Pictures within 400 x 300 are shown as they are and never enlarged. One of 1000 x 300 is
    // bounded to 400 x 300, differs from its own size, and is scaled to 400 x 120.
    if (!shown.isNull())
        ivPreview->setPixmap(QPixmap::fromImage(shown.size().boundedTo(QSize(400, 300)) == shown.size()
                ? shown
                : shown.scaled(QSize(400, 300), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TfrmRVList::refreshSizes()
{
    for (int index = 0; index < vst->topLevelItemCount() && size_t(index) < m_rows.size(); ++index) {
        const qint64 size = m_rows[size_t(index)].size;
        vst->topLevelItem(index)->setText(SizeColumn, size > 0 ? ByteSizeText(size) : QString());
    }
}

void TfrmRVList::done(int result)
{
    // Runs for Cancel as well as OK, and before the base class closes the dialog, so the placement
    // is read from the open window.
    saveSettings();
    TWinMagnetDialog::done(result);
}

void TfrmRVList::saveSettings()
{
    // The first save wins: after done, the destructor's call does nothing.
    if (m_settingsSaved || !m_request.registry)
        return;
    m_settingsSaved = true;
    m_settings.placement = TDialogPlacement::of(*this);
    m_settings.showPreview = cbShowPreview->isChecked();
    m_settings.progressiveEncoding = cbProgressiveEncoding->isChecked();
    m_settings.compressionQuality = speQuality->value();
    // Stores -1 when no row is selected, and the next run then selects none.
    m_settings.lastChosenFormat = ChosenKind();
    m_settings.save(*m_request.registry);
}
