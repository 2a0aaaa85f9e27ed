// Test stand-in for the reader window's prompts: answers from a script, and a record of what was asked and shown.
#pragma once

#include "reader/readerprompts.h"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

class ScriptedReaderPrompts : public TReaderPrompts
{
public:
    // The password dialog's answers in order (nothing = Cancel); a question beyond the script fails the test.
    std::deque<std::optional<QString>> passwords;
    QStringList passwordCaptions;
    std::deque<std::optional<QString>> files;
    std::vector<TBookFileRequest> fileRequests;
    QStringList messages;
    std::vector<MessageKind> messageKinds;

    void showMessage(MessageKind kind, const QString &text) override
    {
        messages.push_back(text);
        messageKinds.push_back(kind);
    }
    std::optional<QString> askPassword(const QString &caption, const QString &) override
    {
        passwordCaptions.push_back(caption);
        return next(passwords, "password dialog");
    }
    std::optional<QString> chooseBookFile(TBookFileRequest &request) override
    {
        fileRequests.push_back(request);
        return next(files, "Open dialog");
    }

private:
    template <typename T> std::optional<T> next(std::deque<std::optional<T>> &script, const char *what)
    {
        if (script.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        std::optional<T> answer = script.front();
        script.pop_front();
        return answer;
    }
};
