#include "vcontact.h"
#include "voperatingsystem.h"
#include "vregistryreader.h"
#include "vsettings.h"

#include <QtTest>

using namespace vorlyn;

// The hand-over of mails to the desktop's mail program: the encoding choice from the setting and
// the registered program, the "mailto:" link, and the link as a registered handler receives it
// through the real xdg-open.
class tst_MailHandOver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void choosesEncodingFromSetting_data();
    void choosesEncodingFromSetting();
    void detectsEncodingFromMailProgram_data();
    void detectsEncodingFromMailProgram();
    void buildsLinks_data();
    void buildsLinks();
    void handlerReceivesLinkUnchanged_data();
    void handlerReceivesLinkUnchanged();

private:
    void registerHandler(const QString &desktopId);
    void setSetting(const QString &value);

    QString m_record;
    QString m_script;
};

void tst_MailHandOver::initTestCase()
{
    VContact::setCurrentUser(VContact(7), QStringLiteral("4711"));
    m_record = QDir::tempPath() + QStringLiteral("/handler.args");
    // xdg-open splits the Exec line at blanks itself, so the handler's path has none.
    m_script = QDir::tempPath() + QStringLiteral("/fakemailclient.sh");
    QFile script(m_script);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each argument followed by a NUL byte; renamed into place so the test never reads half a file.
    script.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + m_record.toUtf8() + ".part\"\nmv \""
        + m_record.toUtf8() + ".part\" \"" + m_record.toUtf8() + "\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // xdg-open hands scheme links to the registered handler only when a display is named.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("DISPLAY", ":97");
}

void tst_MailHandOver::init()
{
    QFile::remove(m_record);
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/mimeapps.list"));
    // xdg-mime also finds handlers by the types their desktop files declare.
    QDir(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation))
        .removeRecursively();
    setSetting(QString());
}

void tst_MailHandOver::cleanup()
{
    VRegistryReader::setCurrent(nullptr);
}

void tst_MailHandOver::setSetting(const QString &value)
{
    VSettings settings(QStringLiteral("mail"), vorlyn::UserScope);
    if (value.isNull())
        settings.remove(QStringLiteral("mailtoencoding"));
    else
        settings.setValue(QStringLiteral("mailtoencoding"), value);
}

void tst_MailHandOver::registerHandler(const QString &desktopId)
{
    const QString applications
        = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QVERIFY(QDir().mkpath(applications));
    QFile desktop(applications + QLatin1Char('/') + desktopId);
    QVERIFY(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Entry]\nType=Application\nName=Mail\nExec=" + m_script.toUtf8()
        + " %u\nMimeType=x-scheme-handler/mailto;\n");
    desktop.close();
    QFile list(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/mimeapps.list"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\nx-scheme-handler/mailto=" + desktopId.toUtf8() + "\n");
}

void tst_MailHandOver::choosesEncodingFromSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("encoding");
    QTest::newRow("utf8") << "utf8" << true << int(VOperatingSystem::MailtoUtf8);
    QTest::newRow("UTF-8") << "UTF-8" << true << int(VOperatingSystem::MailtoUtf8);
    QTest::newRow("Utf-8 with blanks") << " Utf- 8 " << true << int(VOperatingSystem::MailtoUtf8);
    QTest::newRow("latin1") << "Latin1" << true << int(VOperatingSystem::MailtoLatin1);
    QTest::newRow("ISO-8859-1") << "ISO-8859-1" << true << int(VOperatingSystem::MailtoLatin1);
    QTest::newRow("ISO-8859-9 is read as Latin-1")
        << "ISO-8859-9" << true << int(VOperatingSystem::MailtoLatin1);
    QTest::newRow("Windows 1252") << "Windows 1252" << true << int(VOperatingSystem::MailtoLatin1);
    QTest::newRow("local 8 bit") << "Local8Bit" << true << int(VOperatingSystem::MailtoLocal8Bit);
    QTest::newRow("empty") << "" << false << int(VOperatingSystem::MailtoUtf8);
    QTest::newRow("unknown") << "koi8-r" << false << int(VOperatingSystem::MailtoUtf8);
    QTest::newRow("underscore is not removed")
        << "utf_8" << false << int(VOperatingSystem::MailtoUtf8);
}

