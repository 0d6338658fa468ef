#include "commtestsupport.h"
#include "composetestsupport.h"
#include "modaltestutil.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vfont.h"
#include "vcontactlefttorightview.h"
#include "vfilecontainer.h"
#include "vimccommunication.h"
#include "vinputtextedit.h"
#include "vcolorpicker.h"
#include "vinputsmileypicker.h"
#include "vinputtextwidget.h"
#include "vtoolbar.h"
#include "vlogger.h"
#include "vmessagebox.h"
#include "vmultimessagechat.h"
#include "vo.h"
#include "vsettings.h"
#include "vlinkbutton.h"
#include "vsmallwidgets.h"
#include "vstatusbar.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
using namespace vorlyn::composetest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 MultiOwnId = 220001;

QString textOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

// Stands in for the web storage: answers the bus's request to upload files for a message with
// the progress signals and then links or a failure, connected the way the storage connects its
// transfer to the requester.
class TstOfflineTransfer : public QObject
{
    Q_OBJECT

public:
    QStringList files;
    VContactList recipients;
    qint64 value = 0;
    int requests = 0;

    TstOfflineTransfer()
    {
        connect(VComponentCommunication::instance(),
            &VComponentCommunication::sendFilesWithOfflineFt, this, &TstOfflineTransfer::onRequest);
    }

    void succeed(const QStringList &links)
    {
        emit atCompressionProgressed(100);
        emit atUploadProgressed(100);
        emit atSucceeded(links);
    }
    void fail() { emit atFailed(); }
    void progress(int preparing, int uploading)
    {
        emit atCompressionProgressed(preparing);
        emit atUploadProgressed(uploading);
    }

Q_SIGNALS:
    void atSucceeded(QStringList links);
    void atFailed();
    void atCompressionProgressed(int percent);
    void atUploadProgressed(int percent);

private Q_SLOTS:
    void onRequest(const QStringList &requestFiles, const VContactList &requestRecipients,
        const QObject *requester, const char *preparing, const char *sending,
        const char *linksSlot, const char *failureSlot, qint64 requestValue)
    {
        ++requests;
        files = requestFiles;
        recipients = requestRecipients;
        value = requestValue;
        disconnect(this, nullptr, nullptr, nullptr);
        connect(this, SIGNAL(atSucceeded(QStringList)), requester, linksSlot);
        connect(this, SIGNAL(atFailed()), requester, failureSlot);
        connect(this, SIGNAL(atCompressionProgressed(int)), requester, preparing);
        connect(this, SIGNAL(atUploadProgressed(int)), requester, sending);
    }
};

// Records what the chat plug-in relays to the IM accounts.
class TstRelayReceiver : public QObject
{
    Q_OBJECT

public:
    struct Relayed
    {
        VCommunicationChannel to;
        QString text;
        QString html;
    };
    QList<Relayed> messages;

    TstRelayReceiver()
    {
        connect(VImcCommunication::instance(), &VImcCommunication::signalChatMessage, this,
            &TstRelayReceiver::onMessage);
    }

private Q_SLOTS:
    void onMessage(VCommunicationChannel, VCommunicationChannel to, QString text, QString html)
    {
        messages.append({to, text, html});
    }
};

class tst_VMultiMessageChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void messageReachesEveryRecipient_data();
    void messageReachesEveryRecipient();
    void nothingGoesOutWithoutRecipients();
    void attachmentsGoOutAsEscapedLinks();
    void failedUploadReturnsToTheMessage();
    void tooLargeMessageReturnsToTheMessage();
    void sendWaitsForPicturesAndSkipsFailedOnes();
    void groupChoiceRules();
    void positionAndHintAreKept();
    void advertisementAndSettingsFollowTheBus();

