#ifndef VORLYN_VORLYNPRODUCTAD_H
#define VORLYN_VORLYNPRODUCTAD_H

#include "vorlynapp_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

namespace vorlyn {

class VorlynProductAdMessage;

/*
 * Owns the program's built-in product advertisements and decides which one the main view's
 * strip shows: a new one at most once a day per user, drawn from a pool so that every message
 * shows once before any repeats. The pool, the time of the last draw and the last drawn id are
 * kept per user in the settings file "vorlyn", group "productad". It also runs the action of a
 * message when another component asks on the bus for its product to be advertised.
 *
 * One object per process, made by instance() with the main controller as parent; it lives until
 * the program ends. GUI thread only (the creation is serialised by a mutex).
 */
class VORLYNAPP_EXPORT VorlynProductAd : public QObject
{
    Q_OBJECT

public:
    static VorlynProductAd *instance(QObject *parent = nullptr);
    ~VorlynProductAd() override;

    // The message to show, drawing a new one when one is due; null when there is none.
    VorlynProductAdMessage *currentAd();
    // A new message is due and not drawn yet.
    bool isNewAdDue() const { return m_newAdDue; }
    // The switch of the settings dialog: product advertisements are on.
    bool isActive() const;

    VorlynProductAdMessage *findMessage(int id) const;
    QList<VorlynProductAdMessage *> messages() const { return m_messages; }

    void loadState();
    void saveState();

    // The public web site whose downloads page one message opens.
    static QUrl webSiteAddress();

    // Timings (milliseconds for the timers, seconds for the waits) and the clock; tests make
    // them short. They take effect at the next sign-in or check.
    void setInitializeDelay(int milliseconds) { m_initializeDelay = milliseconds; }
    void setCheckInterval(int milliseconds) { m_checkInterval = milliseconds; }
    void setWaitingTimes(qint64 seconds, qint64 fastAdSeconds);
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    bool isCheckTimerRunning() const { return m_timerId != -1; }

Q_SIGNALS:
    // The strip should look again at what it shows.
    void showNewAd();

protected Q_SLOTS:
    void onSignIn(const QString &user);
    void onSignOut();
    void initialize();
    bool checkForAd();
    void onComponentCommunicationAdvertiseVorlynProduct(qint32 id);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    explicit VorlynProductAd(QObject *parent);

    void buildMessages();
    QDateTime now() const;

    bool m_signedIn = false;
    int m_timerId = -1;
    QList<VorlynProductAdMessage *> m_messages;
    QList<VorlynProductAdMessage *> m_pool;
    bool m_newAdDue = false;
    QDateTime m_lastDisplayAt;
    int m_lastDisplayedAd = -1;

    int m_initializeDelay = 10000;
    int m_checkInterval = 60000;
    qint64 m_waitingTime = 86400;
    qint64 m_fastAdWaitingTime = 60;
    std::function<QDateTime()> m_clock;
};

} // namespace vorlyn

#endif
