#include "commtestsupport.h"
#include "im.h"
#include "modaltestutil.h"
#include "request.h"
#include "vbaseusermodel.h"
#include "vchatprotocolmessage.h"
#include "vchatsendhelpers.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdir.h"
#include "vimccommunication.h"
#include "vinputtextedit.h"
#include "vmessagebox.h"
#include "vo.h"
#include "vsettings.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 ChatSendOwnId = 200001;
constexpr qsizetype ChatSendLimit = 99 * 1024;

QByteArray chatSendPng(const QColor &color, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool chatSendWrite(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QList<QByteArray> chatSendPictures(const VTestMessage &message)
{
    QList<QByteArray> pictures;
    for (const VTestArg &arg : message.args) {
        if (arg.field == 0)
            pictures.append(arg.value.toByteArray());
    }
    return pictures;
}

} // namespace

// Counts the completions of the messages the helpers send.
class TstChatSendReceiver : public QObject
{
    Q_OBJECT

public:
    int succeeded = 0;
    int failed = 0;

public Q_SLOTS:
    void onSuccess(Request *request)
    {
        ++succeeded;
        VCommMain::instance().freeRequest(request);
    }
    void onFailed(Request *request)
    {
        ++failed;
        VCommMain::instance().freeRequest(request);
    }
};

class tst_VChatSendHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void messageTakesTheFormItsRecipientCanShow_data();
    void messageTakesTheFormItsRecipientCanShow();
    void messageFromAnOfflineUserWaitsInTheOfflineForm();
    void offlineFormWithoutAnInputStillGoesOut();
    void tooLargeMessageSendsNothing_data();
    void tooLargeMessageSendsNothing();
    void inlinePicturesBecomePlaceholders_data();
    void inlinePicturesBecomePlaceholders();
    void elevenPicturesKeepTheirOrder();
    void relayedTextIsUnescapedOnce_data();
    void relayedTextIsUnescapedOnce();
    void sharedChatSettings();
    void senderIconShowsTheClient_data();
    void senderIconShowsTheClient();
    void dateLabelNamesRecentDays_data();
    void dateLabelNamesRecentDays();

private:
    bool loginAndWait();
    VContact serviceContact(const QString &nickname, const QString &id,
        Vo::CommunicationChannelStatus status, Vo::ClientSystem client);
    // Sends through the helper to the contact and waits until the service has the message;
    // the sent message, or an empty one when none arrived.
    VTestMessage sendAndDecode(const VContact &contact, QString &html,
        const QList<QByteArray> &pictures, bool replacesLast = false);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<QWidget> m_window;
    VInputTextEdit *m_input = nullptr;
    QTemporaryDir m_files;
    VContact m_online;
    VContact m_android;
    VContact m_iphone;
    VContact m_offline;
    VContact m_unknown;
    VContact m_web;
    int m_iconContacts = 0;
};

void tst_VChatSendHelpers::initTestCase()
{
    QVERIFY(m_files.isValid());
    QVERIFY(VBaseUserModel::initialize(QString::number(ChatSendOwnId)));
    m_online = serviceContact("Online", "200002", Vo::ChannelOnline, Vo::Linux);
    m_android = serviceContact("Android", "200003", Vo::ChannelOnline, Vo::Android);
    m_iphone = serviceContact("Phone", "200004", Vo::ChannelAway, Vo::IPhone);
    m_offline = serviceContact("Offline", "200005", Vo::ChannelOffline, Vo::Windows);
    m_unknown = serviceContact("Unknown", "200006", Vo::ChannelStatusUnknown, Vo::Linux);
    m_web = serviceContact("Web", "200007", Vo::ChannelOnline, Vo::Web);

    m_window = std::make_unique<QWidget>();
    m_input = new VInputTextEdit(m_window.get());

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = ChatSendOwnId;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    QVERIFY(loginAndWait());
}

void tst_VChatSendHelpers::cleanupTestCase()
{
    m_window.reset();
    QVERIFY(destroyFacade());
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
    m_service.reset();
    VCommParameters::reset();
    VBaseUserModel::cleanup();
}

void tst_VChatSendHelpers::init()
{
    QVERIFY(VCommMain::instance().isOnline() || loginAndWait());
    m_service->clearReceived();
}

