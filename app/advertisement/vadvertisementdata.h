#ifndef VORLYN_VADVERTISEMENTDATA_H
#define VORLYN_VADVERTISEMENTDATA_H

#include "vorlynapp_export.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QMovie>
class QNetworkAccessManager;
#include <QNetworkReply>

namespace vorlyn {

/*
 * One advertisement slot as the service named it: its page address, a number and a server-data
 * block, and what loading the page gave: the page's HTML, the advertisement's link with its text
 * and, when the link is a picture, the picture decoded as an animation. refresh() loads the page
 * and then the picture over HTTP and reports the result with onChanged(). GUI thread only.
 */
class VORLYNAPP_EXPORT VAdvertisementData : public QObject
{
    Q_OBJECT

public:
    VAdvertisementData();
    VAdvertisementData(int slot, int value, const QUrl &pageUrl, int refreshInterval,
        const QByteArray &serverData);
    ~VAdvertisementData() override;

    int slot() const { return m_slot; }
    QUrl pageUrl() const { return m_pageUrl; }
    int refreshInterval() const { return m_refreshInterval; }
    QByteArray serverData() const { return m_serverData; }
    int value() const { return m_value; }
    QString html() const { return m_html; }
    QUrl link() const { return m_link; }
    QString text() const { return m_text; }
    QMovie *movie() const { return m_movie; }

    // The first link of a page: its address, its plain text and the address of its picture
    // (relative addresses resolved against base). False when the page holds no usable link.
    static bool findLinkInHtml(
        const QString &html, const QUrl &base, QUrl *link, QString *text, QUrl *picture);

public Q_SLOTS:
    void refresh();

Q_SIGNALS:
    void onChanged();

private Q_SLOTS:
    void soonPageFinished();
    void soonGetResultingMovieFinished();

private:
    void dropMovie();
    void clearContent();

    int m_slot = -1;
    QUrl m_pageUrl;
    int m_refreshInterval = 0;
    QByteArray m_serverData;
    int m_value = 0;
    QString m_html;
    QUrl m_link;
    QString m_text;
    QPointer<QMovie> m_movie;
    QUrl m_pictureUrl;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_page;
    QPointer<QNetworkReply> m_download;
};

} // namespace vorlyn

#endif
