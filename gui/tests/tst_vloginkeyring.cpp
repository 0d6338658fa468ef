#include "loginfixture.h"

#include "vloginuserdatamodel.h"
#include "vsecretstore.h"
#include "vtestkeyring.h"

#include <QStandardPaths>
#include <QtTest>

using namespace vorlyn;

// Runs against a real keyring: a private session bus with gnome-keyring's Secret Service, started
// by main() below for this test alone (as daemons that end with the test, however it ends).
class tst_VLoginKeyring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { LoginFixture::reset(); }
    void cleanupTestCase() { LoginFixture::reset(); }

    void rememberedPasswordComesBackFromKeyring();
    void legacyClearValueMovesToKeyring();
    void forgettingPasswordRemovesIt();
    void removedAccountLeavesNoSecret();
};

void tst_VLoginKeyring::rememberedPasswordComesBackFromKeyring()
{
    const QByteArray secret = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    VLoginUserDataModel::instance()->addUser(501).setPW(secret);
    QByteArray stored;
    QVERIFY(VSecretStore::read(QStringLiteral("login/501"), &stored));
    QCOMPARE(stored, secret);
    QVERIFY(!LoginFixture::coreFileBytes().contains(secret));
    QVERIFY(!LoginFixture::coreFileBytes().contains(secret.toHex()));
    QCOMPARE(LoginFixture::reload()->findUser(501u).password(), secret);
}

void tst_VLoginKeyring::legacyClearValueMovesToKeyring()
{
    {
        std::unique_ptr<QSettings> s(LoginFixture::openCore());
        s->setValue(QStringLiteral("login/usernames"), QStringList { QStringLiteral("502") });
        s->setValue(QStringLiteral("502/pw"), QByteArray("legacy-bytes"));
    }
    QCOMPARE(
        VLoginUserDataModel::instance()->findUser(502u).password(), QByteArray("legacy-bytes"));
    QVERIFY(!LoginFixture::coreFileBytes().contains("legacy-bytes"));
    QByteArray stored;
    QVERIFY(VSecretStore::read(QStringLiteral("login/502"), &stored));
    QCOMPARE(stored, QByteArray("legacy-bytes"));
    QCOMPARE(LoginFixture::reload()->findUser(502u).password(), QByteArray("legacy-bytes"));
}

void tst_VLoginKeyring::forgettingPasswordRemovesIt()
{
    VLoginUserData user = VLoginUserDataModel::instance()->addUser(503);
    user.setPW("abc");
    user.setPW(QByteArray());
    QByteArray stored;
    QVERIFY(!VSecretStore::read(QStringLiteral("login/503"), &stored));
    QVERIFY(LoginFixture::reload()->findUser(503u).password().isEmpty());
}

void tst_VLoginKeyring::removedAccountLeavesNoSecret()
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    model->addUser(504).setPW("def");
    model->removeUser(504u);
    QByteArray stored;
    QVERIFY(!VSecretStore::read(QStringLiteral("login/504"), &stored));
    QVERIFY(model->addUser(504).password().isEmpty());
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    QApplication app(argc, argv);
    VTestKeyring keyring;
    QString error;
    if (!keyring.start(&error)) {
        qCritical("%s", qPrintable(error));
        return 1;
    }
    tst_VLoginKeyring test;
    const int status = QTest::qExec(&test, argc, argv);
    keyring.stop();
    return status;
}

#include "tst_vloginkeyring.moc"
