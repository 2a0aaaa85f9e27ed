// TTableSizeForm: the size of a new table, typed as rows and columns or picked on a grid of cells.
#pragma once

#include <QDialog>
#include <QSize>

class QSpinBox;
class TTableSizeGrid;

// "Insert Table...": two number boxes and the grid; a click on the grid takes its size at once.
class TTableSizeForm : public QDialog
{
    Q_OBJECT
public:
    // With gridOnly the form is the quick grid alone, a pop-up at the mouse.
    explicit TTableSizeForm(bool gridOnly, QWidget *owner = nullptr);

    int rows() const;
    int columns() const;
    void setSize(int rows, int columns);

private:
    QSpinBox *m_rows = nullptr;
    QSpinBox *m_columns = nullptr;
    TTableSizeGrid *m_grid;
};
