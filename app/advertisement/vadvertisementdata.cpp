#include "vadvertisementdata.h"

#include "vcommmain.h"
#include "vdebug.h"

#include <QBuffer>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace vorlyn {

VAdvertisementData::VAdvertisementData() = default;

VAdvertisementData::VAdvertisementData(
    int slot, int value, const QUrl &pageUrl, int refreshInterval, const QByteArray &serverData)
    : m_slot(slot)
    , m_pageUrl(pageUrl)
    , m_refreshInterval(refreshInterval)
    , m_serverData(serverData)
    , m_value(value)
{ }

VAdvertisementData::~VAdvertisementData()
{
    if (m_page)
        m_page->abort();
    if (m_download)
        m_download->abort();
    delete m_movie.data();
}

bool VAdvertisementData::findLinkInHtml(
    const QString &html, const QUrl &base, QUrl *link, QString *text, QUrl *picture)
{
    static const QRegularExpression anchor(
        QStringLiteral("<a\\s[^>]*href\\s*=\\s*[\"']([^\"']+)[\"'][^>]*>(.*?)</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression image(
        QStringLiteral("<img\\s[^>]*src\\s*=\\s*[\"']([^\"']+)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = anchor.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QUrl address = base.resolved(QUrl(match.captured(1).trimmed()));
        if (!address.isValid() || address.scheme().isEmpty())
            continue;
        const QString inner = match.captured(2);
        // Pictures become object characters in plain text: they are not text.
        const QString plain = QTextDocumentFragment::fromHtml(inner)
                                  .toPlainText()
                                  .remove(QChar::ObjectReplacementCharacter)
                                  .trimmed();
        const QRegularExpressionMatch img = image.match(inner);
        const QUrl pictureAddress
            = img.hasMatch() ? base.resolved(QUrl(img.captured(1).trimmed())) : QUrl();
        if (plain.isEmpty() && !pictureAddress.isValid())
            continue;
        *link = address;
        *text = plain;
        *picture = pictureAddress;
        return true;
    }
    return false;
}

void VAdvertisementData::refresh()
{
    if (!m_pageUrl.isValid()) {
        clearContent();
        emit onChanged();
        return;
    }
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        if (VCommMain *comm = VCommMain::existingInstance())
            m_network->setProxy(comm->usingProxy());
    }
    if (m_page)
        m_page->abort();
    m_page = m_network->get(QNetworkRequest(m_pageUrl));
    connect(m_page, &QNetworkReply::finished, this, &VAdvertisementData::soonPageFinished);
}

void VAdvertisementData::soonPageFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    if (reply != m_page)
        return;
    m_page = nullptr;
    const QString html = reply->error() == QNetworkReply::NoError
        ? QString::fromUtf8(reply->readAll())
        : QString();
    if (html.isEmpty()) {
        VDEBUG("vadvertisement") << "loader failed" << reply->error();
        clearContent();
        emit onChanged();
        return;
    }
    QUrl link;
    QString text;
    QUrl picture;
    if (!findLinkInHtml(html, m_pageUrl, &link, &text, &picture))
        VDEBUG("vadvertisement") << "no link found in html";
    const bool newPicture = picture.isValid() && picture != m_pictureUrl;
    m_html = html;
    m_link = link;
    m_text = text;
    m_pictureUrl = picture;
    if (newPicture) {
        if (m_download)
            m_download->abort();
        m_download = m_network->get(QNetworkRequest(m_pictureUrl));
        connect(m_download, &QNetworkReply::finished, this,
            &VAdvertisementData::soonGetResultingMovieFinished);
        return;
    }
    if (!m_pictureUrl.isValid())
        dropMovie();
    emit onChanged();
}

void VAdvertisementData::soonGetResultingMovieFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    if (reply != m_download)
        return;
    m_download = nullptr;
    // Without its picture the advertisement still has its page and link to show.
    if (reply->error() != QNetworkReply::NoError) {
        VDEBUG("vadvertisement") << "download gif-file failed: " << m_pictureUrl.toString()
                                 << " error = " << reply->error();
        dropMovie();
        emit onChanged();
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.isEmpty()) {
        VDEBUG("vadvertisement") << "empty data: " << m_pictureUrl.toString();
        dropMovie();
        emit onChanged();
        return;
    }
    auto *movie = new QMovie;
    auto *buffer = new QBuffer(movie);
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    if (!movie->isValid()) {
        VDEBUG("vadvertisement") << "invalid gif " << m_pictureUrl.toString();
        movie->deleteLater();
        dropMovie();
        emit onChanged();
        return;
    }
    dropMovie();
    m_movie = movie;
    emit onChanged();
}

void VAdvertisementData::dropMovie()
{
    if (!m_movie)
        return;
    m_movie->stop();
    m_movie->deleteLater();
    m_movie = nullptr;
}

void VAdvertisementData::clearContent()
{
    m_html.clear();
    m_link.clear();
    m_text.clear();
    m_pictureUrl.clear();
    dropMovie();
}

} // namespace vorlyn
