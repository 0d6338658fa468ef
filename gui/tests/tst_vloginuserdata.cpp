#include "loginfixture.h"

#include "vlogincombobox.h"
#include "vloginuserdatamodel.h"

#include <QAbstractItemModelTester>
#include <QCompleter>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

// Runs without any keyring: the session bus address names nothing, so a remembered password
// cannot be stored anywhere and must never reach the settings file.
class tst_VLoginUserData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { LoginFixture::reset(); }
    void cleanupTestCase() { LoginFixture::reset(); }

    void loadSkipsMalformedNamesAndSorts();
    void autoStatusIsResetOnLoad_data();
    void autoStatusIsResetOnLoad();
    void addExistingUserReloadsSilently();
    void unchangedSetterWritesNothing();
    void setterSavesAndSignals();
    void removeClearsLastAccountOnlyForThatAccount_data();
    void removeClearsLastAccountOnlyForThatAccount();
    void removeRewritesNamesInRowOrder();
    void findUserByEmailTakesFirstRow();
    void nullHandlesAreHarmless();
    void modelDataRoles();
    void passwordNeverReachesFileWithoutKeyring();
    void legacyClearPasswordIsTakenOutOfFile();
    void coreFileIsPrivate();
};

void tst_VLoginUserData::loadSkipsMalformedNamesAndSorts()
{
    {
        std::unique_ptr<QSettings> s(LoginFixture::openCore());
        s->setValue(QStringLiteral("login/usernames"),
            QStringList { QStringLiteral("12345"), QString(), QStringLiteral("word"),
                QStringLiteral("0"), QStringLiteral("678") });
        s->setValue(QStringLiteral("678/email"), QStringLiteral("a@example.org"));
    }
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model->userIdList(), (QList<quint32> { 678, 12345 }));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(0)).toString(), QStringLiteral("a@example.org"));
    QCOMPARE(model->data(model->index(1)).toString(), QStringLiteral("12345"));
    std::unique_ptr<QSettings> s(LoginFixture::openCore());
    for (const QString &group : { QStringLiteral("678"), QStringLiteral("12345") }) {
        s->beginGroup(group);
        const QStringList keys = s->childKeys();
        for (const char *key :
            { "email", "languageid", "activated", "completewizarddisplayd", "autologin", "status" })
            QVERIFY2(keys.contains(QLatin1String(key)), key);
        QVERIFY(!keys.contains(QStringLiteral("pw")));
        s->endGroup();
    }
}

void tst_VLoginUserData::autoStatusIsResetOnLoad_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("autoStatus");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QVariant>("autoStatusAfter");
    QTest::newRow("away, automatic") << 2 << true << 1 << QVariant(false);
    QTest::newRow("extended away, automatic") << 3 << true << 1 << QVariant(false);
    QTest::newRow("away, chosen") << 2 << false << 2 << QVariant(false);
    QTest::newRow("status 4 keeps its flag") << 4 << true << 4 << QVariant(true);
}

void tst_VLoginUserData::autoStatusIsResetOnLoad()
{
    QFETCH(int, stored);
    QFETCH(bool, autoStatus);
    QFETCH(int, loaded);
    QFETCH(QVariant, autoStatusAfter);
    {
        std::unique_ptr<QSettings> s(LoginFixture::openCore());
        s->setValue(QStringLiteral("login/usernames"), QStringList { QStringLiteral("42") });
        s->setValue(QStringLiteral("42/status"), stored);
        s->setValue(QStringLiteral("42/autostatus"), autoStatus);
    }
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    QCOMPARE(model->findUser(42u).status(), loaded);
    std::unique_ptr<QSettings> s(LoginFixture::openCore());
    QCOMPARE(s->value(QStringLiteral("42/autostatus")).toBool(), autoStatusAfter.toBool());
}

