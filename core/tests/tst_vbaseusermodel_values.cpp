// The value side of the contact store on a real store file.

#include "storefixture.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

using namespace vorlyn;
using namespace storefixture;

#define VALUE_CHANGED                                                                              \
    SIGNAL(valueChanged(VContact, int, Vo::ContactValueType, VBaseUserModel::SenderId))
#define BATCH_CHANGED                                                                              \
    SIGNAL(valueChanged(VContactList, QSet<int>, Vo::ContactValueType, VBaseUserModel::SenderId))

class tst_VBaseUserModelValues : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsValuesByScope();
    void composesNames_data();
    void composesNames();
    void scalesStoredPictures();
    void storesPictureHashWithPicture();
    void refusesNullGlobalValue();
    void privateWriteRules_data();
    void privateWriteRules();
    void batchSkipsUnchangedValues();
    void batchAssignsTags();
    void batchRefusedWhileGuardTaken();
    void setValueOnOwnContactSignalsNewThenOld();
    void blinkMarksFollowSetAndRemove();
    void removeOfMissingValueStillSignals();
    void failedWritesReturnFalseWithoutSignal();
    void keepsLanguageListBytes();

private:
    QString m_file;
    VContact m_own;
    VContact m_anna;
};

void tst_VBaseUserModelValues::init()
{
    static int user = 5000;
    const QString id = QString::number(++user);
    m_file = storeFile(id);
    QVERIFY(VBaseUserModel::initialize(id));
    m_own = VBaseUserModel::currentUser();
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
}

void tst_VBaseUserModelValues::cleanup()
{
    VBaseUserModel::cleanup();
}

void tst_VBaseUserModelValues::readsValuesByScope()
{
    Vo::ContactValueType from = Vo::ContactComposedValue;
    QCOMPARE(
        VBaseUserModel::value(m_anna, Vo::NicknameRole, Vo::ContactComposedValue, &from).toString(),
        QStringLiteral("Anna"));
    QCOMPARE(from, Vo::ContactGlobalValue);
    QVERIFY(VBaseUserModel::setPrivateValue(m_anna, QStringLiteral("Annie"), Vo::NicknameRole));
    QCOMPARE(m_anna.nickname(Vo::ContactComposedValue, &from), QStringLiteral("Annie"));
    QCOMPARE(from, Vo::ContactPrivateValue);
    QCOMPARE(VBaseUserModel::value(m_anna, Vo::NicknameRole, Vo::ContactServerTempValue, &from)
                 .toString(),
        QStringLiteral("Anna"));
    QCOMPARE(from, Vo::ContactServerTempValue);
    QVERIFY(!VBaseUserModel::value(m_anna, Vo::PrivateCityRole, Vo::ContactComposedValue, &from)
                 .isValid());
    QCOMPARE(from, Vo::ContactValueTypeUnknown);
    QCOMPARE(sqlite(m_file,
                 "SELECT scope || ':' || value FROM contactValues WHERE valueName = 34 "
                 "AND localId = "
                     + QString::number(m_anna.toLocalId()) + " ORDER BY scope"),
        QStringLiteral("0:Anna\n1:Annie"));
}

void tst_VBaseUserModelValues::composesNames_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QVariant>("fullName");
    QTest::addColumn<QString>("nicknameAndFullName");
    QTest::newRow("first and last") << "Ann"
                                    << ""
                                    << "Lee" << QVariant("Ann Lee") << "Anna - Ann Lee";
    QTest::newRow("middle only") << ""
                                 << "Jo"
                                 << "" << QVariant(" Jo ") << "Anna -  Jo ";
    QTest::newRow("no names") << ""
                              << ""
                              << "" << QVariant() << "Anna";
    QTest::newRow("all three") << "Ann"
                               << "Jo"
                               << "Lee" << QVariant("Ann Jo Lee") << "Anna - Ann Jo Lee";
}

