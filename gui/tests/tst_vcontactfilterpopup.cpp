// The contact filter popup and its shared model over a real per-user store: what a term finds
// and in which order, the term cache (narrowing, exact hits, its limit, when it must be
// forgotten), exclusions, display texts, the popup's size, refill, activation and keys.

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontactfilterpopup.h"
#include "vcontactfilterpopupitem.h"
#include "vcontactfilterpopupmodel.h"
#include "vstyle.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QtTest>

using namespace vorlyn;

namespace {

// Collects the debug lines written while it lives, then hands them on to the previous handler.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
        s_previous = m_previous;
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static int count(const QString &text)
    {
        int n = 0;
        for (const QString &line : std::as_const(s_lines))
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        s_lines << message;
        if (s_previous)
            s_previous(type, context, message);
    }
    QtMessageHandler m_previous = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

int storeQueries()
{
    return LogCapture::count(QStringLiteral("Search in DB!"));
}

QStringList nicknames(const QList<VContactFilterPopupItem> &items)
{
    QStringList names;
    for (const VContactFilterPopupItem &item : items)
        names << item.contact().nickname();
    return names;
}

QStringList rowTexts(const QAbstractItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

} // namespace

class tst_VContactFilterPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void findsContactsInGroupOrder_data();
    void findsContactsInGroupOrder();
    void extendedTermIsNarrowedFromTheCache();
    void narrowingThatLeavesNothingAsksTheStore();
    void cacheKeepsNineteenTermsDroppingTheSmallest();
    void changesInTheStoreReachLaterSearches_data();
    void changesInTheStoreReachLaterSearches();
    void debugLinesCarryNoTermsOrNames();
    void displayText_data();
    void displayText();
    void excludedContactsNeverAppear_data();
    void excludedContactsNeverAppear();
    void exclusionsDoNotStickToTheCache();
    void sameTermInOtherCaseDoesNotRefill();
    void modelRefusesEditsAndInvalidIndexes();
    void signOutForgetsEverything();
    void itemValuesReloadAfterTheInterval();
    void sizeHintMeasuresAtMostEightRows_data();
    void sizeHintMeasuresAtMostEightRows();
    void popupWithoutOwnerDoesNothing();
    void dropsDownUnderTheOwner();
    void refillWithoutResultsHides();
    void keysOnThePopup_data();
    void keysOnThePopup();
    void clickOnARowAnnouncesItsContact();
    void clickOutsideHides();
    // Sets the service-only flag for the rest of the process: keep it last.
    void serviceOnlyFlagForgetsOtherNetworks();

private:
    VContact addContact(const QString &nickname, const QStringList &tags,
        Vo::CommunicationChannelType type = Vo::CommunicationChannelType(-1),
        const QString &id = QString());
    VContactFilterPopupModel *model() const { return VContactFilterPopupModel::instance(); }

    VContact m_anna; // service user
    VContact m_anton; // address-book entry in the contact list
    VContact m_andreas; // ICQ contact
};