void tst_VLoginUserData::addExistingUserReloadsSilently()
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    QSignalSpy added(model, &VLoginUserDataModel::userAdded);
    const VLoginUserData first = model->addUser(7);
    QCOMPARE(added.count(), 1);
    {
        std::unique_ptr<QSettings> s(LoginFixture::openCore());
        s->setValue(QStringLiteral("7/email"), QStringLiteral("changed@example.org"));
    }
    QSignalSpy updated(model, &VLoginUserDataModel::userUpdated);
    const VLoginUserData again = model->addUser(7);
    QCOMPARE(again.data(), first.data());
    QCOMPARE(again.eMail(), QStringLiteral("changed@example.org"));
    QCOMPARE(added.count(), 1);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(model->rowCount(), 1);
}

void tst_VLoginUserData::unchangedSetterWritesNothing()
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    VLoginUserData user = model->addUser(9);
    user.setEMail(QStringLiteral("x@example.org"));
    QSignalSpy updated(model, &VLoginUserDataModel::userUpdated);
    const QByteArray before = LoginFixture::coreFileBytes();
    QFile::remove(LoginFixture::coreFilePath());
    user.setEMail(QStringLiteral("x@example.org"));
    user.setStatus(user.status());
    user.setActivated(false);
    QCOMPARE(updated.count(), 0);
    QVERIFY(!QFile::exists(LoginFixture::coreFilePath()));
    QVERIFY(!before.isEmpty());
}

void tst_VLoginUserData::setterSavesAndSignals()
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    VLoginUserData user = model->addUser(11);
    QSignalSpy updated(model, &VLoginUserDataModel::userUpdated);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    user.setLanguageId(3);
    user.setAutoLoginEnabled(true);
    user.setCompleteWizardDisplayd(true);
    user.setActivated(true);
    QCOMPARE(updated.count(), 4);
    QCOMPARE(updated.first().first().toUInt(), 11u);
    QCOMPARE(changed.count(), 4);
    QVERIFY(model->gotAnyActivatedUser());
    std::unique_ptr<QSettings> s(LoginFixture::openCore());
    QCOMPARE(s->value(QStringLiteral("11/languageid")).toUInt(), 3u);
    QCOMPARE(s->value(QStringLiteral("11/autologin")).toBool(), true);
    QCOMPARE(s->value(QStringLiteral("11/completewizarddisplayd")).toBool(), true);
    QCOMPARE(s->value(QStringLiteral("11/activated")).toBool(), true);
}

void tst_VLoginUserData::removeClearsLastAccountOnlyForThatAccount_data()
{
    QTest::addColumn<quint32>("removed");
    QTest::addColumn<QString>("lastAccountAfter");
    QTest::newRow("the last account") << 5u << QString();
    QTest::newRow("another account") << 6u << QStringLiteral("5");
}

void tst_VLoginUserData::removeClearsLastAccountOnlyForThatAccount()
{
    QFETCH(quint32, removed);
    QFETCH(QString, lastAccountAfter);
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    model->addUser(5);
    model->addUser(6);
    {
        std::unique_ptr<QSettings> s(LoginFixture::openCore());
        s->setValue(QStringLiteral("login/lastAccount"), 5);
    }
    QSignalSpy removedSpy(model, &VLoginUserDataModel::userRemoved);
    model->removeUser(removed);
    QCOMPARE(removedSpy.count(), 1);
    QCOMPARE(removedSpy.first().first().toUInt(), removed);
    std::unique_ptr<QSettings> s(LoginFixture::openCore());
    QCOMPARE(s->value(QStringLiteral("login/lastAccount")).toString(), lastAccountAfter);
    QVERIFY(!s->childGroups().contains(QString::number(removed)));
    QVERIFY(!model->findUser(removed).isValid());
    // Removing again does nothing.
    model->removeUser(removed);
    QCOMPARE(removedSpy.count(), 1);
}

