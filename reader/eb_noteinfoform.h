// TEB_NoteInfoForm: the document information dialog: the book's title, author and copyright, and the figures of
// the focused item and the note page shown last.
#pragma once

#include "reader/noteinformation.h"
#include "ui/winmagnetform.h"

class QLabel;
class TzarnButton;

class TEB_NoteInfoForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TEB_NoteInfoForm(const TNoteInformation &information, QWidget *owner = nullptr);

    // The value shown beside the caption, or empty for a caption the form does not have.
    QString valueOf(const QString &caption) const;

    TzarnButton *btnClose;

private:
    void addRow(const QString &caption, const QString &value);

    QList<std::pair<QString, QLabel *>> m_rows;
};
