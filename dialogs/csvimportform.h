// TCSVImportForm: a comma-separated file shown as a grid, with the options of the table it becomes.
#pragma once

#include "dialogs/csvimport.h"
#include "ui/winmagnetform.h"

#include <array>

class AbstractRegistry;
class QSpinBox;
class QTableView;
class TColorButton;
class TCsvPreviewModel;

class TCSVImportForm : public TWinMagnetDialog
{
    Q_OBJECT
public:
    // The registry keeps the form's place and size under "CSVImportForm"; none: the form keeps nothing.
    explicit TCSVImportForm(QWidget *owner = nullptr, AbstractRegistry *registry = nullptr);
    ~TCSVImportForm() override;

    // Fills the preview: one row per line, its first 50 fields cut to 255 characters; the widest line gives the
    // columns. A missing file leaves the preview empty.
    void LoadCsvFile(const QString &fileName);
    const QString &fileName() const { return m_fileName; }
    int columnCount() const;
    int rowCount() const;

    // The colour boxes ask through this.
    std::function<std::optional<TColor>(TColor)> chooseColor;
    // "OK" warns through this while the form stays open (the program's message box unless replaced).
    std::function<void(const QString &text)> showWarning;

    // Why "OK" cannot make a table of the preview (no columns, too many cells); nothing when it can.
    std::optional<QString> importProblem() const;

    TCsvImportResult result() const;
    // Sets the boxes as a user would (each number within its limits).
    void setOptions(const TCsvTableOptions &options);

protected:
    void done(int result) override;

private:
    void optionEdited();
    void okClicked();
    void loadPlacement();
    void savePlacement();

    AbstractRegistry *m_registry;
    QString m_fileName;
    TCsvPreviewModel *m_preview;
    QTableView *vst;
    std::array<QSpinBox *, 7> m_numbers {};
    TColorButton *m_borderColor;
    TColorButton *m_cellBorderColor;
    TColorButton *m_tableColor;
};
