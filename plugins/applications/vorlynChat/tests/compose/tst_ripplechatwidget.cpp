#include "commtestsupport.h"
#include "composetestsupport.h"
#include "ripplechatwidget.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vfont.h"
#include "vinputtextedit.h"
#include "vo.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
using namespace vorlyn::composetest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 RippleOwnId = 210001;

QString plain(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

class tst_RippleChatWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void inviteNeedsATypedMessage();
    void recipientLineEscapesOutsideText_data();
    void recipientLineEscapesOutsideText();
    void invitationGoesToTheService_data();
    void invitationGoesToTheService();
    void failedInvitationShowsError();
    void chatLinkGoesIntoTheMailBody();
    void chatLinkWithoutAnswerOpensNoMail();
    void chatLinkNeedsContactAndAddress();

private:
    VCommunicationChannel mailChannel(const QString &nickname, const QString &address, bool listed);
    QPushButton *inviteButton() const;
    QString recipientLine() const;
    void type(const QString &text);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<RippleChatWidget> m_widget;
    RecordingMailHandler m_mail;
    VCommunicationChannel m_listed;
    VCommunicationChannel m_outsider;
};

void tst_RippleChatWidget::initTestCase()
{
    VFont::init();
    QVERIFY(m_mail.install());
    QVERIFY(VBaseUserModel::initialize(QString::number(RippleOwnId)));
    const VContact me = VBaseUserModel::currentUser();
    QVERIFY(me.isValid());
    // The user's own values are set the way the profile page sets them.
    QVERIFY(VBaseUserModel::setValue(me, QStringLiteral("mo & co"), Vo::NicknameRole));
    QVERIFY(VBaseUserModel::setValue(me, QStringLiteral("Mona"), Vo::ForenameRole));
    QVERIFY(VBaseUserModel::setValue(me, QStringLiteral("Lind"), Vo::SurnameRole));

    m_listed = mailChannel(QStringLiteral("Ann"), QStringLiteral("ann@example.org"), true);
    m_outsider = mailChannel(QStringLiteral("Bob"), QStringLiteral("bob@example.org"), false);

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = RippleOwnId;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    QVERIFY(loginOnlineAndWait(*m_service, RippleOwnId, QByteArrayLiteral("secret")));
}

void tst_RippleChatWidget::cleanupTestCase()
{
    m_widget.reset();
    QVERIFY(destroyFacade());
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
    m_service.reset();
    VCommParameters::reset();
    VBaseUserModel::cleanup();
}

void tst_RippleChatWidget::init()
{
    QVERIFY(VCommMain::instance().isOnline()
        || loginOnlineAndWait(*m_service, RippleOwnId, QByteArrayLiteral("secret")));
    // String-based connections (requests, the upload's answer) must all be made.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    m_service->clearReceived();
    m_service->clearReplies();
    m_mail.clear();
    m_widget = std::make_unique<RippleChatWidget>();
}

VCommunicationChannel tst_RippleChatWidget::mailChannel(
    const QString &nickname, const QString &address, bool listed)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    if (listed)
        contact.addTag(QStringLiteral("all"));
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::Email);
    channel.setId(address);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return channel;
}

QPushButton *tst_RippleChatWidget::inviteButton() const
{
    return m_widget->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Save);
}

QString tst_RippleChatWidget::recipientLine() const
{
    return m_widget->findChild<QLabel *>(QStringLiteral("label_4"))->text();
}