void tst_MailHandOver::choosesEncodingFromSetting()
{
    QFETCH(QString, setting);
    QFETCH(bool, found);
    QFETCH(int, encoding);
    bool known = !found;
    QCOMPARE(int(VOperatingSystem::mailtoEncodingFromSetting(setting, &known)), encoding);
    QCOMPARE(known, found);

    // Latin-1 from the stored setting wins over a registered UTF-8 mail program.
    registerHandler(QStringLiteral("thunderbird.desktop"));
    setSetting(setting);
    QCOMPARE(int(VOperatingSystem::mailtoEncoding()), encoding);
}

void tst_MailHandOver::detectsEncodingFromMailProgram_data()
{
    QTest::addColumn<QString>("desktopId");
    QTest::addColumn<QStringList>("registry"); // the four probed values, in probing order
    QTest::addColumn<int>("encoding");
    const QString none;
    QTest::newRow("nothing registered")
        << none << QStringList { none, none, none, none } << int(VOperatingSystem::MailtoUtf8);
    QTest::newRow("desktop handler thunderbird beats registry outlook")
        << "thunderbird.desktop" << QStringList { "OUTLOOK.EXE", none, none, none }
        << int(VOperatingSystem::MailtoUtf8);
    QTest::newRow("unrelated desktop handler, registry decides")
        << "vorlyntestmail.desktop" << QStringList { "Outlook.URL.mailto", none, none, none }
        << int(VOperatingSystem::MailtoLocal8Bit);
    QTest::newRow("unrelated first path, msimn second")
        << none
        << QStringList { "SomeMailer.mailto", "\"C:\\Program Files\\msimn.exe\" /mailurl:%1", none,
               none }
        << int(VOperatingSystem::MailtoLocal8Bit);
    QTest::newRow("thunderbird in a later path")
        << none << QStringList { none, none, "C:\\Thunderbird\\thunderbird.exe", none }
        << int(VOperatingSystem::MailtoUtf8);
    QTest::newRow("thunderbird wins within one value")
        << none << QStringList { "outlook thunderbird", none, none, none }
        << int(VOperatingSystem::MailtoUtf8);
    QTest::newRow("last path only") << none << QStringList { none, none, none, "winmail.exe" }
                                    << int(VOperatingSystem::MailtoLocal8Bit);
}

void tst_MailHandOver::detectsEncodingFromMailProgram()
{
    QFETCH(QString, desktopId);
    QFETCH(QStringList, registry);
    QFETCH(int, encoding);
    if (!desktopId.isEmpty())
        registerHandler(desktopId);
    VMemoryRegistry memory;
    const QList<QPair<VRegistryReader::RootKey, QString>> keys {
        { VRegistryReader::CurrentUser,
            QStringLiteral("Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\mai"
                           "lto\\UserChoice") },
        { VRegistryReader::CurrentUser,
            QStringLiteral("SOFTWARE\\Classes\\mailto\\Shell\\Open\\Command") },
        { VRegistryReader::LocalMachine,
            QStringLiteral("SOFTWARE\\Classes\\mailto\\Shell\\Open\\Command") },
        { VRegistryReader::ClassesRoot, QStringLiteral("mailto\\Shell\\Open\\Command") },
    };
    for (int i = 0; i < keys.size(); ++i) {
        if (!registry.at(i).isEmpty())
            memory.setString(keys.at(i).first, keys.at(i).second,
                i == 0 ? QStringLiteral("Progid") : QString(), registry.at(i));
    }
    VRegistryReader::setCurrent(&memory);
    QCOMPARE(int(VOperatingSystem::mailtoEncoding()), encoding);
}

