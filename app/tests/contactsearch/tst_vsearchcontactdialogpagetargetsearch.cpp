// The person search page over a real contact store: what a simple or extended search hands to
// the person search model, how buddies of other networks are added, the no-account notice, the
// parameters of a direct search and the page's saved state.

#include "referencedatafeed.h"
#include "searchtestobjects.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vextendedprofiledefinition.h"
#include "vsearchcontactdialogpagetargetsearch.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace searchtest;

Q_DECLARE_METATYPE(QList<int>)

namespace {
// The signed-in user, writable as the account settings write it.
VContact me()
{
    VContact user = VContact::currentUser();
    user.setOwnUserWriteProtection(false);
    return user;
}
} // namespace

class tst_VSearchContactDialogPageTargetSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void simpleSearch_data();
    void simpleSearch();
    void simpleSearchNeedsText();
    void icqWithoutAccountShowsTheNotice();
    void icqWithAccountSearches();
    void otherNetworkAddsTheBuddy_data();
    void otherNetworkAddsTheBuddy();
    void existingBuddyIsNotCreatedAgain();
    void extendedSearch_data();
    void extendedSearch();
    void extendedSearchButtonNeedsAnInput();
    void countryKeptWhenIcqIsChosen();
    void openPageParameters();
    void stateRoundTrip();
    void stateOutOfRangeIsIgnored();
    void retranslateRefillsTheCombos();
    void noticeButtonsCloseTheNotice();
    void rummageLinkAsksForPartnerSearch();

private:
    void chooseNetwork(int type);
    TestTargetModel *lastModel() const;

    VSearchContactDialogPageTargetSearch *m_page = nullptr;
    QList<QPointer<TestTargetModel>> m_models;
};

void tst_VSearchContactDialogPageTargetSearch::initTestCase()
{
    VBaseData::feedCountries(
        { { 230, "DE", "Germany", "49", "0", "00" }, { 40, "CH", "Switzerland", "41", "0", "00" },
            { 14, "AT", "Austria", "43", "0", "00" }, { 75, "FR", "France", "33", "0", "00" },
            { 110, "IT", "Italy", "39", "0", "00" } },
        {});
    VSearchContactDialogTargetModel::setFactory([this](QObject *parent) {
        auto *model = new TestTargetModel(parent);
        m_models.append(model);
        return model;
    });
}

void tst_VSearchContactDialogPageTargetSearch::init()
{
    static int user = 8800;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_page = new VSearchContactDialogPageTargetSearch(nullptr);
    m_page->show();
    QCoreApplication::processEvents();
}

void tst_VSearchContactDialogPageTargetSearch::cleanup()
{
    delete m_page;
    m_page = nullptr;
    for (const QPointer<TestTargetModel> &model : std::as_const(m_models))
        delete model.data();
    m_models.clear();
    VBaseUserModel::cleanup();
}

void tst_VSearchContactDialogPageTargetSearch::chooseNetwork(int type)
{
    QComboBox *combo = m_page->m_rovedavovCombo;
    const int row = combo->findData(type, Qt::UserRole);
    QVERIFY2(row >= 0, qPrintable(QString::number(type)));
    combo->setCurrentIndex(row);
    QCoreApplication::processEvents();
}

TestTargetModel *tst_VSearchContactDialogPageTargetSearch::lastModel() const
{
    return m_models.isEmpty() ? nullptr : m_models.last().data();
}

void tst_VSearchContactDialogPageTargetSearch::simpleSearch_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("flags");
    QTest::newRow("no filter") << false << false << 4;
    QTest::newRow("online") << true << false << 6;
    QTest::newRow("picture") << false << true << 5;
    QTest::newRow("both") << true << true << 7;
}

