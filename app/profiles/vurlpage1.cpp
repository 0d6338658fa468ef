#include "vurlpage1.h"

#include "request.h"
#include "vcommmain.h"
#include "vfont.h"
#include "vprotocolmessage.h"
#include "vpublicpageconfig.h"
#include "vurlwizard.h"

namespace vorlyn {

namespace {

constexpr quint16 UrlPage1CheckCommand = 0x4003;
constexpr int UrlPage1NameField = 967;

} // namespace

VUrlPage1::VUrlPage1(QWidget *parent)
    : QWizardPage(parent)
{
    setupUi(this);
    const QString brand = VPublicPageConfig::brand();
    vlabel->setFontType(VFont::Headline);
    vlabel->setText(tr("Your %1 URL").arg(brand));
    vlabel_2->setFontType(VFont::Bodytext);
    vlabel_2->setText(
        tr("Create your personal URL. Make it easier for people to access your %1 profile.")
            .arg(brand));
    vlabel_4->setFontType(VFont::Bodytext);
    vlabel_4->setText(VPublicPageConfig::shortBaseAddress());
    m_InformationLabel->setFontType(VFont::Default);
    connect(m_UrlLineEdit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

VUrlPage1::~VUrlPage1() = default;

void VUrlPage1::initializePage()
{
    if (wizard())
        wizard()->setButtonText(QWizard::NextButton, tr("Create Url"));
}

bool VUrlPage1::isComplete() const
{
    return !m_UrlLineEdit->text().isEmpty();
}

bool VUrlPage1::validatePage()
{
    if (m_checked) {
        m_checked = false;
        m_InformationLabel->setText(QString());
        return true;
    }
    auto *message = new VProtocolMessage(VProtocolDef::APPL_WEBDATA, UrlPage1CheckCommand);
    message->addArg(VProtocolDef::DT_TEXT, UrlPage1NameField, m_UrlLineEdit->text().toUtf8());
    VCommMain::instance().sendMessage(
        message, nullptr, this, SLOT(receiveCheckWebName(vorlyn::Request *)));
    return false;
}

void VUrlPage1::receiveCheckWebName(Request *request)
{
    VProtocolMessage *reply = request ? request->responseMessage() : nullptr;
    if (reply) {
        reply->beginArgs();
    }
    if (reply && reply->hasNextArg()) {
        if (reply->nextArg().toInt() != 0) {
            m_checked = true;
            if (auto *urlWizard = qobject_cast<VUrlWizard *>(wizard()))
                urlWizard->m_webName = m_UrlLineEdit->text();
            if (wizard())
                wizard()->next();
        } else {
            m_InformationLabel->setText(
                QStringLiteral("<table width=\"90%\" border=\"0\" cellspacing=\"0\" "
                               "cellpadding=\"0\"><tr>"
                               "<td width=\"6%\" align=\"center\"><img "
                               "src=\":/alert-24x24.png\"></td>"
                               "<td>&nbsp;&nbsp;&nbsp;</td>"
                               "<td width=\"94%\" valign=\"middle\">")
                + VFont::htmlFontTag(VFont::Advice_big, true)
                + tr("Schoene Adresse, aber leider wird diese Adresse schon von jemand anderem "
                     "genutzt. Bitte waehle eine andere Adresse.")
                + VFont::htmlFontTag(VFont::Advice_big, false)
                + QStringLiteral("</td></tr></table>"));
            if (reply->hasNextArg()) {
                reply->nextArg();
                const QString suggestion = reply->args().at(reply->savePos()).utf8String();
                if (!suggestion.isEmpty())
                    m_UrlLineEdit->setText(suggestion);
            }
        }
    }
    VCommMain::instance().freeRequest(request);
}

} // namespace vorlyn
