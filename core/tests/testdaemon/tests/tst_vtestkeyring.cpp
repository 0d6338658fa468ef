#include "vtestkeyring.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtTest>

using namespace vorlyn;

// The private bus with its keyring that the keyring tests run against: up after start(), gone
// after stop().
class tst_VTestKeyring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busAndKeyringComeAndGo();
};

namespace {

bool loginCollectionAnswers(const QByteArray &address, const QString &name)
{
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLatin1(address), name);
    bool answered = false;
    if (bus.isConnected()) {
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
            QStringLiteral("/org/freedesktop/secrets/collection/login"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Label");
        answered = bus.call(get, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }
    QDBusConnection::disconnectFromBus(name);
    return answered;
}

} // namespace

void tst_VTestKeyring::busAndKeyringComeAndGo()
{
    VTestKeyring keyring;
    QString error;
    QVERIFY2(keyring.start(&error), qPrintable(error));
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), keyring.busAddress());
    QVERIFY(loginCollectionAnswers(keyring.busAddress(), QStringLiteral("tst-up")));
    // A second start while running is refused.
    QVERIFY(!keyring.start(&error));
    QVERIFY(!error.isEmpty());

    keyring.stop();
    QVERIFY(!loginCollectionAnswers(keyring.busAddress(), QStringLiteral("tst-down")));
    // Stopping again does nothing.
    keyring.stop();
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    tst_VTestKeyring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vtestkeyring.moc"
