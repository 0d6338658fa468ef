#ifndef VORLYN_VORLYNPRODUCTADMESSAGEWEB_H
#define VORLYN_VORLYNPRODUCTADMESSAGEWEB_H

#include "vorlynproductadmessage.h"

#include <QUrl>

namespace vorlyn {

/*
 * An advertisement that shows a page of the service's info panel in the info browser, one
 * window shared by all such messages. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynProductAdMessageWeb : public VorlynProductAdMessage
{
    Q_OBJECT

public:
    VorlynProductAdMessageWeb(
        int id, const QString &text, const QString &url, const QIcon &icon, QObject *parent);
    ~VorlynProductAdMessageWeb() override;

    QString url() const { return m_url; }

    // The info panel's page about a topic, in the current language and for the brand of the
    // installation.
    static QString infoPanelUrl(const QString &topic);
    // The scheme and host of the info panel (no path); a setting of the installation.
    static QUrl infoPanelEndpoint();
    static void setInfoPanelEndpoint(const QUrl &endpoint);

public Q_SLOTS:
    void excute() override;

private:
    QString m_url;
};

} // namespace vorlyn

#endif
