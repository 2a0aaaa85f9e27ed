// Prompts for a window that is measured: it never asks anything, every question is answered "no".
#pragma once

#include "editor/window/editorprompts.h"

// Each override returns at once without opening a dialog, so the window's code carries on with
// nobody at the screen. The two button questions give mrNo whatever choices they are handed;
// passwords, files, fonts and colours come back as an empty optional.
class SilentPrompts : public TEditorPrompts
{
public:
    ModalResult askThreeChoices(TMessageKind, const QString &, const QStringList &, const QString &) override
    {
        return mrNo;
    }
    ModalResult askTwoChoices(TMessageKind, const QString &, const QStringList &, const QString &) override
    {
        return mrNo;
    }
    // The text is dropped, so a message raised during a measurement leaves no trace in the output.
    void showMessage(TMessageKind, const QString &, const QString &) override { }
    std::optional<QString> askPassword(const QString &, const QString &) override { return std::nullopt; }
    std::optional<TFileChoice> chooseFile(const TFileDialogRequest &) override { return std::nullopt; }
    std::optional<std::pair<QFont, QColor>> chooseFont(const QFont &, const QColor &) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor &) override { return std::nullopt; }
    std::optional<QString> changePassword(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};
