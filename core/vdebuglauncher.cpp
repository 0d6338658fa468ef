#include "vdebuglauncher.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>

namespace vorlyn {

QPointer<VDebugLauncher> VDebugLauncher::mInstance;

VDebugLauncher *VDebugLauncher::instance()
{
    if (!mInstance)
        mInstance = new VDebugLauncher(QCoreApplication::instance());
    return mInstance;
}

VDebugLauncher::VDebugLauncher(QObject *parent)
    : QObject(parent)
{ }

void VDebugLauncher::crashApplication()
{
    // A segmentation fault is what the crash handler sees in a real crash. Should a handler
    // return from it, the process still ends abnormally.
    std::raise(SIGSEGV);
    std::abort();
}

} // namespace vorlyn
