// TCSVImportForm: a comma-separated file shown as a grid, with the options of the table it becomes.
#pragma once

#include "dialogs/csvimport.h"

#include <QDialog>

#include <array>

class QSpinBox;
class QTableWidget;
class TColorButton;

class TCSVImportForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCSVImportForm(QWidget *owner = nullptr);

    // Fills the preview: one row per line, its first 50 fields cut to 255 characters; the widest line gives the
    // columns. A missing file leaves the preview empty.
    void LoadCsvFile(const QString &fileName);
    const QString &fileName() const { return m_fileName; }
    int columnCount() const;
    int rowCount() const;

    // The colour boxes ask through this.
    std::function<std::optional<TColor>(TColor)> chooseColor;

    TCsvImportResult result() const;
    // Sets the boxes as a user would (each number within its limits).
    void setOptions(const TCsvTableOptions &options);

private:
    void optionEdited();

    QString m_fileName;
    QTableWidget *vst;
    std::array<QSpinBox *, 7> m_numbers {};
    TColorButton *m_borderColor;
    TColorButton *m_cellBorderColor;
    TColorButton *m_tableColor;
};