bool tst_VChatSendHelpers::loginAndWait()
{
    return commtest::loginOnlineAndWait(*m_service, ChatSendOwnId, QByteArrayLiteral("secret"));
}

VContact tst_VChatSendHelpers::serviceContact(const QString &nickname, const QString &id,
    Vo::CommunicationChannelStatus status, Vo::ClientSystem client)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(id);
    channel.setAccountId(QStringLiteral("default"));
    channel.setStatus(status);
    channel.setClientType(client);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

VTestMessage tst_VChatSendHelpers::sendAndDecode(
    const VContact &contact, QString &html, const QList<QByteArray> &pictures, bool replacesLast)
{
    const int before = m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
    TstChatSendReceiver receiver;
    vSendChatMessage(contact.defaultCommunicationChannel(Vo::VorlynRovedavov), html, replacesLast,
        pictures, m_window.get(), m_input, nullptr, &receiver, SLOT(onSuccess(Request *)),
        SLOT(onFailed(Request *)));
    if (!QTest::qWaitFor([&] { return receiver.succeeded + receiver.failed > 0; }, 10000))
        return {};
    if (m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE) == before)
        return {};
    return m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE).last();
}

void tst_VChatSendHelpers::messageTakesTheFormItsRecipientCanShow_data()
{
    QTest::addColumn<QString>("contact");
    QTest::addColumn<bool>("fullForm");

    QTest::newRow("online desktop client") << "Online" << true;
    QTest::newRow("android client") << "Android" << false;
    QTest::newRow("iphone client, away") << "Phone" << false;
    QTest::newRow("web client") << "Web" << false;
    QTest::newRow("offline partner") << "Offline" << false;
    QTest::newRow("status unknown") << "Unknown" << false;
}

void tst_VChatSendHelpers::messageTakesTheFormItsRecipientCanShow()
{
    QFETCH(QString, contact);
    QFETCH(bool, fullForm);
    const QHash<QString, VContact> contacts { { "Online", m_online }, { "Android", m_android },
        { "Phone", m_iphone }, { "Web", m_web }, { "Offline", m_offline },
        { "Unknown", m_unknown } };
    const VContact recipient = contacts.value(contact);
    const QList<QByteArray> pictures { chatSendPng(Qt::red, 4), chatSendPng(Qt::blue, 5) };
    QString html = QStringLiteral("<span style=\" font-size:12pt;\">Hello there</span>"
                                  "<img src=\"%1\" /><img src=\"%2\" />");

    const VTestMessage sent = sendAndDecode(recipient, html, pictures);
    QVERIFY(sent.find(ts::DF_MESSAGE));
    QCOMPARE(sent.find(ts::DF_TOUSERID)->value.toString(),
        recipient.defaultCommunicationChannel(Vo::VorlynRovedavov).id());
    const QString text = QString::fromUtf8(sent.find(ts::DF_MESSAGE)->value.toByteArray());
    QVERIFY2(text.contains(QLatin1String("Hello there")), qPrintable(text));
    // The caller learns what went out.
    QCOMPARE(html, text);
    if (fullForm) {
        QCOMPARE(chatSendPictures(sent), pictures);
        QVERIFY2(text.contains(QLatin1String("px")) && !text.contains(QLatin1String("12pt")),
            qPrintable(text));
    } else {
        QVERIFY(chatSendPictures(sent).isEmpty());
        QVERIFY(!sent.find(ts::DF_ADDITIONALFIELDCOUNT));
        QVERIFY2(!text.contains(QLatin1String("<span")), qPrintable(text));
    }
}

void tst_VChatSendHelpers::messageFromAnOfflineUserWaitsInTheOfflineForm()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QVERIFY(comm.logout());
    QVERIFY(loggedOut.wait(10000) || loggedOut.count() == 1);
    QVERIFY(!comm.isOnline());

    TstChatSendReceiver receiver;
    QString html
        = QStringLiteral("<span style=\" font-size:12pt;\">later</span><img src=\"%1\" />");
    vSendChatMessage(m_online.defaultCommunicationChannel(Vo::VorlynRovedavov), html, false,
        { chatSendPng(Qt::green, 3) }, m_window.get(), m_input, nullptr, &receiver,
        SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    QVERIFY(loginAndWait());
    QTRY_COMPARE(receiver.succeeded, 1);
    const QList<VTestMessage> messages
        = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
    QCOMPARE(messages.size(), 1);
    const QString text
        = QString::fromUtf8(messages.first().find(ts::DF_MESSAGE)->value.toByteArray());
    QVERIFY2(text.contains(QLatin1String("later")) && !text.contains(QLatin1String("<span")),
        qPrintable(text));
    QVERIFY(chatSendPictures(messages.first()).isEmpty());
}

