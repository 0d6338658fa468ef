#ifndef VORLYN_VSINGLEINSTANCE_H
#define VORLYN_VSINGLEINSTANCE_H

#include "vorlynapp_export.h"

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace vorlyn {

/*
 * Keeps one running instance per key: the first process that takes the key's lock file becomes
 * the primary instance and listens on a local socket; a later process with the same key finds
 * the lock held and may hand a short text message to the primary one. A lock left behind by a
 * process that no longer runs is taken over.
 *
 * The lock file and the socket live in $XDG_RUNTIME_DIR, or, without it, in a private folder
 * (0700) in the user's cache folder: never under a guessable name in the shared temporary
 * folder. Their names are a hash of the key, so the key (which holds the home folder) never
 * appears in a file name. The socket accepts connections of the same user only.
 *
 * GUI thread (or whichever thread made it); messageReceived comes from that thread's event loop.
 */
class VORLYNAPP_EXPORT VSingleInstance : public QObject
{
    Q_OBJECT

public:
    // The longest message that is read; the rest of a longer one is dropped.
    static constexpr int MaximumMessageSize = 1024;

    explicit VSingleInstance(const QString &key, QObject *parent = nullptr);
    ~VSingleInstance() override;

    // True when another process holds the key: this one is not the primary instance.
    bool isRunning() const { return !m_primary; }
    // Sends message to the primary instance and waits at most timeout milliseconds for it to
    // take the message. False when this is the primary instance or nobody took the message.
    bool sendMessage(const QString &message, int timeout);

    // The folder of the lock file and socket, and their common base name.
    QString folder() const { return m_folder; }
    QString socketPath() const;
    QString lockFilePath() const;

    // The folder used for a key's lock and socket (created, 0700, when missing); empty when no
    // private folder can be had.
    static QString runtimeFolder();
    static QString baseNameForKey(const QString &key);

Q_SIGNALS:
    void messageReceived(const QString &message);

private:
    void acceptConnection();
    void readMessage(QLocalSocket *socket);

    QString m_folder;
    QString m_baseName;
    bool m_primary = false;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace vorlyn

#endif
