// Shared by the benchmark programs (vorlyn_add_benchmark puts this folder on their include path).
//
// PrivateHome gives a program a temporary home of its own, so that nothing it runs writes into
// the real one; TimeReporter prints the usual console output and keeps the time per iteration of
// every benchmark by name, for the ratios a program prints when its benchmarks are done.
#ifndef VORLYN_BENCH_H
#define VORLYN_BENCH_H

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace VorlynBench {

// What a private home sets besides HOME, XDG_DATA_HOME and XDG_CONFIG_HOME.
enum HomeOption : unsigned {
    CacheFolder = 0x1, // XDG_CACHE_HOME
    RuntimeFolder = 0x2, // XDG_RUNTIME_DIR
    Offscreen = 0x4, // QT_QPA_PLATFORM=offscreen, and no debug messages (QT_LOGGING_RULES)
};

// A temporary folder that HOME points to, with the XDG folders inside it ("data", "config",
// "cache", "run"). The variables are set when it is made and the folder is removed when it goes,
// so make it first thing in main() and keep it to the end of the program.
class PrivateHome
{
public:
    // options: HomeOption values, or'ed.
    explicit PrivateHome(unsigned options)
    {
        const QString home = m_dir.path();
        set("HOME", home);
        set("XDG_DATA_HOME", home + QStringLiteral("/data"));
        set("XDG_CONFIG_HOME", home + QStringLiteral("/config"));
        if (options & CacheFolder)
            set("XDG_CACHE_HOME", home + QStringLiteral("/cache"));
        if (options & RuntimeFolder)
            set("XDG_RUNTIME_DIR", home + QStringLiteral("/run"));
        if (options & Offscreen) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("QT_LOGGING_RULES", "*.debug=false");
        }
    }

    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

    // False if the temporary folder could not be made.
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    static void set(const char *name, const QString &folder)
    {
        qputenv(name, QFile::encodeName(folder));
    }

    QTemporaryDir m_dir;
};

// The console output, and beside it the adjusted real and CPU time per iteration, in the
// benchmark's own unit, of every run that did not fail. A run is known by its function name,
// followed by '/' and its arguments where it has any ("BM_Encrypt/1024"). Where a benchmark ran
// with repetitions the median of them counts, otherwise its (last) single run.
class TimeReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            const bool median = aggregate && run.aggregate_name == "median";
            if (aggregate && !median)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name.append(1, '/').append(run.run_name.args);
            Times &times = m_times[name];
            if (median || !times.fromMedian)
                times = { run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(), median };
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 if the benchmark did not run or failed.
    double realTime(const std::string &name) const
    {
        const auto it = m_times.find(name);
        return it == m_times.end() ? 0 : it->second.real;
    }

    double cpuTime(const std::string &name) const
    {
        const auto it = m_times.find(name);
        return it == m_times.end() ? 0 : it->second.cpu;
    }

private:
    struct Times
    {
        double real = 0;
        double cpu = 0;
        bool fromMedian = false;
    };

    std::map<std::string, Times> m_times;
};

} // namespace VorlynBench

#endif
