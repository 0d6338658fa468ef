#include "ripplechatwidget.h"

#include "request.h"
#include "vchatprotocolmessage.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vfont.h"
#include "vinputtextedit.h"
#include "vlabel.h"
#include "vo.h"
#include "vprotocolmessage.h"
#include "vstyle.h"

#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

// The contact list's own tag: a contact that carries it is one of the user's contacts.
const QString ContactListTag = QStringLiteral("all");

VFont::VFontType fontType(int flags)
{
    return VFont::VFontType(VFont::VFontTypeFlag(flags));
}

} // namespace

RippleChatWidget::RippleChatWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RippleChatWidgetClass"));
    setWindowTitle(QStringLiteral("RippleChatWidget"));
    resize(397, 435);

    auto *gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setContentsMargins(9, 9, 9, 9);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMaximumHeight(255);
    auto *verticalLayout_2 = new QVBoxLayout(frame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(15, 15, 15, 15);

    auto *gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(6);
    gridLayout_2->setVerticalSpacing(0);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    gridLayout_2->addWidget(label, 0, 0);
    label_2 = new VLabel(frame);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setText(tr("Chat"));
    VFont::adapt(label_2, VFont::Ripple_Headline);
    gridLayout_2->addWidget(label_2, 0, 1);
    label_4 = new QLabel(frame);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setTextFormat(Qt::RichText);
    gridLayout_2->addWidget(label_4, 1, 1);
    verticalLayout_2->addLayout(gridLayout_2);

    label_3 = new VLabel(frame);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setText(tr("Invite your friend with this message"));
    verticalLayout_2->addWidget(label_3);

    m_ChatTextEdit = new VInputTextEdit(frame);
    m_ChatTextEdit->setObjectName(QStringLiteral("m_ChatTextEdit"));
    verticalLayout_2->addWidget(m_ChatTextEdit);

    m_MessageLabel = new VLabel(frame);
    m_MessageLabel->setObjectName(QStringLiteral("m_MessageLabel"));
    VFont::adapt(m_MessageLabel, VFont::Ripple_Bodytext);
    verticalLayout_2->addWidget(m_MessageLabel);

    buttonBox = new QDialogButtonBox(frame);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setCenterButtons(true);
    buttonBox->setStandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    verticalLayout_2->addWidget(buttonBox);

    gridLayout->addWidget(frame, 0, 0, 1, 2);
    gridLayout->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 1, 2);

    setFocusProxy(m_ChatTextEdit);

    QPushButton *invite = buttonBox->button(QDialogButtonBox::Save);
    QPushButton *cancelButton = buttonBox->button(QDialogButtonBox::Cancel);
    invite->setText(tr("Invite"));
    connect(invite, &QPushButton::clicked, this, &RippleChatWidget::send);
    connect(cancelButton, &QPushButton::clicked, this, &RippleChatWidget::cancel);

    connect(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail),
        this, &RippleChatWidget::setChannel);
    connect(VComponentCommunication::instance(), &VComponentCommunication::rippleSystemMail, this,
        &RippleChatWidget::showRippleMail);

    VStyle::induceSpecialStyling(invite, VStyle::VSpecialStylingType(1007));
    VStyle::induceSpecialStyling(cancelButton, VStyle::VSpecialStylingType(1007));
    VStyle::induceSpecialStyling(frame, VStyle::VSpecialStylingType(1010));
    VFont::adapt(buttonBox, fontType(VFont::Ripple | VFont::White));
    VFont::adapt(label_3, VFont::Ripple_Bodytext);
    label->setPixmap(QPixmap(QStringLiteral(":/chat-24x24.png")));

    const QFont editFont = VFont::font(VFont::Ripple_TextEdit);
    VFont::adapt(m_ChatTextEdit, VFont::Ripple_TextEdit);
    // A skin may size the font in pixels; the editor's format wants points.
    const double pointSize =
        editFont.pointSizeF() > 0 ? editFont.pointSizeF() : QFontInfo(editFont).pointSizeF();
    m_ChatTextEdit->setFormat(editFont, editFont.weight() > QFont::Normal,
        editFont.style() != QFont::StyleNormal, editFont.underline(), pointSize);

    connect(m_ChatTextEdit, &QTextEdit::textChanged, this, &RippleChatWidget::textChanged);
    m_ChatTextEdit->setStartText(tr("Type your message here."));
    textChanged();
}

