#include "vdebuglauncher.h"

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vdebug.h"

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

void VDebugLauncher::dumpAllContacts()
{
    const VContactList contacts = VBaseUserModel::contactListByTagList({ QStringLiteral("all") });
    for (const VContact &contact : contacts) {
        QDebug line = qDebug();
        // The debug menu's own function name, as the log has always shown it.
        line << "VDEBUG" << "VDebugLauncher" << vdebug::baseName(__FILE__)
             << "VDebugLauncher::dumpAllContacts" << __LINE__ << contact << "\n";
        line.nospace() << "(";
        const QList<VCommunicationChannel> channels = contact.communicationChannelList();
        for (qsizetype i = 0; i < channels.size(); ++i) {
            if (i > 0)
                line << ", ";
            line << channels.at(i);
        }
        line << ")";
        line.space() << "\n" << contact.tagList(Vo::TagOptions()) << "Hidden:"
                     << contact.tagList(Vo::TagOptions(Vo::InvisibleTag));
    }
}

void VDebugLauncher::crashApplication()
{
    // A segmentation fault is what the crash handler sees in a real crash. Should a handler
    // return from it, the process still ends abnormally.
    std::raise(SIGSEGV);
    std::abort();
}

} // namespace vorlyn