void tst_VBaseUserModelValues::composesNames()
{
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, last);
    QFETCH(QVariant, fullName);
    QFETCH(QString, nicknameAndFullName);
    if (!first.isEmpty())
        QVERIFY(VBaseUserModel::setGlobalValue(m_anna, first, Vo::ForenameRole));
    if (!middle.isEmpty())
        QVERIFY(VBaseUserModel::setGlobalValue(m_anna, middle, Vo::MiddleNameRole));
    if (!last.isEmpty())
        QVERIFY(VBaseUserModel::setGlobalValue(m_anna, last, Vo::SurnameRole));
    const QVariant full = VBaseUserModel::value(m_anna, Vo::FullNameRole);
    QCOMPARE(full.isValid(), fullName.isValid());
    if (fullName.isValid())
        QCOMPARE(full.toString(), fullName.toString());
    QCOMPARE(
        VBaseUserModel::value(m_anna, Vo::NicknameAndFullNameRole).toString(), nicknameAndFullName);
}

void tst_VBaseUserModelValues::scalesStoredPictures()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(image.save(&buffer, "PNG"));
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, png, Vo::PictureRole));
    QCOMPARE(
        VBaseUserModel::value(m_anna, Vo::PictureRole).value<QImage>().size(), QSize(200, 100));
    QCOMPARE(
        VBaseUserModel::value(m_anna, Vo::SmallPictureRole).value<QImage>().size(), QSize(48, 24));
    QCOMPARE(VBaseUserModel::value(m_anna, Vo::MiddlePictureRole).value<QImage>().size(),
        QSize(100, 50));
    // A stored small picture is never read back.
    QVERIFY(VBaseUserModel::setPrivateValue(m_anna, QByteArray("junk"), Vo::SmallPictureRole));
    QCOMPARE(
        VBaseUserModel::value(m_anna, Vo::SmallPictureRole).value<QImage>().size(), QSize(48, 24));
    // A picture that is text reads as a null image.
    QVERIFY(VBaseUserModel::setPrivateValue(m_anna, QStringLiteral("text"), Vo::PictureRole));
    QVERIFY(VBaseUserModel::value(m_anna, Vo::PictureRole).value<QImage>().isNull());
}

void tst_VBaseUserModelValues::storesPictureHashWithPicture()
{
    // The fixed 32-bit shift-and-fold hash, whatever Qt version or word size: the values are
    // stored and sent to the server.
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, QByteArray("picture bytes"), Vo::PictureRole));
    QCOMPARE(VBaseUserModel::globalValue(m_anna, Vo::PictureHashRole).toLongLong(), qlonglong(178221571u));
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, QByteArray("abc"), Vo::PictureRole));
    QCOMPARE(VBaseUserModel::globalValue(m_anna, Vo::PictureHashRole).toLongLong(), 0x6783);
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, QByteArray("abcdefghij"), Vo::PictureRole));
    QCOMPARE(VBaseUserModel::globalValue(m_anna, Vo::PictureHashRole).toLongLong(), 0x0ab02fda);
}

void tst_VBaseUserModelValues::refusesNullGlobalValue()
{
    QSignalSpy changed(VBaseUserModel::instance(), VALUE_CHANGED);
    QVERIFY(!VBaseUserModel::setGlobalValue(m_anna, QVariant(), Vo::EmailRole));
    QCOMPARE(changed.size(), 0);
}

void tst_VBaseUserModelValues::privateWriteRules_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("sender");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("synchronizer profile") << false << int(Vo::NicknameRole) << 1 << false;
    QTest::newRow("synchronizer internal") << false << int(Vo::InternalNewChatRole) << 1 << true;
    QTest::newRow("user profile") << false << int(Vo::NicknameRole) << 0 << true;
    QTest::newRow("own profile") << true << int(Vo::NicknameRole) << 0 << false;
    QTest::newRow("own internal") << true << int(Vo::InternalFileAcceptRole) << 0 << true;
    QTest::newRow("above profile") << false << int(Vo::VorlynIdRole) << 0 << false;
}

void tst_VBaseUserModelValues::privateWriteRules()
{
    QFETCH(bool, own);
    QFETCH(int, role);
    QFETCH(int, sender);
    QFETCH(bool, allowed);
    const VContact contact = own ? m_own : m_anna;
    QSignalSpy changed(VBaseUserModel::instance(), VALUE_CHANGED);
    QCOMPARE(VBaseUserModel::setPrivateValue(
                 contact, QStringLiteral("x"), role, VBaseUserModel::SenderId(sender)),
        allowed);
    QCOMPARE(changed.size(), allowed ? 1 : 0);
    QCOMPARE(VBaseUserModel::privateValue(contact, role).isValid(), allowed);
}

