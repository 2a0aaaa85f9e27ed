// Test stand-in for the reader window's prompts: answers from a script, and a record of what was asked and shown.
#pragma once

#include "reader/readerprompts.h"

#include <deque>
#include <functional>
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
    // The print dialog's answers in order: each sets the printer up as the user would, false = Cancel; and the
    // page counts it was opened with.
    std::deque<std::function<bool(QPrinter &)>> prints;
    std::vector<int> printPageCounts;
    int printerSetups = 0;
    // The Save dialog's answers of "Save as an EXE..." (nothing = Cancel), and the folder and name it proposed.
    std::deque<std::optional<QString>> eBookTargets;
    QStringList eBookProposals;
    // The answers to "open this local file?" in order, and the paths asked about.
    std::deque<bool> localFileAnswers;
    QStringList localFilesAsked;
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

    bool askPrint(QPrinter &printer, int pageCount) override
    {
        printPageCounts.push_back(pageCount);
        if (prints.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return false;
        }
        const auto answer = std::move(prints.front());
        prints.pop_front();
        return answer(printer);
    }
    void askPrinterSetup(QPrinter &) override { ++printerSetups; }
    std::optional<QString> chooseEBookProgramFile(const QString &folder, const QString &fileName) override
    {
        eBookProposals << folder + u'/' + fileName;
        return next(eBookTargets, "Save dialog");
    }
    bool askOpenLocalFile(const QString &path) override
    {
        localFilesAsked << path;
        if (localFileAnswers.empty()) {
            ADD_FAILURE() << "unexpected question about a local file";
            return false;
        }
        const bool answer = localFileAnswers.front();
        localFileAnswers.pop_front();
        return answer;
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
