// The contact filter line over a real contact store, the real phone parser and the country list
// that the reference data cache loads from its file.

#include "commtestsupport.h"
#include "vbasedata.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactdynamictreemodel.h"
#include "vcontactfilter.h"
#include "vcontactfiltermenu.h"
#include "vcountry.h"
#include "vcountrycombo.h"
#include "vdir.h"
#include "vfont.h"
#include "vlineedit.h"
#include "vmandatorconfig.h"

#include <QAbstractItemModelTester>
#include <QMenu>
#include <QProcess>
#include <QResource>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace tst_vcontactfilter {

struct Country
{
    int id;
    const char *iso;
    const char *name;
    const char *code;
    const char *national;
    const char *international;
    QRgb flag;
};

// Canada and Puerto Rico share the code 1 with the United States and sort before it, as
// Kazakhstan does with Russia for the code 7.
const Country countries[] = {
    { 14, "AT", "Austria", "43", "0", "00", qRgb(200, 0, 0) },
    { 38, "CA", "Canada", "1", "1", "011", qRgb(0, 200, 0) },
    { 230, "DE", "Germany", "49", "0", "00", qRgb(0, 0, 200) },
    { 110, "KZ", "Kazakhstan", "7", "8", "810", qRgb(200, 200, 0) },
    { 170, "PR", "Puerto Rico", "1", "1", "011", qRgb(0, 200, 200) },
    { 182, "RU", "Russia", "7", "8", "810", qRgb(200, 0, 200) },
    { 225, "US", "United States", "1", "1", "011", qRgb(100, 100, 100) },
};

QRgb flagOf(const QString &iso)
{
    for (const Country &country : countries) {
        if (iso == QLatin1String(country.iso))
            return country.flag;
    }
    return 0;
}

// Writes the reference data cache file as the cache leaves it after a server answer; the cache
// feeds the country tables from it when the start language is chosen. The current country is
// the cache's fallback, 230.
void writeReferenceData()
{
    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    file.clear();
    file.setValue(QStringLiteral("language_1033/name_1033"), QStringLiteral("English"));
    file.setValue(QStringLiteral("language_1033/serverid_1033"), 70001);
    for (const Country &country : countries) {
        const QString iso = QString::fromLatin1(country.iso);
        file.setValue(QStringLiteral("country_1033/name_%1").arg(country.id),
            QString::fromLatin1(country.name));
        file.setValue(QStringLiteral("countryisos/") + iso, country.id);
        file.setValue(
            QStringLiteral("callplan/countrycode_") + iso, QString::fromLatin1(country.code));
        file.setValue(QStringLiteral("callplan/ndd_") + iso, QString::fromLatin1(country.national));
        file.setValue(
            QStringLiteral("callplan/idd_") + iso, QString::fromLatin1(country.international));
    }
}

// Flags of one colour each at ":/<iso>.png", compiled by the resource compiler.
QString registerFlags(const QTemporaryDir &dir)
{
    QByteArray qrc("<RCC><qresource prefix=\"/\">");
    for (const Country &country : countries) {
        const QString name = QString::fromLatin1(country.iso).toLower() + QStringLiteral(".png");
        QImage flag(6, 4, QImage::Format_RGB32);
        flag.fill(country.flag);
        if (!flag.save(dir.filePath(name)))
            return QString();
        qrc += "<file>" + name.toLatin1() + "</file>";
    }
    qrc += "</qresource></RCC>\n";
    QFile file(dir.filePath(QStringLiteral("flags.qrc")));
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc) != qrc.size())
        return QString();
    file.close();
    const QString output = dir.filePath(QStringLiteral("flags.rcc"));
    QProcess rcc;
    rcc.setWorkingDirectory(dir.path());
    rcc.start(QStringLiteral(VORLYN_RCC),
        { QStringLiteral("--binary"), QStringLiteral("-o"), output, file.fileName() });
    if (!rcc.waitForFinished(30000) || rcc.exitCode() != 0 || !QResource::registerResource(output))
        return QString();
    return output;
}

// The number of contacts in the store file, asked of the sqlite3 command line.
int storedContacts()
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
        { VDir::userdbDataPath(false) + QStringLiteral("/8501.userdb"),
            QStringLiteral("SELECT COUNT(DISTINCT localId) FROM contactValues;") });
    if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
        return -1;
    return sqlite.readAllStandardOutput().trimmed().toInt();
}