void tst_VChatSendHelpers::offlineFormWithoutAnInputStillGoesOut()
{
    TstChatSendReceiver receiver;
    QString html = QStringLiteral("<span style=\" font-size:9pt;\">no input</span>");
    vSendChatMessage(m_offline.defaultCommunicationChannel(Vo::VorlynRovedavov), html, true, {},
        m_window.get(), nullptr, nullptr, &receiver, SLOT(onSuccess(Request *)),
        SLOT(onFailed(Request *)));
    QTRY_COMPARE(receiver.succeeded, 1);
    const QList<VTestMessage> messages
        = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().find(ts::DF_MESSAGE)->value.toByteArray(), QByteArray("no input"));
    // The correction flag passes through.
    QVERIFY(messages.first().find(ts::DF_FLAGS));
}

void tst_VChatSendHelpers::tooLargeMessageSendsNothing_data()
{
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("pictureBytes");
    QTest::addColumn<bool>("refused");

    const QString limit(ChatSendLimit, QLatin1Char('a'));
    const QString below(ChatSendLimit - 1, QLatin1Char('a'));
    QTest::newRow("99 KiB to an online contact") << "Online" << limit << 0 << true;
    QTest::newRow("one byte less is sent") << "Online" << below << 0 << false;
    QTest::newRow("99 KiB in the offline form") << "Android" << limit << 0 << true;
    QTest::newRow("multi-byte characters count as UTF-8")
        << "Online" << QString(ChatSendLimit / 2, QChar(0x00FC)) << 0 << true;
    QTest::newRow("pictures count in the full form")
        << "Online" << QString(1024, QLatin1Char('a')) << int(ChatSendLimit - 1024) << true;
    QTest::newRow("the offline form drops the pictures before the count")
        << "Android" << QString(1024, QLatin1Char('a')) << int(ChatSendLimit - 1024) << false;
}

void tst_VChatSendHelpers::tooLargeMessageSendsNothing()
{
    QFETCH(QString, contact);
    QFETCH(QString, html);
    QFETCH(int, pictureBytes);
    QFETCH(bool, refused);
    const VContact recipient = contact == QLatin1String("Online") ? m_online : m_android;
    QList<QByteArray> pictures;
    if (pictureBytes > 0)
        pictures.append(QByteArray(pictureBytes, 'p'));

    QString shown;
    QWidget *boxParent = nullptr;
    // A box where none belongs is closed by a watch that ends with this test.
    QTimer unexpected;
    if (refused) {
        whenModalShows<VMessageBox>([&](VMessageBox *box) {
            shown = box->text();
            boxParent = box->parentWidget();
            box->close();
        });
    } else {
        connect(&unexpected, &QTimer::timeout, this, [&shown] {
            if (auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->close();
            }
        });
        unexpected.start(5);
    }
    const QString original = html;
    TstChatSendReceiver receiver;
    vSendChatMessage(recipient.defaultCommunicationChannel(Vo::VorlynRovedavov), html, false,
        pictures, m_window.get(), m_input, nullptr, &receiver, SLOT(onSuccess(Request *)),
        SLOT(onFailed(Request *)));

    if (refused) {
        QCOMPARE(shown,
            QStringLiteral(
                "<b>Error</b><br><br>Your message is larger than 100kb and cannot be send."));
        QCOMPARE(boxParent, m_window.get());
        QCOMPARE(html, original);
        // A message sent after it is the only one that arrives.
        QString marker = QStringLiteral("marker");
        const VTestMessage next = sendAndDecode(m_online, marker, {});
        QCOMPARE(next.find(ts::DF_MESSAGE)->value.toByteArray(), QByteArray("marker"));
        QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 1);
        QCOMPARE(receiver.succeeded + receiver.failed, 0);
    } else {
        QTRY_COMPARE(receiver.succeeded, 1);
        QVERIFY(shown.isEmpty());
        QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 1);
    }
}

