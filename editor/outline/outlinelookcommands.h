// TOutlineLookCommands: the commands that change how outline items look: the outline's default font, item fonts
// and row colours.
#pragma once

#include <QColor>
#include <vector>

class TDocumentLifecycle;
class TEditorPrompts;
class TOutlineNode;
struct TEditorSettings;

class TOutlineLookCommands
{
public:
    TOutlineLookCommands(TDocumentLifecycle &lifecycle, TEditorPrompts &prompts, TEditorSettings &settings);

    // "Change Default Font of Outline": true when the user asked to give every item the new default font.
    bool qbaOutlineDefaultFontExecute();
    // "Set Default Font to Selected Items": the items take the outline's font and the default styles.
    void qbaItemUseDefaultFontExecute(const std::vector<TOutlineNode *> &selected);
    // "Other Color...": the colour dialog preset with the focused item's row colour.
    void qbaChangeOutlineItemBackgroundColorExecute(
        const TOutlineNode *focused, const std::vector<TOutlineNode *> &selected);
    // A palette colour, or "Default/Transparent" (an invalid colour).
    void setRowColor(const std::vector<TOutlineNode *> &selected, const QColor &color);

private:
    TDocumentLifecycle &m_lifecycle;
    TEditorPrompts &m_prompts;
    TEditorSettings &m_settings;
};
