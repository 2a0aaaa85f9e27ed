// TTablePanel: the "Table" panel (dpTableProps): the table at the caret and its cells, each box applied at once.
#pragma once

#include "editor/table/notetables.h"

#include <QWidget>

#include <map>
#include <optional>

class QAbstractButton;
class QMenu;
class QSpinBox;
class QToolButton;
class TColorButton;
class TWidthSpinBox;

class TTablePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TTablePanel(QWidget *parent = nullptr);

    // Shows the values without reporting changes; nothing disables every box.
    void fill(const std::optional<NoteTables::TTablePanelValues> &values);

    // The colour boxes ask through this.
    void setColorChooser(const std::function<std::optional<TColor>(TColor)> &choose);
    QMenu &cellBackgroundMenu() const { return *m_cellBackground; }
    QMenu &tableBackgroundMenu() const { return *m_tableBackground; }
    QAbstractButton &advancedButton() const { return *m_advanced; }
    // The background picture buttons act on the note at once: a dialog that hands the values back on OK goes
    // without them.
    void hideBackgroundPictures();

    // The box that shows a field (a spin box or a colour box), for tests and screenshots.
    QWidget *box(NoteTables::TTableField field) const;

signals:
    void fieldChanged(NoteTables::TTableField field, int value);
    void closeClicked();
    // The panel has come into sight.
    void shown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSpinBox *addSpin(NoteTables::TTableField field, const char *name);
    TWidthSpinBox *addWidth(NoteTables::TTableField field, const char *name, bool spaceBeforePostfix, int maximum);
    TColorButton *addColor(NoteTables::TTableField field, const char *name);
    QToolButton *addBackgroundButton(QMenu *&menu);
    void setWidth(NoteTables::TTableField field, const std::optional<NoteTables::TWidthValue> &width);
    void setSpin(NoteTables::TTableField field, int value);
    void setColor(NoteTables::TTableField field, TColor color);

    std::map<NoteTables::TTableField, QWidget *> m_boxes;
    QMenu *m_cellBackground = nullptr;
    QMenu *m_tableBackground = nullptr;
    QAbstractButton *m_advanced = nullptr;
    bool m_filling = false;
};
