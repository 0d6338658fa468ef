#include "vurlpage3.h"

#include "vdebug.h"
#include "vfont.h"
#include "vpublicpageconfig.h"
#include "vurlwizard.h"

#include <QDesktopServices>

namespace vorlyn {

VUrlPage3::VUrlPage3(QWidget *parent)
    : QWizardPage(parent)
{
    setupUi(this);
    vlabel_3->setFontType(VFont::Headline);
    m_LinkButton->setUnderlineAtHover(true);
    m_LinkButton->setShadeIconAtHover(true);
    setFinalPage(true);
    connect(m_LinkButton, &QAbstractButton::clicked, this, &VUrlPage3::openUrl);
}

VUrlPage3::~VUrlPage3() = default;

void VUrlPage3::initializePage()
{
    const auto *urlWizard = qobject_cast<const VUrlWizard *>(wizard());
    if (wizard())
        wizard()->setOption(QWizard::NoCancelButton, true);
    m_LinkButton->setText(
        VPublicPageConfig::fullBaseAddress() + (urlWizard ? urlWizard->webName() : QString()));
}

void VUrlPage3::openUrl()
{
    const auto *urlWizard = qobject_cast<const VUrlWizard *>(wizard());
    // The page of the stored name, never the link's text as it stands.
    const QUrl url = VPublicPageConfig::pageUrl(urlWizard ? urlWizard->webName() : QString());
    if (url.isEmpty()) {
        VDEBUG("VUrlPage3") << "Public page: no page address to open";
        return;
    }
    QDesktopServices::openUrl(url);
}

} // namespace vorlyn
