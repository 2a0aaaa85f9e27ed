// TEditorWindowFactory: makes the application controller's editor windows.
#pragma once

#include "core/controller/maineditorfactory.h"

class TEditorWindowFactory : public MainEditorFactory
{
public:
    MainEditorWindow *createMainEditor(TAppController &controller, const QString &openFileName) override;
};
