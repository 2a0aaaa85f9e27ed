// TLayoutChooserForm: lists the window layouts with their previews so that the user picks one.
#pragma once

#include "dialogs/layoutentries.h"
#include "ui/winmagnetform.h"

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class TzarnButton;

struct TLayoutChooserRequest
{
    std::vector<TLayoutEntry> layouts;
    QString currentLayoutFileName;
    bool showAtStartup = false;
    // Opened by "Choose a Layout..." rather than at start-up: "&Cancel" can be pressed.
    bool fromCommand = false;
};

struct TLayoutChoice
{
    // The chosen layout's path; empty when OK was given with no row focused.
    QString layoutFileName;
    bool showAtStartup = false;
};

class TLayoutChooserForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 45;

    explicit TLayoutChooserForm(const TLayoutChooserRequest &request, QWidget *owner = nullptr);

    // What the opener takes on mrOk.
    TLayoutChoice choice() const;
    int focusedRow() const;
    // Whether the preview shows a picture.
    bool previewShown() const;

    std::function<void()> showHelp;

    QListWidget *lvLayouts;
    QLabel *imgPreview;
    QCheckBox *cbShowAtStartup;
    TzarnButton *btnHelp;
    TzarnButton *btnOK;
    TzarnButton *btnCancel;

public slots:
    void btnOKClick();

private:
    void focusedRowChanged();

    std::vector<TLayoutEntry> m_layouts;
    QString m_chosen;
};