void tst_VContactFilterPopup::initTestCase()
{
    QVERIFY(VStyle::init(QStringLiteral("heron")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

VContact tst_VContactFilterPopup::addContact(const QString &nickname, const QStringList &tags,
    Vo::CommunicationChannelType type, const QString &id)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    const Vo::TagOptions system(Vo::TagInvisible | Vo::TagSystem);
    for (const QString &tag : tags)
        contact.addTag(tag, system);
    if (!id.isEmpty()) {
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(type);
        channel.setId(id);
        channel.setStatus(Vo::ChannelOnline);
        channel.setDefault(Vo::DefaultChannel);
        channel.setAccountId(QStringLiteral("default"));
        VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    }
    return contact;
}

void tst_VContactFilterPopup::init()
{
    static int user = 9300;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    VComponentCommunication::emitSignOut();
    VContactFilterPopupItem::setReloadInterval(45000);
    const QStringList inList { QStringLiteral("all"), QStringLiteral("contactlist") };
    m_anna = addContact(QStringLiteral("Anna"), inList + QStringList { QStringLiteral("vorlyn") },
        Vo::VorlynRovedavov, QStringLiteral("4711"));
    m_anton = addContact(QStringLiteral("Anton"),
        inList + QStringList { QStringLiteral("addressbook") }, Vo::Email,
        QStringLiteral("toni@example.org"));
    m_andreas = addContact(QStringLiteral("Andreas"),
        inList + QStringList { QStringLiteral("ICQ") }, Vo::IcqRovedavov, QStringLiteral("an123"));
    addContact(QStringLiteral("Annika"), { QStringLiteral("all") }); // not in the contact list
    addContact(QStringLiteral("100% Max"), inList);
    addContact(QStringLiteral("a_b"), inList);
    addContact(QStringLiteral("O'Brien"), inList);
    addContact(QStringLiteral("Doris \"Dee\""), inList);
    VComponentCommunication::emitSignOut();
}

void tst_VContactFilterPopup::cleanup()
{
    VComponentCommunication::emitSignOut();
    VBaseUserModel::cleanup();
}

void tst_VContactFilterPopup::findsContactsInGroupOrder_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QStringList>("expected");
    const QString anna = QStringLiteral("Anna");
    const QString anton = QStringLiteral("Anton");
    const QString andreas = QStringLiteral("Andreas");
    // Service users first, then the rest of the contact list, then other networks.
    QTest::newRow("nickname part") << "an" << QStringList { anna, anton, andreas };
    QTest::newRow("capitals") << "ANN" << QStringList { anna };
    QTest::newRow("e-mail address") << "toni@" << QStringList { anton };
    QTest::newRow("network id") << "n12" << QStringList { andreas };
    QTest::newRow("tag equal to the term") << "icq" << QStringList { andreas };
    QTest::newRow("not in the contact list") << "annika" << QStringList();
    QTest::newRow("percent is literal") << "%" << QStringList { QStringLiteral("100% Max") };
    QTest::newRow("underscore is literal") << "_" << QStringList { QStringLiteral("a_b") };
    QTest::newRow("apostrophe") << "o'b" << QStringList { QStringLiteral("O'Brien") };
    QTest::newRow("double quote") << "\"dee" << QStringList { QStringLiteral("Doris \"Dee\"") };
    QTest::newRow("backslash") << "\\" << QStringList();
    QTest::newRow("star is literal") << "a*" << QStringList();
    QTest::newRow("nobody") << "zzz" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
}

void tst_VContactFilterPopup::findsContactsInGroupOrder()
{
    QFETCH(QString, term);
    QFETCH(QStringList, expected);
    QCOMPARE(nicknames(model()->searchForTerm(term)), expected);
    // The same answer again, now from the cache.
    QCOMPARE(nicknames(model()->searchForTerm(term)), expected);
}

void tst_VContactFilterPopup::extendedTermIsNarrowedFromTheCache()
{
    LogCapture log;
    QCOMPARE(nicknames(model()->searchForTerm(QStringLiteral("a"))).size(), 5);
    QCOMPARE(storeQueries(), 1);
    QCOMPARE(nicknames(model()->searchForTerm(QStringLiteral("an"))),
        (QStringList {
            QStringLiteral("Anna"), QStringLiteral("Anton"), QStringLiteral("Andreas") }));
    QCOMPARE(nicknames(model()->searchForTerm(QStringLiteral("anT"))),
        QStringList { QStringLiteral("Anton") });
    // Deleting a character again is an exact hit.
    QCOMPARE(nicknames(model()->searchForTerm(QStringLiteral("An"))).size(), 3);
    QCOMPARE(storeQueries(), 1);
    QCOMPARE(model()->searchedTerms(),
        (QStringList { QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("ant") }));
}

void tst_VContactFilterPopup::narrowingThatLeavesNothingAsksTheStore()
{
    LogCapture log;
    QCOMPARE(model()->searchForTerm(QStringLiteral("an")).size(), 3);
    // Only the store knows the network id: nothing of the cached names contains "an1".
    QCOMPARE(nicknames(model()->searchForTerm(QStringLiteral("an1"))),
        QStringList { QStringLiteral("Andreas") });
    QCOMPARE(storeQueries(), 2);
}

void tst_VContactFilterPopup::cacheKeepsNineteenTermsDroppingTheSmallest()
{
    // 25 terms of which none contains another, searched in a mixed order.
    QStringList terms;
    for (char c = 'y'; c >= 'a'; --c)
        terms << QStringLiteral("q%1").arg(QLatin1Char(c));
    std::rotate(terms.begin(), terms.begin() + 7, terms.end());
    QStringList expected;
    LogCapture log;
    for (const QString &term : std::as_const(terms)) {
        model()->searchForTerm(term);
        expected << term;
        expected.sort();
        if (expected.size() >= 20)
            expected.removeFirst();
        QCOMPARE(model()->searchedTerms(), expected);
    }
    QCOMPARE(storeQueries(), 25);
    QCOMPARE(model()->searchedTerms().size(), 19);

    // A term smaller than all cached ones is dropped at once, yet its result is returned.
    QCOMPARE(nicknames(model()->searchForTerm(QStringLiteral("a_"))),
        QStringList { QStringLiteral("a_b") });
    QVERIFY(!model()->searchedTerms().contains(QStringLiteral("a_")));
    QCOMPARE(model()->searchedTerms().size(), 19);
}

void tst_VContactFilterPopup::changesInTheStoreReachLaterSearches_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("new contact") << 0;
    QTest::newRow("existing contact tagged into the list") << 1;
    QTest::newRow("contact renamed") << 2;
    QTest::newRow("address added") << 3;
}

