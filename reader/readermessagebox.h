// ShowMessageBox: the reader's message box with one "&OK" button.
#pragma once

#include <QString>

class QWidget;

enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// Shows the message on the program's message box form: the kind's title word in its colour, its picture and
// the caption "eBook Reader 4.6 - " and the kind; one "&OK" button and no Help button. Returns the modal
// result. The help topic is kept on the form for symmetry with the editor's boxes; the reader has no help.
int ShowMessageBox(MessageKind kind, const QString &text, const QString &helpTopic = {}, QWidget *owner = nullptr);