void tst_VChatSendHelpers::inlinePicturesBecomePlaceholders_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expectedHtml");
    QTest::addColumn<QStringList>("expectedFiles");

    QTest::newRow("smiley stays, local picture becomes %1")
        << "<img src=\":/smileys/smile.png\" /> and <img src=\"$red.png\" />"
        << "<img src=\":/smileys/smile.png\" /> and <img src=\"%1\" />"
        << QStringList { "red.png" };
    QTest::newRow("two pictures in text order")
        << "<p><img src=\"$blue.jpg\" />x<img src=\"$red.png\" /></p>"
        << "<p><img src=\"%1\" />x<img src=\"%2\" /></p>" << QStringList { "blue.jpg", "red.png" };
    QTest::newRow("no pictures") << "<p>plain</p>"
                                 << "<p>plain</p>" << QStringList {};
    // Pasted HTML may name any file: only pictures travel.
    QTest::newRow("a text file named .png gives no pictures")
        << "<img src=\"$red.png\" /><img src=\"$notes.png\" />"
        << "<img src=\"%1\" /><img src=\"$notes.png\" />" << QStringList {};
    QTest::newRow("a missing file gives no pictures")
        << "<img src=\"$missing.png\" />"
        << "<img src=\"$missing.png\" />" << QStringList {};
    QTest::newRow("a folder gives no pictures") << "<img src=\"$\" />"
                                                << "<img src=\"$\" />" << QStringList {};
    QTest::newRow("unterminated source") << "<img src=\"$red.png"
                                         << "<img src=\"$red.png" << QStringList {};
}

void tst_VChatSendHelpers::inlinePicturesBecomePlaceholders()
{
    QFETCH(QString, html);
    QFETCH(QString, expectedHtml);
    QFETCH(QStringList, expectedFiles);
    const QString folder = m_files.path() + QLatin1Char('/');
    const QByteArray red = chatSendPng(Qt::red, 6);
    QVERIFY(chatSendWrite(folder + "red.png", red));
    QImage blue(7, 3, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(folder + "blue.jpg", "JPG"));
    QVERIFY(chatSendWrite(folder + "notes.png", "not a picture, only some words\n"));

    html.replace(QLatin1Char('$'), folder);
    expectedHtml.replace(QLatin1Char('$'), folder);
    const QList<QByteArray> pictures = vExtractInlineImages(html);
    QCOMPARE(html, expectedHtml);
    QList<QByteArray> expected;
    for (const QString &name : expectedFiles) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        expected.append(file.readAll());
    }
    QCOMPARE(pictures, expected);
}

void tst_VChatSendHelpers::elevenPicturesKeepTheirOrder()
{
    QString html;
    QString expectedHtml;
    QList<QByteArray> expected;
    for (int i = 1; i <= 11; ++i) {
        const QString path = m_files.filePath(QStringLiteral("p%1.png").arg(i));
        const QByteArray content = chatSendPng(QColor(i * 20, 0, 0), i);
        QVERIFY(chatSendWrite(path, content));
        expected.append(content);
        html += QStringLiteral("<img src=\"%1\" />").arg(path);
        expectedHtml += QStringLiteral("<img src=\"%%1\" />").arg(i);
    }
    const QList<QByteArray> pictures = vExtractInlineImages(html);
    QCOMPARE(html, expectedHtml);
    QCOMPARE(pictures, expected);
}

void tst_VChatSendHelpers::relayedTextIsUnescapedOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("relayed");

    QTest::newRow("tags") << "a &lt;b&gt; c"
                          << "a <b> c";
    QTest::newRow("escaped entity stays an entity") << "&amp;lt;"
                                                    << "&lt;";
    QTest::newRow("ampersand") << "fish &amp; chips"
                               << "fish & chips";
    QTest::newRow("plain") << "hello"
                           << "hello";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_VChatSendHelpers::relayedTextIsUnescapedOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, relayed);
    VCommunicationChannel from;
    from.setType(Vo::CommunicationChannelType(30));
    from.setId(QStringLiteral("me@other"));
    VCommunicationChannel to;
    to.setType(Vo::CommunicationChannelType(30));
    to.setId(QStringLiteral("you@other"));

    QStringList seen;
    const QMetaObject::Connection connection
        = connect(VImcCommunication::instance(), &VImcCommunication::signalChatMessage, this,
            [&](VCommunicationChannel f, VCommunicationChannel t, QString body, QString extra) {
                seen << f.id() << t.id() << body << extra;
            });
    vRelayChatMessageToOtherNetwork(from, to, text, QStringLiteral("<b>html</b>"));
    disconnect(connection);
    QCOMPARE(seen, QStringList({ "me@other", "you@other", relayed, "<b>html</b>" }));
}

