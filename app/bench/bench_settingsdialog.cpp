// From the request to open the settings window until the window is shown, with its own pages
// and ten pages of a signed test plug-in; against a plain QDialog with a QStackedWidget of ten
// bare pages, built and shown the same way. Each timed round builds a new window (the settings
// window destroys itself on close); closing it again is not timed.
//
// The program runs a private copy of itself in a temporary home, with the plug-in installed
// beside that copy, so that nothing lands beside the build's programs or in the real home.
#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vfont.h"
#include "vorlynbench.h"
#include "vsettingsmain.h"
#include "vsettingswidget.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int PageCount = 10;

void settingsWindow(benchmark::State &state)
{
    for (auto _ : state) {
        VSettingsMain *dialog = VSettingsMain::instance();
        dialog->openSettingsDialog(-1);
        if (!QTest::qWaitForWindowExposed(dialog)) {
            state.SkipWithError("the settings window was not shown");
            break;
        }
        state.PauseTiming();
        QPointer<VSettingsMain> guard(dialog);
        dialog->close();
        while (guard)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(settingsWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void plainDialog(benchmark::State &state)
{
    for (auto _ : state) {
        auto *dialog = new QDialog(nullptr, Qt::Window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *stack = new QStackedWidget(dialog);
        for (int i = 0; i < PageCount; ++i)
            stack->addWidget(new QWidget);
        auto *layout = new QVBoxLayout(dialog);
        layout->addWidget(stack);
        dialog->setFixedSize(710, 570);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog)) {
            state.SkipWithError("the plain dialog was not shown");
            break;
        }
        state.PauseTiming();
        QPointer<QDialog> guard(dialog);
        dialog->close();
        while (guard)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(plainDialog)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Runs this program again from a copy in the private home, the plug-in beside it.
int runPrivateCopy(int argc, char **argv, const QString &home)
{
    const QString folder = home + QStringLiteral("/program");
    const QString plugins = folder + QStringLiteral("/plugins/applications");
    if (!QDir().mkpath(plugins))
        return 1;
    const QString program = folder + QStringLiteral("/bench_settingsdialog");
    if (!QFile::copy(QStringLiteral("/proc/self/exe"), program)
        || !QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner))
        return 1;
    const QString built = QStringLiteral(TST_SETTINGS_BENCH_PLUGIN_DIR);
    for (const QString &file : QDir(built).entryList(QDir::Files)) {
        if (!QFile::copy(built + QLatin1Char('/') + file, plugins + QLatin1Char('/') + file))
            return 1;
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VORLYN_BENCH_PRIVATE_COPY"), QStringLiteral("1"));
    // Nothing here may reach the user's own keyring.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, arguments);
    if (!child.waitForFinished(-1))
        return 1;
    return child.exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("VORLYN_BENCH_PRIVATE_COPY")) {
        const VorlynBench::PrivateHome home(
            VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
        QCoreApplication app(argc, argv);
        return runPrivateCopy(argc, argv, home.path());
    }
    QApplication app(argc, argv);
    VFont::init();
    if (!VBaseUserModel::initialize(QStringLiteral("31340"))) {
        std::fprintf(stderr, "The contact store did not open\n");
        return 1;
    }
    VApplicationPluginLoader::instance()->loadPlugins(true);
    const int pluginPages = int(VApplicationPluginLoader::instance()->settingsWidgets().size());
    if (pluginPages != PageCount) {
        std::fprintf(
            stderr, "The test plug-in brought %d pages instead of %d\n", pluginPages, PageCount);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double settingsMs = reporter.realTime("settingsWindow");
    const double plainMs = reporter.realTime("plainDialog");
    if (settingsMs > 0 && plainMs > 0) {
        std::printf("open to shown: settings window with %d plug-in pages %.2f ms, plain dialog "
                    "with a stack of %d bare pages %.3f ms, ratio %.1f\n",
            PageCount, settingsMs, PageCount, plainMs, settingsMs / plainMs);
    }
    benchmark::Shutdown();
    VApplicationPluginLoader::instance()->unLoadPlugins(true);
    VBaseUserModel::cleanup();
    return 0;
}
