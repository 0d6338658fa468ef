#include "voperatingsystem.h"

#include "vdebug.h"
#include "vprocesstable.h"
#include "vregistryreader.h"
#include "vsessionwatcher.h"
#include "vx11input.h"
#include "vxdg.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>
#include <QUrl>
#include <QWidget>

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace vorlyn {

VOperatingSystem *VOperatingSystem::s_instance = nullptr;

namespace {

// Quotes one argument of a desktop entry's Exec key: double quotes, the four reserved characters
// escaped inside them, then the string-level escapes of the key file format.
QString vOperatingSystemQuoteExecArgument(const QString &argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

QString vOperatingSystemDesktopEntryValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    bool inEntry = false;
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return QString();
}

} // namespace

VOperatingSystem &VOperatingSystem::instance()
{
    if (!s_instance)
        s_instance = new VOperatingSystem;
    return *s_instance;
}

VOperatingSystem::VOperatingSystem()
{
    auto *watcher = new VSessionWatcher(this);
    connect(watcher, &VSessionWatcher::sleepAnnounced, this, &VOperatingSystem::slotSleepAnnounced);
    connect(watcher, &VSessionWatcher::logoutAnnounced, this, &VOperatingSystem::atUserLogout);
}

VOperatingSystem::~VOperatingSystem()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void VOperatingSystem::init(bool) { }

void VOperatingSystem::slotSleepAnnounced(bool start)
{
    // Only a change of state is announced: a repeated suspend or a resume without a suspend
    // before it raises nothing.
    if (start && !m_standBy) {
        m_standBy = true;
        Q_EMIT atSwitchToStandBy();
    } else if (!start && m_standBy) {
        m_standBy = false;
        Q_EMIT atWakeUpFromStandBy();
    }
}

QString VOperatingSystem::readRegistryValue(const QString &path, const QString &defaultValue)
{
    QString text = path;
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!text.contains(QLatin1Char('\\')))
        return defaultValue;
    while (text.startsWith(QLatin1Char('\\')))
        text.remove(0, 1);
    const qsizetype first = text.indexOf(QLatin1Char('\\'));
    if (first < 0)
        return defaultValue;
    const qsizetype last = text.lastIndexOf(QLatin1Char('\\'));
    const QString rootName = text.left(first).toUpper();
    const QString keyPath = first == last ? QString() : text.mid(first + 1, last - first - 1);
    const QString valueName = text.mid(last + 1);

    VRegistryReader::RootKey root = VRegistryReader::LocalMachine;
    if (rootName == QLatin1String("HKEY_CLASSES_ROOT"))
        root = VRegistryReader::ClassesRoot;
    else if (rootName == QLatin1String("HKEY_CURRENT_USER"))
        root = VRegistryReader::CurrentUser;
    else if (rootName == QLatin1String("HKEY_USERS"))
        root = VRegistryReader::Users;

    const VRegistryReader &reader = VRegistryReader::current();
    if (!reader.hasKey(root, keyPath))
        return defaultValue;
    VRegistryReader::ValueType type = VRegistryReader::TypeNone;
    QByteArray data;
    if (!reader.queryValue(root, keyPath, valueName, &type, &data))
        return defaultValue;
    if (type != VRegistryReader::TypeString && type != VRegistryReader::TypeExpandString)
        return defaultValue;
    return VRegistryReader::stringFromData(data);
}

QString VOperatingSystem::autostartFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/vorlyn.desktop");
}

bool VOperatingSystem::isAutorunAtLogon()
{
    return !vOperatingSystemDesktopEntryValue(autostartFilePath(), QStringLiteral("Exec"))
                .isEmpty();
}

void VOperatingSystem::changeAutorunAtLogon(bool enable)
{
    const QString path = autostartFilePath();
    if (!enable) {
        if (QFile::exists(path) && !QFile::remove(path))
            VDEBUG("core") << "Cannot remove the autostart entry";
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        VDEBUG("core") << "Cannot create the autostart folder";
        return;
    }
    // The absolute path of this very program: a path relative to the folder the program was
    // started from would name nothing at logon.
    const QString program = QCoreApplication::applicationFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        VDEBUG("core") << "Cannot write the autostart entry" << file.errorString();
        return;
    }
    QByteArray content = "[Desktop Entry]\nType=Application\nName=vorlyn\n";
    content += "Exec=" + vOperatingSystemQuoteExecArgument(program).toUtf8() + '\n';
    content += "X-GNOME-Autostart-enabled=true\n";
    file.write(content);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!file.commit())
        VDEBUG("core") << "Cannot write the autostart entry" << file.errorString();
}

QList<qint64> VOperatingSystem::matchingProcesses(const QString &executable)
{
    QList<qint64> pids;
    QString target = executable;
    const QFileInfo info(executable);
    if (!executable.isEmpty() && info.exists())
        target = info.canonicalFilePath();
    if (target.isEmpty())
        return pids;
    const bool pathMode = target.contains(QLatin1Char('/'));
    const QList<VProcessTable::Entry> processes = VProcessTable::ownUserProcesses();
    for (const VProcessTable::Entry &process : processes) {
        if (process.executablePath.isEmpty() || process.pid == 0)
            continue;
        QString candidate;
        if (pathMode) {
            candidate = QFileInfo(process.executablePath).canonicalFilePath();
            if (candidate.isEmpty())
                continue;
        } else {
            candidate = QFileInfo(process.executablePath).fileName();
        }
        // File names on Linux are case-sensitive: another letter case is another program.
        if (candidate == target)
            pids.append(process.pid);
    }
    return pids;
}