void tst_VChatSendHelpers::sharedChatSettings()
{
    QCOMPARE(vInsertPlainSetting(), false);
    QCOMPARE(vUploadPath(), VDir::myDocumentsPath());
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.setValue(QStringLiteral("chat/insertplain"), true);
    }
    QCOMPARE(vInsertPlainSetting(), true);
    vSetUploadPath(m_files.path());
    QCOMPARE(vUploadPath(), m_files.path());
    VSettings settings(QStringLiteral("settings"), UserScope);
    QCOMPARE(settings.value(QStringLiteral("chat/uploadpath")).toString(), m_files.path());
}

void tst_VChatSendHelpers::senderIconShowsTheClient_data()
{
    QTest::addColumn<int>("client");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<bool>("mobileMarks");
    QTest::addColumn<QString>("icon");

    QTest::newRow("android") << int(Vo::Android) << 10 << true << ":/androidLogo-12x12.png";
    QTest::newRow("iphone") << int(Vo::IPhone) << 10 << true << ":/iphoneLogo-12x12.png";
    QTest::newRow("mobile") << int(Vo::Mobile) << 10 << true << ":/handyLogo-12x12.png";
    QTest::newRow("vorlynme") << int(Vo::VorlynMe) << 10 << true << ":/vorlynmeLogo-12x12.png";
    QTest::newRow("desktop") << int(Vo::Linux) << 10 << true << ":/chaticon_12x12.png";
    QTest::newRow("android without marks")
        << int(Vo::Android) << 10 << false << ":/chaticon_12x12.png";
    QTest::newRow("unknown type") << int(Vo::Android) << 65535 << true << ":/chaticon_12x12.png";
    QTest::newRow("current user") << -1 << 10 << true << ":/chaticon2_12x12.png";
}

void tst_VChatSendHelpers::senderIconShowsTheClient()
{
    QFETCH(int, client);
    QFETCH(int, channelType);
    QFETCH(bool, mobileMarks);
    QFETCH(QString, icon);
    const VContact contact = client < 0
        ? VBaseUserModel::currentUser()
        : serviceContact(QStringLiteral("Icon %1").arg(QTest::currentDataTag()),
            QStringLiteral("3%1").arg(++m_iconContacts, 5, 10, QLatin1Char('0')), Vo::ChannelOnline,
            Vo::ClientSystem(client));
    QVERIFY(contact.isValid());
    QCOMPARE(vSenderIcon(channelType, contact, mobileMarks), icon);
}

void tst_VChatSendHelpers::dateLabelNamesRecentDays_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("expectedStart");

    QTest::newRow("today, British") << "en_GB" << 0 << QTime(9, 5) << ""
                                    << "today 09:05";
    QTest::newRow("yesterday 23:59") << "en_GB" << 1 << QTime(23, 59) << ""
                                     << "yesterday 23:59";
    QTest::newRow("two days ago, British") << "en_GB" << 2 << QTime(0, 0) << "dd/MM/yyyy"
                                           << " 00:00";
    QTest::newRow("two days ago, German") << "de_DE" << 2 << QTime(14, 30) << "dd.MM.yy"
                                          << " 14:30";
    QTest::newRow("last year, German") << "de_DE" << 400 << QTime(7, 1) << "dd.MM.yy"
                                       << " 07:01";
}

void tst_VChatSendHelpers::dateLabelNamesRecentDays()
{
    QFETCH(QString, locale);
    QFETCH(int, daysAgo);
    QFETCH(QTime, time);
    QFETCH(QString, dateFormat);
    QFETCH(QString, expectedStart);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QDate date = QDate::currentDate().addDays(-daysAgo);
    const QString label = vChatDateLabel(QDateTime(date, time));
    QLocale::setDefault(before);
    const QString expected
        = dateFormat.isEmpty() ? expectedStart : date.toString(dateFormat) + expectedStart;
    QCOMPARE(label, expected);
}

QTEST_MAIN(tst_VChatSendHelpers)
#include "tst_vchatsendhelpers.moc"
