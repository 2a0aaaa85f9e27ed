// The font name and size boxes.
#include "editor/format/fontboxes.h"

#include "document/outlinefontrecord.h"
#include "document/outlineitem.h"
#include "editor/format/fontnamedelegate.h"
#include "platform/richtext/richviewedit.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>

namespace {

// Builds the editable font name and size boxes and works out what they show. One of the two value
// functions reads an outline item or the caret's text style, and show() writes the result while
// SyncingFontBoxes is set, so change handlers can tell it from the user's input. Typing in the
// size box raises a flag that makes show() leave that box alone.
constexpr int SizeChoices[] = { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 };

// Sets the text only when it differs, so that the box keeps its cursor and does not repaint for nothing.
void setTextWhenDifferent(QComboBox &box, const QString &text)
{
    if (box.currentText() != text)
        box.setCurrentText(text);
}

} // namespace

TFontBoxValues outlineItemFontValues(const TOutlineItem &item, const TOutlineFontRecord &outlineFont)
{
    // Name and size fall back separately: an item with no name and size 12 in an Arial 10 outline
    // gives Arial 12.
    return { item.FontName.isEmpty() ? outlineFont.Name : item.FontName,
        item.FontSize > 0 ? item.FontSize : outlineFont.FontSize };
}

TFontBoxValues caretFontValues(const RichViewEdit &editor)
{
    const int style = editor.curTextStyleNo();
    const auto &styles = editor.style().TextStyles;
    // A style number outside the list gives an empty name and size 0; show() then blanks the name
    // but keeps the size.
    if (style < 0 || style >= styles.size())
        return {};
    return { styles[style].FontName, styles[style].Size };
}

TFontBoxes::TFontBoxes(QWidget *parent)
    : QObject(parent)
    , m_names(new QComboBox(parent))
    , m_sizes(new QComboBox(parent))
{
    m_names->setObjectName(QStringLiteral("lstFonts"));
    m_names->setEditable(true);
    m_names->setInsertPolicy(QComboBox::NoInsert);
    m_names->setMinimumContentsLength(16);
    m_names->setToolTip(QStringLiteral("Font Name"));
    m_names->setItemDelegate(new TFontNameDelegate(m_names));
    m_sizes->setObjectName(QStringLiteral("cmbFontSize"));
    m_sizes->setEditable(true);
    m_sizes->setInsertPolicy(QComboBox::NoInsert);
    m_sizes->setMinimumContentsLength(3);
    m_sizes->setToolTip(QStringLiteral("Font Size"));
    for (const int size : SizeChoices)
        m_sizes->addItem(QString::number(size));
    // A size typed stays in the box, wherever the focus goes, until it is confirmed or a size is picked.
    connect(m_sizes->lineEdit(), &QLineEdit::textEdited, this, [this] { m_sizeBeingEdited = true; });
}

void TFontBoxes::fillFontNames()
{
    if (m_names->count() > 0)
        return;
    // Filling an empty combo box makes its first entry current, so the text already shown is saved
    // and put back.
    const QString shown = m_names->currentText();
    m_names->addItems(QFontDatabase::families());
    m_names->setCurrentText(shown);
}

bool TFontBoxes::enabled() const
{
    return m_names->isEnabled() || m_sizes->isEnabled();
}

void TFontBoxes::show(const TFontBoxValues &values)
{
    SyncingFontBoxes = true;
    setTextWhenDifferent(*m_names, values.name);
    if (!m_sizeBeingEdited && values.size > 0)
        setTextWhenDifferent(*m_sizes, QString::number(values.size));
    SyncingFontBoxes = false;
}
