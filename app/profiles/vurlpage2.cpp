#include "vurlpage2.h"

#include "request.h"
#include "vcommmain.h"
#include "vfont.h"
#include "vprotocolmessage.h"
#include "vpublicpageconfig.h"
#include "vurlwizard.h"

namespace vorlyn {

namespace {

constexpr quint16 UrlPage2StoreCommand = 1;
constexpr int UrlPage2NameField = 967;

} // namespace

VUrlPage2::VUrlPage2(QWidget *parent)
    : QWizardPage(parent)
{
    setupUi(this);
    vlabel_3->setFontType(VFont::Headline);
    m_UrlLabel->setFontType(VFont::Default);
    vlabel_4->setFontType(VFont::Default);
    setCommitPage(true);
}

VUrlPage2::~VUrlPage2() = default;

QString VUrlPage2::webName() const
{
    const auto *urlWizard = qobject_cast<const VUrlWizard *>(wizard());
    return urlWizard ? urlWizard->webName() : QString();
}

void VUrlPage2::initializePage()
{
    m_UrlLabel->setText(VPublicPageConfig::shortBaseAddress() + webName());
}

bool VUrlPage2::validatePage()
{
    if (m_saved)
        return true;
    auto *message = new VProtocolMessage(VProtocolDef::APPL_WEBDATA, UrlPage2StoreCommand);
    message->addArg(VProtocolDef::DT_TEXT, UrlPage2NameField, webName().toUtf8());
    VCommMain::instance().sendMessage(
        message, nullptr, this, SLOT(receiveSetWebName(vorlyn::Request *)));
    return false;
}

void VUrlPage2::receiveSetWebName(Request *request)
{
    VCommMain::instance().freeRequest(request);
    m_saved = true;
    Q_EMIT sendWebName(webName());
    if (wizard())
        wizard()->next();
}

} // namespace vorlyn
