// Speed of the editor window: opening a 20,000-item data file until its outline is shown, against loading the
// document alone; a new window opening 20,000 notes (about 105 MB of note text in our RVF) until its first paint,
// against the data-file reader's load of the same file, and the peak memory of doing so against the file's size,
// beside that of a new window that opened nothing; a window showing a file of one 5 MB RTF note at start (shown,
// then opened at once, as the program's start does), against opening it in a window that runs already, with the
// longest time the window leaves keys unanswered while the note is laid out, and against selecting it in the outline
// of a running window that shows a notebook; switching between two 1 MB notes, against storing one note and loading
// the other; typing 1,000 characters into a 1 MB note with the window's update pass on, against the same typing with
// it off; Save after one character typed into a note of a file of 20,000 notes (105 MB of text: 224 MB stored plain,
// about 76 MB compressed), with its backup, against writing the file's bytes once with one sync, in turns.
#include "benchsupport.h"
#include "core/compression/notecontentcompression.h"
#include "core/lexicon/wordlexicon.h"
#include "document/datafilereader.h"
#include "document/datafilewriter.h"
#include "editor/note/notepage.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/window/actionupdater.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/maineditor.h"
#include "peakmemory.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfwriter.h"
#include "richbenchnote.h"
#include "silentprompts.h"
#include "ui/tbxzarngraytheme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int ItemCount = 20000;
constexpr int ItemsPerNotebook = 50;
constexpr qsizetype LargeNoteCharacters = 1 << 20;
constexpr int TypedCharacters = 1000;
// 20,000 notes of this many characters (two bytes each in RVF) make about 105 MB.
constexpr int NoteCharacters = 2600;
constexpr int NoteParagraphCharacters = 130;
constexpr int NotesPerBoard = 100;
constexpr int HugeNoteLines = 60000;
// How long the window is watched after showing the huge note, for the longest time it leaves events waiting.
constexpr int WatchAfterShowMs = 3000;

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

// A note of plain paragraphs of words in our RVF, numbered so that no two notes are alike.
QByteArray textNote(int number)
{
    RichContent content;
    const QString words = QStringLiteral("note %1 holds a paragraph of plain words written in the program's own "
                                         "form, as a user types them ")
                              .arg(number);
    int written = 0;
    while (written < NoteCharacters) {
        RichContentItem paragraph;
        paragraph.paraStart = true;
        while (paragraph.text.size() < NoteParagraphCharacters)
            paragraph.text += words;
        written += int(paragraph.text.size());
        content.items.push_back(std::move(paragraph));
    }
    return RvfWriter::write(content);
}

// Notebooks of 100 notes each, 20,000 items in all, every note about 5 KB of RVF; the first notebook is focused, so
// that the window opens on its board of 100 cards. Kept between runs.
const QString &textNotesFile()
{
    static const QString file = [] {
        const QString path = benchDataFolder() + QStringLiteral("/editor-20000-notes.qbx");
        if (QFile::exists(path))
            return path;
        TOutlineDocument document;
        TOutlineNode *notebook = nullptr;
        for (int index = 0; index < ItemCount; ++index) {
            if (index % (NotesPerBoard + 1) == 0) {
                TOutlineItem item = newItem(document, ItemKind::Notebook, QStringLiteral("Notebook %1").arg(index));
                item.Expanded = 1;
                notebook = document.root().appendChild(std::move(item));
            } else {
                TOutlineItem item = newItem(document, ItemKind::Note, QStringLiteral("Note %1").arg(index));
                item.ContentStream = textNote(index);
                notebook->appendChild(std::move(item));
            }
        }
        document.focusedItemId = 1;
        SaveDataFile(path, document, TDataFileLayout::Version40);
        return path;
    }();
    return file;
}

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

// 60,000 lines of RTF as a word processor writes them, about 5 MB.
QByteArray hugeRtfNote()
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\r\n";
    for (int line = 0; line < HugeNoteLines; ++line)
        rtf += "Line " + QByteArray::number(line)
            + " of a long note, with enough words to fill most of a line\\par\r\n";
    return rtf + "}";
}

// A note holding the RTF text.
TOutlineItem rtfNote(TOutlineDocument &document, const QString &name, const QByteArray &rtf)
{
    TOutlineItem item = newItem(document, ItemKind::Note, name);
    item.ContentFormat = ContentFormat::Rtf;
    item.ContentStream = rtf;
    return item;
}