void tst_VSearchContactDialogPageTargetSearch::simpleSearch()
{
    QFETCH(bool, online);
    QFETCH(bool, picture);
    QFETCH(int, flags);
    // The service is the first row after construction.
    QCOMPARE(m_page->m_rovedavovCombo->currentData(Qt::UserRole).toInt(), int(Vo::VorlynRovedavov));
    QCOMPARE(m_page->m_countryCombo->currentIndex(), 0);
    m_page->m_nickEdit->setText(QStringLiteral("anna*"));
    m_page->m_onlyOnlineCheck->setChecked(online);
    m_page->m_onlyPictureCheck->setChecked(picture);
    QCoreApplication::processEvents();
    QVERIFY(m_page->m_startSearchButton1->isEnabled());
    QCOMPARE(m_page->m_startSearchButton1->text(), QStringLiteral("Start search"));
    QSignalSpy spy(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    m_page->m_startSearchButton1->click();
    QTRY_COMPARE(spy.size(), 1);
    TestTargetModel *model = lastModel();
    QVERIFY(model);
    QVERIFY(!model->parent());
    QVERIFY(model->m_started);
    QCOMPARE(int(model->m_options), flags);
    QCOMPARE(model->m_requests.size(), 1);
    const VContactSearchRequest &request = model->m_requests.first();
    QCOMPARE(int(request.role), 0);
    QCOMPARE(int(request.comparator), 6);
    QCOMPARE(request.value, QVariant(QStringLiteral("anna*")));
    QCOMPARE(request.secondValue, QVariant(QString()));
    QCOMPARE(int(request.channelType), int(Vo::VorlynRovedavov));
    QCOMPARE(
        spy.at(0).at(0).toString(), QStringLiteral("vorlyn::VSearchContactDialogPageTargetResult"));
    QCOMPARE(spy.at(0).at(1).toULongLong(), qulonglong(quintptr(model)));
}

void tst_VSearchContactDialogPageTargetSearch::simpleSearchNeedsText()
{
    QVERIFY(!m_page->m_startSearchButton1->isEnabled());
    m_page->slotOnSimpleSearchButtonClicked();
    QVERIFY(m_models.isEmpty());
}

void tst_VSearchContactDialogPageTargetSearch::icqWithoutAccountShowsTheNotice()
{
    chooseNetwork(Vo::IcqRovedavov);
    m_page->m_nickEdit->setText(QStringLiteral("12345"));
    QCoreApplication::processEvents();
    QVERIFY(!m_page->m_countryCombo->isEnabled());
    QVERIFY(m_page->m_forenameEdit->isEnabled());
    QVERIFY(!m_page->m_noAccountWidget->isVisible());
    m_page->m_startSearchButton1->click();
    QCoreApplication::processEvents();
    QVERIFY(m_models.isEmpty());
    QVERIFY(m_page->m_noAccountWidget->isVisible());
    QVERIFY(!m_page->m_forenameEdit->isVisible());
    QVERIFY(!m_page->m_searchProfilesContainerWidget->isVisible());
    QVERIFY(m_page->m_nickEdit->isVisible());
    const QString icq = VCommunicationChannel::typeString(Vo::IcqRovedavov);
    QVERIFY(!icq.isEmpty());
    const QString notice = m_page->m_noAccountTextLabel->text();
    QVERIFY(!notice.contains(QStringLiteral("%1")));
    QCOMPARE(notice.count(icq), 3);
    // A change of network takes the notice away.
    chooseNetwork(Vo::VorlynRovedavov);
    QVERIFY(!m_page->m_noAccountWidget->isVisible());
    QVERIFY(m_page->m_forenameEdit->isVisible());
}

void tst_VSearchContactDialogPageTargetSearch::icqWithAccountSearches()
{
    QVERIFY(me().addCommunicationChannel(
        Vo::IcqRovedavov, QStringLiteral("555"), QStringLiteral("default")));
    chooseNetwork(Vo::IcqRovedavov);
    m_page->m_nickEdit->setText(QStringLiteral("Bert"));
    QCoreApplication::processEvents();
    m_page->m_startSearchButton1->click();
    QTRY_VERIFY(lastModel());
    QCOMPARE(int(lastModel()->m_requests.first().channelType), int(Vo::IcqRovedavov));
    QVERIFY(!m_page->m_noAccountWidget->isVisible());
}

void tst_VSearchContactDialogPageTargetSearch::otherNetworkAddsTheBuddy_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("id");
    QTest::newRow("yahoo with domain") << 50 << "carla@yahoo.com"
                                       << "carla";
    QTest::newRow("yahoo plain") << 50 << "carla"
                                 << "carla";
    QTest::newRow("msn keeps the address") << 40 << "dora@example.org"
                                           << "dora@example.org";
}