void tst_VContactFilterPopup::changesInTheStoreReachLaterSearches()
{
    QFETCH(int, change);
    const VContact outside = VBaseUserModel::createContact(QStringLiteral("Bernd"), QString());
    outside.addTag(QStringLiteral("all"), Vo::TagInvisible | Vo::TagSystem);
    const QString term = QStringLiteral("berna");
    QVERIFY(model()->searchForTerm(term).isEmpty());
    VContact found;
    switch (change) {
    case 0:
        found = addContact(
            QStringLiteral("Bernadette"), { QStringLiteral("all"), QStringLiteral("contactlist") });
        break;
    case 1:
        outside.setNickname(QStringLiteral("Bernadette"));
        QVERIFY(model()->searchForTerm(term).isEmpty());
        outside.addTag(QStringLiteral("contactlist"), Vo::TagInvisible | Vo::TagSystem);
        found = outside;
        break;
    case 2:
        QVERIFY(m_anna.setNickname(QStringLiteral("Bernadette")));
        found = m_anna;
        break;
    case 3: {
        VCommunicationChannel channel;
        channel.setContact(m_anton);
        channel.setType(Vo::Email);
        channel.setId(QStringLiteral("berna@example.org"));
        channel.setAccountId(QStringLiteral("default"));
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
        found = m_anton;
        break;
    }
    }
    const QList<VContactFilterPopupItem> result = model()->searchForTerm(term);
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().contact(), found);
}

void tst_VContactFilterPopup::debugLinesCarryNoTermsOrNames()
{
    LogCapture log;
    model()->searchForTerm(QStringLiteral("an"));
    // Narrowing drops Anton and Andreas.
    model()->searchForTerm(QStringLiteral("anna"));
    model()->searchForTerm(QStringLiteral("anna"));
    model()->searchForTerm(QStringLiteral("secretword"));
    QVERIFY(LogCapture::count(QStringLiteral("VContactFilterPopupModel")) >= 6);
    for (const QString &line : LogCapture::lines()) {
        for (const QString &secret : { QStringLiteral("anna"), QStringLiteral("Anton"),
                 QStringLiteral("Andreas"), QStringLiteral("secretword") }) {
            QVERIFY2(!line.contains(secret, Qt::CaseInsensitive), qPrintable(line));
        }
    }
}

void tst_VContactFilterPopup::displayText_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("forename");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nickname wins") << "Zed"
                                   << "Zoe"
                                   << "Zett"
                                   << "ze"
                                   << "Zed";
    QTest::newRow("both names") << ""
                                << "Zoe"
                                << "Zett"
                                << "zo"
                                << "Zoe Zett";
    QTest::newRow("forename only") << ""
                                   << "Zoe"
                                   << ""
                                   << "zo"
                                   << "Zoe";
    QTest::newRow("surname only") << ""
                                  << ""
                                  << "Zett"
                                  << "ze"
                                  << "Zett";
    QTest::newRow("address holding the term") << ""
                                              << ""
                                              << ""
                                              << "zulu"
                                              << "zulu@example.org";
    // The address is chosen by the term as typed, case and all.
    QTest::newRow("term in other case") << ""
                                        << ""
                                        << ""
                                        << "ZULU"
                                        << "";
}

