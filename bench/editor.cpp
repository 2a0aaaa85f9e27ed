// Speed of the editor window: opening a 20,000-item data file until its outline is shown, against loading the
// document alone; switching between two 1 MB notes, against storing one note and loading the other; typing 1,000
// characters into a 1 MB note with the window's update pass on, against the same typing with it off.
#include "benchsupport.h"
#include "core/lexicon/wordlexicon.h"
#include "document/datafilereader.h"
#include "document/datafilewriter.h"
#include "editor/note/notepage.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/window/actionupdater.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/editorprompts.h"
#include "editor/window/maineditor.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

constexpr int ItemCount = 20000;
constexpr int ItemsPerNotebook = 50;
constexpr qsizetype LargeNoteCharacters = 1 << 20;
constexpr int TypedCharacters = 1000;

// The window never asks anything while it is measured.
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

QString benchFolder()
{
    static const QString folder = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/qb-bench-editor");
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

// A note of about 1 MB of text in our RVF, one paragraph per line of text.
QByteArray largeNote(QChar letter)
{
    RichDocument document;
    const QString line = QString(79, letter) + QStringLiteral("\r\n");
    QString text;
    while (text.size() < LargeNoteCharacters)
        text += line;
    document.addPlainText(text);
    return document.saveRvf();
}

TOutlineItem newItem(TOutlineDocument &document, int32_t kind, const QString &name)
{
    TOutlineItem item;
    item.Id = document.NextItemId();
    item.Kind = kind;
    item.ImageIndex = DefaultIconOfKind(kind);
    item.Name = name;
    item.Created = 45000;
    return item;
}

QString writtenFile(const QString &name, const TOutlineDocument &document)
{
    const QString file = benchFolder() + QLatin1Char('/') + name;
    SaveDataFile(file, document, TDataFileLayout::Version40);
    return file;
}

// 400 expanded notebooks of 49 notes each; the first note is focused.
const QString &outlineFile()
{
    static const QString file = [] {
        TOutlineDocument document;
        TOutlineNode *notebook = nullptr;
        for (int index = 0; index < ItemCount; ++index) {
            if (index % ItemsPerNotebook == 0) {
                TOutlineItem item = newItem(document, ItemKind::Notebook, QStringLiteral("Notebook %1").arg(index));
                item.Expanded = 1;
                notebook = document.root().appendChild(std::move(item));
            } else {
                notebook->appendChild(newItem(document, ItemKind::Note, QStringLiteral("Note %1").arg(index)));
            }
        }
        document.focusedItemId = 2;
        return writtenFile(QStringLiteral("outline.qbx"), document);
    }();
    return file;
}

const QString &twoNotesFile()
{
    static const QString file = [] {
        TOutlineDocument document;
        for (QChar letter : { QLatin1Char('a'), QLatin1Char('b') }) {
            TOutlineItem item = newItem(document, ItemKind::Note, QString(letter));
            item.ContentStream = largeNote(letter);
            document.root().appendChild(std::move(item));
        }
        document.focusedItemId = 1;
        return writtenFile(QStringLiteral("notes.qbx"), document);
    }();
    return file;
}

void LoadDocumentAlone20000Items(benchmark::State &state)
{
    for (auto _ : state) {
        BenchHost host;
        TOutlineDocument document;
        if (!LoadDataFile(outlineFile(), host, document).ok)
            state.SkipWithError("load failed");
    }
}

void OpenUntilOutlineShown20000Items(benchmark::State &state)
{
    SilentPrompts prompts;
    TMainEditor window({}, &prompts);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (!window.OpenFile(outlineFile()))
            state.SkipWithError("open failed");
        window.vst()->viewport()->repaint();
    }
}

void StoreOneNoteAndLoadTheOther1MB(benchmark::State &state)
{
    BenchHost host;
    TOutlineDocument document;
    LoadDataFile(twoNotesFile(), host, document);
    TOutlineItem *notes[] = { &document.root().children()[0]->item, &document.root().children()[1]->item };
    TEditorSettings settings;
    TWordLexicon lexicon;
    QWidget window;
    TNotePage page(settings, lexicon, &window);
    page.resize(800, 600);
    page.show();
    page.loadItem(*notes[0]);
    int shown = 0;
    for (auto _ : state) {
        page.storeItem(*notes[shown]);
        shown = 1 - shown;
        page.loadItem(*notes[shown]);
    }
}

void SwitchBetweenTwoNotes1MB(benchmark::State &state)
{
    SilentPrompts prompts;
    TMainEditor window({}, &prompts);
    window.show();
    window.OpenFile(twoNotesFile());
    QCoreApplication::processEvents();
    TOutlineNode *notes[] = { window.lifecycle().document().root().children()[0].get(),
        window.lifecycle().document().root().children()[1].get() };
    int shown = 0;
    for (auto _ : state) {
        shown = 1 - shown;
        window.vst()->focusNode(notes[shown]);
    }
}

// A key typed as the user types it: pressed and released on the focused editor, then the event loop runs once, as it
// does between two keys, so that the update pass the key asked for runs before the next one.
void typeKey(QWidget &editor, QChar character)
{
    const int key = Qt::Key_A + (character.unicode() - 'a');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(&editor, &release);
    QCoreApplication::processEvents();
}

// Every command of the window is registered; the note is shown and has the focus in a Ready window. The argument
// switches the update pass on (1) or off (0).
void TypeThousandCharactersInto1MBNote(benchmark::State &state)
{
    SilentPrompts prompts;
    TMainEditor window({}, &prompts);
    window.show();
    window.activateWindow();
    if (!window.OpenFile(twoNotesFile()))
        state.SkipWithError("open failed");
    QCoreApplication::processEvents();
    QWidget &editor = *window.notePage()->rve();
    editor.setFocus();
    QCoreApplication::processEvents();
    if (!window.Ready() || QApplication::focusWidget() != &editor)
        state.SkipWithError("the note has no focus in a ready window");
    const bool updatePassOn = state.range(0) == 1;
    window.updater().setEnabled(updatePassOn);
    const int passesBefore = window.updater().passCount();
    for (auto _ : state) {
        for (int index = 0; index < TypedCharacters; ++index)
            typeKey(editor, QChar(u'a' + index % 26));
    }
    state.counters["passes"] = double(window.updater().passCount() - passesBefore);
    state.SetItemsProcessed(state.iterations() * TypedCharacters);
    window.lifecycle().setIsModified(false);
}

} // namespace

BENCHMARK(LoadDocumentAlone20000Items)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenUntilOutlineShown20000Items)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StoreOneNoteAndLoadTheOther1MB)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(SwitchBetweenTwoNotes1MB)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(TypeThousandCharactersInto1MBNote)
    ->ArgName("updatePass")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(benchFolder()).removeRecursively();
    return 0;
}
