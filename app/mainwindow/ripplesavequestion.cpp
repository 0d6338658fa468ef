#include "ripplesavequestion.h"

#include "ripplestylepanel.h"
#include "vcomponentcommunication.h"
#include "vfont.h"
#include "vstyle.h"

#include <QGridLayout>

namespace vorlyn {

RippleSaveQuestion::RippleSaveQuestion(QWidget *parent)
    : RippleSaveQuestion(parent, false)
{
    VStyle::induceSpecialStyling(frame, VStyle::VSpecialStylingType(1010));
}

RippleSaveQuestion::RippleSaveQuestion(QWidget *parent, bool frameMode)
    : QWidget(parent)
    , m_frameMode(frameMode)
{
    setupUi(this);
    vlabel->setFontType(VFont::VFontType(VFont::LittleBigger | VFont::Bold | VFont::DarkGray));
    vlabel_3->setFontType(
        VFont::VFontType(VFont::LittleBigger | VFont::Bold | VFont::Medium | VFont::Blue));
    vlabel_2->setFontType(VFont::Default);
    VStyle::induceSpecialStyling(pushButton, VStyle::VSpecialStylingType(1007));
    VFont::adapt(pushButton, VFont::VFontType(VFont::Ripple | VFont::White));

    connect(
        m_SaveContactLinkButton, &QAbstractButton::clicked, this, &RippleSaveQuestion::goToCreate);
    connect(m_AddExistingLinkButton, &QAbstractButton::clicked, this, &RippleSaveQuestion::goToAdd);
    connect(pushButton, &QAbstractButton::clicked, this, &RippleSaveQuestion::cancel);
}

RippleSaveQuestion::~RippleSaveQuestion() = default;

RippleSaveQuestion *RippleSaveQuestion::create(QWidget *container, const VContact &contact)
{
    auto *page = new RippleSaveQuestion(container, true);
    delete container->layout();
    auto *layout = new QGridLayout(container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    page->setObjectName(QStringLiteral("RippleContactDataFrame"));
    page->verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    page->setChannel(contact.defaultCommunicationChannel(Vo::LandlinePhone));
    return page;
}

void RippleSaveQuestion::setChannel(const VCommunicationChannel &channel)
{
    m_channel = channel;
    vlabel->setText(rippleStylePanel::titleFor(channel));
    vlabel_3->setText(channel.id());
}

void RippleSaveQuestion::goToCreate()
{
    report(2, 2);
}

void RippleSaveQuestion::goToAdd()
{
    report(3, 1);
}

void RippleSaveQuestion::cancel()
{
    if (!m_frameMode) {
        VComponentCommunication::emitGoBackToContactList();
        return;
    }
    report(0, 3);
}

void RippleSaveQuestion::report(int step, int status)
{
    if (!m_frameMode) {
        VComponentCommunication::emitRippleGoTo(step);
        return;
    }
    VComponentCommunication::emitRippleContactVoipStatus(status);
    deleteLater();
}

} // namespace vorlyn
