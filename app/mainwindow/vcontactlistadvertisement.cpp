#include "vcontactlistadvertisement.h"

#include "vadvertisement.h"
#include "vadvertisementdata.h"
#include "vdebug.h"
#include "vlabel.h"
#include "vsexyback.h"
#include "vstyle.h"
#include "vwebbrowser.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QMovie>

namespace vorlyn {

namespace {

const int s_contactListAdSlot = 1;

} // namespace

VContactListAdvertisement::VContactListAdvertisement(
    QWidget *back, QBoxLayout *backLayout, QObject *parent)
    : QObject(parent)
    , m_back(back)
    , m_backLayout(backLayout)
{
    connect(VAdvertisement::instance(), &VAdvertisement::onContactListAdChanged, this,
        &VContactListAdvertisement::soonAdvertismentContactListAdChanged);
}

VContactListAdvertisement::~VContactListAdvertisement() = default;

void VContactListAdvertisement::soonAdvertismentContactListAdChanged()
{
    VAdvertisement *ads = VAdvertisement::instance();
    VAdvertisementData *ad = ads->advertisement(s_contactListAdSlot);
    if (!ad)
        return;

    const bool hasContent = ads->isEnabled()
        && (!ad->html().isEmpty() || ad->pageUrl().isValid() || ad->link().isValid());
    if (ads->isEnabled() && !hasContent)
        VDEBUG("mainview") << "ads are enabled but without content";
    if (!hasContent) {
        if (m_adPicture) {
            if (QMovie *movie = m_adPicture->movie())
                movie->stop();
            m_adPicture->setMovie(nullptr);
            m_adPicture->hide();
        }
        if (m_adBrowser) {
            m_adBrowser->setMaximumHeight(0);
            m_adBrowser->hide();
        }
        if (m_adArea)
            m_adArea->hide();
        return;
    }

    QMovie *movie = ad->movie();
    const bool usePicture = ad->link().isValid() && movie && movie->isValid();
    if (!usePicture && movie)
        movie->stop();

    bool newArea = false;
    if (!m_adArea) {
        if (!m_back)
            return;
        m_adArea = new VSexyBack(m_back);
        m_adArea->setType(VStyle::VPE_Nothing);
        m_adArea->setFixedHeight(72);
        auto *layout = new QVBoxLayout(m_adArea);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (VStyle::hasStyledFrame())
            layout->setContentsMargins(0, 8, 0, 0);
        newArea = true;
    }
    auto *areaLayout = qobject_cast<QBoxLayout *>(m_adArea->layout());

    if (usePicture && !m_adPicture) {
        m_adPicture = new VLabel(m_adArea);
        m_adPicture->setFixedSize(234, 60);
        m_adPicture->setText(QString());
        m_adPicture->setAlignment(Qt::AlignCenter);
        m_adPicture->setCursor(Qt::PointingHandCursor);
        m_adPicture->setFocusPolicy(Qt::NoFocus);
        connect(m_adPicture, &VLabel::clicked, this,
            &VContactListAdvertisement::soonAdvertisementBannerPictureClicked);
        areaLayout->addWidget(m_adPicture, 0, Qt::AlignCenter);
    }
    if (!usePicture && !m_adBrowser) {
        m_adBrowser = new VWebBrowser(m_adArea);
        m_adBrowser->setFixedSize(234, 60);
        m_adBrowser->setBlockNewWindow(false);
        connect(m_adBrowser, &VWebBrowser::soonLoadFinished, this,
            &VContactListAdvertisement::soonAdvertisementBannerBrowserLoadFinished);
        areaLayout->addWidget(m_adBrowser, 0, Qt::AlignCenter);
    }

    if (usePicture) {
        if (m_adBrowser) {
            m_adBrowser->setMaximumHeight(0);
            m_adBrowser->hide();
        }
        if (m_adPicture->movie() != movie)
            m_adPicture->setMovie(movie);
        if (movie->state() != QMovie::Running)
            movie->start();
        m_adPicture->show();
    } else {
        if (m_adPicture) {
            m_adPicture->setMovie(nullptr);
            m_adPicture->hide();
        }
        if (ad->html().isEmpty() || m_adLoadFailed)
            m_adBrowser->navigate(ad->pageUrl());
        else
            m_adBrowser->setHtml(ad->html(), QUrl());
        m_adBrowser->setFixedSize(234, 60);
        m_adBrowser->show();
    }

    if (newArea && m_backLayout)
        m_backLayout->addWidget(m_adArea);
    m_adArea->show();
}

void VContactListAdvertisement::soonAdvertisementBannerPictureClicked()
{
    VAdvertisementData *ad = VAdvertisement::instance()->advertisement(s_contactListAdSlot);
    if (!ad)
        return;
    // The address comes from a server's page: only web addresses leave the program.
    const QUrl link = ad->link();
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(link);
    else
        VDEBUG("mainview") << "advertisement link not opened, scheme" << scheme;
}

void VContactListAdvertisement::soonAdvertisementBannerBrowserLoadFinished(bool ok)
{
    if (ok)
        return;
    if (!m_adLoadFailed) {
        m_adLoadFailed = true;
        soonAdvertismentContactListAdChanged();
        return;
    }
    if (m_adBrowser) {
        m_adBrowser->setMaximumHeight(0);
        m_adBrowser->hide();
    }
}

} // namespace vorlyn