QStringList rowTexts(const QAbstractItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// Counts the timer events that reach an object.
class TickCounter : public QObject
{
public:
    int ticks = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++ticks;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace tst_vcontactfilter

using namespace tst_vcontactfilter;

class tst_VContactFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void buildsTheRow();
    void eachChangeEmitsFilterTwice_data();
    void eachChangeEmitsFilterTwice();
    void keystrokeSearchesEachModelOnce_data();
    void keystrokeSearchesEachModelOnce();
    void popupFollowsTextKind_data();
    void popupFollowsTextKind();
    void popupNeedsFiveCharactersAndNoMatch();
    void countryOfNumber_data();
    void countryOfNumber();
    void pickingCountry_data();
    void pickingCountry();
    void emptyTextDropsTheCountry();
    void emailActionCreatesTemporaryContact_data();
    void emailActionCreatesTemporaryContact();
    void emailOfKnownContactUsesItsChannel();
    void searchCreatesNothing_data();
    void searchCreatesNothing();
    void numberActionsUseKnownNumbers_data();
    void numberActionsUseKnownNumbers();
    void clearsAfterTheLastChange();
    void moreMenuOffline_data();
    void moreMenuOffline();
    void searchButtonOpensSearchDialog();
    void brandingSearchMenu();
    void moreMenuOnline();

private:
    // A filter line with the test's clearing timer, its popup under a model tester.
    std::unique_ptr<VContactFilter> makeFilter();
    void type(VContactFilter &filter, const QString &text);
    int rowOf(VContactFilter &filter, const QString &iso);
    QRgb leftIconColour(VContactFilter &filter);
    QString chosenIso(VContactFilter &filter);

    QTemporaryDir m_flagDir;
    QString m_flags;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_VContactFilter::initTestCase()
{
    VFont::init();
    writeReferenceData();
    VBaseData::instance()->init();
    QCOMPARE(VCountry::fromIsoCode(QStringLiteral("RU")).countryCode(), QStringLiteral("7"));
    QCOMPARE(VCountry::current().isoCode(), QStringLiteral("DE"));
    QVERIFY(m_flagDir.isValid());
    m_flags = registerFlags(m_flagDir);
    QVERIFY(!m_flags.isEmpty());
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8501")));
}

void tst_VContactFilter::cleanupTestCase()
{
    VBaseUserModel::cleanup();
    QResource::unregisterResource(m_flags);
}

void tst_VContactFilter::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VContactFilter::cleanup()
{
    m_tester.reset();
}

std::unique_ptr<VContactFilter> tst_VContactFilter::makeFilter()
{
    auto filter = std::make_unique<VContactFilter>(nullptr, nullptr);
    m_tester = std::make_unique<QAbstractItemModelTester>(
        filter->m_actionMenu->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter->resize(300, 30);
    filter->show();
    return filter;
}

void tst_VContactFilter::type(VContactFilter &filter, const QString &text)
{
    filter.lineEdit()->setText(text);
}

int tst_VContactFilter::rowOf(VContactFilter &filter, const QString &iso)
{
    return filter.lineEdit()->findDataInDropDown(
        iso, VCountryComboModel::IsoRole, Qt::MatchCaseSensitive);
}

QRgb tst_VContactFilter::leftIconColour(VContactFilter &filter)
{
    const QPixmap icon = filter.lineEdit()->leftIcon();
    return icon.isNull() ? 0 : icon.toImage().pixel(0, 0);
}

QString tst_VContactFilter::chosenIso(VContactFilter &filter)
{
    QModelIndex chosen;
    if (filter.lineEdit()->currentDropDownIndex(&chosen) < 0)
        return QString();
    return chosen.data(VCountryComboModel::IsoRole).toString();
}

void tst_VContactFilter::buildsTheRow()
{
    auto filter = makeFilter();
    VLineEdit *field = filter->lineEdit();
    QVERIFY(field);
    QCOMPARE(field->defaultText(), QStringLiteral("Filter contacts"));
    QVERIFY(field->eraseButton());
    QCOMPARE(field->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(filter->mainView(), nullptr);
    QVERIFY(!filter->m_searchButton->icon().isNull());
    QCOMPARE(filter->m_searchButton->property("searchId"), QVariant(0));
    QCOMPARE(filter->m_moreButton->text(), QStringLiteral("More"));
    QCOMPARE(filter->m_moreButton->menu(), filter->m_moreMenu.data());
    // No plug-in is loaded: neither the multi nor the web folder button.
    QVERIFY(!filter->m_multiButton);
    QVERIFY(!filter->m_webFolderButton);
    // The country list has the service's own row first and every country.
    QCOMPARE(filter->m_countryModel->rowCount(), int(std::size(countries)) + 1);
    QCOMPARE(filter->m_countryModel->index(0, 0).data(VCountryComboModel::IdRole).toInt(), -1);
    QCOMPARE(filter->m_timerId, -1);

    // Neither the country list nor the popup has a parent; both go with the filter line.
    QPointer<QWidget> view = filter->m_countryView.data();
    QPointer<QWidget> popup = filter->m_actionMenu.data();
    QVERIFY(!view->parent());
    QVERIFY(!popup->parent());
    m_tester.reset();
    filter.reset();
    QVERIFY(!view);
    QVERIFY(!popup);
}

void tst_VContactFilter::eachChangeEmitsFilterTwice_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<bool>("secondIsNull");
    QTest::addColumn<bool>("timerRuns");

    QTest::newRow("word") << ""
                          << "anna" << QStringList { "anna", "anna" } << false << true;
    QTest::newRow("spaces around") << ""
                                   << " anna " << QStringList { " anna ", "anna" } << false << true;
    QTest::newRow("spaces only") << ""
                                 << "   " << QStringList { "   ", "" } << true << false;
    QTest::newRow("cleared") << "anna"
                             << "" << QStringList { "", "" } << true << false;
}

void tst_VContactFilter::eachChangeEmitsFilterTwice()
{
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QStringList, emitted);
    QFETCH(bool, secondIsNull);
    QFETCH(bool, timerRuns);

    const auto filter = makeFilter();
    type(*filter, before);
    QSignalSpy spy(filter.get(), &VContactFilter::filter);
    type(*filter, text);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), emitted.at(0));
    QCOMPARE(spy.at(1).at(0).toString(), emitted.at(1));
    QCOMPARE(spy.at(1).at(0).toString().isNull(), secondIsNull);
    QCOMPARE(filter->m_timerId > 0, timerRuns);
}