private:
    VContact contactWith(const QString &nickname, Vo::CommunicationChannelType type,
        const QString &id);
    void setMailAboutVorlyn(bool on);
    void send(const QString &text);
    int page() const;
    template <typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<VTestService> m_service;
    QPointer<VMultiMessageChat> m_window;
    std::unique_ptr<TstOfflineTransfer> m_transfer;
    std::unique_ptr<TstRelayReceiver> m_relay;
    RecordingMailHandler m_mail;
    QTemporaryDir m_files;
    VContact m_service1;
    VContact m_icq;
    VContact m_mailContact;
    VContact m_typed;
    QByteArray m_oldTmp;
};

void tst_VMultiMessageChat::initTestCase()
{
    VFont::init();
    QVERIFY(m_files.isValid());
    QVERIFY(m_mail.install());
    QVERIFY(VBaseUserModel::initialize(QString::number(MultiOwnId)));
    VLogger::initialize(QString::number(MultiOwnId));
    const VContact me = VBaseUserModel::currentUser();
    QVERIFY(VBaseUserModel::setValue(me, QStringLiteral("mo & co"), Vo::NicknameRole));
    QVERIFY(VBaseUserModel::setValue(me, QStringLiteral("Mona"), Vo::ForenameRole));
    QVERIFY(VBaseUserModel::setValue(me, QStringLiteral("Lind"), Vo::SurnameRole));

    m_service1 = contactWith(QStringLiteral("Sam"), Vo::VorlynRovedavov, QStringLiteral("220002"));
    m_icq = contactWith(QStringLiteral("Ian"), Vo::IcqRovedavov, QStringLiteral("123456"));
    m_mailContact = contactWith(QStringLiteral("Eva"), Vo::Email, QStringLiteral("eva@example.org"));
    // An address typed into the recipient view: a contact named by it, without channels.
    m_typed = VContact::createNewContact(QStringLiteral("tom@example.org"), QStringLiteral("all"));
    QVERIFY(m_typed.isValid());

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = MultiOwnId;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    QVERIFY(loginOnlineAndWait(*m_service, MultiOwnId, QByteArrayLiteral("secret")));
}

void tst_VMultiMessageChat::cleanupTestCase()
{
    QVERIFY(destroyFacade());
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
    m_service.reset();
    VCommParameters::reset();
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

void tst_VMultiMessageChat::init()
{
    QVERIFY(VCommMain::instance().isOnline()
        || loginOnlineAndWait(*m_service, MultiOwnId, QByteArrayLiteral("secret")));
    // String-based connections (requests, the upload's answer) must all be made.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    m_service->clearReceived();
    m_service->clearReplies();
    m_mail.clear();
    m_oldTmp = qgetenv("TMPDIR");
    setMailAboutVorlyn(true);
    m_transfer = std::make_unique<TstOfflineTransfer>();
    m_relay = std::make_unique<TstRelayReceiver>();
    m_window = new VMultiMessageChat(nullptr, nullptr);
    m_window->show();
}

void tst_VMultiMessageChat::cleanup()
{
    delete m_window.data();
    m_transfer.reset();
    m_relay.reset();
    qputenv("TMPDIR", m_oldTmp);
    if (m_oldTmp.isEmpty())
        qunsetenv("TMPDIR");
}

VContact tst_VMultiMessageChat::contactWith(
    const QString &nickname, Vo::CommunicationChannelType type, const QString &id)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QStringLiteral("all"));
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setAccountId(QStringLiteral("default"));
    channel.setStatus(Vo::ChannelOnline);
    channel.setClientType(Vo::Linux);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

void tst_VMultiMessageChat::setMailAboutVorlyn(bool on)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("ripple"));
    settings.setValue(QStringLiteral("MailAboutVorlyn"), on);
}

void tst_VMultiMessageChat::send(const QString &text)
{
    auto *input = child<VInputTextWidget>("m_InputTextWidget");
    input->textEdit()->setPlainText(text);
    input->textEdit()->sendAndClearContent();
}

int tst_VMultiMessageChat::page() const
{
    return child<QStackedWidget>("stackedWidget")->currentIndex();
}