void tst_VContactFilterPopup::displayText()
{
    QFETCH(QString, nickname);
    QFETCH(QString, forename);
    QFETCH(QString, surname);
    QFETCH(QString, term);
    QFETCH(QString, expected);
    const VContact contact
        = addContact(nickname, { QStringLiteral("all"), QStringLiteral("contactlist") }, Vo::Email,
            QStringLiteral("zulu@example.org"));
    if (!forename.isEmpty())
        QVERIFY(contact.setForename(forename));
    if (!surname.isEmpty())
        QVERIFY(contact.setSurname(surname));
    QAbstractItemModelTester tester(model());
    model()->setTerm(term);
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(model()->index(0, 0).data().toString(), expected);
    QVERIFY(model()->index(0, 0).data(Qt::ToolTipRole).isValid());
    model()->clear();
}

void tst_VContactFilterPopup::excludedContactsNeverAppear_data()
{
    QTest::addColumn<bool>("cachedFirst");
    QTest::newRow("result from the store") << false;
    QTest::newRow("result from the cache") << true;
}

void tst_VContactFilterPopup::excludedContactsNeverAppear()
{
    QFETCH(bool, cachedFirst);
    QAbstractItemModelTester tester(model());
    if (cachedFirst)
        model()->searchForTerm(QStringLiteral("an"));
    model()->setExcluded(VContactList({ m_anna, m_andreas }));
    model()->setTerm(QStringLiteral("an"));
    QCOMPARE(rowTexts(model()), QStringList { QStringLiteral("Anton") });
    // Narrowed from the cache.
    model()->setTerm(QStringLiteral("ann"));
    QCOMPARE(model()->rowCount(), 0);
    model()->clear();
}

void tst_VContactFilterPopup::exclusionsDoNotStickToTheCache()
{
    // A field that already holds Anna excludes her; another field must still find her.
    model()->setExcluded(VContactList(m_anna));
    model()->setTerm(QStringLiteral("ann"));
    QCOMPARE(model()->rowCount(), 0);
    model()->clear();
    model()->setTerm(QStringLiteral("ann"));
    QCOMPARE(rowTexts(model()), QStringList { QStringLiteral("Anna") });
    model()->clear();
}

void tst_VContactFilterPopup::sameTermInOtherCaseDoesNotRefill()
{
    QAbstractItemModelTester tester(model());
    model()->setTerm(QStringLiteral("an"));
    QCOMPARE(model()->rowCount(), 3);
    QSignalSpy removed(model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model(), &QAbstractItemModel::rowsInserted);
    model()->setTerm(QStringLiteral("AN"));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    model()->setTerm(QStringLiteral("ant"));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(rowTexts(model()), QStringList { QStringLiteral("Anton") });
    model()->clear();
}

