// Scripted answers whose file choices go through the window's real open and save dialogs, for tests that type a
// file's name into them.
#pragma once

#include "editor/window/windowprompts.h"
#include "scriptedprompts.h"

class RealFileDialogPrompts : public ScriptedPrompts
{
public:
    QWidget *parent = nullptr;
    std::optional<TFileChoice> chooseFile(const TFileDialogRequest &request) override
    {
        fileRequests.push_back(request);
        return TWindowPrompts(parent).chooseFile(request);
    }
};