const QString &hugeNoteFile()
{
    static const QString file = [] {
        TOutlineDocument document;
        document.root().appendChild(rtfNote(document, QStringLiteral("Huge"), hugeRtfNote()));
        document.focusedItemId = 1;
        return writtenFile(QStringLiteral("huge-note.qbx"), document);
    }();
    return file;
}

// A small note (focused), a notebook and the huge note, side by side in the outline.
const QString &hugeNoteBesideNotebookFile()
{
    static const QString file = [] {
        TOutlineDocument document;
        document.root().appendChild(rtfNote(document, QStringLiteral("Small"), "{\\rtf1\\ansi A small note}"));
        document.root().appendChild(newItem(document, ItemKind::Notebook, QStringLiteral("Notebook")));
        document.root().appendChild(rtfNote(document, QStringLiteral("Huge"), hugeRtfNote()));
        document.focusedItemId = 1;
        return writtenFile(QStringLiteral("huge-beside-notebook.qbx"), document);
    }();
    return file;
}

// The longest time the event loop leaves a 10 ms timer waiting while it runs for ms.
qint64 longestStallMs(int ms)
{
    QElapsedTimer since;
    since.start();
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, since.restart()); });
    tick.start(10);
    QElapsedTimer watched;
    watched.start();
    while (watched.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return longest;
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

// The data-file reader alone, without a window: the baseline of the opening rows.
void loadAloneRepeatedly(benchmark::State &state, const QString &file)
{
    for (auto _ : state) {
        BenchHost host;
        TOutlineDocument document;
        if (!LoadDataFile(file, host, document).ok)
            state.SkipWithError("load failed");
    }
}

void LoadDocumentAlone20000Items(benchmark::State &state)
{
    loadAloneRepeatedly(state, outlineFile());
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

void ReadDataFileAlone20000Notes(benchmark::State &state)
{
    loadAloneRepeatedly(state, textNotesFile());
    state.counters["file_MB"] = double(fileSize(textNotesFile())) / 1e6;
}

// A new window as the program makes its first one: made, shown, the file opened, painted.
void openNewWindowAndPaint(const QString &file, SilentPrompts &prompts, std::unique_ptr<TMainEditor> &window)
{
    window = std::make_unique<TMainEditor>(TEditorSettings {}, &prompts);
    window->show();
    if (!window->OpenFile(file))
        qFatal("open failed");
    window->repaint();
}

void NewWindowOpens20000NotesToFirstPaint(benchmark::State &state)
{
    SilentPrompts prompts;
    textNotesFile();
    for (auto _ : state) {
        std::unique_ptr<TMainEditor> window;
        openNewWindowAndPaint(textNotesFile(), prompts, window);
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(fileSize(textNotesFile())) / 1e6;
}

// The peak memory of a new window in a process of its own, with the file opened, or none when file is empty; 0 when
// the window did not open it.
double peakBytesOfNewWindow(const QString &file)
{
    QProcess process;
    QStringList arguments { QStringLiteral("--peak-open") };
    if (!file.isEmpty())
        arguments << file;
    process.start(QCoreApplication::applicationFilePath(), arguments);
    process.waitForFinished(-1);
    return process.exitCode() == 0 ? process.readAllStandardOutput().trimmed().toDouble() * 1024 : 0;
}

// The window of the row above, for its peak memory; beside it the peak of a new window that opened nothing (the
// program itself: Qt, fonts, the window's areas and panels).
void PeakMemoryOfNewWindowWith20000Notes(benchmark::State &state)
{
    double peakBytes = 0;
    double emptyWindowBytes = 0;
    for (auto _ : state) {
        peakBytes = peakBytesOfNewWindow(textNotesFile());
        emptyWindowBytes = peakBytesOfNewWindow({});
        if (peakBytes == 0 || emptyWindowBytes == 0)
            state.SkipWithError("the window did not open");
    }
    state.counters["peak_MB"] = peakBytes / 1e6;
    state.counters["peak_per_file_size"] = peakBytes / double(fileSize(textNotesFile()));
    state.counters["empty_window_peak_MB"] = emptyWindowBytes / 1e6;
}

// The peak of a new window that opened the file at path, or of one that opened nothing when path is empty.
int printPeakOfNewWindow(const QString &path)
{
    SilentPrompts prompts;
    std::unique_ptr<TMainEditor> window;
    if (path.isEmpty()) {
        window = std::make_unique<TMainEditor>(TEditorSettings {}, &prompts);
        window->show();
        window->repaint();
    } else {
        openNewWindowAndPaint(path, prompts, window);
    }
    QCoreApplication::processEvents();
    printOwnPeakKilobytes();
    return 0;
}

void HugeNoteShownAtStart(benchmark::State &state)
{
    SilentPrompts prompts;
    hugeNoteFile();
    qint64 stall = 0;
    for (auto _ : state) {
        std::unique_ptr<TMainEditor> window;
        openNewWindowAndPaint(hugeNoteFile(), prompts, window);
        state.PauseTiming();
        stall = longestStallMs(WatchAfterShowMs);
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms_after"] = double(stall);
}

void HugeNoteOpenedInRunningWindow(benchmark::State &state)
{
    SilentPrompts prompts;
    TMainEditor window({}, &prompts);
    window.show();
    QCoreApplication::processEvents();
    hugeNoteFile();
    qint64 stall = 0;
    for (auto _ : state) {
        if (!window.OpenFile(hugeNoteFile()))
            state.SkipWithError("open failed");
        window.repaint();
        state.PauseTiming();
        stall = longestStallMs(WatchAfterShowMs);
        window.lifecycle().setIsModified(false);
        window.lifecycle().qbaNewExecute();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms_after"] = double(stall);
}

// The huge note selected in the outline while the window shows a notebook, the note page hidden behind the board
// after it showed a small note: until the window is painted with the note.
void HugeNoteSelectedFromShownNotebook(benchmark::State &state)
{
    SilentPrompts prompts;
    TMainEditor window({}, &prompts);
    window.show();
    if (!window.OpenFile(hugeNoteBesideNotebookFile()))
        state.SkipWithError("open failed");
    QCoreApplication::processEvents();
    TOutlineNode *notebook = window.lifecycle().document().root().children()[1].get();
    TOutlineNode *huge = window.lifecycle().document().root().children()[2].get();
    qint64 stall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.vst()->focusNode(notebook);
        QCoreApplication::processEvents();
        if (window.notePage()->isVisible())
            state.SkipWithError("the note page shows beside the notebook");
        state.ResumeTiming();
        window.vst()->focusNode(huge);
        window.repaint();
        state.PauseTiming();
        stall = longestStallMs(WatchAfterShowMs);
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms_after"] = double(stall);
    window.lifecycle().setIsModified(false);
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

// 20,000 notes of this many characters of words make about 105 MB of text.
constexpr int SavedNoteCharacters = 5250;
constexpr int SavedNoteVariants = 64;

// Words of random letters: as hard to pack as a user's own prose, a third of the bytes our RVF keeps it in.
QString randomSentence(QRandomGenerator &random)
{
    QString text;
    for (int word = 0; word < 12; ++word) {
        for (int letter = 2 + random.bounded(8); letter > 0; --letter)
            text += QChar(u'a' + random.bounded(26));
        text += QLatin1Char(' ');
    }
    return text + QStringLiteral(". ");
}

QByteArray wordsNote(int variant)
{
    QRandomGenerator random { quint32(variant) };
    RichContent content;
    int written = 0;
    while (written < SavedNoteCharacters) {
        const QString text = randomSentence(random);
        content.items.push_back(RichBenchNote::textItem(0, text, written % 600 < int(text.size())));
        written += int(text.size());
    }
    return RvfWriter::write(content);
}

// The notes in notebooks of 100, stored plain or compressed; the first note is focused. Kept between runs.
const QString &savedNotesFile(bool compressed)
{
    static QString files[2];
    QString &file = files[compressed];
    if (!file.isEmpty())
        return file;
    file = benchDataFolder()
        + (compressed ? QStringLiteral("/editor-save-compressed.qbx") : QStringLiteral("/editor-save-plain.qbx"));
    if (QFile::exists(file))
        return file;
    std::vector<QByteArray> notes;
    for (int variant = 0; variant < SavedNoteVariants; ++variant) {
        notes.push_back(wordsNote(variant));
        if (compressed) {
            QByteArray packed;
            CompressNoteContent(notes.back(), packed);
            notes.back() = packed;
        }
    }
    TOutlineDocument document;
    TOutlineNode *notebook = nullptr;
    for (int index = 0; index < ItemCount; ++index) {
        if (index % (NotesPerBoard + 1) == 0) {
            notebook = document.root().appendChild(
                newItem(document, ItemKind::Notebook, QStringLiteral("Notebook %1").arg(index)));
            continue;
        }
        TOutlineItem item = newItem(document, ItemKind::Note, QStringLiteral("Note %1").arg(index));
        item.ContentFormat = compressed ? ContentFormat::CompressedRichText : ContentFormat::RichText;
        item.ContentStream = notes[size_t(index % SavedNoteVariants)];
        notebook->appendChild(std::move(item));
    }
    document.focusedItemId = 2;
    SaveDataFile(file, document, TDataFileLayout::Version40);
    return file;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The plain fast way: the bytes written once into a new file, with one sync.
double secondsToWriteOnceWithOneSync(const QString &path, const QByteArray &bytes)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || ::fdatasync(file.handle()) != 0)
        qFatal("the baseline could not write its file");
    file.close();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Ctrl+S's command after one key typed into the shown note, with "AlwaysMakeBak" on, until the file is in place; in
// turns with the baseline, whose mean time and the ratio are the counters. The argument: 1 compressed, 0 plain.
void SaveAfterOneTypedCharacter(benchmark::State &state)
{
    const bool compressed = state.range(0) == 1;
    const QString saved = benchFolder() + QStringLiteral("/saved.qbx");
    QFile::remove(saved);
    if (!QFile::copy(savedNotesFile(compressed), saved))
        state.SkipWithError("the file could not be copied");
    const QByteArray bytes = fileBytes(saved);
    const QString plain = benchFolder() + QStringLiteral("/plain.bin");
    SilentPrompts prompts;
    TEditorSettings settings;
    settings.AlwaysMakeBak = true;
    TMainEditor window(settings, &prompts);
    window.show();
    window.activateWindow();
    if (!window.OpenFile(saved))
        state.SkipWithError("open failed");
    QCoreApplication::processEvents();
    QWidget &editor = *window.notePage()->rve();
    editor.setFocus();
    double saveSeconds = 0;
    double baselineSeconds = 0;
    int typed = 0;
    for (auto _ : state) {
        typeKey(editor, QChar(u'a' + typed++ % 26));
        baselineSeconds += secondsToWriteOnceWithOneSync(plain, bytes);
        QElapsedTimer timer;
        timer.start();
        if (!window.lifecycle().qbaSaveQbxFileExecute())
            state.SkipWithError("save failed");
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        saveSeconds += seconds;
        QCoreApplication::processEvents();
    }
    if (!QFileInfo::exists(benchFolder() + QStringLiteral("/saved.bak")))
        state.SkipWithError("no backup was made");
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
    state.counters["baseline_ms"] = baselineSeconds * 1000 / double(state.iterations());
    state.counters["save_per_baseline"] = saveSeconds / baselineSeconds;
}

} // namespace

BENCHMARK(LoadDocumentAlone20000Items)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenUntilOutlineShown20000Items)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReadDataFileAlone20000Notes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NewWindowOpens20000NotesToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PeakMemoryOfNewWindowWith20000Notes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(HugeNoteShownAtStart)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(HugeNoteOpenedInRunningWindow)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(HugeNoteSelectedFromShownNotebook)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(StoreOneNoteAndLoadTheOther1MB)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(SwitchBetweenTwoNotes1MB)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(TypeThousandCharactersInto1MBNote)
    ->ArgName("updatePass")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(SaveAfterOneTypedCharacter)
    ->ArgName("compressed")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows take the program's styles, which its controller selects before it makes the first window.
    const auto selectTheme = [] { SelectToolbarTheme(QString::fromLatin1(TTBXZarnGrayTheme::Name)); };
    if (argc >= 2 && std::strcmp(argv[1], "--peak-open") == 0) {
        QApplication app(argc, argv);
        selectTheme();
        return printPeakOfNewWindow(argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    }
    QApplication app(argc, argv);
    selectTheme();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(benchFolder()).removeRecursively();
    return 0;
}
