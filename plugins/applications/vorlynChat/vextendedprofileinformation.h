#ifndef VORLYN_VEXTENDEDPROFILEINFORMATION_H
#define VORLYN_VEXTENDEDPROFILEINFORMATION_H

#include <QObject>
#include <QString>

namespace vorlyn {

class Request;

/*
 * The user's own nicknames in the two extended profiles that a chat with a stranger is held
 * under: the chat-community profile (profile chats of kind 2) and the single profile (kind 3).
 * It asks the server for them on request and keeps the latest answers; a nickname stays empty
 * until its answer arrives, and a failed request leaves it as it was. One process-wide instance
 * without parent, made on first use and deleted by destroyInstance() when the plug-in ends. GUI
 * thread: the answers arrive there through the server connection's queued signals.
 */
class VExtendedProfileInformation : public QObject
{
    Q_OBJECT

public:
    static VExtendedProfileInformation *instance();
    static void destroyInstance();

    void requestTwirlProfile();
    void requestSingleProfile();

    QString twirlNickname() const;
    QString singleNickname() const;

public Q_SLOTS:
    void receiveSingleProfile(Request *request);
    void receiveTwirlProfile(Request *request);

private:
    VExtendedProfileInformation();
    ~VExtendedProfileInformation() override;

    // Sends the own-profile request of the profile type with the slot as its success slot.
    void requestProfile(quint32 profileType, const char *slot);
    // Stores the nickname the answer carries, if it carries one, and releases the request.
    void readNickname(Request *request, QString *nickname);

    QString m_twirlNickname;
    QString m_singleNickname;
};

} // namespace vorlyn

#endif