void tst_VMultiMessageChat::messageReachesEveryRecipient_data()
{
    QTest::addColumn<bool>("mailAboutVorlyn");
    QTest::newRow("mails through the service") << true;
    QTest::newRow("mails through the mail program") << false;
}

void tst_VMultiMessageChat::messageReachesEveryRecipient()
{
    QFETCH(bool, mailAboutVorlyn);
    setMailAboutVorlyn(mailAboutVorlyn);
    m_window->addContacts({m_service1, m_icq, m_mailContact, m_typed});
    // Adding a recipient twice keeps one.
    m_window->addContacts({m_icq});
    QCOMPARE(child<VContactLeftToRightView>("m_ContactsListView")->contactList().size(), 4);

    const int historyBefore = VLogger::lastMessages(m_service1, 100).size();
    send(QStringLiteral("Hello <all> & you"));
    QTRY_COMPARE(page(), int(VMultiMessageChat::ResultPage));
    QCOMPARE(m_transfer->requests, 0);

    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 1);
    const VTestMessage chat = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE).first();
    QCOMPARE(chat.find(ts::DF_TOUSERID)->value.toString(), QStringLiteral("220002"));
    QVERIFY(textOf(QString::fromUtf8(chat.find(ts::DF_MESSAGE)->value.toByteArray()))
                .contains(QLatin1String("Hello <all> & you")));

    QTRY_COMPARE(m_relay->messages.size(), 1);
    QCOMPARE(m_relay->messages.first().to.id(), QStringLiteral("123456"));
    QVERIFY2(m_relay->messages.first().text.contains(QLatin1String("Hello <all> & you")),
        qPrintable(m_relay->messages.first().text));

    if (mailAboutVorlyn) {
        QTRY_COMPARE(m_service->receivedCount(ts::APPL_MAILCOMM, ts::CMD_CL_MC_INVITATIONMAIL), 2);
        QStringList addresses;
        for (const VTestMessage &mail :
            m_service->received(ts::APPL_MAILCOMM, ts::CMD_CL_MC_INVITATIONMAIL)) {
            addresses.append(mail.find(ts::DF_EMAIL)->value.toString());
            // The service writes the mail from the message's markup.
            QVERIFY(mail.find(966)->value.toByteArray().contains("Hello &lt;all&gt; &amp; you"));
        }
        QCOMPARE(addresses, (QStringList{"eva@example.org", "tom@example.org"}));
        QTest::qWait(300);
        QVERIFY(m_mail.links().isEmpty());
    } else {
        QVERIFY(m_mail.waitForLinks(1));
        const MailLink mail = parseMailLink(m_mail.links().first());
        QCOMPARE(mail.address, QStringLiteral("eva@example.org,tom@example.org"));
        QCOMPARE(mail.subject, QStringLiteral("vorlyn message"));
        QVERIFY2(mail.body.startsWith(QLatin1String("Mona Lind (mo & co) has a message for you:\n")),
            qPrintable(mail.body));
        QVERIFY2(mail.body.contains(QLatin1String("Hello <all> & you")), qPrintable(mail.body));
        QCOMPARE(m_service->receivedCount(ts::APPL_MAILCOMM, ts::CMD_CL_MC_INVITATIONMAIL), 0);
    }
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 1);

    QCOMPARE(textOf(child<QLabel>("m_InformationLabel")->text()),
        QStringLiteral("2 chat messages sent\n2 E-Mails sent"));
    // The service contact's history holds the message.
    const QList<MessageStruct> history = VLogger::lastMessages(m_service1, 100);
    QCOMPARE(history.size(), historyBefore + 1);
    QVERIFY(textOf(history.last().message).contains(QLatin1String("Hello <all> & you")));

    // The group goes to the recipients reached through a channel, not to the typed address.
    const QString group = mailAboutVorlyn ? QStringLiteral("Club A") : QStringLiteral("Club B");
    auto *newGroup = child<QLineEdit>("m_NewGroupLineEdit");
    newGroup->setFocus();
    QTest::keyClicks(newGroup, group);
    auto *sort = child<QPushButton>("m_GroupPushButton");
    QVERIFY(sort->isEnabled());
    sort->click();
    QVERIFY(m_service1.hasTag(group));
    QVERIFY(m_icq.hasTag(group));
    QVERIFY(m_mailContact.hasTag(group));
    QVERIFY(!m_typed.hasTag(group));
    QCOMPARE(page(), int(VMultiMessageChat::ResultPage));
}