void tst_VContactFilterPopup::modelRefusesEditsAndInvalidIndexes()
{
    QAbstractItemModelTester tester(model());
    model()->setTerm(QStringLiteral("an"));
    const QModelIndex first = model()->index(0, 0);
    QVERIFY(!model()->setData(first, QStringLiteral("x")));
    QVERIFY(!model()->insertRows(0, 1));
    QVERIFY(!model()->removeRows(0, 1));
    QCOMPARE(model()->rowCount(), 3);
    QCOMPARE(model()->rowCount(first), 0);
    QCOMPARE(model()->flags(first), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model()->flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(!model()->data(QModelIndex()).isValid());
    QVERIFY(!model()->data(model()->index(7, 0)).isValid());
    QVERIFY(!model()->data(first, Qt::UserRole).isValid());
    QVERIFY(!model()->item(-1).isValid());
    QVERIFY(!model()->item(99).contact().isValid());
    model()->clear();
}

void tst_VContactFilterPopup::signOutForgetsEverything()
{
    model()->setTerm(QStringLiteral("an"));
    QVERIFY(!model()->searchedTerms().isEmpty());
    VComponentCommunication::emitSignOut();
    QCOMPARE(model()->rowCount(), 0);
    QVERIFY(model()->searchedTerms().isEmpty());
    QVERIFY(model()->term().isEmpty());
}

void tst_VContactFilterPopup::itemValuesReloadAfterTheInterval()
{
    VContactFilterPopupItem::setReloadInterval(3600 * 1000);
    const QList<VContactFilterPopupItem> result = model()->searchForTerm(QStringLiteral("anna"));
    QCOMPARE(result.size(), 1);
    const VContactFilterPopupItem item = result.first();
    QCOMPARE(item.nickname(), QStringLiteral("Anna"));
    QVERIFY(m_anna.setNickname(QStringLiteral("Anne")));
    // Loaded values stay until the interval has passed, in every copy of the item.
    QCOMPARE(item.nickname(), QStringLiteral("Anna"));
    VContactFilterPopupItem::setReloadInterval(0);
    QCOMPARE(result.first().nickname(), QStringLiteral("Anne"));
    // An item of no contact loads nothing.
    QVERIFY(VContactFilterPopupItem().nickname().isEmpty());
    QVERIFY(!VContactFilterPopupItem().isValid());
}

void tst_VContactFilterPopup::sizeHintMeasuresAtMostEightRows_data()
{
    QTest::addColumn<int>("results");
    QTest::addColumn<int>("measuredRows");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("twelve") << 12 << 8;
}

void tst_VContactFilterPopup::sizeHintMeasuresAtMostEightRows()
{
    QFETCH(int, results);
    QFETCH(int, measuredRows);
    for (int i = 0; i < results; ++i)
        addContact(QStringLiteral("Kim %1").arg(i),
            { QStringLiteral("all"), QStringLiteral("contactlist") });
    VContactFilterPopup popup;
    model()->setTerm(QStringLiteral("kim"));
    QCOMPARE(model()->rowCount(), results);
    const QSize hint = popup.sizeHint();
    QCOMPARE(hint.height(), qMax(measuredRows * 20, 22) + 4);
    QVERIFY(hint.width() >= 170);
    if (results == 0)
        QCOMPARE(hint, QSize(170, 26));
    model()->clear();
}

void tst_VContactFilterPopup::popupWithoutOwnerDoesNothing()
{
    VContactFilterPopup popup;
    popup.popup(nullptr);
    QVERIFY(!popup.isVisible());
    QVERIFY(!popup.m_owner);
}

void tst_VContactFilterPopup::dropsDownUnderTheOwner()
{
    QWidget window;
    window.resize(300, 200);
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 20, 200, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *popup = new VContactFilterPopup;
    popup->setRefillInterval(0);
    popup->setFilterTerm(QStringLiteral("an"));
    popup->popup(field);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->parentWidget(), field);
    // Right under the field, up to the frame the platform puts around a window.
    const QPoint under = field->mapToGlobal(QPoint(0, field->height()));
    QVERIFY2((popup->pos() - under).manhattanLength() <= 4,
        qPrintable(QStringLiteral("%1,%2").arg(popup->pos().x()).arg(popup->pos().y())));
    QTRY_COMPARE(model()->rowCount(), 3);
    QCOMPARE(popup->size(), popup->sizeHint());
    // A second drop-down while shown changes nothing.
    popup->popup(&window, QPoint(1, 1));
    QCOMPARE(popup->parentWidget(), field);
    popup->hide();
    // Hidden, it goes back to its previous parent and forgets rows and owner.
    QCOMPARE(popup->parentWidget(), nullptr);
    QCOMPARE(model()->rowCount(), 0);
    QVERIFY(!popup->m_owner);
    QVERIFY(!popup->m_refillTimer.isActive());
    delete popup;
}

void tst_VContactFilterPopup::refillWithoutResultsHides()
{
    QLineEdit field;
    field.show();
    VContactFilterPopup popup;
    popup.setRefillInterval(0);
    popup.setFilterTerm(QStringLiteral("an"));
    popup.popup(&field);
    QTRY_COMPARE(model()->rowCount(), 3);
    QVERIFY(popup.isVisible());
    popup.setFilterTerm(QStringLiteral("anxq"));
    QTRY_VERIFY(!popup.isVisible());
    QCOMPARE(model()->rowCount(), 0);
}

