// TFontBoxes: the font name and size boxes of the "Font Format" toolbar, kept in step with what has the focus.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QComboBox;
class QWidget;
class RichViewEdit;
struct TOutlineFontRecord;
struct TOutlineItem;

// What the boxes show: a font name and a size in points.
struct TFontBoxValues
{
    QString name;
    int size = 0;
    bool operator==(const TFontBoxValues &) const = default;
};

// An outline item shows its own font, or the outline's where it has none (an empty name, a size of 0 or less).
TFontBoxValues outlineItemFontValues(const TOutlineItem &item, const TOutlineFontRecord &outlineFont);

// The boxes change only where they differ, and the size box is left alone while the user types into it. The
// change handlers come with the formatting commands; they ignore changes made while SyncingFontBoxes is set.
class TFontBoxes : public QObject
{
    Q_OBJECT

public:
    explicit TFontBoxes(QWidget *parent);

    QComboBox &lstFonts() const { return *m_names; }
    QComboBox &cmbFontSize() const { return *m_sizes; }
    // Lists the screen's fonts; the window's first show does it once.
    void fillFontNames();
    bool enabled() const;
    // The user is typing into the size box (its tag 1 in the original): the update pass keeps off it.
    bool sizeBeingEdited() const { return m_sizeBeingEdited; }
    void setSizeBeingEdited(bool editing) { m_sizeBeingEdited = editing; }

    void show(const TFontBoxValues &values);

    bool SyncingFontBoxes = false;

private:
    QComboBox *m_names;
    QComboBox *m_sizes;
    bool m_sizeBeingEdited = false;
};

// The text style at the caret of a rich-text editor.
TFontBoxValues caretFontValues(const RichViewEdit &editor);