void tst_VContactFilter::keystrokeSearchesEachModelOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("searches");
    QTest::newRow("letter") << "r" << 1;
    // After the space the text as typed and the trimmed text differ: two more patterns.
    QTest::newRow("letter and space") << "r " << 3;
}

void tst_VContactFilter::keystrokeSearchesEachModelOnce()
{
    QFETCH(QString, text);
    QFETCH(int, searches);

    // Both contact models of the main window, wired to the filter line as the main view does.
    VContactDynamicListModel list(nullptr, Vo::SortByNickname);
    VContactDynamicTreeModel tree(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester listTester(
        &list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester treeTester(
        &tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto filter = makeFilter();
    connect(filter.get(), &VContactFilter::filter, &list, [&](const QString &pattern) {
        list.setFilterPattern(pattern);
        tree.setFilterPattern(pattern);
    });
    QSignalSpy listSearches(&list, &VAbstractContactDynamicModel::filterPatternChanged);
    QSignalSpy treeSearches(&tree, &VAbstractContactDynamicModel::filterPatternChanged);
    QSignalSpy listLayout(&list, &QAbstractItemModel::layoutChanged);
    QSignalSpy treeLayout(&tree, &QAbstractItemModel::layoutChanged);

    QTest::keyClicks(filter->lineEdit(), text);
    QCOMPARE(listSearches.size(), searches);
    QCOMPARE(treeSearches.size(), searches);
    QTRY_VERIFY_WITH_TIMEOUT(listLayout.size() >= 1 && treeLayout.size() >= 1, 30000);
    QCOMPARE(list.filterPattern(), text.trimmed());
    QCOMPARE(tree.filterPattern(), text.trimmed());
}

void tst_VContactFilter::popupFollowsTextKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    const QString search = QStringLiteral("Search in vorlyn...");
    QTest::newRow("e-mail address") << "anna@example.com"
                                    << QStringList { search, QString(), "Chat now", "Send file",
                                           "Send picture", "Send screenshot" };
    QTest::newRow("national number") << "030 1234567" << QStringList { "Call now", "Send sms" };
    QTest::newRow("international number")
        << "+7 912 345 67 89" << QStringList { "Call now", "Send sms" };
    QTest::newRow("six digits") << "030123" << QStringList { search };
    QTest::newRow("name") << "Berta" << QStringList { search };
    QTest::newRow("address with spaces") << "  anna@example.com "
                                         << QStringList { search, QString(), "Chat now",
                                                "Send file", "Send picture", "Send screenshot" };
}

void tst_VContactFilter::popupFollowsTextKind()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);

    const auto filter = makeFilter();
    filter->setNoContactMatches(true);
    type(*filter, text);
    QVERIFY(filter->m_actionMenu->isVisible());
    QCOMPARE(tst_vcontactfilter::rowTexts(filter->m_actionMenu->model()), rows);
}

