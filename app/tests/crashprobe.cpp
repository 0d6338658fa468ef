// A small program that installs the crash handler and then crashes the way its first argument
// says: "segv", "abort", "exception", "thread", "threads", "forklock" or "none" (ends
// normally).
// "--userid N" sets the signed-in user, "--fullmemdump" asks for full memory dumps. It prints
// its core-file limit and the report path before it crashes.
#include "vcrashhandler.h"
#include "vdir.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sys/resource.h>

using namespace vorlyn;

namespace {

// The pointer itself is volatile, so the compiler can not see that it is null.
int *volatile s_nowhere = nullptr;

void crashHere()
{
    *s_nowhere = 1;
}

// The lock of a library that keeps its state whole across fork() (as the allocator does).
pthread_mutex_t s_forkLock = PTHREAD_MUTEX_INITIALIZER;

void lockForFork()
{
    pthread_mutex_lock(&s_forkLock);
}

void unlockAfterFork()
{
    pthread_mutex_unlock(&s_forkLock);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString mode = arguments.value(1);
    VCrashHandler::install(VDir::applicationDataPath(QStringLiteral("vorlyndumps"), true),
        QCoreApplication::applicationDirPath(), "probe-build",
        arguments.contains(QStringLiteral("--fullmemdump")));
    const int userIdAt = arguments.indexOf(QStringLiteral("--userid"));
    if (userIdAt > 0)
        VCrashHandler::setCurrentUserId(arguments.value(userIdAt + 1).toUInt());

    struct rlimit core;
    getrlimit(RLIMIT_CORE, &core);
    std::printf("core-limit %llu\nreport %s\n", static_cast<unsigned long long>(core.rlim_cur),
        qPrintable(VCrashHandler::reportPath()));
    std::fflush(stdout);

    if (mode == QLatin1String("segv"))
        crashHere();
    else if (mode == QLatin1String("abort"))
        std::abort();
    else if (mode == QLatin1String("exception"))
        throw std::runtime_error("not caught");
    else if (mode == QLatin1String("thread"))
        std::thread(crashHere).join();
    else if (mode == QLatin1String("threads")) {
        // Several threads crash at about the same moment.
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back(crashHere);
        for (std::thread &thread : threads)
            thread.join();
    } else if (mode == QLatin1String("forklock")) {
        // A crash while that lock is held, as a crash inside malloc() holds the allocator's.
        pthread_atfork(&lockForFork, &unlockAfterFork, &unlockAfterFork);
        pthread_mutex_lock(&s_forkLock);
        crashHere();
    }
    return 0;
}
