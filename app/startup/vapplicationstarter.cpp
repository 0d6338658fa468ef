#include "vapplicationstarter.h"

#include "vdebug.h"

#include <QProcess>

namespace vorlyn {

VApplicationStarter::VApplicationStarter(
    const QString &program, const QStringList &arguments, QObject *parent)
    : QThread(parent)
    , m_program(program)
    , m_arguments(arguments)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

VApplicationStarter::~VApplicationStarter()
{
    // Only reached after finished(), or by a parent that goes away first: then wait for the
    // program rather than destroy a running thread.
    wait();
}

void VApplicationStarter::run()
{
    const int result = QProcess::execute(m_program, m_arguments);
    if (result < 0)
        VDEBUG("VApplicationStarter") << "Could not run" << m_program << "result" << result;
}

} // namespace vorlyn