void tst_VContactFilter::popupNeedsFiveCharactersAndNoMatch()
{
    const auto filter = makeFilter();
    VContactFilterMenu *popup = filter->m_actionMenu;
    type(*filter, QStringLiteral("Bert"));
    filter->setNoContactMatches(true);
    QVERIFY(!popup->isVisible());

    type(*filter, QStringLiteral("Berta"));
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->anchor(), filter->lineEdit());
    // The main view found contacts after all.
    filter->setNoContactMatches(false);
    QVERIFY(!popup->isVisible());
    type(*filter, QStringLiteral("Bertam"));
    QVERIFY(!popup->isVisible());
    filter->setNoContactMatches(true);
    QVERIFY(popup->isVisible());
    // Back to four characters.
    type(*filter, QStringLiteral("Bert"));
    QVERIFY(!popup->isVisible());
    // Five characters of which one is a space count as they stand for the main view's report.
    type(*filter, QStringLiteral("Bert "));
    QVERIFY(!popup->isVisible());
    filter->setNoContactMatches(true);
    QVERIFY(popup->isVisible());
    type(*filter, QString());
    QVERIFY(!popup->isVisible());
}

void tst_VContactFilter::countryOfNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("flag");

    QTest::newRow("+1") << "+1 212 555 0123" << QString() << "US";
    QTest::newRow("+7") << "+7 912 345 67 89" << QString() << "RU";
    QTest::newRow("+43") << "+43 1 234 5678" << QString() << "AT";
    QTest::newRow("001") << "001 212 555 0123" << QString() << "US";
    QTest::newRow("007") << "007 912 345 67 89" << QString() << "RU";
    QTest::newRow("0043") << "0043 1 234 5678" << QString() << "AT";
    QTest::newRow("national") << "030 1234567"
                              << "DE" << QString();
    QTest::newRow("national, no prefix") << "1234567"
                                         << "DE" << QString();
    QTest::newRow("no number") << "12" << QString() << QString();
}

void tst_VContactFilter::countryOfNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, chosen);
    QFETCH(QString, flag);

    const auto filter = makeFilter();
    type(*filter, text);
    filter->showCountryDropDown();
    QCOMPARE(chosenIso(*filter), chosen);
    QCOMPARE(leftIconColour(*filter), flagOf(flag));
    QCOMPARE(filter->m_internationalNumber, !flag.isEmpty());

    // Going on typing keeps what the number showed until the main view decides again.
    type(*filter, text + QLatin1Char('1'));
    QCOMPARE(chosenIso(*filter), chosen);
    QCOMPARE(leftIconColour(*filter), flagOf(flag));

    filter->hideCountryDropDown();
    QCOMPARE(chosenIso(*filter), QString());
    QCOMPARE(leftIconColour(*filter), QRgb(0));
    // The next call decides afresh.
    filter->showCountryDropDown();
    QCOMPARE(chosenIso(*filter), chosen);
}

