#ifndef VORLYN_VVOIPDATA_H
#define VORLYN_VVOIPDATA_H

#include "vcomm_export.h"

#include <QObject>
#include <QString>

class tst_VVoipData;

namespace vorlyn {

class Request;
class VProtocolMessage;

/*
 * The signed-in user's call service account as the server hands it out (SIP user name,
 * password, server, port and realm, STUN server and port, number, rotation flag). One object,
 * owned by the reference data cache (VBaseData::voipData()), which decides when it is loaded
 * from the cache file and when fetched from the server. It is cached per user in the group
 * "voip_" + VorlynId of that file; the SIP password goes to the user's secret store, the file
 * holds only a reference to it. GUI thread only.
 */
class VCOMM_EXPORT VVoipData : public QObject
{
    Q_OBJECT

public:
    QString number() const { return m_number; }
    bool isRotating() const { return m_isRotating; }
    QString realm() const { return m_realm; }
    QString sipServer() const { return m_sipServer; }
    quint16 sipPort() const { return m_sipPort; }
    QString sipUserName() const { return m_sipUserName; }
    QString sipPassword() const { return m_sipPassword; }
    QString stunServer() const { return m_stunServer; }
    quint16 stunPort() const { return m_stunPort; }

    // In memory only; it is not saved.
    void setNumber(const QString &number) { m_number = number; }

Q_SIGNALS:
    void signalOnChanged();

private Q_SLOTS:
    void slotOnGetDataSucceeded(Request *request);
    void slotOnGetDataFailed(Request *request);

protected:
    VVoipData();
    ~VVoipData() override;

private:
    friend class VBaseData;
    friend class ::tst_VVoipData;

    // Asks the server for the signed-in user's account; the answer counts only for that user.
    void fetchDataFromServer();
    bool loadDataFromFile();
    bool saveDataToFile();
    // The fields as after construction (defaults from the "voip" settings).
    void resetToDefaults();
    // Takes over the nine values of a reply for the user who asked; a short reply or another
    // user changes nothing. Saves and emits signalOnChanged() on success.
    bool takeOverReply(VProtocolMessage *reply, const QString &askingUser);
    static QString passwordReference(const QString &vorlynId);

    QString m_askingUser;
    QString m_number;
    bool m_isRotating = false;
    QString m_realm;
    QString m_sipServer;
    quint16 m_sipPort = 5060;
    QString m_sipUserName;
    QString m_sipPassword;
    QString m_stunServer;
    quint16 m_stunPort = 3478;
};

} // namespace vorlyn

#endif