void tst_VLoginUserData::removeRewritesNamesInRowOrder()
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    model->addUser(30);
    model->addUser(10);
    model->addUser(20);
    model->removeUser(10u);
    std::unique_ptr<QSettings> s(LoginFixture::openCore());
    QStringList names = s->value(QStringLiteral("login/usernames")).toStringList();
    names.removeAll(QString());
    QCOMPARE(names, (QStringList { QStringLiteral("30"), QStringLiteral("20") }));
    s.reset();
    VLoginUserDataModel *reloaded = LoginFixture::reload();
    QCOMPARE(reloaded->userIdList(), (QList<quint32> { 20, 30 }));
}

void tst_VLoginUserData::findUserByEmailTakesFirstRow()
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    model->addUser(2).setEMail(QStringLiteral("same@example.org"));
    model->addUser(1).setEMail(QStringLiteral("same@example.org"));
    QCOMPARE(model->findUser(QStringLiteral("same@example.org")).userId(), 2u);
    QVERIFY(!model->findUser(QString()).isValid());
    QVERIFY(!model->findUser(QStringLiteral("SAME@example.org")).isValid());
    QVERIFY(!model->findUser(0u).isValid());
}

void tst_VLoginUserData::nullHandlesAreHarmless()
{
    VLoginUserData null;
    QVERIFY(!null.isValid());
    QCOMPARE(null.userId(), 0u);
    QCOMPARE(null.status(), 0);
    QVERIFY(null.eMail().isEmpty());
    null.setEMail(QStringLiteral("x"));
    null.setPW("secret");
    QVERIFY(null.password().isEmpty());
    QCOMPARE(qHash(null), size_t(0));
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    QVERIFY(!model->indexOf(null).isValid());
    model->removeUser(null);
    QCOMPARE(model->rowCount(), 0);
}

void tst_VLoginUserData::modelDataRoles()
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->addUser(100);
    model->addUser(200).setEMail(QStringLiteral("b@example.org"));
    const QModelIndex bare = model->index(0);
    const QModelIndex mail = model->index(1);
    QCOMPARE(model->data(bare, Qt::ToolTipRole).toString(), QStringLiteral("100"));
    QCOMPARE(model->data(mail, Qt::ToolTipRole).toString(), QStringLiteral("b@example.org (200)"));
    QCOMPARE(model->data(bare, Qt::EditRole), QVariant(100u));
    QCOMPARE(model->data(mail, Qt::EditRole).toString(), QStringLiteral("b@example.org"));
    QCOMPARE(model->data(mail, Qt::UserRole).value<VPrivateLoginUserData *>()->userId(), 200u);
    QVERIFY(!model->data(mail, Qt::DecorationRole).isValid());
    QVERIFY(!model->setData(mail, QStringLiteral("x")));
    QVERIFY(!model->insertRows(0, 1));
    QVERIFY(!model->removeRows(0, 1));
    QVERIFY(model->flags(mail) & Qt::ItemIsEditable);
    QVERIFY(model->flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    QVERIFY(!(model->flags(QModelIndex()) & Qt::ItemIsDragEnabled));
    model->sort(0, Qt::DescendingOrder);
    QCOMPARE(model->data(model->index(0), Qt::ToolTipRole).toString(),
        QStringLiteral("b@example.org (200)"));
}

void tst_VLoginUserData::passwordNeverReachesFileWithoutKeyring()
{
    const QByteArray secret = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    VLoginUserData user = model->addUser(55);
    user.setPW(secret);
    QCOMPARE(user.password(), secret);
    const QByteArray file = LoginFixture::coreFileBytes();
    QVERIFY(!file.isEmpty());
    QVERIFY(!file.contains("pw"));
    QVERIFY(!file.contains(secret));
    QVERIFY(!file.contains(secret.toHex()));
    QVERIFY(!file.contains(secret.toBase64()));
    // Not remembered: a new model has no password for the account.
    VLoginUserDataModel *reloaded = LoginFixture::reload();
    QVERIFY(reloaded->findUser(55u).password().isEmpty());
}