void tst_VSearchContactDialogPageTargetSearch::otherNetworkAddsTheBuddy()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, id);
    const auto channel = Vo::CommunicationChannelType(type);
    if (m_page->m_rovedavovCombo->findData(type, Qt::UserRole) < 0)
        QSKIP("network not offered in this build");
    QVERIFY(me().addCommunicationChannel(channel, QStringLiteral("me"), QStringLiteral("default")));
    chooseNetwork(type);
    QCOMPARE(m_page->m_startSearchButton1->text(), QStringLiteral("Add contact"));
    QVERIFY(!m_page->m_forenameEdit->isEnabled());
    m_page->m_nickEdit->setText(typed);
    QCoreApplication::processEvents();
    QSignalSpy authorization(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog));
    QSignalSpy close(m_page, &VSearchContactDialogPageBase::atCloseSearchDialog);
    m_page->m_startSearchButton1->click();
    QTRY_COMPARE(close.size(), 1);
    QVERIFY(m_models.isEmpty());
    QTRY_COMPARE(authorization.size(), 1);
    const VContact contact = authorization.at(0).at(0).value<VContact>();
    QVERIFY(contact.isValid());
    QCOMPARE(VContact::contactOf(channel, id, QString()), contact);
    QCOMPARE(contact.nickname(), id);
    QCOMPARE(contact.communicationChannelList(channel).size(), 1);
}

void tst_VSearchContactDialogPageTargetSearch::existingBuddyIsNotCreatedAgain()
{
    if (m_page->m_rovedavovCombo->findData(int(Vo::YahooRovedavov), Qt::UserRole) < 0)
        QSKIP("network not offered in this build");
    QVERIFY(me().addCommunicationChannel(
        Vo::YahooRovedavov, QStringLiteral("me"), QStringLiteral("default")));
    VContact erik = VContact::createNewContact(QStringLiteral("Erik"), QString());
    QVERIFY(erik.addCommunicationChannel(
        Vo::YahooRovedavov, QStringLiteral("erik"), QStringLiteral("other")));
    chooseNetwork(Vo::YahooRovedavov);
    m_page->m_nickEdit->setText(QStringLiteral("erik@yahoo.de"));
    QCoreApplication::processEvents();
    QSignalSpy authorization(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog));
    m_page->m_startSearchButton1->click();
    QTRY_COMPARE(authorization.size(), 1);
    QCOMPARE(authorization.at(0).at(0).value<VContact>(), erik);
    QCOMPARE(erik.nickname(), QStringLiteral("Erik"));
}

void tst_VSearchContactDialogPageTargetSearch::extendedSearch_data()
{
    QTest::addColumn<QString>("forename");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("city");
    QTest::addColumn<int>("ageRow");
    QTest::addColumn<int>("genderRow");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<QList<int>>("comparators");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariantList>("secondValues");

    QTest::newRow("names and city")
        << "Anna"
        << "Berg"
        << "Köln" << 0 << 0 << QList<int>({ 35, 36, 333 }) << QList<int>({ 6, 6, 6 })
        << QVariantList({ "Anna", "Berg", "Köln" })
        << QVariantList({ QString(), QString(), QString() });
    QTest::newRow("youngest age class") << ""
                                        << ""
                                        << "" << 1 << 0 << QList<int>({ 233 }) << QList<int>({ 4 })
                                        << QVariantList({ 18 }) << QVariantList({ 22 });
    QTest::newRow("oldest age class") << ""
                                      << ""
                                      << "" << 6 << 0 << QList<int>({ 233 }) << QList<int>({ 2 })
                                      << QVariantList({ 60 }) << QVariantList({ QVariant() });
    QTest::newRow("gender row 1") << ""
                                  << ""
                                  << "" << 0 << 1 << QList<int>({ 234 }) << QList<int>({ 1 })
                                  << QVariantList({ 2 }) << QVariantList({ QString() });
    QTest::newRow("gender row 2") << ""
                                  << ""
                                  << "" << 0 << 2 << QList<int>({ 234 }) << QList<int>({ 1 })
                                  << QVariantList({ 1 }) << QVariantList({ QString() });
}

void tst_VSearchContactDialogPageTargetSearch::extendedSearch()
{
    QFETCH(QString, forename);
    QFETCH(QString, surname);
    QFETCH(QString, city);
    QFETCH(int, ageRow);
    QFETCH(int, genderRow);
    QFETCH(QList<int>, roles);
    QFETCH(QList<int>, comparators);
    QFETCH(QVariantList, values);
    QFETCH(QVariantList, secondValues);
    m_page->m_forenameEdit->setText(forename);
    m_page->m_surnameEdit->setText(surname);
    m_page->m_cityEdit->setText(city);
    m_page->m_ageCombo->setCurrentIndex(ageRow);
    m_page->m_genderCombo->setCurrentIndex(genderRow);
    m_page->m_onlyOnlineCheck->setChecked(true);
    QCoreApplication::processEvents();
    QVERIFY(m_page->m_startSearchButton2->isEnabled());
    m_page->m_startSearchButton2->click();
    QTRY_VERIFY(lastModel());
    const TestTargetModel *model = lastModel();
    QCOMPARE(int(model->m_options), 2); // no target flag
    QCOMPARE(model->m_requests.size(), roles.size());
    for (int i = 0; i < roles.size(); ++i) {
        const VContactSearchRequest &r = model->m_requests.at(i);
        QCOMPARE(int(r.role), roles.at(i));
        QCOMPARE(int(r.comparator), comparators.at(i));
        QCOMPARE(r.value.toString(), values.at(i).toString());
        QCOMPARE(r.secondValue.isValid(), secondValues.at(i).isValid());
        QCOMPARE(r.secondValue.toString(), secondValues.at(i).toString());
        QCOMPARE(int(r.channelType), int(Vo::VorlynRovedavov));
    }
}