void tst_VContactFilter::pickingCountry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("dialled");

    QTest::newRow("national, other country") << "030 1234567"
                                             << "AT"
                                             << "AT"
                                             << "+43301234567";
    QTest::newRow("national, current country") << "030 1234567"
                                               << "DE"
                                               << "DE"
                                               << "+49301234567";
    QTest::newRow("+7, another code") << "+7 912 345 67 89"
                                      << "DE"
                                      << "RU"
                                      << "+79123456789";
    QTest::newRow("+7, same code") << "+7 912 345 67 89"
                                   << "KZ"
                                   << "KZ"
                                   << "+79123456789";
    QTest::newRow("+1, another code") << "+1 212 555 0123"
                                      << "AT"
                                      << "US"
                                      << "+12125550123";
    QTest::newRow("+1, same code") << "+1 212 555 0123"
                                   << "CA"
                                   << "CA"
                                   << "+12125550123";
    QTest::newRow("+43, another code") << "+43 1 234 5678"
                                       << "US"
                                       << "AT"
                                       << "+4312345678";
    // The United States dial abroad with 011: the typed 00 still makes the number international.
    QTest::newRow("001, another code") << "001 212 555 0123"
                                       << "AT"
                                       << "US"
                                       << "+12125550123";
    QTest::newRow("0043, another code") << "0043 1 234 5678"
                                        << "DE"
                                        << "AT"
                                        << "+4312345678";
}

void tst_VContactFilter::pickingCountry()
{
    QFETCH(QString, text);
    QFETCH(QString, picked);
    QFETCH(QString, chosen);
    QFETCH(QString, dialled);

    const auto filter = makeFilter();
    type(*filter, text);
    filter->showCountryDropDown();
    QSignalSpy selected(filter->lineEdit(), &VLineEdit::onDropDownSelected);
    // The user picks a row of the field's country list.
    Q_EMIT filter->m_countryView->activated(
        filter->m_countryModel->index(rowOf(*filter, picked), 0));
    QCOMPARE(selected.size(), 1);
    QCOMPARE(chosenIso(*filter), chosen);

    QSignalSpy phone(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone));
    filter->m_callAction->trigger();
    QCOMPARE(phone.size(), 1);
    const auto channel = phone.at(0).at(0).value<VCommunicationChannel>();
    QCOMPARE(channel.id(), dialled);
    QCOMPARE(channel.type(), Vo::LandlinePhone);
    QVERIFY(filter->lineEdit()->text().isEmpty());
}

void tst_VContactFilter::emptyTextDropsTheCountry()
{
    const auto filter = makeFilter();
    type(*filter, QStringLiteral("+7 912 345 67 89"));
    filter->showCountryDropDown();
    QCOMPARE(leftIconColour(*filter), flagOf(QStringLiteral("RU")));
    filter->clearFilter();
    QCOMPARE(leftIconColour(*filter), QRgb(0));
    QCOMPARE(chosenIso(*filter), QString());

    type(*filter, QStringLiteral("030 1234567"));
    filter->showCountryDropDown();
    QCOMPARE(chosenIso(*filter), QStringLiteral("DE"));
    type(*filter, QString());
    QCOMPARE(chosenIso(*filter), QString());
}

void tst_VContactFilter::emailActionCreatesTemporaryContact_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("chat") << "chat";
    QTest::newRow("send file") << "file";
    QTest::newRow("send picture") << "picture";
    QTest::newRow("send screenshot") << "screenshot";
}

