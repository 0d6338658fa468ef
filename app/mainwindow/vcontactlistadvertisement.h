#ifndef VORLYN_VCONTACTLISTADVERTISEMENT_H
#define VORLYN_VCONTACTLISTADVERTISEMENT_H

#include "vlabel.h"
#include "vorlynapp_export.h"
#include "vsexyback.h"
#include "vwebbrowser.h"

#include <QObject>
#include <QPointer>

class QBoxLayout;
class QWidget;

namespace vorlyn {

/*
 * The contact-list advertisement area at the bottom of the main view: a banner of 234 x 60 that
 * shows the advertisement service's slot 1, as an animated picture that opens its link in the
 * desktop's browser, or else as a small web view of the advertisement's HTML or page. The area
 * is made on the first advertisement with content and appended to the main view's background
 * layout; afterwards it is only hidden and shown. When the HTML does not load, the page address
 * is tried once; a second failure hides the banner.
 *
 * The main view owns the object (its parent) and hands it its background and background layout.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VContactListAdvertisement : public QObject
{
    Q_OBJECT

public:
    VContactListAdvertisement(QWidget *back, QBoxLayout *backLayout, QObject *parent);
    ~VContactListAdvertisement() override;

    VSexyBack *adArea() const { return m_adArea; }
    VLabel *adPicture() const { return m_adPicture; }
    VWebBrowser *adBrowser() const { return m_adBrowser; }
    bool adLoadFailed() const { return m_adLoadFailed; }

public Q_SLOTS:
    void soonAdvertismentContactListAdChanged();
    void soonAdvertisementBannerPictureClicked();
    void soonAdvertisementBannerBrowserLoadFinished(bool ok);

private:
    QPointer<QWidget> m_back;
    QPointer<QBoxLayout> m_backLayout;
    QPointer<VSexyBack> m_adArea;
    QPointer<VLabel> m_adPicture;
    QPointer<VWebBrowser> m_adBrowser;
    bool m_adLoadFailed = false;
};

} // namespace vorlyn

#endif
