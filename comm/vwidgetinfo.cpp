#include "vwidgetinfo.h"

#include "vdebug.h"

#include <QUrl>

namespace vorlyn {

VWidgetInfo::VWidgetInfo()
{
    clearCurrent();
}

VWidgetInfo::VWidgetInfo(const QString &id)
{
    clearCurrent();
    m_id = id;
}

VWidgetInfo::VWidgetInfo(const VWidgetInfo &other) = default;

VWidgetInfo &VWidgetInfo::operator=(const VWidgetInfo &other) = default;

VWidgetInfo::~VWidgetInfo() = default;

bool VWidgetInfo::clearCurrent()
{
    VDEBUG("Widget") << "VWidgetInfo::clearCurrent()";
    VDEBUG("Widget") << "m_WidgetName == " << m_name;
    VDEBUG("Widget") << "m_WidgetTitle == " << m_title;
    VDEBUG("Widget") << "m_WidgetId == " << m_id;
    m_currentServerId = 0;
    m_currentSession.clear();
    m_currentUser.clear();
    m_currentEmail.clear();
    return false;
}

bool VWidgetInfo::setCurrentUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        VDEBUG("Widget") << "VWidgetInfo::setCurrentUrl() refused a URL of scheme" << scheme;
        return false;
    }
    m_currentUrl = parsed.toString();
    return true;
}

bool VWidgetInfo::setCurrentSession(const QString &sessionId)
{
    const qsizetype index = m_sessions.indexOf(sessionId);
    if (index < 0)
        return clearCurrent();
    VDEBUG("Widget") << QStringLiteral("VWidgetInfo::setCurrentSession.indexOf(%1) == %2")
                            .arg(sessionId)
                            .arg(index);
    if (!m_users.contains(sessionId) || !m_emails.contains(sessionId))
        return clearCurrent();
    m_currentSession = sessionId;
    m_currentServerId = m_serverIds.at(index);
    m_currentUser = m_users.value(sessionId);
    m_currentEmail = m_emails.value(sessionId);
    return true;
}

bool VWidgetInfo::update(
    const QString &session, const QString &name, const QString &title, quint16 serverId)
{
    if (!m_sessions.contains(session)) {
        m_sessions.append(session);
        m_serverIds.append(serverId);
    }
    const QString shownName = name.toHtmlEscaped();
    const QString shownTitle = title.toHtmlEscaped();
    if (shownName == m_name && shownTitle == m_title)
        return false;
    m_name = shownName;
    m_title = shownTitle;
    return true;
}

bool VWidgetInfo::updateUser(const QString &session, const QString &user, const QString &email)
{
    // The visitor's e-mail address stays out of the log.
    VDEBUG("Widget") << QStringLiteral("VWidgetInfo::updateUser(%1, %2, %3)")
                            .arg(session, user,
                                email.isEmpty() ? QString() : QStringLiteral("<e-mail>"));
    const qsizetype index = m_sessions.indexOf(session);
    if (index < 0) {
        VDEBUG("Widget")
            << QStringLiteral("VWidgetInfo::updateUser() sessionId %1 not found").arg(session);
        return false;
    }
    m_currentServerId = m_serverIds.at(index);
    m_currentSession = session;
    m_currentUser = user.toHtmlEscaped();
    m_currentEmail = email.toHtmlEscaped();
    m_users.insert(session, m_currentUser);
    m_emails.insert(session, m_currentEmail);
    return true;
}

bool VWidgetInfo::closeSession(const QString &session)
{
    const qsizetype index = m_sessions.indexOf(session);
    if (index < 0)
        return false;
    setCurrentSession(session);
    // Receivers of the closing signal still read the closed session's data.
    m_currentServerId = m_serverIds.at(index);
    m_currentSession = session;
    m_currentUser = m_users.value(session);
    m_currentEmail = m_emails.value(session);
    m_serverIds.removeAt(index);
    m_sessions.removeAt(index);
    m_users.remove(session);
    m_emails.remove(session);
    return false;
}

} // namespace vorlyn