void tst_VContactFilter::emailActionCreatesTemporaryContact()
{
    QFETCH(QString, action);

    const QString address = QStringLiteral("nobody.%1@example.com").arg(action);
    QVERIFY(!VContact::contactOf(Vo::Email, address).isValid());
    const auto filter = makeFilter();
    filter->setNoContactMatches(true);
    type(*filter, QStringLiteral(" ") + address);
    QVERIFY(filter->m_actionMenu->isVisible());

    VComponentLauncher *launcher = VComponentLauncher::instance();
    VComponentCommunication *bus = VComponentCommunication::instance();
    QSignalSpy chat(launcher,
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail));
    QSignalSpy file(launcher, &VComponentLauncher::openFt);
    QSignalSpy picture(bus, &VComponentCommunication::rippleSendPicture);
    QSignalSpy screenshot(bus, &VComponentCommunication::rippleSendScreenshot);
    const QHash<QString, std::pair<QAction *, QSignalSpy *>> actions {
        { "chat", { filter->m_chatAction, &chat } },
        { "file", { filter->m_sendFileAction, &file } },
        { "picture", { filter->m_sendPictureAction, &picture } },
        { "screenshot", { filter->m_sendScreenshotAction, &screenshot } },
    };
    actions.value(action).first->trigger();

    QCOMPARE(chat.size() + file.size() + picture.size() + screenshot.size(), 1);
    QSignalSpy *spy = actions.value(action).second;
    QCOMPARE(spy->size(), 1);
    const auto channel = spy->at(0).at(0).value<VCommunicationChannel>();
    if (action == QLatin1String("chat"))
        QCOMPARE(chat.at(0).at(1).value<VComponentLauncher::EmailHandler>(),
            VComponentLauncher::SendAddContactAndChatInvitation);

    // The contact is in the store, marked to go at the next log-out.
    const VContact contact = VContact::contactOf(Vo::Email, address);
    QVERIFY(contact.isValid());
    QCOMPARE(channel.contact(), contact);
    QCOMPARE(contact.nickname(), address);
    QCOMPARE(contact.value(Vo::InternalDeleteAfterLogoutRole).toBool(), true);
    const VCommunicationChannel stored = contact.communicationChannel(Vo::Email, address);
    QCOMPARE(stored.id(), address);
    QCOMPARE(stored.accountId(), QStringLiteral("local"));
    QCOMPARE(stored.scope(), Vo::LocalChannelScope);
    QCOMPARE(int(stored.status()), 4);

    // Choosing the action emptied the field and closed the popup.
    QVERIFY(filter->lineEdit()->text().isEmpty());
    QVERIFY(!filter->m_actionMenu->isVisible());

    // Log-out and log-in: the contact is gone.
    QVERIFY(VBaseUserModel::cleanup());
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8501")));
    QVERIFY(!VContact::contactOf(Vo::Email, address).isValid());
}

void tst_VContactFilter::emailOfKnownContactUsesItsChannel()
{
    const QString address = QStringLiteral("dora@example.com");
    const VContact dora = VContact::createNewContact(QStringLiteral("Dora"), QStringLiteral("all"));
    QVERIFY(dora.addCommunicationChannel(Vo::Email, address, QStringLiteral("local")));
    const int before = storedContacts();

    const auto filter = makeFilter();
    type(*filter, address);
    QSignalSpy chat(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail));
    filter->m_chatAction->trigger();
    QCOMPARE(chat.size(), 1);
    const auto channel = chat.at(0).at(0).value<VCommunicationChannel>();
    QCOMPARE(channel.contact(), dora);
    QCOMPARE(channel.id(), address);
    QCOMPARE(storedContacts(), before);
    QVERIFY(!dora.value(Vo::InternalDeleteAfterLogoutRole).toBool());
}

void tst_VContactFilter::searchCreatesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("e-mail address") << "searched@example.com";
    QTest::newRow("name") << "Somebody Else";
    QTest::newRow("number") << "030 7654321";
}

void tst_VContactFilter::searchCreatesNothing()
{
    QFETCH(QString, text);

    const int before = storedContacts();
    const auto filter = makeFilter();
    type(*filter, text + QStringLiteral("  "));
    QSignalSpy search(VComponentLauncher::instance(), &VComponentLauncher::openSearchContactDialog);
    filter->m_searchAction->trigger();
    QCOMPARE(search.size(), 1);
    QCOMPARE(search.at(0).at(0).toBool(), true);
    QCOMPARE(search.at(0).at(1).toBool(), true);
    QCOMPARE(search.at(0).at(2).toString(), text);
    QCOMPARE(search.at(0).at(3).value<vprotocol_extendedprofile::ProfileType>(),
        vprotocol_extendedprofile::ChatCommunityProfile);
    QCOMPARE(storedContacts(), before);
    QVERIFY(!VContact::contactOf(Vo::Email, text).isValid());
    QVERIFY(filter->lineEdit()->text().isEmpty());
}

void tst_VContactFilter::numberActionsUseKnownNumbers_data()
{
    QTest::addColumn<bool>("sms");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<QString>("number");

    QTest::newRow("call") << false << "0221 555666" << int(Vo::LandlinePhone) << "+49221555666";
    QTest::newRow("sms") << true << "0171 555666" << int(Vo::MobilePhone) << "+49171555666";
}

