// Speed of the document statistics over 10 MB of note text against counting its blank-separated words in a
// hash map.
#include "dialogs/statistics/documentstatistics.h"
#include "support/compressionfixtures.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace {

// Times two ways of counting over one shared text, each round starting from a fresh counter so
// that nothing carries over.
constexpr qsizetype TextSize = 10 * 1024 * 1024;

const QString &noteText()
{
    // Built on the first call and then kept; both benchmarks call this before their loops, so the
    // building is not timed.
    static const QString text = QString::fromLatin1(CompressionFixture::noteLikeText(TextSize));
    return text;
}

void StatisticsOf10MB(benchmark::State &state)
{
    const QString &text = noteText();
    for (auto _ : state) {
        TDocumentStatistics statistics;
        statistics.compute({ text });
        benchmark::DoNotOptimize(statistics.counts().words);
    }
    // Counts one byte per Latin-1 character, though QString holds each in two.
    state.SetBytesProcessed(state.iterations() * TextSize);
}

void HashMapWordCountOf10MB(benchmark::State &state)
{
    const QString &text = noteText();
    for (auto _ : state) {
        QHash<QString, int> counts;
        QString word;
        for (const QChar c : text) {
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
                // In "a  b" the second blank finds the word already cleared and counts nothing.
                if (!word.isEmpty())
                    ++counts[word];
                word.clear();
            } else {
                word.append(c);
            }
        }
        // A last word with no blank after it is counted here.
        if (!word.isEmpty())
            ++counts[word];
        benchmark::DoNotOptimize(counts.size());
    }
    state.SetBytesProcessed(state.iterations() * TextSize);
}

BENCHMARK(StatisticsOf10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(HashMapWordCountOf10MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