void tst_VBaseUserModelValues::batchSkipsUnchangedValues()
{
    QSignalSpy changed(VBaseUserModel::instance(), BATCH_CHANGED);
    QSignalSpy released(VBaseUserModel::instance(), &VBaseUserModel::cleanupMutexReleased);
    VBaseUserModel::ValueMap values;
    values.insert(qMakePair(m_anna, Vo::NicknameRole), QStringLiteral("Anna")); // equals global
    QVERIFY(VBaseUserModel::setPrivateValue(values));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(released.size(), 1);
    QVERIFY(!VBaseUserModel::privateValue(m_anna, Vo::NicknameRole).isValid());

    values.clear();
    values.insert(qMakePair(m_anna, Vo::EmailRole), QStringLiteral("a@example.org"));
    values.insert(qMakePair(m_anna, Vo::NicknameRole), QStringLiteral("Anna")); // unchanged
    QVERIFY(VBaseUserModel::setGlobalValue(values));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<VContactList>(), VContactList { m_anna });
    QCOMPARE(changed.at(0).at(1).value<QSet<int>>(), QSet<int> { Vo::EmailRole });
    QVERIFY(VBaseUserModel::setGlobalValue(values));
    QCOMPARE(changed.size(), 1); // nothing changed the second time
}

void tst_VBaseUserModelValues::batchAssignsTags()
{
    QSignalSpy changed(VBaseUserModel::instance(), BATCH_CHANGED);
    QSignalSpy tagAdded(VBaseUserModel::instance(),
        SIGNAL(tagAdded(VContactList, QString, VBaseUserModel::SenderId)));
    VBaseUserModel::ValueMap values;
    values.insert(qMakePair(m_anna, Vo::TagListRole), QStringList { "Friends", "Work" });
    QVERIFY(VBaseUserModel::setGlobalValue(values, VBaseUserModel::Synchronizer));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(tagAdded.size(), 2);
    QCOMPARE(VBaseUserModel::tagList(m_anna), (QStringList { "Friends", "Work" }));
    QCOMPARE(sqlite(m_file, "SELECT count(*) FROM contactValues WHERE valueName = 737"),
        QStringLiteral("0"));
}

void tst_VBaseUserModelValues::batchRefusedWhileGuardTaken()
{
    // A batch that runs while another batch holds the store gives up at once.
    bool nestedResult = true;
    QObject receiver;
    connect(VBaseUserModel::instance(), &VBaseUserModel::beginProcessEvents, &receiver, [&] {
        VBaseUserModel::ValueMap values;
        values.insert(qMakePair(m_anna, Vo::EmailRole), QStringLiteral("nested@example.org"));
        nestedResult = VBaseUserModel::setGlobalValue(values);
    });
    VBaseUserModel::setEventPassInterval(-1);
    QVERIFY(VBaseUserModel::addTagByContactList(VContactList { m_anna }, QStringLiteral("x"), {}));
    VBaseUserModel::setEventPassInterval(20);
    QVERIFY(!nestedResult);
    QVERIFY(!VBaseUserModel::globalValue(m_anna, Vo::EmailRole).isValid());
}

void tst_VBaseUserModelValues::setValueOnOwnContactSignalsNewThenOld()
{
    QSignalSpy global(VBaseUserModel::instance(), &VBaseUserModel::globalValueChanged);
    QSignalSpy changed(VBaseUserModel::instance(), VALUE_CHANGED);
    QVERIFY(VBaseUserModel::setValue(
        m_own, QStringLiteral("new"), Vo::NicknameRole, VBaseUserModel::Synchronizer));
    QCOMPARE(global.size(), 1);
    QCOMPARE(global.at(0).at(2).toString(), QStringLiteral("new"));
    QCOMPARE(global.at(0).at(3).toString(), VBaseUserModel::currentUserVorlynId());
    QCOMPARE(global.at(0).at(4).value<VBaseUserModel::SenderId>(), VBaseUserModel::Synchronizer);
    QCOMPARE(changed.at(0).at(3).value<VBaseUserModel::SenderId>(), VBaseUserModel::NoSenderId);
    QSignalSpy priv(VBaseUserModel::instance(), &VBaseUserModel::privateValueChanged);
    QVERIFY(VBaseUserModel::setValue(m_anna, QStringLiteral("mine"), Vo::NicknameRole));
    QCOMPARE(priv.size(), 1);
}

