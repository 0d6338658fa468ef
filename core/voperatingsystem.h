#ifndef VORLYN_VOPERATINGSYSTEM_H
#define VORLYN_VOPERATINGSYSTEM_H

#include "vcore_export.h"

#include <QKeySequence>
#include <QObject>
#include <QThread>

class QWidget;
class tst_VOperatingSystem;
class tst_MailHandOver;

namespace vorlyn {

/*
 * What the system needs from the operating system: notice of sleep, wake-up and log-off, the
 * run-at-logon entry, finding and ending processes by executable, the process priority, showing
 * a file in the file manager, input state (buttons, Caps Lock, idle time), the time-zone offset,
 * a few platform key sequences and the hand-over of mails to the mail program.
 *
 * The object is a singleton made on the GUI thread right after the application object; its
 * signals come from there. The static queries keep no state and may run on any thread, except
 * the input-state ones, which use the GUI's display connection.
 */
class VCORE_EXPORT VOperatingSystem : public QObject
{
    Q_OBJECT

public:
    enum VOperatingSystemStandardKey {
        CloseWindowKey = 10004,
        PreviousTabKey = 10005,
        NextTabKey = 10006,
    };

    static VOperatingSystem &instance();
    ~VOperatingSystem() override;

    void init(bool);

    static bool isAutorunAtLogon();
    static void changeAutorunAtLogon(bool enable);

    static bool isProcessRunning(const QString &executable, bool ignoreOwnProcess);
    static bool killProcess(const QString &executable, bool spareOwnProcess);
    static bool isProcessExecuted(const QString &name, Qt::CaseSensitivity cs, bool partialMatch);
    static QThread::Priority processPriority();
    static void changeProcessPriority(QThread::Priority priority);

    static bool openFolderAndSelectFile(const QString &path);
    static bool isWindowsXpOrLater();
    static bool isWindowsVistaOrLater();
    static bool isMacosxLeopardOrLater();
    static bool isMouseButtonPressed(Qt::MouseButton button);
    static bool isCapsLockToggled();
    static int idleTime();
    static double timezoneDelta();
    static QKeySequence keySequence(VOperatingSystemStandardKey key);
    static void hideWindowFromTaskBar(QWidget *widget);
    static QString nativeLibraryName(const QString &name);
    static void callUsersAttention(bool);
    static void enableDropShadow(QWidget *, bool);

    static void sendEmailViaMailClient(const QString &address, const QString &displayName,
        const QString &subject, const QString &body);

Q_SIGNALS:
    void atSwitchToStandBy();
    void atWakeUpFromStandBy();
    void atUserLogout();

private Q_SLOTS:
    void slotSleepAnnounced(bool start);

private:
    friend class ::tst_VOperatingSystem;
    friend class ::tst_MailHandOver;

    enum MailtoEncoding { MailtoUtf8, MailtoLatin1, MailtoLocal8Bit };

    VOperatingSystem();

    static QString readRegistryValue(const QString &path, const QString &defaultValue);
    static QString autostartFilePath();
    static QList<qint64> matchingProcesses(const QString &executable);

    static MailtoEncoding mailtoEncoding();
    static MailtoEncoding mailtoEncodingFromSetting(const QString &setting, bool *found);
    static MailtoEncoding mailtoEncodingFromClient(const QString &clientText, bool *found);
    static QByteArray mailtoEscape(const QString &text, MailtoEncoding encoding, bool keepAt);
    static QString mailtoLink(const QString &address, const QString &displayName,
        const QString &subject, const QString &body, MailtoEncoding encoding);

    static VOperatingSystem *s_instance;
    bool m_standBy = false;
};

} // namespace vorlyn

#endif