void tst_VSearchContactDialogPageTargetSearch::extendedSearchButtonNeedsAnInput()
{
    QVERIFY(!m_page->m_startSearchButton2->isEnabled());
    m_page->m_countryCombo->setCurrentIndex(3);
    QCoreApplication::processEvents();
    QVERIFY(m_page->m_startSearchButton2->isEnabled());
    m_page->m_startSearchButton2->click();
    QTRY_VERIFY(lastModel());
    const VContactSearchRequest &r = lastModel()->m_requests.first();
    QCOMPARE(int(r.role), int(Vo::PrivateCountryIdRole));
    QCOMPARE(r.value, m_page->m_countryCombo->itemData(3, Qt::UserRole));
    QVERIFY(r.value.toInt() > 0);
}

void tst_VSearchContactDialogPageTargetSearch::countryKeptWhenIcqIsChosen()
{
    QVERIFY(me().addCommunicationChannel(
        Vo::IcqRovedavov, QStringLiteral("555"), QStringLiteral("default")));
    m_page->m_countryCombo->setCurrentIndex(2);
    chooseNetwork(Vo::IcqRovedavov);
    QVERIFY(!m_page->m_countryCombo->isEnabled());
    QVERIFY(m_page->m_startSearchButton2->isEnabled());
    m_page->slotOnExtendedSearchButtonClicked();
    QVERIFY(lastModel());
    QCOMPARE(int(lastModel()->m_requests.first().role), int(Vo::PrivateCountryIdRole));
    QCOMPARE(int(lastModel()->m_requests.first().channelType), int(Vo::IcqRovedavov));
}

void tst_VSearchContactDialogPageTargetSearch::openPageParameters()
{
    // Not a map: ignored.
    m_page->openPage(QStringLiteral("Anna"));
    QCOMPARE(m_page->m_nickEdit->text(), QString());
    // A direct search with nothing to search: nothing happens.
    m_page->openPage(QVariantMap({ { "searchtext", QString() }, { "searchimmediately", true } }));
    QVERIFY(m_models.isEmpty());
    // Text without "searchimmediately": only filled in.
    m_page->openPage(QVariantMap({ { "searchtext", "Bert" } }));
    QCOMPARE(m_page->m_nickEdit->text(), QStringLiteral("Bert"));
    QVERIFY(m_models.isEmpty());
    // An empty text searches what the edit still holds, at once.
    m_page->openPage(QVariantMap({ { "searchimmediately", true } }));
    QVERIFY(lastModel());
    QCOMPARE(lastModel()->m_requests.first().value, QVariant(QStringLiteral("Bert")));
}

void tst_VSearchContactDialogPageTargetSearch::stateRoundTrip()
{
    m_page->m_nickEdit->setText(QStringLiteral("nick"));
    m_page->m_forenameEdit->setText(QStringLiteral("fore"));
    m_page->m_surnameEdit->setText(QStringLiteral("sur"));
    m_page->m_cityEdit->setText(QStringLiteral("city"));
    m_page->m_ageCombo->setCurrentIndex(3);
    m_page->m_genderCombo->setCurrentIndex(2);
    m_page->m_countryCombo->setCurrentIndex(4);
    m_page->m_onlyPictureCheck->setChecked(true);
    chooseNetwork(Vo::IcqRovedavov);
    m_page->slotOnSimpleSearchButtonClicked(); // no ICQ account: the notice
    const QVariant state = m_page->saveState();
    QCOMPARE(state.toMap().size(), 11);
    QCOMPARE(state.toMap().value("shownoaccountmessage"), QVariant(true));

    VSearchContactDialogPageTargetSearch other(nullptr);
    other.show();
    other.restoreState(state);
    QCOMPARE(other.m_nickEdit->text(), QStringLiteral("nick"));
    QCOMPARE(other.m_forenameEdit->text(), QStringLiteral("fore"));
    QCOMPARE(other.m_surnameEdit->text(), QStringLiteral("sur"));
    QCOMPARE(other.m_cityEdit->text(), QStringLiteral("city"));
    QCOMPARE(other.m_ageCombo->currentIndex(), 3);
    QCOMPARE(other.m_genderCombo->currentIndex(), 2);
    QCOMPARE(other.m_countryCombo->currentIndex(), 4);
    QVERIFY(other.m_onlyPictureCheck->isChecked());
    QVERIFY(!other.m_onlyOnlineCheck->isChecked());
    QCOMPARE(other.m_rovedavovCombo->currentIndex(), m_page->m_rovedavovCombo->currentIndex());
    QVERIFY(other.m_showNoAccountMessage);
    QVERIFY(other.m_noAccountWidget->isVisible());
}

