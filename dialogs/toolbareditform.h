// TToolbarEditForm: the customizer's dialog: which toolbars show and which commands each holds, in what order.
#pragma once

#include "dialogs/toolbarcontent.h"
#include "ui/winmagnetform.h"
#include "ui/zarnchecklistbox.h"

#include <map>

class QComboBox;
class QListWidgetItem;
class TzarnButton;

// The toolbars are listed with a check box each for whether they show; the selected toolbar's commands beside
// them; the commands that can be added by category at the right. Nothing changes outside the dialog: the opener
// takes toolbars() on mrOk.
class TToolbarEditForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TToolbarEditForm(const TToolbarEditRequest &request, QWidget *owner = nullptr);

    const std::vector<TToolbarContent> &toolbars() const { return m_toolbars; }
    // The selected available command's name; empty for none.
    QString selectedCommand() const;

    TzarnCheckListBox *lbToolbars;
    TzarnListBox *lbItems;
    QComboBox *cbCategories;
    TzarnListBox *lbCommands;
    TzarnButton *btnAdd;
    TzarnButton *btnRemove;
    TzarnButton *btnUp;
    TzarnButton *btnDown;
    TzarnButton *btnOK;
    TzarnButton *btnCancel;

private:
    void buildLayout();
    void fillToolbars();
    void fillCategories();
    void showCategory();
    void toolbarChecked(int row, bool checked);
    void addCommand();
    void removeItem();
    void moveItem(int step);
    void showItems(int selectRow);
    void updateButtons();
    TToolbarContent *selectedToolbar();
    QListWidgetItem *itemRow(const QString &name) const;

    std::vector<TToolbarContent> m_toolbars;
    std::vector<TToolbarCommand> m_commands;
    std::map<QString, const TToolbarCommand *> m_commandsByName;
};