bool VOperatingSystem::isProcessRunning(const QString &executable, bool ignoreOwnProcess)
{
    const qint64 own = QCoreApplication::applicationPid();
    const QList<qint64> pids = matchingProcesses(executable);
    for (const qint64 pid : pids) {
        if (!(ignoreOwnProcess && pid == own))
            return true;
    }
    return false;
}

bool VOperatingSystem::killProcess(const QString &executable, bool spareOwnProcess)
{
    const qint64 own = QCoreApplication::applicationPid();
    bool result = false;
    const QList<qint64> pids = matchingProcesses(executable);
    for (const qint64 pid : pids) {
        if (spareOwnProcess && pid == own)
            continue;
        result = VProcessTable::terminate(pid);
    }
    return result;
}

bool VOperatingSystem::isProcessExecuted(
    const QString &name, Qt::CaseSensitivity cs, bool partialMatch)
{
    const QList<VProcessTable::Entry> processes = VProcessTable::ownUserProcesses();
    for (const VProcessTable::Entry &process : processes) {
        if (process.executablePath.isEmpty())
            continue;
        const QString fileName = QFileInfo(process.executablePath).fileName();
        if (partialMatch ? fileName.contains(name, cs) : fileName.compare(name, cs) == 0)
            return true;
    }
    return false;
}

// Priority classes are nice values here: idle 19, below normal 10, normal 0, above normal -5,
// high -10, real time -20. Raising the priority needs the right to do so; without it nothing
// changes.
QThread::Priority VOperatingSystem::processPriority()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    if (nice == -1 && errno != 0)
        return QThread::NormalPriority;
    if (nice >= 19)
        return QThread::IdlePriority;
    if (nice > 0)
        return QThread::LowPriority;
    if (nice == 0)
        return QThread::NormalPriority;
    if (nice > -10)
        return QThread::HighPriority;
    if (nice > -20)
        return QThread::HighestPriority;
    return QThread::TimeCriticalPriority;
}

void VOperatingSystem::changeProcessPriority(QThread::Priority priority)
{
    int nice = 0;
    switch (priority) {
    case QThread::IdlePriority:
        nice = 19;
        break;
    case QThread::LowestPriority:
    case QThread::LowPriority:
        nice = 10;
        break;
    case QThread::NormalPriority:
        nice = 0;
        break;
    case QThread::HighPriority:
        nice = -5;
        break;
    case QThread::HighestPriority:
        nice = -10;
        break;
    case QThread::TimeCriticalPriority:
        nice = -20;
        break;
    case QThread::InheritPriority:
        return;
    }
    if (::setpriority(PRIO_PROCESS, 0, nice) != 0)
        VDEBUG("core") << "Cannot change the process priority to" << nice;
}

bool VOperatingSystem::openFolderAndSelectFile(const QString &path)
{
    const QFileInfo info(path);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call
            = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                QStringLiteral("/org/freedesktop/FileManager1"),
                QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList {
            QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
        } << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        VDEBUG("core") << "No file manager on the session bus:" << reply.errorName();
    }
    // xdg-open rather than the desktop services: the program's URL handler must not judge the
    // program's own request.
    return VXdg::open(QUrl::fromLocalFile(info.absolutePath()).toString(QUrl::FullyEncoded));
}

bool VOperatingSystem::isWindowsXpOrLater()
{
    return false;
}

bool VOperatingSystem::isWindowsVistaOrLater()
{
    return false;
}

bool VOperatingSystem::isMacosxLeopardOrLater()
{
    return false;
}

bool VOperatingSystem::isMouseButtonPressed(Qt::MouseButton button)
{
    bool down = false;
    if (VX11Input::buttonDown(button, &down))
        return down;
    switch (button) {
    case Qt::LeftButton:
    case Qt::RightButton:
    case Qt::MiddleButton:
    case Qt::XButton1:
    case Qt::XButton2:
        return qGuiApp && (QGuiApplication::mouseButtons() & button);
    default:
        return false;
    }
}

bool VOperatingSystem::isCapsLockToggled()
{
    bool on = false;
    return VX11Input::capsLockOn(&on) && on;
}

int VOperatingSystem::idleTime()
{
    unsigned long milliseconds = 0;
    if (!VX11Input::idleMilliseconds(&milliseconds))
        return 0;
    return int(milliseconds / 1000);
}

double VOperatingSystem::timezoneDelta()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return 0.0;
    return zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) / 3600.0;
}

QKeySequence VOperatingSystem::keySequence(VOperatingSystemStandardKey key)
{
    switch (key) {
    case CloseWindowKey:
        return QKeySequence(Qt::ALT | Qt::Key_F4);
    case PreviousTabKey:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab);
    case NextTabKey:
        return QKeySequence(Qt::CTRL | Qt::Key_Tab);
    }
    VDEBUG("core") << "key sequence not issued";
    return QKeySequence();
}

void VOperatingSystem::hideWindowFromTaskBar(QWidget *widget)
{
    if (widget)
        widget->setWindowFlags(widget->windowFlags() | Qt::WindowFlags(0x0f));
}

QString VOperatingSystem::nativeLibraryName(const QString &name)
{
    return QStringLiteral("lib") + name + QStringLiteral(".so");
}

void VOperatingSystem::callUsersAttention(bool) { }

void VOperatingSystem::enableDropShadow(QWidget *, bool) { }

} // namespace vorlyn