void tst_VMultiMessageChat::nothingGoesOutWithoutRecipients()
{
    send(QStringLiteral("To nobody"));
    QTest::qWait(200);
    QCOMPARE(page(), int(VMultiMessageChat::ComposePage));
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 0);
    QCOMPARE(m_transfer->requests, 0);
}

void tst_VMultiMessageChat::attachmentsGoOutAsEscapedLinks()
{
    m_window->addContacts({m_service1, m_icq});
    const QString oddName = m_files.filePath(QStringLiteral("a<b>&c.txt"));
    const QString second = m_files.filePath(QStringLiteral("notes.txt"));
    for (const QString &path : {oddName, second}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("content");
    }
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(oddName), QUrl::fromLocalFile(second)});
    m_window->fileContainer()->addPicturesViaDragAndDrop(&drop);

    send(QStringLiteral("Files for you"));
    QTRY_COMPARE(m_transfer->requests, 1);
    QCOMPARE(page(), int(VMultiMessageChat::ProgressPage));
    QCOMPARE(m_transfer->files, (QStringList{oddName, second}));
    QCOMPARE(m_transfer->recipients.size(), 2);
    QVERIFY(m_transfer->recipients.contains(m_service1) && m_transfer->recipients.contains(m_icq));
    QCOMPARE(m_transfer->value, qint64(-1));
    m_transfer->progress(50, 25);
    QCOMPARE(child<QProgressBar>("m_GenerateProgressBar")->value(), 50);
    QCOMPARE(child<QProgressBar>("m_SendProgressBar")->value(), 25);
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 0);

    const QString link1 = QStringLiteral("https://dl.example.org/f?id=1&k=<x>");
    const QString link2 = QStringLiteral("https://dl.example.org/f?id=2");
    m_transfer->succeed({link1, link2});
    QCOMPARE(page(), int(VMultiMessageChat::ResultPage));

    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 1);
    const QString sent = QString::fromUtf8(m_service->received(ts::APPL_CHAT,
        ts::CMD_CL_CH_SENDMESSAGE).first().find(ts::DF_MESSAGE)->value.toByteArray());
    // The link is text of the message, not markup, and the local paths stay at home.
    QVERIFY2(sent.contains(link1.toHtmlEscaped()), qPrintable(sent));
    QVERIFY2(!sent.contains(QLatin1String("<x>")), qPrintable(sent));
    QVERIFY2(textOf(sent).contains(link1) && textOf(sent).contains(link2), qPrintable(sent));
    QVERIFY(!sent.contains(QLatin1String("openFile")));
    QTRY_COMPARE(m_relay->messages.size(), 1);
    QVERIFY2(m_relay->messages.first().text.contains(link1), qPrintable(m_relay->messages.first().text));

    // The history keeps "sent file" lines that open the local files; names are text.
    // Messages of one second may come back in either order: take the one of this test.
    QString history;
    for (const MessageStruct &stored : VLogger::lastMessages(m_service1, 100)) {
        if (stored.message.contains(QLatin1String("Files for you")))
            history = stored.message;
    }
    QVERIFY2(history.contains(QLatin1String("a&lt;b&gt;&amp;c.txt")), qPrintable(history));
    QTextDocument document;
    document.setHtml(history);
    QVERIFY2(document.toPlainText().contains(QLatin1String("sent file a<b>&c.txt")),
        qPrintable(history));
    QVERIFY(document.toPlainText().contains(QLatin1String("sent file notes.txt")));
    QUrl expected(QStringLiteral("vorlyn://openFile"));
    expected.setFragment(second);
    QVERIFY2(history.contains(expected.toString().toHtmlEscaped()), qPrintable(history));
}

