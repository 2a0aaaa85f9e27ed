// The outline's font and row-colour commands.
#include "editor/outline/outlinelookcommands.h"

#include "editor/outline/outlinefont.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/editorprompts.h"
#include "editor/window/editorsettings.h"
#include "platform/graphics/color.h"

namespace {

// Carries out the font and row colour commands on the document's outline font record and on the
// item records, asking the user through the prompts. It redraws nothing; the caller has to refresh
// the outline afterwards. The default font lives in two places, the document's record and the
// settings, and is written to both together.
const QString ChangeAllQuestion
    = QStringLiteral("Do you want to set all your existing Outline items to this new default font style?");

} // namespace

TOutlineLookCommands::TOutlineLookCommands(
    TDocumentLifecycle &lifecycle, TEditorPrompts &prompts, TEditorSettings &settings)
    : m_lifecycle(lifecycle)
    , m_prompts(prompts)
    , m_settings(settings)
{
}

bool TOutlineLookCommands::qbaOutlineDefaultFontExecute()
{
    if (!m_lifecycle.HoldsDataFile())
        return false;
    // A reference into the document, so the writes below change the document itself.
    TOutlineFontRecord &record = m_lifecycle.document().outlineFont;
    const auto chosen = m_prompts.chooseFont(fontOfRecord(record), colorToQColor(colorToRgb(record.FontColor)));
    if (!chosen)
        return false;
    m_lifecycle.setIsModified(true);
    setRecordFont(record, chosen->first);
    record.FontColor = qColorToColor(chosen->second);
    // The record is copied whole into the settings, which would also overwrite their background
    // colour; it is saved here and put back after the copy.
    const uint32_t backColor = m_settings.DefTreeFont.BackColor;
    m_settings.DefTreeFont = record;
    m_settings.DefTreeFont.BackColor = backColor;
    // Only the first button gives true. The other two, "Cancel" included, leave existing items
    // alone, but the new default font stays.
    return m_prompts.askThreeChoices(TMessageKind::Confirmation, ChangeAllQuestion,
               { QStringLiteral("Change &All"), QStringLiteral("Do &Not Change"), QStringLiteral("&Cancel") }, {})
        == mrYes;
}

void TOutlineLookCommands::qbaItemUseDefaultFontExecute(const std::vector<TOutlineNode *> &selected)
{
    for (TOutlineNode *node : selected) {
        TOutlineItem &item = node->item;
        item.FontName.clear();
        // Size 0 is what makes the model draw the item in the tree font, whatever family or styles
        // the item holds.
        item.FontSize = 0;
        item.FontColor = NoItemFontColor;
        item.Bold = m_settings.DefTreeFont.Bold;
        item.Italic = m_settings.DefTreeFont.Italic;
        item.Underline = m_settings.DefTreeFont.Underline;
        item.StrikeOut = m_settings.DefTreeFont.StrikeOut;
    }
}

void TOutlineLookCommands::qbaChangeOutlineItemBackgroundColorExecute(
    const TOutlineNode *focused, const std::vector<TOutlineNode *> &selected)
{
    if (!focused)
        return;
    if (const auto chosen = m_prompts.chooseColor(colorToQColor(focused->item.BackColor)))
        setRowColor(selected, *chosen);
}

void TOutlineLookCommands::setRowColor(const std::vector<TOutlineNode *> &selected, const QColor &color)
{
    // Without a selection nothing changes, so the document must not be marked as modified.
    if (selected.empty())
        return;
    // An invalid QColor is stored as 0, which the model treats as no row colour.
    for (TOutlineNode *node : selected)
        node->item.BackColor = color.isValid() ? qColorToColor(color) : 0;
    m_lifecycle.setIsModified(true);
}