void tst_VSearchContactDialogPageTargetSearch::stateOutOfRangeIsIgnored()
{
    chooseNetwork(Vo::IcqRovedavov);
    const int row = m_page->m_rovedavovCombo->currentIndex();
    m_page->restoreState(QVariantMap({ { "messengercombo", 999 }, { "nickedit", "x" } }));
    QCOMPARE(m_page->m_rovedavovCombo->currentIndex(), row);
    QCOMPARE(m_page->m_nickEdit->text(), QStringLiteral("x"));
    m_page->restoreState(QStringLiteral("not a map"));
    QCOMPARE(m_page->m_nickEdit->text(), QStringLiteral("x"));
}

void tst_VSearchContactDialogPageTargetSearch::retranslateRefillsTheCombos()
{
    m_page->m_ageCombo->setCurrentIndex(2);
    m_page->m_genderCombo->setCurrentIndex(1);
    m_page->retranslatePage();
    QCOMPARE(m_page->m_ageCombo->currentIndex(), 0);
    QCOMPARE(m_page->m_genderCombo->currentIndex(), 0);
    const auto choices = VExtendedProfileDefinition::ageChoices();
    QCOMPARE(m_page->m_ageCombo->count(), choices.size() + 1);
    QCOMPARE(m_page->m_ageCombo->itemData(0), QVariant(-1));
    for (int i = 0; i < choices.size(); ++i) {
        QCOMPARE(m_page->m_ageCombo->itemText(i + 1), choices.at(i).first);
        QCOMPARE(m_page->m_ageCombo->itemData(i + 1), QVariant(choices.at(i).second));
    }
    QCOMPARE(m_page->m_genderCombo->count(), 3);
    QCOMPARE(m_page->m_genderCombo->itemText(1), VExtendedProfileDefinition::genderToString(2));
    QCOMPARE(m_page->m_genderCombo->itemData(1), QVariant(2));
    QCOMPARE(m_page->m_genderCombo->itemData(2), QVariant(1));
}

void tst_VSearchContactDialogPageTargetSearch::noticeButtonsCloseTheNotice()
{
    chooseNetwork(Vo::IcqRovedavov);
    m_page->m_nickEdit->setText(QStringLiteral("1"));
    m_page->slotOnSimpleSearchButtonClicked();
    QVERIFY(m_page->m_noAccountWidget->isVisible());
    QSignalSpy add(VComponentLauncher::instance(), &VComponentLauncher::openAddImcommAccountDialog);
    m_page->m_createAccountButton->click();
    QTRY_COMPARE(add.size(), 1);
    QCOMPARE(add.at(0).at(1).value<Vo::CommunicationChannelType>(), Vo::IcqRovedavov);
    QVERIFY(!m_page->m_noAccountWidget->isVisible());

    m_page->slotOnSimpleSearchButtonClicked();
    QVERIFY(m_page->m_noAccountWidget->isVisible());
    QSignalSpy invite(VComponentLauncher::instance(), &VComponentLauncher::openInviteFriendsDialog);
    m_page->m_inviteFriendsButton->click();
    QTRY_COMPARE(invite.size(), 1);
    QVERIFY(!m_page->m_noAccountWidget->isVisible());
}

void tst_VSearchContactDialogPageTargetSearch::rummageLinkAsksForPartnerSearch()
{
    QSignalSpy spy(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    Q_EMIT m_page->m_labelRummageSearchPicture->clicked();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(
        spy.at(0).at(0).toString(), QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch"));
    QVERIFY(!spy.at(0).at(1).isValid());
}

QTEST_MAIN(tst_VSearchContactDialogPageTargetSearch)
#include "tst_vsearchcontactdialogpagetargetsearch.moc"