void tst_MailHandOver::buildsLinks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("link");
    const int utf8 = VOperatingSystem::MailtoUtf8;
    const int latin1 = VOperatingSystem::MailtoLatin1;
    QTest::newRow("address alone") << "anna.b@example.org"
                                   << ""
                                   << ""
                                   << "" << utf8 << "mailto:anna.b@example.org";
    QTest::newRow("name and body") << "a@b.de"
                                   << "Anna Berg"
                                   << ""
                                   << "Hi" << utf8 << "mailto:Anna%20Berg<a@b.de>?body=Hi";
    QTest::newRow("subject then body") << "a@b.de"
                                       << ""
                                       << "S"
                                       << "B" << utf8 << "mailto:a@b.de?subject=S&body=B";
    QTest::newRow("subject alone") << "a@b.de"
                                   << ""
                                   << "1+1"
                                   << "" << utf8 << "mailto:a@b.de?subject=1%2B1";
    QTest::newRow("line breaks") << "a@b.de"
                                 << ""
                                 << ""
                                 << "x\r\ny" << utf8 << "mailto:a@b.de?body=x%0D%0Ay";
    QTest::newRow("umlaut in UTF-8")
        << "a@b.de"
        << ""
        << "" << QString::fromUtf8("Grü") << utf8 << "mailto:a@b.de?body=Gr%C3%BC";
    QTest::newRow("umlaut in Latin-1")
        << "a@b.de"
        << ""
        << "" << QString::fromUtf8("Grü") << latin1 << "mailto:a@b.de?body=Gr%FC";
    QTest::newRow("outside Latin-1")
        << "a@b.de"
        << "" << QString::fromUtf8("€ 😀") << "" << latin1 << "mailto:a@b.de?subject=%3F%20%3F";
    QTest::newRow("at sign escaped outside the address")
        << "a@b.de"
        << "x@y"
        << "@"
        << "" << utf8 << "mailto:x%40y<a@b.de>?subject=%40";
    QTest::newRow("no smuggled parameters")
        << "a@b.de?cc=evil@x.org"
        << "n&bcc=e"
        << "s?x=1"
        << "b#c" << utf8
        << "mailto:n%26bcc%3De<a@b.de%3Fcc%3Devil@x.org>?subject=s%3Fx%3D1&body=b%23c";
    QTest::newRow("unreserved stay") << "a@b.de"
                                     << ""
                                     << "A-z.0_9~"
                                     << "" << utf8 << "mailto:a@b.de?subject=A-z.0_9~";
    QTest::newRow("everything empty") << ""
                                      << ""
                                      << ""
                                      << "" << utf8 << "mailto:";
}

void tst_MailHandOver::buildsLinks()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(int, encoding);
    QFETCH(QString, link);
    QCOMPARE(VOperatingSystem::mailtoLink(
                 address, name, subject, body, VOperatingSystem::MailtoEncoding(encoding)),
        link);
}

void tst_MailHandOver::handlerReceivesLinkUnchanged_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("UTF-8 by default")
        << QString()
        << QByteArray(
               "mailto:J%C3%BCrgen%20M%C3%BCller<jm@example.org>?subject=Gr%C3%BC%C3%9Fe%20%26%20"
               "mehr&body=Zeile%201%0AZeile%202%20%24HOME%20%60id%60%20%22q%22")
            + '\0';
    QTest::newRow("Latin-1 by setting")
        << QStringLiteral("iso-8859-1")
        << QByteArray("mailto:J%FCrgen%20M%FCller<jm@example.org>?subject=Gr%FC%DFe%20%26%20mehr&"
                      "body=Zeile%201%0AZeile%202%20%24HOME%20%60id%60%20%22q%22")
            + '\0';
}

void tst_MailHandOver::handlerReceivesLinkUnchanged()
{
    QFETCH(QString, setting);
    QFETCH(QByteArray, received);
    registerHandler(QStringLiteral("vorlyntestmail.desktop"));
    setSetting(setting);
    VOperatingSystem::sendEmailViaMailClient(QStringLiteral("jm@example.org"),
        QString::fromUtf8("Jürgen Müller"), QString::fromUtf8("Grüße & mehr"),
        QStringLiteral("Zeile 1\nZeile 2 $HOME `id` \"q\""));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_record), 15000);
    QFile record(m_record);
    QVERIFY(record.open(QIODevice::ReadOnly));
    QCOMPARE(record.readAll(), received);
}

QTEST_GUILESS_MAIN(tst_MailHandOver)

#include "tst_mailhandover.moc"
