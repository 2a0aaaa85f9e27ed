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
    // The cover splash's answers in order; without one it continues to the book ("&Open...").
    std::deque<int> coverAnswers;
    // The colour dialog's answers in order (nothing = Cancel), and the colours it was opened on.
    std::deque<std::optional<TColor>> colors;
    std::vector<TColor> colorRequests;
    int aboutBoxes = 0;
    std::vector<TNoteInformation> documentInformation;
    struct Cover
    {
        QString title;
        QImage picture;
        bool fadeIn;
    };
    std::vector<Cover> covers;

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
    int showCoverSplash(const QString &title, const QImage &cover, bool fadeIn) override
    {
        covers.push_back({ title, cover, fadeIn });
        if (coverAnswers.empty())
            return 1;
        const int answer = coverAnswers.front();
        coverAnswers.pop_front();
        return answer;
    }

    std::optional<TColor> chooseColor(TColor current) override
    {
        colorRequests.push_back(current);
        return next(colors, "colour dialog");
    }

    void showAbout() override { ++aboutBoxes; }
    void showDocumentInformation(const TNoteInformation &information) override
    {
        documentInformation.push_back(information);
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
