#include "vcrashhandler.h"

#include "vdebug.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorlyn {

namespace {

constexpr int Signals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };
constexpr int SignalCount = sizeof(Signals) / sizeof(Signals[0]);
constexpr size_t PathSize = 4096;
constexpr size_t AltStackSize = 256 * 1024;
constexpr int MaxFrames = 64;

// Everything the handler reads, prepared by install(); the handler itself only formats the
// user id and the signal number.
char s_dumpFolder[PathSize];
char s_dumpId[64];
char s_reportPath[PathSize];
char s_senderPath[PathSize];
char s_buildTag[128];
char s_userIdText[16];

std::atomic<quint32> s_userId { 0 };
// The thread that handles a crash; 0 while none does.
std::atomic<pid_t> s_handlingThread { 0 };
bool s_installed = false;
struct sigaction s_previousActions[SignalCount];
std::terminate_handler s_previousTerminate = nullptr;
stack_t s_previousStack;
void *s_altStack = nullptr;

bool copyInto(char *target, size_t size, const QByteArray &text)
{
    if (size_t(text.size()) >= size)
        return false;
    memcpy(target, text.constData(), size_t(text.size()));
    target[text.size()] = '\0';
    return true;
}

size_t textLength(const char *text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    return length;
}

void writeText(int fd, const char *text)
{
    size_t left = textLength(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        left -= size_t(written);
    }
}

// Unsigned decimal text of value into buffer (at least 21 bytes).
void formatNumber(char *buffer, unsigned long long value)
{
    char digits[21];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = 0; i < count; ++i)
        buffer[i] = digits[count - 1 - i];
    buffer[count] = '\0';
}

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// The text report: signal, build tag and the backtrace of the crashed thread.
bool writeReport(int signal)
{
    const int fd = ::open(s_reportPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    char number[24];
    writeText(fd, "vorlyn crash report\nsignal: ");
    formatNumber(number, unsigned(signal));
    writeText(fd, number);
    writeText(fd, " (");
    writeText(fd, signalName(signal));
    writeText(fd, ")\nbuild: ");
    writeText(fd, s_buildTag);
    writeText(fd, "\nprocess: ");
    formatNumber(number, unsigned(::getpid()));
    writeText(fd, number);
    writeText(fd, "\nbacktrace:\n");
    void *frames[MaxFrames];
    const int count = ::backtrace(frames, MaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
    return true;
}

void crashSignalHandler(int signal, siginfo_t *, void *)
{
    const pid_t thread = pid_t(::syscall(SYS_gettid));
    pid_t none = 0;
    if (!s_handlingThread.compare_exchange_strong(none, thread)) {
        // A crash inside the handler: die of it at once.
        if (none == thread) {
            ::signal(signal, SIG_DFL);
            ::raise(signal);
            return;
        }
        // Another thread crashed meanwhile: wait until the first report is done and the
        // process dies of the first crash.
        for (;;)
            ::sleep(1);
    }
    const bool written = writeReport(signal);
    VCrashHandler::minidumpCallback(s_dumpFolder, s_dumpId, written);

    // Die of the signal as if there had been no handler (a core file where one is allowed).
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

[[noreturn]] void crashTerminateHandler()
{
    writeText(2, "vorlyn: terminate called (uncaught exception)\n");
    ::abort();
}

} // namespace

bool VCrashHandler::install(const QString &dumpFolder, const QString &programFolder,
    const QByteArray &buildTag, bool fullMemoryDump)
{
    if (s_installed)
        uninstall();

    if (!QDir().mkpath(dumpFolder)) {
        VDEBUG("crash") << "Can not create the dump folder" << dumpFolder;
        return false;
    }
    // The reports hold addresses and program state: the user's alone.
    QFile::setPermissions(dumpFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString id = QStringLiteral("%1-%2").arg(
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")),
        QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString folder = QDir::cleanPath(dumpFolder);
    const QString sender = QDir::cleanPath(programFolder + QStringLiteral("/crashSender"));
    if (!copyInto(s_dumpFolder, PathSize, QFile::encodeName(folder))
        || !copyInto(s_dumpId, sizeof(s_dumpId), id.toLatin1())
        || !copyInto(s_reportPath, PathSize,
            QFile::encodeName(folder + QLatin1Char('/') + id + QStringLiteral(".txt")))
        || !copyInto(s_senderPath, PathSize, QFile::encodeName(sender))
        || !copyInto(s_buildTag, sizeof(s_buildTag), buildTag.left(sizeof(s_buildTag) - 1))) {
        VDEBUG("crash") << "Paths too long for the crash handler";
        return false;
    }
    if (!QFileInfo(sender).isExecutable())
        VDEBUG("crash") << "The crash reporter is missing:" << sender;

    // backtrace() loads its unwinder on first use, which allocates: do that now, not in the
    // handler.
    void *frames[2];
    ::backtrace(frames, 2);

    struct rlimit core;
    if (::getrlimit(RLIMIT_CORE, &core) == 0) {
        core.rlim_cur = fullMemoryDump ? core.rlim_max : 0;
        ::setrlimit(RLIMIT_CORE, &core);
    }

    if (!s_altStack)
        s_altStack = ::malloc(AltStackSize);
    stack_t stack;
    stack.ss_sp = s_altStack;
    stack.ss_size = AltStackSize;
    stack.ss_flags = 0;
    ::sigaltstack(&stack, &s_previousStack);

    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_sigaction = &crashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(Signals[i], &action, &s_previousActions[i]);
    s_previousTerminate = std::set_terminate(&crashTerminateHandler);
    s_handlingThread = 0;
    s_installed = true;
    return true;
}

void VCrashHandler::uninstall()
{
    if (!s_installed)
        return;
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(Signals[i], &s_previousActions[i], nullptr);
    std::set_terminate(s_previousTerminate);
    ::sigaltstack(&s_previousStack, nullptr);
    s_installed = false;
}

bool VCrashHandler::isInstalled()
{
    return s_installed;
}

void VCrashHandler::setCurrentUserId(quint32 userId)
{
    s_userId.store(userId);
}

quint32 VCrashHandler::currentUserId()
{
    return s_userId.load();
}

QString VCrashHandler::dumpId()
{
    return QString::fromLatin1(s_dumpId);
}

QString VCrashHandler::reportPath()
{
    return QFile::decodeName(s_reportPath);
}

QString VCrashHandler::crashSenderPath()
{
    return QFile::decodeName(s_senderPath);
}

bool VCrashHandler::minidumpCallback(const char *dumpFolder, const char *dumpId, bool succeeded)
{
    if (!succeeded)
        return false;
    formatNumber(s_userIdText, s_userId.load());
    char *arguments[6] = { s_senderPath, const_cast<char *>(dumpFolder), const_cast<char *>(dumpId),
        s_buildTag, s_userIdText, nullptr };

    writeText(2, "VDEBUG crash main minidumpCallback vorlyn crashed here (panic)!!!!!!!!\n");

    // _Fork(), not fork(): fork() first runs the fork handlers of the C library and of every
    // other library (the allocator's locks among them), and a crash that happened while one of
    // those locks was held, inside malloc() for one, would wait for it for ever. _Fork() takes
    // no lock, which is what makes it async-signal-safe. The child only starts the reporter.
    const pid_t child = ::_Fork();
    if (child == 0) {
        ::execv(s_senderPath, arguments);
        writeText(2, "VDEBUG crash main minidumpCallback Can not start the crash reporter ");
        writeText(2, s_senderPath);
        writeText(2, "\n");
        ::_exit(127);
    }
    if (child < 0)
        return true;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return true;
}

} // namespace vorlyn
