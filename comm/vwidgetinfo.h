#ifndef VORLYN_VWIDGETINFO_H
#define VORLYN_VWIDGETINFO_H

#include "vcomm_export.h"

#include <QList>
#include <QMap>
#include <QString>

namespace vorlyn {

/*
 * One web widget the user published, with its visitor sessions: the session ids in the order
 * they were announced (with the application server id of each), the visitors' names and e-mail
 * addresses once they logged in, and the "current" session that the last successful
 * setCurrentSession() or login chose. Texts that come from web sites (names, titles, visitor
 * names and addresses) are kept escaped for display; a URL is kept only with http or https.
 * Owned by VWidgetContainer; GUI thread only.
 */
class VCOMM_EXPORT VWidgetInfo
{
public:
    VWidgetInfo();
    explicit VWidgetInfo(const QString &id);
    VWidgetInfo(const VWidgetInfo &other);
    VWidgetInfo &operator=(const VWidgetInfo &other);
    virtual ~VWidgetInfo();

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    QString title() const { return m_title; }
    quint16 currentServerId() const { return m_currentServerId; }
    QString currentSession() const { return m_currentSession; }
    QString currentUser() const { return m_currentUser; }
    QString currentEmail() const { return m_currentEmail; }
    QString currentUrl() const { return m_currentUrl; }
    QList<quint16> serverIds() const { return m_serverIds; }
    QStringList sessions() const { return m_sessions; }
    QMap<QString, QString> users() const { return m_users; }
    QMap<QString, QString> emails() const { return m_emails; }

    // Ignored (false) unless the URL is http or https.
    bool setCurrentUrl(const QString &url);
    bool setCurrentSession(const QString &sessionId);

private:
    friend class VWidgetContainer;

    bool update(
        const QString &session, const QString &name, const QString &title, quint16 serverId);
    bool updateUser(const QString &session, const QString &user, const QString &email);
    bool closeSession(const QString &session);
    bool clearCurrent();

    QString m_id;
    QString m_name;
    QString m_title;
    quint16 m_currentServerId = 0;
    QString m_currentSession;
    QString m_currentUser;
    QString m_currentEmail;
    QString m_currentUrl;
    QList<quint16> m_serverIds;
    QStringList m_sessions;
    QMap<QString, QString> m_users;
    QMap<QString, QString> m_emails;
};

} // namespace vorlyn

#endif
