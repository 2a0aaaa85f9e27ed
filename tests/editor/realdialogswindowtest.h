// An editor window whose colour, shape hyperlink and file dialogs are the window's own, for tests that answer them
// with the keys as the user does; every other question keeps its scripted answer.
#pragma once

#include "editortesthelpers.h"
#include "realfiledialogprompts.h"

#include <QApplication>
#include <QTest>

class RealDialogPrompts : public RealFileDialogPrompts
{
public:
    std::optional<QColor> chooseColor(const QColor &color) override
    {
        return TWindowPrompts(parent).chooseColor(color);
    }
    std::optional<TShapeHyperlinkResult> askShapeHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser) override
    {
        return TWindowPrompts(parent).askShapeHyperlink(request, chooser);
    }
};

class RealDialogsWindowTest : public EditorWindowTest
{
protected:
    RealDialogPrompts dialogs;

    // The window shown with the document open in it and active, as after the user opened the file.
    void openWithRealDialogs(const QString &fileName, const DataFileFixture::Document &document)
    {
        window = std::make_unique<TMainEditor>(settings, &dialogs);
        dialogs.parent = window.get();
        window->show();
        QCoreApplication::processEvents();
        const QString written = writeDataFile(fileName, document);
        ASSERT_TRUE(window->OpenFile(written));
        window->setOpenFilename(written);
        QApplication::setActiveWindow(window.get());
        QTest::qWait(50);
    }

    void TearDown() override
    {
        WindowDriving::dropWaitingSteps();
        window.reset();
    }
};