void tst_VLoginUserData::legacyClearPasswordIsTakenOutOfFile()
{
    {
        std::unique_ptr<QSettings> s(LoginFixture::openCore());
        s->setValue(QStringLiteral("login/usernames"), QStringList { QStringLiteral("77") });
        s->setValue(QStringLiteral("77/pw"), QByteArray("legacy-digest"));
        s->setValue(QStringLiteral("77/email"), QStringLiteral("old@example.org"));
    }
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    // Loading the saved logins leaves the password unread; other changes of the record keep
    // the old value in the file until it is moved.
    QVERIFY(!model->findUser(77u).passwordKnown());
    model->findUser(77u).setStatus(3);
    QVERIFY(LoginFixture::coreFileBytes().contains("legacy-digest"));
    // Usable for this run, but gone from the file.
    QCOMPARE(model->findUser(77u).password(), QByteArray("legacy-digest"));
    QVERIFY(model->findUser(77u).passwordKnown());
    QVERIFY(!LoginFixture::coreFileBytes().contains("legacy-digest"));
    std::unique_ptr<QSettings> s(LoginFixture::openCore());
    QVERIFY(!s->contains(QStringLiteral("77/pw")));
    QCOMPARE(s->value(QStringLiteral("77/email")).toString(), QStringLiteral("old@example.org"));
}

void tst_VLoginUserData::coreFileIsPrivate()
{
    VLoginUserDataModel::instance()->addUser(3).setEMail(QStringLiteral("p@example.org"));
    const QFileInfo info(LoginFixture::coreFilePath());
    QVERIFY(info.exists());
    QCOMPARE(info.permissions()
            & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
}

class tst_VLoginComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { LoginFixture::reset(); }

    void typingIdOfAccountWithEmailKeepsText();
    void typingEmailSelectsAccount();
    void typingIdWithoutEmailSelectsAccount();
    void returnOnSavedAccountEmitsLogin_data();
    void returnOnSavedAccountEmitsLogin();
    void setCurrentUserClearsForUnknown();
    void completionListsFollowModel();
    void rowsAreEighteenHighAndShowIdAlone();

private:
    VLoginComboBox *m_box = nullptr;
};

void tst_VLoginComboBox::init()
{
    LoginFixture::reset();
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    model->addUser(1001).setEMail(QStringLiteral("ann@example.org"));
    model->addUser(1002);
}

void tst_VLoginComboBox::typingIdOfAccountWithEmailKeepsText()
{
    VLoginComboBox box;
    box.setEditable(true);
    box.setCurrentIndex(-1);
    box.lineEdit()->setText(QStringLiteral("1001"));
    QCOMPARE(box.completer(), box.m_idCompleter);
    QCOMPARE(box.toolTip(), QStringLiteral("ann@example.org (1001)"));
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.currentText(), QStringLiteral("1001"));
}

void tst_VLoginComboBox::typingEmailSelectsAccount()
{
    VLoginComboBox box;
    box.setEditable(true);
    box.setCurrentIndex(-1);
    box.lineEdit()->setText(QStringLiteral("ann@example.org"));
    QCOMPARE(box.completer(), box.m_emailCompleter);
    QCOMPARE(box.currentUser().userId(), 1001u);
}

void tst_VLoginComboBox::typingIdWithoutEmailSelectsAccount()
{
    VLoginComboBox box;
    box.setEditable(true);
    box.setCurrentIndex(-1);
    box.lineEdit()->setText(QStringLiteral("1002"));
    QCOMPARE(box.currentUser().userId(), 1002u);
    QCOMPARE(box.toolTip(), QStringLiteral("1002"));
}

void tst_VLoginComboBox::returnOnSavedAccountEmitsLogin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("id, return") << QStringLiteral("1001") << int(Qt::Key_Return) << 1001u;
    QTest::newRow("e-mail, enter")
        << QStringLiteral("ann@example.org") << int(Qt::Key_Enter) << 1001u;
    QTest::newRow("unknown id") << QStringLiteral("999") << int(Qt::Key_Return) << 0u;
    QTest::newRow("unknown e-mail") << QStringLiteral("x@y.z") << int(Qt::Key_Return) << 0u;
}

