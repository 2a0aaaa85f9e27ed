// Test stand-in for the window's prompts: answers from a script, and a record of everything asked and shown.
#pragma once

#include "dialogs/aboutform.h"
#include "editor/window/chromeprompts.h"
#include "editor/window/editorprompts.h"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

class ScriptedPrompts : public TEditorPrompts, public TChromePrompts
{
public:
    // Answers of the question boxes, in order; a question beyond the script fails the test.
    std::deque<ModalResult> answers;
    std::vector<QString> questions;
    std::vector<QStringList> questionButtons;
    std::vector<QString> messages;
    std::vector<TMessageKind> messageKinds;
    // The password prompt's answers (nothing = Cancel).
    std::deque<std::optional<QString>> passwords;
    std::vector<QString> passwordCaptions;
    std::deque<std::optional<TFileChoice>> files;
    std::vector<TFileDialogRequest> fileRequests;
    // The password-change dialog's new passwords (nothing = Cancel), and what it was opened with.
    std::deque<std::optional<QString>> newPasswords;
    std::deque<std::optional<std::pair<QFont, QColor>>> fonts;
    std::deque<std::optional<QColor>> colors;
    std::vector<QString> changeCaptions;
    std::vector<QString> changeCurrentPasswords;

    ModalResult askThreeChoices(
        TMessageKind, const QString &text, const QStringList &captions, const QString &) override
    {
        return answer(text, captions);
    }
    ModalResult askTwoChoices(TMessageKind, const QString &text, const QStringList &captions, const QString &) override
    {
        return answer(text, captions);
    }
    void showMessage(TMessageKind kind, const QString &text, const QString & = {}) override
    {
        messages.push_back(text);
        messageKinds.push_back(kind);
    }
    std::optional<QString> askPassword(const QString &caption, const QString &) override
    {
        passwordCaptions.push_back(caption);
        return next(passwords, "password prompt");
    }
    std::optional<TFileChoice> chooseFile(const TFileDialogRequest &request) override
    {
        fileRequests.push_back(request);
        return next(files, "file dialog");
    }
    std::optional<std::pair<QFont, QColor>> chooseFont(const QFont &, const QColor &) override
    {
        return next(fonts, "font dialog");
    }
    std::optional<QColor> chooseColor(const QColor &) override { return next(colors, "colour dialog"); }
    std::optional<QString> changePassword(const QString &caption, const QString &, const QString &current) override
    {
        changeCaptions.push_back(caption);
        changeCurrentPasswords.push_back(current);
        return next(newPasswords, "password-change dialog");
    }

    // The frame's dialogs: what they were opened with, and the scripted answers.
    std::vector<QString> helpTopics;
    std::vector<QString> openedAddresses;
    std::vector<QString> aboutProductLines;
    std::vector<TSettingsRequest> settingsRequests;
    std::deque<std::optional<TSettingsRequest>> settingsAnswers;
    std::vector<TLayoutChooserRequest> chooserRequests;
    std::deque<std::optional<TLayoutChoice>> chooserAnswers;
    // The hyperlink dialog's answers (nothing = Cancel), and what it was opened with.
    std::vector<TShapeHyperlinkRequest> hyperlinkRequests;
    std::deque<std::optional<TShapeHyperlinkResult>> hyperlinkAnswers;
    QString layoutFileToSave;
    QString layoutFileToOpen;
    QStringList layoutErrors;

    void showHelpTopic(const QString &topic) override { helpTopics.push_back(topic); }
    void openAddress(const QString &address) override { openedAddresses.push_back(address); }
    void showAbout(const TAboutRequest &request) override { aboutProductLines.push_back(request.productLine); }
    std::optional<TSettingsRequest> askSettings(const TSettingsRequest &request, const TSettingsHotkey &hotkey) override
    {
        settingsRequests.push_back(request);
        hotkey.unregisterHotkey();
        std::optional<TSettingsRequest> answer = next(settingsAnswers, "settings dialog");
        hotkey.registerHotkey(answer ? answer->settings : request.settings);
        return answer;
    }
    QString askLayoutFileToSave(const QString &) override { return layoutFileToSave; }
    QString askLayoutFileToOpen(const QString &) override { return layoutFileToOpen; }
    void showLayoutError(const QString &text) override { layoutErrors << text; }
    std::optional<TLayoutChoice> chooseLayout(const TLayoutChooserRequest &request) override
    {
        chooserRequests.push_back(request);
        return next(chooserAnswers, "layout chooser");
    }
    std::optional<TShapeHyperlinkResult> editHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &) override
    {
        hyperlinkRequests.push_back(request);
        return next(hyperlinkAnswers, "hyperlink dialog");
    }

private:
    ModalResult answer(const QString &text, const QStringList &captions)
    {
        questions.push_back(text);
        questionButtons.push_back(captions);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return mrCancel;
        }
        const ModalResult result = answers.front();
        answers.pop_front();
        return result;
    }
    template <typename T> T next(std::deque<T> &script, const char *what)
    {
        if (script.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return T {};
        }
        T value = script.front();
        script.pop_front();
        return value;
    }
};
