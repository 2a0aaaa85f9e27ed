// Speed of live spelling: marking every misspelled word of a 1 MB note, against Hunspell's spell over the same
// words; typing 1,000 characters into that note with live spelling on, against the same typing with it off.
#include "editor/spelling/livespelling.h"
#include "editor/spelling/spellchecker.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/richwords.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype NoteCharacters = 1 << 20;
constexpr int VocabularySize = 4000;
constexpr int MisspelledEveryNthWord = 20;
constexpr int TypedCharacters = 1000;
const QString SystemDictionary = QStringLiteral("/usr/share/hunspell/en_US.dic");

// Words of the system's English dictionary without their affix flags.
QStringList vocabulary()
{
    QFile file(SystemDictionary);
    QStringList words;
    if (!file.open(QIODevice::ReadOnly))
        return words;
    file.readLine();
    QRandomGenerator random(7);
    QStringList all;
    while (!file.atEnd()) {
        const QString word = QString::fromUtf8(file.readLine()).section(QLatin1Char('/'), 0, 0).trimmed();
        if (word.size() > 2 && word.front().isLower())
            all.append(word);
    }
    for (int index = 0; index < VocabularySize && !all.isEmpty(); ++index)
        words.append(all[random.bounded(int(all.size()))]);
    return words;
}

// A word with two inner letters swapped: mostly no word at all.
QString misspell(const QString &word)
{
    QString wrong = word;
    std::swap(wrong[1], wrong[2]);
    return wrong;
}

const QString &noteText()
{
    static const QString text = [] {
        const QStringList words = vocabulary();
        QRandomGenerator random(11);
        QString note;
        int count = 0;
        while (note.size() < NoteCharacters && !words.isEmpty()) {
            const QString word = words[random.bounded(int(words.size()))];
            note += ++count % MisspelledEveryNthWord == 0 ? misspell(word) : word;
            note += count % 80 == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
        }
        return note;
    }();
    return text;
}

QStringList noteWords()
{
    QStringList words;
    const QString &text = noteText();
    RichWords::forEachWord(text, [&](qsizetype start, qsizetype length) { words.append(text.mid(start, length)); });
    return words;
}

struct SpellingBench
{
    QTemporaryDir root;
    ProgramFolder folder { root.filePath(QStringLiteral("shipped")), root.filePath(QStringLiteral("user")) };
    TSpellChecker checker { folder, { QStringLiteral("/usr/share/hunspell") } };
    RichViewEdit editor;
    TLiveSpelling live { editor, [this](const QString &word, bool known) { return !checker.accepts(word, known); } };

    SpellingBench()
    {
        editor.resize(800, 600);
        editor.show();
        editor.setPlainText(noteText());
        // Qt lays a long text out in slices while the program is idle: both typing runs start on the whole note
        // laid out, as the user finds it after a moment.
        QTextDocument &document = *editor.document();
        document.documentLayout()->blockBoundingRect(document.lastBlock());
        QCoreApplication::processEvents();
    }

    void waitUntilIdle()
    {
        while (!live.idle())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
};

void HunspellSpellOverTheNotesWords(benchmark::State &state)
{
    const QStringList words = noteWords();
    const std::optional<TSpellDictionaryFiles> files
        = TSpellChecker(ProgramFolder(), { QStringLiteral("/usr/share/hunspell") }).dictionaryFiles();
    if (!files) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    const TSpellDictionary dictionary(*files);
    dictionary.spell(QStringLiteral("warm"));
    int misspelled = 0;
    for (auto _ : state) {
        misspelled = 0;
        for (const QString &word : words)
            misspelled += dictionary.spell(word) ? 0 : 1;
    }
    state.counters["misspelled"] = misspelled;
    state.counters["words"] = double(words.size());
}

// From switching live spelling on until every word has its verdict, the dictionary loaded by the worker included.
void LiveSpellingMarksThe1MBNote(benchmark::State &state)
{
    SpellingBench bench;
    const std::optional<TSpellDictionaryFiles> files = bench.checker.dictionaryFiles();
    if (!files) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    for (auto _ : state) {
        bench.live.start(*files);
        bench.waitUntilIdle();
    }
    int marked = 0;
    int missed = 0;
    for (const QString &word : noteWords()) {
        const bool wrong = !bench.checker.accepts(word);
        marked += wrong ? 1 : 0;
        missed += wrong != bench.live.isMisspelled(word) ? 1 : 0;
    }
    if (missed > 0)
        state.SkipWithError("a misspelled word was not marked, or a right one was");
    state.counters["marked"] = marked;
}

void typeKey(QWidget &editor, QChar character)
{
    const Qt::Key key = character == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(&editor, &release);
    QCoreApplication::processEvents();
}

void TypeThousandCharactersWithLiveSpelling(benchmark::State &state)
{
    SpellingBench bench;
    const std::optional<TSpellDictionaryFiles> files = bench.checker.dictionaryFiles();
    if (!files) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    const bool liveOn = state.range(0) == 1;
    if (liveOn) {
        bench.live.start(*files);
        bench.waitUntilIdle();
    }
    bench.editor.setFocus();
    QTextCursor middle = bench.editor.textCursor();
    middle.setPosition(int(noteText().size() / 2));
    bench.editor.setTextCursor(middle);
    const QString typing = QStringLiteral("quick brwon fox jumps ");
    for (auto _ : state) {
        for (int index = 0; index < TypedCharacters; ++index)
            typeKey(bench.editor, typing[index % typing.size()]);
        if (liveOn)
            bench.waitUntilIdle();
    }
    state.SetItemsProcessed(state.iterations() * TypedCharacters);
    if (liveOn && !bench.live.isMisspelled(QStringLiteral("brwon")))
        state.SkipWithError("the typed misspelling was not marked");
}

} // namespace

BENCHMARK(HunspellSpellOverTheNotesWords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LiveSpellingMarksThe1MBNote)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TypeThousandCharactersWithLiveSpelling)
    ->ArgName("liveSpelling")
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
    return 0;
}
