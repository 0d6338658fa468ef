#include "vsharedtext.h"

#include <QTranslator>
#include <QtTest>

using namespace vorlyn;

using TextFunction = QString (*)();
Q_DECLARE_METATYPE(TextFunction)

namespace {

// A translator that knows exactly one key: context, source text and disambiguation comment.
class OneEntryTranslator : public QTranslator
{
public:
    OneEntryTranslator(QString source, QString comment)
        : m_source(std::move(source))
        , m_comment(std::move(comment))
    { }
    bool isEmpty() const override { return false; }
    QString translate(
        const char *context, const char *source, const char *disambiguation, int) const override
    {
        if (qstrcmp(context, "vorlyn::VSharedText") == 0 && QString::fromUtf8(source) == m_source
            && QString::fromUtf8(disambiguation) == m_comment)
            return QStringLiteral("<") + m_source + QStringLiteral(">");
        return QString();
    }

private:
    QString m_source;
    QString m_comment;
};

} // namespace

class tst_VSharedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translatesUnderOneKey_data();
    void translatesUnderOneKey();
};

void tst_VSharedText::translatesUnderOneKey_data()
{
    QTest::addColumn<TextFunction>("text");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");
    QTest::newRow("cancel") << &VSharedText::cancel << QStringLiteral("Cancel")
                            << QStringLiteral("");
    QTest::newRow("clear") << &VSharedText::clear << QStringLiteral("Clear") << QStringLiteral("");
    QTest::newRow("overwrite") << &VSharedText::overwrite << QStringLiteral("Overwrite")
                               << QStringLiteral("");
    QTest::newRow("accept") << &VSharedText::accept << QStringLiteral("Accept")
                            << QStringLiteral("");
    QTest::newRow("deny") << &VSharedText::deny << QStringLiteral("Deny") << QStringLiteral("");
    QTest::newRow("close") << &VSharedText::close << QStringLiteral("Close") << QStringLiteral("");
    QTest::newRow("join") << &VSharedText::join << QStringLiteral("Join") << QStringLiteral("");
    QTest::newRow("decline") << &VSharedText::decline << QStringLiteral("Decline")
                             << QStringLiteral("");
    QTest::newRow("next") << &VSharedText::next << QStringLiteral("Next") << QStringLiteral("");
    QTest::newRow("download") << &VSharedText::download << QStringLiteral("Download")
                              << QStringLiteral("");
    QTest::newRow("chat") << &VSharedText::chat << QStringLiteral("Chat") << QStringLiteral("");
    QTest::newRow("voipAndVideo") << &VSharedText::voipAndVideo << QStringLiteral("VoIP / Video")
                                  << QStringLiteral("");
    QTest::newRow("call") << &VSharedText::call << QStringLiteral("Call")
                          << QStringLiteral("phone via voip");
    QTest::newRow("videoChat") << &VSharedText::videoChat << QStringLiteral("Video chat")
                               << QStringLiteral("");
    QTest::newRow("hdvideoCall") << &VSharedText::hdvideoCall << QStringLiteral("HD Video call")
                                 << QStringLiteral("");
    QTest::newRow("sendFile") << &VSharedText::sendFile << QStringLiteral("Send file")
                              << QStringLiteral("");
    QTest::newRow("sendTextMessage")
        << &VSharedText::sendTextMessage << QStringLiteral("Send text message")
        << QStringLiteral("means sms");
    QTest::newRow("sendEmail") << &VSharedText::sendEmail << QStringLiteral("Send E-mail")
                               << QStringLiteral("");
    QTest::newRow("webfolder") << &VSharedText::webfolder << QStringLiteral("Webfolder")
                               << QStringLiteral("");
    QTest::newRow("contactDetails")
        << &VSharedText::contactDetails << QStringLiteral("Contact details") << QStringLiteral("");
    QTest::newRow("history") << &VSharedText::history << QStringLiteral("History")
                             << QStringLiteral("");
    QTest::newRow("shareDesktop") << &VSharedText::shareDesktop << QStringLiteral("Live screen")
                                  << QStringLiteral("remote desktop component (desktop sharing)");
    QTest::newRow("sendPictures") << &VSharedText::sendPictures << QStringLiteral("Send pictures")
                                  << QStringLiteral("");
    QTest::newRow("sendScreenshot")
        << &VSharedText::sendScreenshot << QStringLiteral("Send screenshot") << QStringLiteral("");
    QTest::newRow("videoConference") << &VSharedText::videoConference
                                     << QStringLiteral("Video conference") << QStringLiteral("");
    QTest::newRow("inviteToVideoConference")
        << &VSharedText::inviteToVideoConference << QStringLiteral("Invite to video conference")
        << QStringLiteral("");
    QTest::newRow("multiChat") << &VSharedText::multiChat << QStringLiteral("Multi Chat (voice)")
                               << QStringLiteral("");
    QTest::newRow("multiSms") << &VSharedText::multiSms << QStringLiteral("Multi Sms")
                              << QStringLiteral("");
    QTest::newRow("multiMessage") << &VSharedText::multiMessage << QStringLiteral("Multi Message")
                                  << QStringLiteral("");
    QTest::newRow("discussion") << &VSharedText::discussion << QStringLiteral("Message Center")
                                << QStringLiteral("");
    QTest::newRow("editContact") << &VSharedText::editContact << QStringLiteral("Edit Contact")
                                 << QStringLiteral("");
    QTest::newRow("hideContact") << &VSharedText::hideContact << QStringLiteral("Hide")
                                 << QStringLiteral("");
    QTest::newRow("blockContact") << &VSharedText::blockContact << QStringLiteral("Block")
                                  << QStringLiteral("");
    QTest::newRow("unblockContact")
        << &VSharedText::unblockContact << QStringLiteral("Unblock") << QStringLiteral("");
    QTest::newRow("deleteContact")
        << &VSharedText::deleteContact << QStringLiteral("Delete") << QStringLiteral("");
    QTest::newRow("requestAuthorization")
        << &VSharedText::requestAuthorization << QStringLiteral("Request Authorization")
        << QStringLiteral("");
    QTest::newRow("groups") << &VSharedText::groups << QStringLiteral("Groups")
                            << QStringLiteral("");
    QTest::newRow("vorlynStore") << &VSharedText::vorlynStore << QStringLiteral("vorlyn Store")
                                 << QStringLiteral("the new name for payment, no one likes to pay, "
                                                   "but storing isn't that a big problem");
    QTest::newRow("creditAccount")
        << &VSharedText::creditAccount << QStringLiteral("Credit Account")
        << QStringLiteral("show some info about the payment account of registered users, german: "
                          "dein guthaben");
}

void tst_VSharedText::translatesUnderOneKey()
{
    QFETCH(TextFunction, text);
    QFETCH(QString, source);
    QFETCH(QString, comment);
    QCOMPARE(text(), source);

    OneEntryTranslator exact(source, comment);
    QVERIFY(QCoreApplication::installTranslator(&exact));
    QCOMPARE(text(), QStringLiteral("<") + source + QStringLiteral(">"));
    QCoreApplication::removeTranslator(&exact);

    // The comment is part of the key: the same source under another comment is another text.
    OneEntryTranslator other(source, comment + QStringLiteral("x"));
    QVERIFY(QCoreApplication::installTranslator(&other));
    QCOMPARE(text(), source);
    QCoreApplication::removeTranslator(&other);
}

QTEST_GUILESS_MAIN(tst_VSharedText)

#include "tst_vsharedtext.moc"