void tst_VLoginComboBox::returnOnSavedAccountEmitsLogin()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(quint32, expected);
    VLoginComboBox box;
    box.setEditable(true);
    box.setCurrentIndex(-1);
    box.lineEdit()->setText(text);
    const int indexBefore = box.currentIndex();
    QSignalSpy login(&box, &VLoginComboBox::login);
    QTest::keyClick(&box, Qt::Key(key));
    if (expected == 0) {
        QCOMPARE(login.count(), 0);
        QCOMPARE(box.currentIndex(), indexBefore);
    } else {
        QCOMPARE(login.count(), 1);
        QCOMPARE(login.first().first().toUInt(), expected);
        QCOMPARE(box.currentUser().userId(), expected);
    }
}

void tst_VLoginComboBox::setCurrentUserClearsForUnknown()
{
    VLoginComboBox box;
    box.setEditable(true);
    box.setCurrentUser(1002u);
    QCOMPARE(box.currentUser().userId(), 1002u);
    box.setCurrentUser(QStringLiteral("ann@example.org"));
    QCOMPARE(box.currentUser().userId(), 1001u);
    QCOMPARE(box.toolTip(), QStringLiteral("ann@example.org (1001)"));
    box.setCurrentUser(4242u);
    QCOMPARE(box.currentIndex(), -1);
    QVERIFY(!box.currentUser().isValid());
    QCOMPARE(box.toolTip(), QStringLiteral("0"));
}

void tst_VLoginComboBox::completionListsFollowModel()
{
    VLoginComboBox box;
    box.setEditable(true);
    QCOMPARE(box.m_idList->stringList(),
        (QStringList { QStringLiteral("1001"), QStringLiteral("1002") }));
    VLoginUserDataModel::instance()->addUser(5).setEMail(QStringLiteral("e@example.org"));
    QCOMPARE(box.m_idList->stringList(),
        (QStringList { QStringLiteral("5"), QStringLiteral("1001"), QStringLiteral("1002") }));
    // The e-mail was set after the account was added: it arrives with the next change.
    QCOMPARE(box.m_emailList->stringList(),
        (QStringList { QStringLiteral("ann@example.org"), QString(), QString() }));
    VLoginUserDataModel::instance()->removeUser(1002u);
    QCOMPARE(box.m_emailList->stringList(),
        (QStringList { QStringLiteral("ann@example.org"), QStringLiteral("e@example.org") }));
}

void tst_VLoginComboBox::rowsAreEighteenHighAndShowIdAlone()
{
    VLoginComboBox box;
    box.setEditable(true);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 150, 30);
    const QSize hint = box.itemDelegate()->sizeHint(option, box.model()->index(1, 0));
    QCOMPARE(hint.height(), 18);
    // The row of an account without e-mail shows the bare id: the delegate draws it in black.
    QImage image(200, 18, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    option.rect = QRect(0, 0, 200, 18);
    option.font = box.font();
    option.fontMetrics = QFontMetrics(box.font());
    box.itemDelegate()->paint(&painter, option, box.model()->index(1, 0));
    painter.end();
    bool dark = false;
    for (int x = 0; x < 4 && !dark; ++x)
        for (int y = 0; y < 18; ++y)
            dark = dark || qGray(image.pixel(x, y)) < 128;
    QVERIFY2(!dark, "the text starts at x 4");
    bool any = false;
    for (int x = 4; x < 60 && !any; ++x)
        for (int y = 0; y < 18; ++y)
            any = any || qGray(image.pixel(x, y)) < 128;
    QVERIFY(any);
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    // No keyring: a session bus address that names nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vorlyn-test-bus");
    QApplication app(argc, argv);
    int status = 0;
    {
        tst_VLoginUserData test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        tst_VLoginComboBox test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_vloginuserdata.moc"