void tst_VBaseUserModelValues::blinkMarksFollowSetAndRemove()
{
    QSignalSpy blink(VBaseUserModel::instance(), BATCH_CHANGED);
    QVERIFY(VBaseUserModel::setValue(m_anna, 1, Vo::InternalNewChatRole));
    blink.clear();
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::privateValueRemoved);
    QVERIFY(VBaseUserModel::setValue(
        m_anna, QVariant(), Vo::InternalNewChatRole, VBaseUserModel::Synchronizer));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(2).value<VBaseUserModel::SenderId>(), VBaseUserModel::NoSenderId);
    QCOMPARE(blink.size(), 1); // one tick while the contact still blinked
    QCOMPARE(blink.at(0).at(1).value<QSet<int>>(), QSet<int> { Vo::InternalBlinkRole });
    blink.clear();
    TestModel::emitBlinkSignals();
    QCOMPARE(blink.size(), 0); // no longer in the set
}

void tst_VBaseUserModelValues::removeOfMissingValueStillSignals()
{
    QSignalSpy changed(VBaseUserModel::instance(), VALUE_CHANGED);
    VBaseUserModel::removeGlobalValue(m_anna, Vo::AboutMeRole);
    QCOMPARE(changed.size(), 1);
}

void tst_VBaseUserModelValues::failedWritesReturnFalseWithoutSignal()
{
    // A statement that fails (here a trigger refuses it) is reported, not announced.
    sqlite(m_file,
        "CREATE TRIGGER refuse BEFORE INSERT ON contactValues WHEN NEW.valueName = 36 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    QSignalSpy changed(VBaseUserModel::instance(), VALUE_CHANGED);
    QSignalSpy batch(VBaseUserModel::instance(), BATCH_CHANGED);
    QSignalSpy priv(VBaseUserModel::instance(), &VBaseUserModel::privateValueChanged);
    QVERIFY(!VBaseUserModel::setGlobalValue(m_anna, QStringLiteral("Lee"), Vo::SurnameRole));
    QVERIFY(!VBaseUserModel::setPrivateValue(m_anna, QStringLiteral("Lee"), Vo::SurnameRole));
    QVERIFY(!VBaseUserModel::setValue(m_anna, QStringLiteral("Lee"), Vo::SurnameRole));
    VBaseUserModel::ValueMap values;
    values.insert(qMakePair(m_anna, Vo::EmailRole), QStringLiteral("a@example.org"));
    values.insert(qMakePair(m_anna, Vo::SurnameRole), QStringLiteral("Lee"));
    QVERIFY(!VBaseUserModel::setGlobalValue(values));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(batch.size(), 0);
    QCOMPARE(priv.size(), 0);
    // The batch is all or nothing: the e-mail of the same batch was not kept either.
    QCOMPARE(sqlite(m_file, "SELECT count(*) FROM contactValues WHERE valueName IN (36, 237)"),
        QStringLiteral("0"));
    // The store still works for other values.
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, QStringLiteral("Ann"), Vo::ForenameRole));
}

void tst_VBaseUserModelValues::keepsLanguageListBytes()
{
    QVERIFY(VBaseUserModel::setGlobalValue(
        m_anna, QVariantList { 1031, 1033 }, Vo::LanguageIdBinaryListRole));
    // A 32-bit count and the ids, big-endian, as Base64 text.
    QCOMPARE(sqlite(m_file, "SELECT value FROM contactValues WHERE valueName = 132"),
        QString::fromLatin1(QByteArray::fromHex("00000002000004070000040"
                                                "9")
                                .toBase64()));
    QCOMPARE(VBaseUserModel::value(m_anna, Vo::LanguageIdBinaryListRole).value<QList<int>>(),
        (QList<int> { 1031, 1033 }));
    // Truncated data stops at its end.
    sqlite(m_file,
        "UPDATE contactValues SET value = '"
            + QString::fromLatin1(QByteArray::fromHex("0000000500000407").toBase64())
            + "' WHERE valueName = 132");
    QCOMPARE(VBaseUserModel::value(m_anna, Vo::LanguageIdBinaryListRole).value<QList<int>>(),
        (QList<int> { 1031 }));
}

QTEST_MAIN(tst_VBaseUserModelValues)
#include "tst_vbaseusermodel_values.moc"
