// The editor window started as the program starts, with a theme colour stored in its settings, for the tests of
// its themed look.
#pragma once

#include "core/controller/appcontroller.h"
#include "core/settings/autostartentry.h"
#include "core/settings/settingsstorage.h"
#include "editor/note/notepage.h"
#include "editor/window/editorwindowfactory.h"
#include "editor/window/maineditor.h"
#include "platform/registry/registry.h"
#include "platform/richtext/richviewedit.h"
#include "support/datafilefixtures.h"
#include "support/rvffixtures.h"
#include "ui/drawroutines.h"
#include "ui/themecolors.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QColor entry(TColor c)
{
    return colorToQColor(c);
}

// The middle row of the toolbars' gradient from the face lightened by 16 to the face darkened by 16 (each channel
// clamped, so a channel near its end is not the face's own at the middle).
QColor toolbarMiddle()
{
    return BlendColors(
        entry(ShiftColorChannels(ThemeColors.BtnFace, 16)), entry(ShiftColorChannels(ThemeColors.BtnFace, -16)), 128);
}

class ThemedEditorWindow : public ::testing::Test
{
protected:
    ThemedEditorWindow() { m_registry = std::make_unique<Registry>(std::make_shared<RegistryFile>(storeFile())); }

    ~ThemedEditorWindow() override
    {
        for (TMainEditor *window : TMainEditor::editorWindows())
            delete window;
        SetThemeColor(clBtnFace);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    QString storeFile() const { return m_folder.filePath(QStringLiteral("registry.json")); }

    // The program as it starts with the theme colour stored in its settings.
    TMainEditor &start(TColor base)
    {
        m_windows.reset();
        for (TMainEditor *window : TMainEditor::editorWindows())
            delete window;
        EXPECT_TRUE(m_registry->openKey(SettingsKeys::MainKey, true));
        m_registry->writeInteger(QStringLiteral("ThemeColor"), qint32(base));
        m_registry->closeKey();
        m_windows = std::make_unique<TAppController>(TCommandLine(), m_factory, *m_registry, m_autostart);
        QCoreApplication::sendPostedEvents(m_windows.get());
        QCoreApplication::processEvents();
        auto &window = dynamic_cast<TMainEditor &>(*m_windows->CurrentMainEditor());
        window.resize(1100, 700);
        QCoreApplication::processEvents();
        return window;
    }

    // The program started as above with the document open from its data file.
    TMainEditor &startWith(TColor base, const DataFileFixture::Document &document)
    {
        QFile file(m_folder.filePath(QStringLiteral("document.qbx")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DataFileFixture::dataFile("4.0", document));
        file.close();
        TMainEditor &window = start(base);
        m_windows->MRUListClick(file.fileName());
        window.show();
        return window;
    }

    // The window showing a note of one paragraph, the caret in it (put there by a click), so the formatting commands
    // are on.
    TMainEditor &startShowingNote(TColor base)
    {
        DataFileFixture::Document document;
        DataFileFixture::Item note;
        note.name = QStringLiteral("Note");
        note.content = RvfFixture::oneParagraph();
        document.items.push_back(note);
        TMainEditor &window = startWith(base, document);
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        QTest::mouseClick(window.notePage()->rve()->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
        QCoreApplication::processEvents();
        return window;
    }

    // A document of that many notes named by the pattern (%1: the note's number), one outline row each.
    static DataFileFixture::Document notes(uint32_t count, const QString &pattern = QStringLiteral("Note %1"))
    {
        DataFileFixture::Document document;
        for (uint32_t id = 1; id <= count; ++id) {
            DataFileFixture::Item note;
            note.id = id;
            note.name = pattern.arg(id);
            document.items.push_back(note);
        }
        return document;
    }

    static QPoint at(const QWidget &part, const TMainEditor &window, QPoint inPart)
    {
        return part.mapTo(&window, inPart);
    }

    QTemporaryDir m_folder;
    TEditorWindowFactory m_factory;
    std::unique_ptr<Registry> m_registry;
    TAutostartEntry m_autostart { m_folder.filePath(QStringLiteral("QuillboxPro.desktop")), QStringLiteral("/q") };
    std::unique_ptr<TAppController> m_windows;
};

} // namespace