void tst_RippleChatWidget::type(const QString &text)
{
    auto *edit = m_widget->findChild<VInputTextEdit *>(QStringLiteral("m_ChatTextEdit"));
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

void tst_RippleChatWidget::inviteNeedsATypedMessage()
{
    m_widget->show();
    auto *edit = m_widget->findChild<VInputTextEdit *>(QStringLiteral("m_ChatTextEdit"));
    QCOMPARE(inviteButton()->text(), QStringLiteral("Invite"));
    emit VComponentLauncher::instance()->openEmail(m_outsider, VComponentLauncher::SendChatInvitation);
    QCOMPARE(m_widget->channel().id(), m_outsider.id());
    QVERIFY(!inviteButton()->isEnabled());
    // The grey start text is no message.
    if (edit->showStartText())
        QCOMPARE(edit->toPlainText(), QStringLiteral("Type your message here."));
    QVERIFY(!inviteButton()->isEnabled());
    type(QStringLiteral("Hi"));
    QVERIFY(inviteButton()->isEnabled());
    edit->clear();
    QVERIFY(!inviteButton()->isEnabled());
    // A new recipient starts over.
    type(QStringLiteral("Hi again"));
    m_widget->setChannel(m_listed, VComponentLauncher::SendChatInvitation);
    QVERIFY(!inviteButton()->isEnabled());
    QVERIFY(edit->toPlainText().isEmpty() || edit->showStartText());
}

void tst_RippleChatWidget::recipientLineEscapesOutsideText_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("contact in the list")
        << "Ann" << "ann@example.org" << true << "To: Ann (ann@example.org)";
    QTest::newRow("outside the list") << "Bob" << "bob@example.org" << false << "(bob@example.org)";
    QTest::newRow("markup in nickname and address")
        << "<b>Eve</b>" << "<i>eve</i>@example.org" << true
        << "To: <b>Eve</b> (<i>eve</i>@example.org)";
    QTest::newRow("markup in the address of an outsider")
        << "Mal" << "<img src=x>@example.org" << false << "(<img src=x>@example.org)";
}

void tst_RippleChatWidget::recipientLineEscapesOutsideText()
{
    QFETCH(QString, nickname);
    QFETCH(QString, address);
    QFETCH(bool, listed);
    QFETCH(QString, shown);
    m_widget->setChannel(mailChannel(nickname, address, listed), VComponentLauncher::SendEmail);
    const QString line = recipientLine();
    QCOMPARE(plain(line), shown);
    QVERIFY2(!line.contains(QLatin1String("<b>E")) && !line.contains(QLatin1String("<i>e"))
            && !line.contains(QLatin1String("<img")),
        qPrintable(line));
    // In the list: two styles, one for the name and one for the address.
    QCOMPARE(line.count(QLatin1String("<span")), listed ? 2 : 1);
}

void tst_RippleChatWidget::invitationGoesToTheService_data()
{
    QTest::addColumn<bool>("listed");
    QTest::newRow("contact in the list goes back to the list") << true;
    QTest::newRow("outsider leads to the question to save") << false;
}

void tst_RippleChatWidget::invitationGoesToTheService()
{
    QFETCH(bool, listed);
    const VCommunicationChannel channel = listed ? m_listed : m_outsider;
    QSignalSpy back(VComponentCommunication::instance(), &VComponentCommunication::goBackToContactList);
    QSignalSpy goTo(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    m_widget->setChannel(channel, VComponentLauncher::SendChatInvitation);
    type(QStringLiteral("Come and chat"));
    inviteButton()->click();
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_MAILCOMM, ts::CMD_CL_MC_INVITATIONMAIL), 1);
    const VTestMessage sent =
        m_service->received(ts::APPL_MAILCOMM, ts::CMD_CL_MC_INVITATIONMAIL).first();
    QCOMPARE(sent.find(ts::DF_EMAIL)->value.toString(), channel.id());
    QCOMPARE(sent.find(966)->value.toByteArray(), QByteArray("Come and chat"));
    QCOMPARE(sent.find(ts::DF_FIRSTNAME)->value.toString(), channel.contact().nickname());
    if (listed) {
        QTRY_COMPARE(back.count(), 1);
        QCOMPARE(goTo.count(), 0);
    } else {
        QTRY_COMPARE(goTo.count(), 1);
        QCOMPARE(goTo.first().first().toInt(), 1);
        QCOMPARE(back.count(), 0);
    }
    QVERIFY(m_mail.links().isEmpty());
}

