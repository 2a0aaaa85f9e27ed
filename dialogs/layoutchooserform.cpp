// TLayoutChooserForm: lists the window layouts with their previews so that the user picks one.
#include "dialogs/layoutchooserform.h"

#include "core/messages/helptopics.h"
#include "dialogs/wrappedlabel.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Shows the layouts of the request as rows beside a preview picture and keeps the path that the
// user confirms. The constructor adds the rows in the order of m_layouts and does not sort them,
// so a row number is also an index into that vector; focusedRowChanged and btnOKClick rely on
// this. A change of the current row goes through focusedRowChanged, which updates the OK button
// and the preview. OK or a double click stores the path and ends with mrOk, after which choice()
// has the result.
constexpr int TextIndent = 45;
constexpr int DescriptionOffset = 14;
constexpr int EntryRole = Qt::UserRole;

namespace Texts {
const QString Caption = QStringLiteral("Zarn QuillboxPro - Choose a Layout");
const QString Header = QStringLiteral("Layout Chooser");
const QString Explanation = QStringLiteral(
    "A layout defines where the toolbars are shown and the position of the window. If you are new to Quillbox Pro, "
    "we suggest the layout \"A Simple Layout\".");
const QString Instruction = QStringLiteral("Select a Layout from the list below then click on OK to confirm the "
                                           "choice.");
const QString ShowAtStartup = QStringLiteral("Always Show This Window When QuillboxPro Starts");
} // namespace Texts

// A row: the layout picture at the left, the title in bold and the description below it, both cut with an ellipsis.
class LayoutRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the width comes from the base class. The fixed height of 45 leaves 29 pixels for the
    // description, which starts 2 + 14 pixels below the top of the row.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), TLayoutChooserForm::RowHeight };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // The style still draws the background, the selection and the icon from this option. With
        // its text left in, the title would be painted a second time beneath the one drawn below.
        cell.text.clear();
        cell.state &= ~QStyle::State_HasFocus;
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
        const bool selected = option.state & QStyle::State_Selected;
        // The view goes on painting with the same painter, so the pen and fonts set here must be
        // undone by restore().
        painter->save();
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // In a row 300 pixels wide the text gets 300 - 45 - 2 = 253 pixels, starting to the right
        // of the 32 pixel icon.
        const QRect text = option.rect.adjusted(TextIndent, 2, -2, 0);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        const QString title = index.data(Qt::DisplayRole).toString();
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            QFontMetrics(bold).elidedText(title, Qt::ElideRight, text.width()));
        painter->setFont(option.font);
        const QRect description = text.adjusted(0, DescriptionOffset, 0, 0);
        // The description wraps, so it is cut only at the length of two lines: 506 pixels when the
        // text is 253 wide.
        const QString elided
            = QFontMetrics(option.font)
                  .elidedText(index.data(Qt::ToolTipRole).toString(), Qt::ElideRight, description.width() * 2);
        painter->drawText(description, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, elided);
        painter->restore();
    }
};

} // namespace

TLayoutChooserForm::TLayoutChooserForm(const TLayoutChooserRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , showHelp([] { ShowHelpTopic(QString()); })
    , m_layouts(request.layouts)
{
    setObjectName(QStringLiteral("LayoutChooserForm"));
    setWindowTitle(Texts::Caption);
    setMinimumSize(577, 428);
    auto *header = new QLabel(Texts::Header);
    QFont bold = header->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    header->setFont(bold);

    lvLayouts = new QListWidget;
    lvLayouts->setItemDelegate(new LayoutRowDelegate(lvLayouts));
    lvLayouts->setIconSize(QSize(32, 32));
    const QIcon layoutIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const TLayoutEntry &entry : m_layouts) {
        auto *row = new QListWidgetItem(layoutIcon, entry.title, lvLayouts);
        row->setToolTip(entry.description);
        row->setData(EntryRole, entry.path);
    }
    imgPreview = new QLabel;
    imgPreview->setAlignment(Qt::AlignCenter);
    imgPreview->setMinimumWidth(220);
    cbShowAtStartup = new QCheckBox(Texts::ShowAtStartup);
    cbShowAtStartup->setChecked(request.showAtStartup);
    btnHelp = new TzarnButton(QStringLiteral("&Help"));
    btnOK = new TzarnButton(QStringLiteral("&OK"));
    btnCancel = new TzarnButton(QStringLiteral("&Cancel"));
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    btnCancel->setEnabled(request.fromCommand);

    auto *lists = new QHBoxLayout;
    lists->addWidget(lvLayouts, 1);
    lists->addWidget(imgPreview);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnHelp);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(WrappedLabel(Texts::Explanation));
    layout->addWidget(new QLabel(Texts::Instruction));
    layout->addLayout(lists, 1);
    layout->addWidget(cbShowAtStartup);
    layout->addLayout(buttons);

    // Connected after the rows are in, so that filling the list does not reach the slot.
    connect(lvLayouts, &QListWidget::currentRowChanged, this, &TLayoutChooserForm::focusedRowChanged);
    connect(lvLayouts, &QListWidget::itemDoubleClicked, this, &TLayoutChooserForm::btnOKClick);
    connect(btnOK, &QPushButton::clicked, this, &TLayoutChooserForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { showHelp(); });

    const int current = CurrentLayoutIndex(m_layouts, request.currentLayoutFileName);
    // A current layout that is not in the list falls back to the first row; an empty list has no
    // current row.
    lvLayouts->setCurrentRow(current >= 0 ? current : (m_layouts.empty() ? -1 : 0));
    // In an empty list the row stays at -1 and no signal comes, so the first update is made
    // directly. The label must already be in the dialog's layout here: shown without a parent, it
    // would open as a window of its own.
    focusedRowChanged();
}

int TLayoutChooserForm::focusedRow() const
{
    return lvLayouts->currentRow();
}

// isHidden() tells only whether the label itself was hidden, so the answer is also right before
// the dialog is on the screen, when isVisible() would still be false.
bool TLayoutChooserForm::previewShown() const
{
    return !imgPreview->isHidden() && !imgPreview->pixmap().isNull();
}

// Brings OK, the preview and the scroll position in line with the current row; row -1 disables OK.
// A missing preview and data that does not load as PNG both leave the pixmap null, which hides the
// label.
void TLayoutChooserForm::focusedRowChanged()
{
    const int row = focusedRow();
    btnOK->setEnabled(row >= 0);
    QPixmap preview;
    if (row >= 0 && !m_layouts[size_t(row)].preview.isEmpty())
        preview.loadFromData(m_layouts[size_t(row)].preview, "PNG");
    imgPreview->setPixmap(preview);
    imgPreview->setVisible(!preview.isNull());
    if (row >= 0)
        lvLayouts->scrollToItem(lvLayouts->item(row));
}

// The path is copied only here, so moving through the list without confirming leaves m_chosen
// empty.
void TLayoutChooserForm::btnOKClick()
{
    const int row = focusedRow();
    if (row >= 0)
        m_chosen = m_layouts[size_t(row)].path;
    done(mrOk);
}

TLayoutChoice TLayoutChooserForm::choice() const
{
    return { m_chosen, cbShowAtStartup->isChecked() };
}