void tst_VMultiMessageChat::failedUploadReturnsToTheMessage()
{
    m_window->addContacts({m_service1});
    const QString path = m_files.filePath(QStringLiteral("upload.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(path)});
    m_window->fileContainer()->addPicturesViaDragAndDrop(&drop);
    send(QStringLiteral("Upload fails"));
    QTRY_COMPARE(m_transfer->requests, 1);
    QCOMPARE(page(), int(VMultiMessageChat::ProgressPage));

    QString warning;
    whenModalShows<VMessageBox>([&warning](VMessageBox *box) {
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text().contains(QLatin1String("uploading")))
                warning = label->text();
        }
        box->accept();
    });
    m_transfer->fail();
    QTRY_VERIFY(!warning.isEmpty());
    QCOMPARE(warning, QStringLiteral("There was an error during uploading a file."));
    QCOMPARE(page(), int(VMultiMessageChat::ComposePage));
    QCOMPARE(m_window->fileContainer()->items().size(), 1);
    QCOMPARE(child<VContactLeftToRightView>("m_ContactsListView")->contactList().size(), 1);
    QTest::qWait(100);
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 0);
}

void tst_VMultiMessageChat::tooLargeMessageReturnsToTheMessage()
{
    setMailAboutVorlyn(false);
    m_window->addContacts({m_service1, m_mailContact});
    const QString path = m_files.filePath(QStringLiteral("big.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(path)});
    m_window->fileContainer()->addPicturesViaDragAndDrop(&drop);
    send(QString(100 * 1024, QLatin1Char('w')));
    QTRY_COMPARE(m_transfer->requests, 1);

    bool warned = false;
    whenModalShows<QDialog>([&warned](QDialog *box) {
        warned = true;
        box->accept();
    });
    m_transfer->succeed({QStringLiteral("https://dl.example.org/big")});
    QVERIFY(warned);
    QCOMPARE(page(), int(VMultiMessageChat::ComposePage));
    QVERIFY(m_mail.waitForLinks(0));
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 0);
}

void tst_VMultiMessageChat::sendWaitsForPicturesAndSkipsFailedOnes()
{
    m_window->addContacts({m_service1});
    auto *input = child<VInputTextWidget>("m_InputTextWidget");
    // A picture that cannot be written (no private folder) is not uploaded ...
    qputenv("TMPDIR", QFile::encodeName(m_files.filePath(QStringLiteral("upload.txt"))));
    {
        QFile blocker(m_files.filePath(QStringLiteral("upload.txt")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QMimeData picture;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture.setImageData(image);
    m_window->fileContainer()->addPicturesViaDragAndDrop(&picture);
    QCOMPARE(m_window->fileContainer()->items().first()->state(), int(VFileContainerItem::Failed));
    qputenv("TMPDIR", m_oldTmp);
    if (m_oldTmp.isEmpty())
        qunsetenv("TMPDIR");

    // ... and one still being written holds the message back.
    m_window->fileContainer()->addPicturesViaDragAndDrop(&picture);
    QVERIFY(m_window->fileContainer()->isWriting());
    input->textEdit()->setPlainText(QStringLiteral("Pictures"));
    QMetaObject::invokeMethod(input, "sendMessage", Q_ARG(QString, QStringLiteral("Pictures")),
        Q_ARG(QString, QStringLiteral("Pictures")));
    QCOMPARE(m_transfer->requests, 0);
    QCOMPARE(page(), int(VMultiMessageChat::ComposePage));

    QTRY_VERIFY(!m_window->fileContainer()->isWriting());
    QMetaObject::invokeMethod(input, "sendMessage", Q_ARG(QString, QStringLiteral("Pictures")),
        Q_ARG(QString, QStringLiteral("Pictures")));
    QTRY_COMPARE(m_transfer->requests, 1);
    QCOMPARE(m_transfer->files.size(), 1);
    QCOMPARE(m_transfer->files.first(), m_window->fileContainer()->items().at(1)->filePath());
}

void tst_VMultiMessageChat::groupChoiceRules()
{
    m_window->addContacts({m_service1});
    VBaseUserModel::addTag(m_icq, QStringLiteral("Existing One"), {});
    send(QStringLiteral("For the groups"));
    QTRY_COMPARE(page(), int(VMultiMessageChat::ResultPage));
    auto *combo = child<QComboBox>("m_ExistingGroupComboBox");
    auto *edit = child<QLineEdit>("m_NewGroupLineEdit");
    auto *sort = child<QPushButton>("m_GroupPushButton");
    QCOMPARE(combo->itemText(0), QString());
    const int existing = combo->findText(QStringLiteral("Existing One"));
    QVERIFY(existing > 0);
    QCOMPARE(combo->findText(QStringLiteral("all")), -1);
    QVERIFY(!sort->isEnabled());

    combo->setCurrentIndex(existing);
    QVERIFY(sort->isEnabled());
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Fresh"));
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(sort->isEnabled());
    combo->setCurrentIndex(existing);
    QVERIFY(edit->text().isEmpty());
    sort->click();
    QVERIFY(m_service1.hasTag(QStringLiteral("Existing One")));
    combo->setCurrentIndex(0);
    QVERIFY(!sort->isEnabled());
}

void tst_VMultiMessageChat::positionAndHintAreKept()
{
    auto *info = child<VGroupBox>("m_InfoGroupBox");
    QVERIFY(info->isVisible());
    emit info->clicked();
    QVERIFY(!info->isVisible());
    m_window->move(123, 77);
    const QPoint position = m_window->pos();
    m_window->close();
    QTRY_VERIFY(m_window.isNull());

    m_window = new VMultiMessageChat(nullptr, nullptr);
    QCOMPARE(m_window->pos(), position);
    m_window->show();
    QVERIFY(!child<VGroupBox>("m_InfoGroupBox")->isVisible());
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    QCOMPARE(settings.value(QStringLiteral("multimessagehint")).toBool(), true);
}

void tst_VMultiMessageChat::advertisementAndSettingsFollowTheBus()
{
    auto *status = child<VStatusBar>("gstatusbar");
    auto *link = m_window->findChild<VLinkButton *>();
    QVERIFY(link);
    QVERIFY(!link->isVisible());
    QVERIFY(status->logoEnabled());
    emit VComponentCommunication::instance()->showAdvertisementText(QStringLiteral("Read <me>"));
    QVERIFY(link->isVisible());
    QCOMPARE(link->text(), QStringLiteral("Read <me>"));
    QVERIFY(!status->logoEnabled());
    QSignalSpy opened(VComponentCommunication::instance(), &VComponentCommunication::openAdvertisement);
    link->click();
    QCOMPARE(opened.count(), 1);
    emit VComponentCommunication::instance()->showAdvertisementText(QString());
    QVERIFY(!link->isVisible());

    auto *input = child<VInputTextWidget>("m_InputTextWidget");
    for (const bool on : {true, false}) {
        {
            VSettings settings(QStringLiteral("settings"), UserScope);
            settings.beginGroup(QStringLiteral("chat"));
            settings.setValue(QStringLiteral("insertplain"), on);
        }
        m_window->settingsChanged();
        QCOMPARE(input->textEdit()->isInsertPlainText(), on);
    }
}

QTEST_MAIN(tst_VMultiMessageChat)
#include "tst_vmultimessagechat.moc"