void tst_VContactFilter::numberActionsUseKnownNumbers()
{
    QFETCH(bool, sms);
    QFETCH(QString, text);
    QFETCH(int, channelType);
    QFETCH(QString, number);

    const auto filter = makeFilter();
    type(*filter, text);
    filter->showCountryDropDown();
    VComponentLauncher *launcher = VComponentLauncher::instance();
    QSignalSpy phone(
        launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone));
    QSignalSpy message(
        launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openSms));
    (sms ? filter->m_smsAction : filter->m_callAction)->trigger();
    QSignalSpy &spy = sms ? message : phone;
    QCOMPARE(phone.size() + message.size(), 1);
    QCOMPARE(spy.size(), 1);
    const auto channel = spy.at(0).at(0).value<VCommunicationChannel>();
    QCOMPARE(channel.id(), number);
    QCOMPARE(int(channel.type()), channelType);
    QCOMPARE(channel.contact().nickname(), number);

    // The same number again reaches the same contact.
    type(*filter, text);
    (sms ? filter->m_smsAction : filter->m_callAction)->trigger();
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).value<VCommunicationChannel>().contact(), channel.contact());
}

void tst_VContactFilter::clearsAfterTheLastChange()
{
    qint64 now = 0;
    const auto filter = makeFilter();
    filter->setClearingTimer(10000, 5, [&now] { return now; });
    TickCounter counter;
    filter->installEventFilter(&counter);
    QSignalSpy spy(filter.get(), &VContactFilter::filter);
    auto waitTicks = [&counter] {
        const int from = counter.ticks;
        QTRY_VERIFY_WITH_TIMEOUT(counter.ticks >= from + 2, 30000);
    };

    type(*filter, QStringLiteral("anna"));
    now = 9000;
    waitTicks();
    QCOMPARE(filter->lineEdit()->text(), QStringLiteral("anna"));
    // Another key stroke restarts the wait.
    type(*filter, QStringLiteral("annab"));
    now = 19000;
    waitTicks();
    QCOMPARE(filter->lineEdit()->text(), QStringLiteral("annab"));
    spy.clear();
    now = 19001;
    QTRY_VERIFY_WITH_TIMEOUT(filter->lineEdit()->text().isEmpty(), 30000);
    QCOMPARE(spy.size(), 2);
    QVERIFY(spy.at(1).at(0).toString().isNull());
    QCOMPARE(filter->m_timerId, -1);
    // No timer runs any more.
    const int ticks = counter.ticks;
    QTest::qWait(50);
    QCOMPARE(counter.ticks, ticks);
}

void tst_VContactFilter::moreMenuOffline_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("arguments");

    QTest::newRow("settings") << "settings" << true << QByteArray(SIGNAL(openSettingsDialog(int)))
                              << QVariantList { -1 };
    QTest::newRow("history") << "history" << true
                             << QByteArray(SIGNAL(openInfoCenter(
                                    VContact, vorlyn::VComponentLauncher::InfoCenterWidget)))
                             << QVariantList { -1, 0 };
    QTest::newRow("address book") << "addressbook" << true
                                  << QByteArray(SIGNAL(openAdressManager(VContact)))
                                  << QVariantList { -1 };
    QTest::newRow("mail") << "mail" << false << QByteArray(SIGNAL(openEmail())) << QVariantList {};
    QTest::newRow("invite") << "invite" << false << QByteArray(SIGNAL(openInviteFriendsDialog()))
                            << QVariantList {};
}

void tst_VContactFilter::moreMenuOffline()
{
    QFETCH(QString, entry);
    QFETCH(bool, visible);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);

    const auto filter = makeFilter();
    const QHash<QString, QAction *> entries {
        { "settings", filter->m_settingsAction },
        { "history", filter->m_historyAction },
        { "addressbook", filter->m_addressBookAction },
        { "mail", filter->m_mailAction },
        { "invite", filter->m_inviteAction },
    };
    QAction *action = entries.value(entry);
    QVERIFY(action);
    QVERIFY(filter->m_moreMenu->actions().contains(action));
    Q_EMIT filter->m_moreMenu->aboutToShow();
    QCOMPARE(action->isVisible(), visible);
    QCOMPARE(filter->m_onlineSeparator->isVisible(), false);
    // No plug-in is loaded: no web widget entry.
    QVERIFY(!filter->m_webWidgetAction);

    QSignalSpy spy(VComponentLauncher::instance(), signal.constData());
    QVERIFY(spy.isValid());
    action->trigger();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).size(), arguments.size());
    for (int i = 0; i < arguments.size(); ++i) {
        const QVariant got = spy.at(0).at(i);
        if (got.canConvert<VContact>())
            QCOMPARE(got.value<VContact>().toLocalId(), arguments.at(i).toInt());
        else
            QCOMPARE(got.toInt(), arguments.at(i).toInt());
    }
}

