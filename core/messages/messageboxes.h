// The message-box routines: every error, warning and question of the editor on the program's message box.
#pragma once

#include <QString>

class TteDynaMess;

// The kinds a box is shown as; any other number keeps the form's own caption and title and shows no picture.
enum MessageKind : quint8 { mkWarning = 0, mkError = 1, mkInformation = 2, mkConfirmation = 3 };

// The results are the form's modal results: 6 for the first button (the default, also Enter), 7 for the
// second, 2 for the third (also Esc) and for closing the box by its frame. The help topic goes to the box's
// Help button and may be empty.

// One button "&OK".
int ShowMessageBox(quint8 kind, const QString &text, const QString &helpTopic = QString());
int AskTwoChoices(
    quint8 kind, const QString &text, const QString &helpTopic, const QString &caption1, const QString &caption2);
int AskThreeChoices(quint8 kind, const QString &text, const QString &helpTopic, const QString &caption1,
    const QString &caption2, const QString &caption3);
// Shows "Don't show this again." while askOption is on; askOption becomes false when the user ticks it, and the
// caller then applies the remembered answer instead of asking.
int AskThreeChoicesRemembered(bool &askOption, quint8 kind, const QString &text, const QString &helpTopic,
    const QString &caption1, const QString &caption2, const QString &caption3);

// Caption, title word, title colour and picture of the kind; used by the routines, and by tests.
void ApplyMessageKind(TteDynaMess &box, quint8 kind);