void tst_RippleChatWidget::failedInvitationShowsError()
{
    QSignalSpy back(VComponentCommunication::instance(), &VComponentCommunication::goBackToContactList);
    QSignalSpy goTo(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    m_service->failNext(ts::APPL_MAILCOMM, ts::CMD_CL_MC_INVITATIONMAIL, 17);
    m_widget->setChannel(m_outsider, VComponentLauncher::SendChatInvitation);
    type(QStringLiteral("Try me"));
    inviteButton()->click();
    auto *message = m_widget->findChild<QLabel *>(QStringLiteral("m_MessageLabel"));
    QTRY_COMPARE(message->text(), QStringLiteral("Error"));
    QCOMPARE(back.count() + goTo.count(), 0);
    // The message stays for another try, which may succeed.
    auto *edit = m_widget->findChild<VInputTextEdit *>(QStringLiteral("m_ChatTextEdit"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("Try me"));
    inviteButton()->click();
    QTRY_COMPARE(goTo.count(), 1);
    QCOMPARE(m_service->receivedCount(ts::APPL_MAILCOMM, ts::CMD_CL_MC_INVITATIONMAIL), 2);
}

void tst_RippleChatWidget::chatLinkGoesIntoTheMailBody()
{
    VTestService::Reply reply;
    reply.args = QList<VTestArg>{
        {ts::DT_TEXT, ts::DF_EMAIL, QByteArray("https://chat.example.org/join?k=1&x=%C3%A4")}};
    m_service->setReply(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK, reply);
    emit VComponentCommunication::instance()->rippleSystemMail(m_outsider);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK), 1);
    const VTestMessage sent = m_service->received(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK).first();
    QCOMPARE(sent.find(ts::DF_EMAIL)->value.toString(), m_outsider.id());
    QVERIFY(m_mail.waitForLinks(1));
    const MailLink mail = parseMailLink(m_mail.links().first());
    QCOMPARE(mail.address, m_outsider.id());
    QCOMPARE(mail.subject, QStringLiteral("vorlyn Chat"));
    // The user's own names, not the recipient's.
    QCOMPARE(mail.body,
        QStringLiteral("Mona Lind (mo & co) invites you to a chat.\n\nThis is the link: "
                       "https://chat.example.org/join?k=1&x=%C3%A4"));
}

void tst_RippleChatWidget::chatLinkWithoutAnswerOpensNoMail()
{
    VTestService::Reply empty;
    empty.args = QList<VTestArg>{};
    m_service->setReply(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK, empty, 1);
    m_service->failNext(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK, 9);
    emit VComponentCommunication::instance()->rippleSystemMail(m_outsider);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK), 1);
    emit VComponentCommunication::instance()->rippleSystemMail(m_outsider);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK), 2);
    // Then one that answers with a link: only that one reaches the mail program.
    VTestService::Reply link;
    link.args = QList<VTestArg>{{ts::DT_TEXT, ts::DF_EMAIL, QByteArray("https://l.example/")}};
    m_service->setReply(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK, link);
    emit VComponentCommunication::instance()->rippleSystemMail(m_listed);
    QVERIFY(m_mail.waitForLinks(1));
    QCOMPARE(parseMailLink(m_mail.links().first()).address, m_listed.id());
    auto *message = m_widget->findChild<QLabel *>(QStringLiteral("m_MessageLabel"));
    QVERIFY(message->text().isEmpty());
}

void tst_RippleChatWidget::chatLinkNeedsContactAndAddress()
{
    VCommunicationChannel noContact;
    noContact.setType(Vo::Email);
    noContact.setId(QStringLiteral("nobody@example.org"));
    VCommunicationChannel noAddress;
    noAddress.setContact(m_outsider.contact());
    noAddress.setType(Vo::Email);
    emit VComponentCommunication::instance()->rippleSystemMail(noContact);
    emit VComponentCommunication::instance()->rippleSystemMail(noAddress);
    emit VComponentCommunication::instance()->rippleSystemMail(m_outsider);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK), 1);
    QCOMPARE(m_service->received(ts::APPL_MAILCOMM, ts::CMD_CL_MC_CHATLINK)
                 .first()
                 .find(ts::DF_EMAIL)
                 ->value.toString(),
        m_outsider.id());
}

QTEST_MAIN(tst_RippleChatWidget)
#include "tst_ripplechatwidget.moc"