void tst_VContactFilter::searchButtonOpensSearchDialog()
{
    const auto filter = makeFilter();
    type(*filter, QStringLiteral("typed"));
    QSignalSpy search(VComponentLauncher::instance(), &VComponentLauncher::openSearchContactDialog);
    QTest::mouseClick(filter->m_searchButton, Qt::LeftButton);
    QCOMPARE(search.size(), 1);
    QCOMPARE(search.at(0).at(0).toBool(), false);
    QCOMPARE(search.at(0).at(1).toBool(), true);
    QCOMPARE(search.at(0).at(2).toString(), QString());
    // Without the branding's search no menu is made.
    QVERIFY(!filter->m_searchMenu);
}

void tst_VContactFilter::brandingSearchMenu()
{
    VMandatorConfig *branding = VMandatorConfig::instance();
    QVERIFY(branding->load(
        QStringLiteral("<vorlyn><mandator><decoration target='search'>"
                       "<url link='https://search.example.org'><name text='Branded search'/></url>"
                       "</decoration></mandator></vorlyn>")));
    QVERIFY(branding->isMandatorSearchActivated());

    const auto filter = makeFilter();
    QSignalSpy search(VComponentLauncher::instance(), &VComponentLauncher::openSearchContactDialog);
    // The button opens the menu under itself instead of the dialog.
    QTest::mouseClick(filter->m_searchButton, Qt::LeftButton);
    QCOMPARE(search.size(), 0);
    QVERIFY(filter->m_searchMenu);
    QTRY_VERIFY_WITH_TIMEOUT(filter->m_searchMenu->isVisible(), 30000);
    QCOMPARE(filter->m_searchMenu->pos(),
        filter->m_searchButton->mapToGlobal(QPoint(0, filter->m_searchButton->height())));
    const QList<QAction *> entries = filter->m_searchMenu->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Add/Search in vorlyn"));
    QCOMPARE(entries.at(0)->property("searchId"), QVariant(1));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Branded search"));
    filter->m_searchMenu->hide();

    // Its own entry opens the dialog; the menu is made once.
    entries.at(0)->trigger();
    QCOMPARE(search.size(), 1);
    QCOMPARE(search.at(0).at(0).toBool(), false);
    QCOMPARE(search.at(0).at(1).toBool(), true);
    QTest::mouseClick(filter->m_searchButton, Qt::LeftButton);
    QCOMPARE(filter->m_searchMenu->actions().size(), 2);
    QCOMPARE(search.size(), 1);
    filter->m_searchMenu->hide();
    branding->unload();
}

void tst_VContactFilter::moreMenuOnline()
{
    // The connection made at start (by the reference data cache) gives way to one with the
    // short intervals of a local service.
    QVERIFY(commtest::destroyFacade());
    VTestService service;
    QVERIFY(service.start());
    VTestService::Account account;
    account.userId = 100001;
    account.email = QStringLiteral("anna@example.org");
    account.password = "secret";
    service.addAccount(account);
    commtest::useShortIntervals(service);

    const auto filter = makeFilter();
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"),
        VProtocolDef::US_ONLINE, nullptr, QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(success.wait(15000) || success.size() == 1);
    QVERIFY(comm.isOnline());

    // Every entry is offered while online, each time the menu opens.
    Q_EMIT filter->m_moreMenu->aboutToShow();
    for (QAction *action :
        { filter->m_settingsAction, filter->m_historyAction, filter->m_addressBookAction,
            filter->m_onlineSeparator, filter->m_mailAction, filter->m_inviteAction })
        QVERIFY2(action->isVisible(), qPrintable(action->text()));

    QVERIFY(commtest::destroyFacade());
    VCommParameters::reset();
    Q_EMIT filter->m_moreMenu->aboutToShow();
    QVERIFY(!filter->m_mailAction->isVisible());
    QVERIFY(!filter->m_onlineSeparator->isVisible());
}

QTEST_MAIN(tst_VContactFilter)
#include "tst_vcontactfilter.moc"
