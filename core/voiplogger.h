#ifndef VORLYN_VOIPLOGGER_H
#define VORLYN_VOIPLOGGER_H

#include "vcontact.h"
#include "vcore_export.h"
#include "vvoip.h"

#include <QObject>
#include <QString>

namespace vorlyn {

/*
 * The call history of the signed-in user (VoipDatabase): a row per call, written when the call
 * starts, marked when it connects and closed at hang-up; the count of new missed calls and
 * their acknowledgement. A missed call is an incoming row never connected and not rejected.
 *
 * All operations are static; the one instance only carries the signals. GUI thread.
 */
class VCORE_EXPORT VoipLogger : public QObject
{
    Q_OBJECT

public:
    ~VoipLogger() override;

    static VoipLogger *instance();

    // The new row id, or -1.
    static int incoming(VVoip::VoipType type, const VContact &contact, const QString &dialed);
    static int outgoing(VVoip::VoipType type, const VContact &contact, QString dialed);
    static void connected(int id);
    // True when the closed call counts as missed.
    static bool hangUp(int id, bool rejected);
    // The number of new missed calls, or -1.
    static int newCalls();
    static void toggleNew();

Q_SIGNALS:
    void newIncoming(int id);
    void newOutgoing(int id);

private:
    VoipLogger();

    static int insert(
        int direction, VVoip::VoipType type, const VContact &contact, const QString &dialed);

    static VoipLogger *m_Instance;
};

} // namespace vorlyn

#endif
