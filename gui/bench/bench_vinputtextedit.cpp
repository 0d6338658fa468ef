// The message conversions of the input editor against what showing the same text costs:
// makeOfflineToVorlynMessage on a received message of 99 KiB of short words, and the tag
// cleaning of a pasted 10,000-character HTML text, each against QTextDocument::setHtml plus the
// layout of the same text. The ratios are printed at the end.
#include "vfont.h"
#include "vinputtextedit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace vorlyn {

class VInputTextEditBenchmark
{
public:
    static QString removeTags(const QString &html)
    {
        return VInputTextEdit::removeTags(html, true, true, false);
    }
    static QString removeOuterHtml(const QString &html)
    {
        return VInputTextEdit::removeOuterHtml(html);
    }
};

} // namespace vorlyn

using namespace vorlyn;

namespace {

std::map<std::string, double> g_nanoseconds;

QString receivedMessage()
{
    static const QString text = [] {
        QRandomGenerator random(28);
        QString made;
        while (made.size() < 99 * 1024) {
            const int length = 2 + int(random.bounded(4));
            for (int i = 0; i < length; ++i)
                made += QChar(u'a' + random.bounded(26));
            made += QLatin1Char(' ');
        }
        made.truncate(99 * 1024);
        return made;
    }();
    return text;
}

// The body of pasted rich text as the edit cleans it: paragraphs with bold and coloured runs
// and links, written by the text framework, cut to 10,000 characters.
QString pastedHtml()
{
    static const QString text = [] {
        QString source;
        for (int i = 0; i < 200; ++i)
            source
                += QStringLiteral("<p>Line %1 with <b>bold</b> and <span style=\"color:#a03030\">"
                                  "red</span> words, a <a href=\"http://www.x%1.de\">link</a>"
                                  " and <i>more</i>.</p>")
                       .arg(i);
        QTextDocument document;
        document.setHtml(source);
        return VInputTextEditBenchmark::removeOuterHtml(document.toHtml()).left(10000);
    }();
    return text;
}

void showText(benchmark::State &state, const QString &html)
{
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(html);
        document.setTextWidth(600);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
}

void receivedToHtml(benchmark::State &state)
{
    VInputTextEdit edit;
    edit.setHighlighter();
    const QString text = receivedMessage();
    for (auto _ : state)
        benchmark::DoNotOptimize(edit.makeOfflineToVorlynMessage(text));
}
BENCHMARK(receivedToHtml)->Unit(benchmark::kMillisecond);

void showReceived(benchmark::State &state)
{
    showText(state, receivedMessage());
}
BENCHMARK(showReceived)->Unit(benchmark::kMillisecond);

void removeTagsOfPaste(benchmark::State &state)
{
    const QString html = pastedHtml();
    for (auto _ : state)
        benchmark::DoNotOptimize(VInputTextEditBenchmark::removeTags(html));
}
BENCHMARK(removeTagsOfPaste)->Unit(benchmark::kMillisecond);

void showPaste(benchmark::State &state)
{
    showText(state, pastedHtml());
}
BENCHMARK(showPaste)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            g_nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatio(const char *label, const std::string &measured, const std::string &reference)
{
    const double a = g_nanoseconds[measured];
    const double b = g_nanoseconds[reference];
    if (a > 0 && b > 0)
        std::printf("%s: %.3f\n", label, a / b);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/run")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    VFont::init();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio("received 99 KiB to HTML / showing it", "receivedToHtml", "showReceived");
    printRatio(
        "tag cleaning of a 10,000-character paste / showing it", "removeTagsOfPaste", "showPaste");
    benchmark::Shutdown();
    return 0;
}
