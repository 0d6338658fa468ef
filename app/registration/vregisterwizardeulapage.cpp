#include "vregisterwizardeulapage.h"

#include "vdebug.h"
#include "vfont.h"
#include "vlanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QWizard>

namespace vorlyn {

VRegisterWizardEulaPage::VRegisterWizardEulaPage(QWidget *parent)
    : VRegisterWizardPage(parent)
{
    setupUi(this);
    pbAccept->setFocus();
    lbTitle->setFontType(VFont::VFontType(VFont::Huge | VFont::Bold));
    lbSubtitle->setFontType(VFont::VFontType(VFont::Big | VFont::Bold));
    lbSubtitle->setWordWrap(true);
    tbLicensetext->setTabChangesFocus(true);
    VFont::adapt(tbLicensetext, VFont::Bodytext);
    VFont::adapt(pbAccept, VFont::Bodytext);

    QFile license(licenseFilePath());
    if (license.exists() && license.open(QIODevice::ReadOnly | QIODevice::Text))
        tbLicensetext->setText(QString::fromUtf8(license.readAll()));
    else
        VDEBUG("registration") << "No license text to show";
}

VRegisterWizardEulaPage::~VRegisterWizardEulaPage() = default;

QString VRegisterWizardEulaPage::licenseFilePath()
{
    return QCoreApplication::applicationDirPath()
        + QStringLiteral("/license_%1.txt")
              .arg(VLanguage::current().serverId() == 1 ? QStringLiteral("en")
                                                        : QStringLiteral("de"));
}

void VRegisterWizardEulaPage::showEvent(QShowEvent *event)
{
    VRegisterWizardPage::showEvent(event);
    pbAccept->setDefault(true);
    pbAccept->setFocus();
}

void VRegisterWizardEulaPage::initializePage()
{
    pbAccept->setFocus();
}

void VRegisterWizardEulaPage::cleanupPage()
{
    pbAccept->setFocus();
}

bool VRegisterWizardEulaPage::isComplete() const
{
    return true;
}

int VRegisterWizardEulaPage::nextId() const
{
    return 2;
}

void VRegisterWizardEulaPage::on_pbAccept_clicked()
{
    if (QWizard *owner = wizard())
        owner->next();
    Q_EMIT completeChanged();
}

} // namespace vorlyn
