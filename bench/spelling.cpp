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

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr qsizetype NoteCharacters = 1 << 20;
constexpr int VocabularySize = 4000;
constexpr int MisspelledEveryNthWord = 20;
constexpr int TypedCharacters = 1000;
constexpr int MisspelledEveryNthTypedWord = 10;
// Rounds of each row, each timed on its own.
constexpr int Rounds = 9;
const QString SystemDictionary = QStringLiteral("/usr/share/hunspell/en_US.dic");

// Words of the system's English dictionary without their affix flags.
const QStringList &dictionaryWords()
{
    static const QStringList words = [] {
        QFile file(SystemDictionary);
        QStringList all;
        if (!file.open(QIODevice::ReadOnly))
            return all;
        file.readLine();
        while (!file.atEnd()) {
            const QString word = QString::fromUtf8(file.readLine()).section(QLatin1Char('/'), 0, 0).trimmed();
            if (word.size() > 2 && word.front().isLower())
                all.append(word);
        }
        return all;
    }();
    return words;
}

// A word of the dictionary picked at random.
QString anyWord(QRandomGenerator &random)
{
    const QStringList &all = dictionaryWords();
    return all.isEmpty() ? QString() : all[random.bounded(int(all.size()))];
}

// The words the note is written in.
const QStringList &vocabulary()
{
    static const QStringList words = [] {
        QRandomGenerator random(7);
        QStringList picked;
        for (int index = 0; index < VocabularySize && !dictionaryWords().isEmpty(); ++index)
            picked.append(anyWord(random));
        return picked;
    }();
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
        const QStringList &words = vocabulary();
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

std::optional<TSpellDictionaryFiles> systemDictionary()
{
    return TSpellChecker(ProgramFolder(), { QStringLiteral("/usr/share/hunspell") }).dictionaryFiles();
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

    // Every verdict taken and everything posted handled, the repaint of the marks among it.
    void settle()
    {
        waitUntilIdle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

void HunspellSpellOverTheNotesWords(benchmark::State &state)
{
    const QStringList words = noteWords();
    const std::optional<TSpellDictionaryFiles> files = systemDictionary();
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

// The editor the marking row's rounds share, dropped before the application goes.
std::unique_ptr<SpellingBench> markingBench;

// From switching live spelling on until every word has its verdict, the dictionary loaded by the worker included.
void LiveSpellingMarksThe1MBNote(benchmark::State &state)
{
    const std::optional<TSpellDictionaryFiles> files = systemDictionary();
    if (!files) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    if (!markingBench)
        markingBench = std::make_unique<SpellingBench>();
    SpellingBench &bench = *markingBench;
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

// What a round types: words of the whole dictionary, mostly not in the note yet, every tenth misspelled, each led
// by a space. Other words in each round, so that the worker has words to check in every one; the same rounds in
// both rows.
QString typedText(int round)
{
    QRandomGenerator random(quint32(100 + round));
    QString text;
    int count = 0;
    while (text.size() < TypedCharacters && !dictionaryWords().isEmpty()) {
        const QString word = anyWord(random);
        text += QLatin1Char(' ');
        text += ++count % MisspelledEveryNthTypedWord == 0 ? misspell(word) : word;
    }
    text.truncate(TypedCharacters);
    return text;
}

// Each round writes on at the end of a paragraph of its own near the middle of the note, so every round starts from
// a paragraph as long as the others' (typing into one paragraph round after round would lay out a longer one
// each time). Placing the caret scrolls there and repaints: done, and left to settle, outside the timed part.
void placeCaretForRound(SpellingBench &bench, int round)
{
    const QTextDocument &document = *bench.editor.document();
    const QTextBlock block = document.findBlockByNumber(document.blockCount() / 2 + round * 3);
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    bench.editor.setTextCursor(end);
    bench.settle();
}

// The typed words whose mark differs from the checker's verdict, leaving out the last one: the caret is still in it.
int misjudgedWords(SpellingBench &bench, const QString &typed)
{
    QStringList words;
    RichWords::forEachWord(typed, [&](qsizetype start, qsizetype length) { words.append(typed.mid(start, length)); });
    words.removeLast();
    return int(std::count_if(words.cbegin(), words.cend(),
        [&](const QString &word) { return bench.live.isMisspelled(word) != !bench.checker.accepts(word); }));
}

// An editor on the note that both rows' repetitions go on typing into, one round after another; the one with live
// spelling keeps its worker. Made at a row's first repetition, outside the timed part.
struct TypingBench
{
    SpellingBench bench;
    int round = 0;

    explicit TypingBench(bool liveOn)
    {
        if (liveOn)
            bench.live.start(*bench.checker.dictionaryFiles());
        bench.editor.setFocus();
        // A first round untimed: Qt's glyph caches and the editor's first edit are paid for before either row
        // counts.
        placeCaretForRound(bench, round);
        for (const QChar character : typedText(round))
            typeKey(bench.editor, character);
    }
};

// Off and on, dropped before the application goes.
std::unique_ptr<TypingBench> typingBenches[2];

// Both rows do the same: every key is sent and the events it posts handled (the repaint among them), and the round
// ends once nothing is left to do. With live spelling on that includes the worker's verdicts on the typed words
// and the repaint of their marks, which is what the user waits for.
void TypeThousandCharactersWithLiveSpelling(benchmark::State &state)
{
    if (!systemDictionary()) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    const bool liveOn = state.range(0) == 1;
    std::unique_ptr<TypingBench> &typing = typingBenches[liveOn ? 1 : 0];
    if (!typing)
        typing = std::make_unique<TypingBench>(liveOn);
    SpellingBench &bench = typing->bench;
    for (auto _ : state) {
        state.PauseTiming();
        const QString typed = typedText(++typing->round);
        placeCaretForRound(bench, typing->round);
        state.ResumeTiming();
        for (const QChar character : typed)
            typeKey(bench.editor, character);
        bench.settle();
    }
    if (liveOn && misjudgedWords(bench, typedText(typing->round - 1)) > 0)
        state.SkipWithError("a typed misspelling was not marked, or a right word was");
}

// Each row runs in rounds of one iteration, shuffled among the other rows' rounds (see main), so that rows compared
// with each other meet the machine's changing load alike. Compare rows by their fastest round ("_min"): other
// programs slow a whole round down by up to twice, never speed one up.
void inRounds(benchmark::internal::Benchmark *row)
{
    row->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(Rounds)
        ->ComputeStatistics(
            "min", [](const std::vector<double> &times) { return *std::min_element(times.begin(), times.end()); })
        ->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(HunspellSpellOverTheNotesWords)->Apply(inRounds);
BENCHMARK(LiveSpellingMarksThe1MBNote)->Apply(inRounds);
BENCHMARK(TypeThousandCharactersWithLiveSpelling)->ArgName("liveSpelling")->Arg(0)->Arg(1)->Apply(inRounds);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The rows' rounds run shuffled among each other unless the command line says otherwise: the machine's load
    // changes from second to second, and two rows timed one after the other would meet different loads.
    std::vector<char *> arguments(argv, argv + argc);
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(argv + 1, argv + argc, [](const char *argument) {
            return std::string_view(argument).starts_with("--benchmark_enable_random_interleaving");
        }))
        arguments.insert(arguments.begin() + 1, interleaving);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    markingBench.reset();
    for (std::unique_ptr<TypingBench> &typing : typingBenches)
        typing.reset();
    return 0;
}