RippleChatWidget::~RippleChatWidget() = default;

VCommunicationChannel RippleChatWidget::channel() const
{
    return m_channel;
}

void RippleChatWidget::setChannel(
    VCommunicationChannel channel, VComponentLauncher::EmailHandler)
{
    m_channel = channel;
    m_ChatTextEdit->clearContent();
    m_MessageLabel->clear();
    buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);

    // Nickname and address come from outside: both are escaped before they meet the markup.
    const QString address = channel.id().toHtmlEscaped();
    const VContact contact = channel.contact();
    QString line;
    if (contact.hasTag(ContactListTag)) {
        line = VFont::htmlFontTag(fontType(VFont::Ripple | VFont::Bold | VFont::DarkGray), true)
            + tr("To: %1").arg(contact.nickname().toHtmlEscaped())
            + VFont::htmlFontTag(fontType(VFont::Ripple | VFont::Bold | VFont::DarkGray), false)
            + VFont::htmlFontTag(fontType(VFont::Ripple | VFont::LightGray), true)
            + QStringLiteral(" (%1)").arg(address)
            + VFont::htmlFontTag(fontType(VFont::Ripple | VFont::LightGray), false);
    } else {
        line = VFont::htmlFontTag(fontType(VFont::Ripple | VFont::Bold | VFont::DarkGray), true)
            + QStringLiteral("(%1)").arg(address)
            + VFont::htmlFontTag(fontType(VFont::Ripple | VFont::Bold | VFont::DarkGray), false);
    }
    label_4->setText(line);
}

void RippleChatWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_ChatTextEdit->setFocus();
}

void RippleChatWidget::cancel()
{
    VComponentCommunication::emitGoBackToContactList();
}

void RippleChatWidget::send()
{
    VCommMain::instance().sendMessage(
        VChatProtocolMessage::createInvitationMailRequest(
            m_channel, m_ChatTextEdit->toPlainText()),
        nullptr, this, SLOT(getSendMailSucceeded(Request*)),
        SLOT(getSendMailFailed(Request*)));
}

void RippleChatWidget::getSendMailSucceeded(Request *request)
{
    VCommMain::instance().freeRequest(request);
    const VContact contact = m_channel.contact();
    if (contact.hasTag(ContactListTag) || contact.isCurrentUser())
        VComponentCommunication::emitGoBackToContactList();
    else
        VComponentCommunication::emitRippleGoTo(1);
}

void RippleChatWidget::getSendMailFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
    m_MessageLabel->setText(tr("Error"));
}

void RippleChatWidget::textChanged()
{
    buttonBox->button(QDialogButtonBox::Save)
        ->setEnabled(!m_ChatTextEdit->showStartText() && !m_ChatTextEdit->toPlainText().isEmpty());
}

void RippleChatWidget::showRippleMail(VCommunicationChannel channel)
{
    m_channel = channel;
    if (!channel.contact().isValid() || channel.id().isEmpty())
        return;
    VCommMain::instance().sendMessage(VChatProtocolMessage::createChatLinkRequest(channel),
        nullptr, this, SLOT(receiveChatUrlSucceeded(Request*)),
        SLOT(receiveChatUrlFailed(Request*)));
}

void RippleChatWidget::receiveChatUrlSucceeded(Request *request)
{
    const VProtocolMessage *response = request ? request->responseMessage() : nullptr;
    const QList<vprotocol::ProtocolArg> args =
        response ? response->args() : QList<vprotocol::ProtocolArg>();
    if (!args.isEmpty()) {
        const QString link = args.first().utf8String();
        const VContact me = VContact::currentUser();
        const QString body = tr("%1 (%2) invites you to a chat.")
                                 .arg(me.value(Vo::FullNameRole).toString(), me.nickname())
            + QStringLiteral("\n\n") + tr("This is the link: %1").arg(link);
        VComponentLauncher::emitOpenSystemEmail(m_channel.id(), QString(), tr("vorlyn Chat"), body);
    }
    VCommMain::instance().freeRequest(request);
}

void RippleChatWidget::receiveChatUrlFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
}

} // namespace vorlyn