void tst_VContactFilterPopup::keysOnThePopup_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("downs");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("visible");
    QTest::newRow("return on the first row") << int(Qt::Key_Return) << 0 << true << false;
    QTest::newRow("enter on the second row") << int(Qt::Key_Enter) << 1 << true << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << false << false;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << false << false;
}

void tst_VContactFilterPopup::keysOnThePopup()
{
    QFETCH(int, key);
    QFETCH(int, downs);
    QFETCH(bool, announced);
    QFETCH(bool, visible);
    QLineEdit field;
    field.show();
    // The popup fills before it drops down, so its first row is current.
    VContactFilterPopup popup;
    model()->setTerm(QStringLiteral("an"));
    popup.popup(&field);
    QCOMPARE(popup.currentIndex().row(), 0);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(&popup, Qt::Key_Down);
    QCOMPARE(popup.currentIndex().row(), downs);
    const QStringList expected { QStringLiteral("Anna"), QStringLiteral("Anton") };
    QSignalSpy selected(&popup, &VContactFilterPopup::contactSelected);
    QTest::keyClick(&popup, Qt::Key(key));
    QCOMPARE(popup.isVisible(), visible);
    QCOMPARE(selected.count(), announced ? 1 : 0);
    if (announced) {
        const VContact contact = selected.first().first().value<VContact>();
        QCOMPARE(contact.nickname(), expected.at(downs));
        QCOMPARE(popup.selectedContact(), contact);
    }
    popup.hide();
}

void tst_VContactFilterPopup::clickOnARowAnnouncesItsContact()
{
    QLineEdit field;
    field.show();
    VContactFilterPopup popup;
    model()->setTerm(QStringLiteral("an"));
    popup.popup(&field);
    QSignalSpy selected(&popup, &VContactFilterPopup::contactSelected);
    // On the name: the blank part of a row right of its text is no hit.
    const QPoint second = popup.visualRect(model()->index(1, 0)).topLeft() + QPoint(8, 10);
    // The offscreen platform moves no pointer: the move arrives as the viewport would get it.
    QMouseEvent move(QEvent::MouseMove, second, popup.viewport()->mapToGlobal(second), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popup.viewport(), &move);
    QCOMPARE(popup.currentIndex().row(), 1);
    QTest::mouseClick(popup.viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().value<VContact>(), m_anton);
    QVERIFY(!popup.isVisible());
}

void tst_VContactFilterPopup::clickOutsideHides()
{
    QWidget window;
    window.resize(400, 400);
    auto *field = new QLineEdit(&window);
    field->setGeometry(0, 0, 200, 24);
    window.show();
    VContactFilterPopup popup;
    model()->setTerm(QStringLiteral("an"));
    popup.popup(field);
    // A press on the field keeps the popup open, one elsewhere closes it.
    const QPoint onTheField = field->mapToGlobal(QPoint(5, 5));
    QMouseEvent onField(QEvent::MouseButtonPress, popup.mapFromGlobal(onTheField), onTheField,
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &onField);
    QVERIFY(popup.isVisible());
    const QPoint elsewhere = window.mapToGlobal(QPoint(390, 390));
    QMouseEvent outside(QEvent::MouseButtonPress, popup.mapFromGlobal(elsewhere), elsewhere,
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &outside);
    QVERIFY(!popup.isVisible());
}

void tst_VContactFilterPopup::serviceOnlyFlagForgetsOtherNetworks()
{
    QCOMPARE(model()->searchForTerm(QStringLiteral("an")).size(), 3);
    VContactFilterPopup popup;
    popup.showOnlyVorlynContacts();
    QVERIFY(model()->showOnlyVorlynContacts());
    QCOMPARE(nicknames(model()->searchForTerm(QStringLiteral("an"))),
        QStringList { QStringLiteral("Anna") });
    QCOMPARE(nicknames(model()->searchForTerm(QStringLiteral("o'"))), QStringList());
    // The flag outlives a sign-out.
    VComponentCommunication::emitSignOut();
    QCOMPARE(nicknames(model()->searchForTerm(QStringLiteral("an"))),
        QStringList { QStringLiteral("Anna") });
}

QTEST_MAIN(tst_VContactFilterPopup)
#include "tst_vcontactfilterpopup.moc"
