// The own data page on a real contact store: it shows and follows the user's own names, saves
// only what changed (an empty edit removes the name), stores that the question was answered
// and lets the side panel repeat the waiting action.

#include "ripplemydata.h"
#include "rippletestsupport.h"
#include "vcomponentcommunication.h"
#include "vsettings.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace rippletest;

class tst_RippleMyData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsAndFollowsTheOwnNames();
    void savesWhatChanged_data();
    void savesWhatChanged();
    void mailNoteFollowsTheAction();

private:
    static VContact own()
    {
        VContact contact = VContact::currentUser();
        contact.setOwnUserWriteProtection(false);
        return contact;
    }
    static QVariant needConfirm()
    {
        VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        return settings.value(QStringLiteral("ripple/needconfirm"));
    }

    QString m_user;
};

void tst_RippleMyData::init()
{
    m_user = signInFreshStore();
    QVERIFY(!m_user.isEmpty());
    QVERIFY(VContact::currentUser().isValid());
}

void tst_RippleMyData::cleanup()
{
    VBaseUserModel::cleanup();
}

void tst_RippleMyData::showsAndFollowsTheOwnNames()
{
    QVERIFY(own().setForename(QStringLiteral("Ada")));
    QVERIFY(own().setSurname(QStringLiteral("Lovelace")));
    RippleMyData page;
    QCOMPARE(page.m_FirstNameLineEdit->text(), QStringLiteral("Ada"));
    QCOMPARE(page.m_LastNameLineEdit->text(), QStringLiteral("Lovelace"));
    QCOMPARE(page.buttonBox->buttons().size(), 1);
    QCOMPARE(page.buttonBox->button(QDialogButtonBox::Save)->text(), QStringLiteral("Next"));

    QVERIFY(own().setForename(QStringLiteral("Augusta")));
    QTRY_COMPARE_WITH_TIMEOUT(page.m_FirstNameLineEdit->text(), QStringLiteral("Augusta"), 30000);
}

void tst_RippleMyData::savesWhatChanged_data()
{
    QTest::addColumn<QString>("storedFirst");
    QTest::addColumn<QString>("storedLast");
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<QString>("typedLast");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QList<int>>("written");

    QTest::newRow("unchanged") << "Ada"
                               << "Lovelace"
                               << "Ada"
                               << "Lovelace"
                               << "Ada"
                               << "Lovelace" << QList<int>();
    QTest::newRow("first name given") << QString() << QString() << "Ada" << QString() << "Ada"
                                      << QString() << QList<int> { Vo::ForenameRole };
    QTest::newRow("last name cleared")
        << "Ada"
        << "Lovelace"
        << "Ada" << QString() << "Ada" << QString() << QList<int> { Vo::SurnameRole };
    QTest::newRow("both changed") << "Ada"
                                  << "Byron"
                                  << "Augusta"
                                  << "King"
                                  << "Augusta"
                                  << "King" << QList<int> { Vo::ForenameRole, Vo::SurnameRole };
}

void tst_RippleMyData::savesWhatChanged()
{
    QFETCH(QString, storedFirst);
    QFETCH(QString, storedLast);
    QFETCH(QString, typedFirst);
    QFETCH(QString, typedLast);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QList<int>, written);

    if (!storedFirst.isEmpty())
        QVERIFY(own().setForename(storedFirst));
    if (!storedLast.isEmpty())
        QVERIFY(own().setSurname(storedLast));
    QVERIFY(!needConfirm().isValid());

    RippleMyData page;
    page.m_FirstNameLineEdit->setText(typedFirst);
    page.m_LastNameLineEdit->setText(typedLast);
    QList<int> changed;
    const QMetaObject::Connection recorder = connect(VBaseUserModel::instance(),
        qOverload<const VContact &, int, Vo::ContactValueType, VBaseUserModel::SenderId>(
            &VBaseUserModel::valueChanged),
        this, [&changed](const VContact &contact, int role) {
            if (contact == VContact::currentUser()
                && (role == Vo::ForenameRole || role == Vo::SurnameRole) && !changed.contains(role))
                changed.append(role);
        });
    QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    page.buttonBox->button(QDialogButtonBox::Save)->click();

    QCOMPARE(VContact::currentUser().forename(), first);
    QCOMPARE(VContact::currentUser().surname(), last);
    disconnect(recorder);
    std::sort(changed.begin(), changed.end());
    QCOMPARE(changed, written);
    // An emptied name leaves no value behind in the store file.
    if (last.isEmpty()) {
        QCOMPARE(sqlite(m_user,
                     QStringLiteral("SELECT count(*) FROM contactValues WHERE localId = %1 AND "
                                    "valueName = 36 AND value <> '';")
                         .arg(VContact::currentUser().toLocalId())),
            QStringLiteral("0"));
    }
    QCOMPARE(needConfirm(), QVariant(false));
    QCOMPARE(steps.count(), 1);
    QCOMPARE(steps.at(0).at(0).toInt(), 0);
}

void tst_RippleMyData::mailNoteFollowsTheAction()
{
    RippleMyData page;
    page.show();
    page.setMailNoteVisible(false);
    QVERIFY(!page.label_5->isVisible());
    page.setMailNoteVisible(true);
    QVERIFY(page.label_5->isVisible());
    QSignalSpy back(
        VComponentCommunication::instance(), &VComponentCommunication::goBackToContactList);
    page.cancel();
    QCOMPARE(back.count(), 1);
}

QTEST_MAIN(tst_RippleMyData)
#include "tst_ripplemydata.moc"
