// The row layouts of the main contact list: which layout the settings choose, the rectangles
// of the four modes and of their current rows for every combination of the small icons, the
// news blink of the status icon, the actions button with its menu and guard, the address links
// and the tooltips; contacts live in a real per-user store.

#include "recordingstyle.h"
#include "skintestutil.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactlistmodel.h"
#include "vcontactmainlistdelegate.h"
#include "vfont.h"
#include "vmaincontactlistspecscurrent.h"
#include "vsettings.h"

#include <QIdentityProxyModel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace vorlyn;

namespace {

QByteArray solidPng(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QRect corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The blink phase as the store would report it at some moment.
class BlinkModel : public QIdentityProxyModel
{
public:
    int phase = 0;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Vo::InternalBlinkRole)
            return phase;
        return QIdentityProxyModel::data(index, role);
    }
};

// Translates the actions button text.
class ButtonTranslator : public QTranslator
{
public:
    QString text;
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QLatin1String(source) == QLatin1String("actions") ? text : QString();
    }
};

// Answers the popup menu the code under test runs: calls the probe with it, then triggers the
// entry with the given text or closes it.
class PopupAnswer : public QObject
{
public:
    explicit PopupAnswer(QString choose = QString(),
        std::function<void(QMenu *)> probe = std::function<void(QMenu *)>())
        : m_choose(std::move(choose))
        , m_probe(std::move(probe))
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, &PopupAnswer::poll);
        m_poll.start();
    }
    int seen = 0;
    QStringList texts;

private:
    void poll()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        ++seen;
        texts.clear();
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (!action->isSeparator() && action->isVisible())
                texts << action->text();
        }
        if (m_probe)
            m_probe(menu);
        for (QAction *action : actions) {
            if (!m_choose.isEmpty() && action->text() == m_choose) {
                m_choose.clear();
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    }

    QString m_choose;
    std::function<void(QMenu *)> m_probe;
    QTimer m_poll;
};

} // namespace

class tst_VMainContactListSpecs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void settingsChooseTheLayout_data();
    void settingsChooseTheLayout();
    void settingsChangeMakesAFreshLayout();
    void rowAreasFollowTheModeAndTheSmallIcons_data();
    void rowAreasFollowTheModeAndTheSmallIcons();
    void currentRowAreasFollowTheModeAndTheReserves_data();
    void currentRowAreasFollowTheModeAndTheReserves();
    void statusIconBlinksWithTheNews_data();
    void statusIconBlinksWithTheNews();
    void buttonIsAsWideAsItsTextAndAtLeast79_data();
    void buttonIsAsWideAsItsTextAndAtLeast79();
    void actionsMenuOpensUnderTheButtonAndGuardsTheRow();
    void tooltipsOfTheCurrentRow_data();
    void tooltipsOfTheCurrentRow();
    void phoneLinkActsOnTheChosenNumber_data();
    void phoneLinkActsOnTheChosenNumber();
    void contactWithoutPhoneOrEmailGoesToTheAddressManager_data();
    void contactWithoutPhoneOrEmailGoesToTheAddressManager();
    void doubleClickOpensTheDefaultAction();

private:
    struct Person
    {
        bool online = true;
        bool knownSystem = false;
        bool camera = false;
        bool fullName = false;
        bool address = false;
        QString phone;
    };
    VContact addContact(const QString &nickname, const Person &person);
    void addChannel(const VContact &contact, Vo::CommunicationChannelType type, const QString &id,
        Vo::CommunicationChannelStatus status, Vo::ClientSystem system, bool camera);
    static void writeSettings(const QVariantMap &values);
    // Makes the delegate anew (it reads the settings) and returns the layout it chose.
    VAreaBasedDelegateSpecs *makeDelegate();
    QModelIndex rowOf(const VContact &contact) const;
    void makeCurrent(const VContact &contact);

    QTemporaryDir m_dir;
    std::unique_ptr<VContactListModel> m_model;
    std::unique_ptr<BlinkModel> m_blink;
    std::unique_ptr<QListView> m_view;
    QPointer<VContactMainListDelegate> m_delegate;
    int m_buttonHeight = 22;
};

void tst_VMainContactListSpecs::initTestCase()
{
    VFont::init();
    QVERIFY(m_dir.isValid());
    QMap<QString, QByteArray> files;
    files.insert(QStringLiteral("new_mail-12x12.png"), solidPng(12, 12, Qt::red));
    files.insert(QStringLiteral("new_save-12x12.png"), solidPng(12, 12, Qt::blue));
    files.insert(QStringLiteral("contactlist_actions_button_side.png"),
        solidPng(4, m_buttonHeight, Qt::black));
    files.insert(QStringLiteral("contactlist_actions_button_body.png"),
        solidPng(4, m_buttonHeight, Qt::black));
    const QString pack = buildResourcePack(m_dir.path(), QStringLiteral("rows"), files);
    QVERIFY(!pack.isEmpty());
    QVERIFY(QResource::registerResource(pack));
}

void tst_VMainContactListSpecs::init()
{
    static int user = 8900;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_model = std::make_unique<VContactListModel>();
    m_blink = std::make_unique<BlinkModel>();
    m_blink->setSourceModel(m_model.get());
    m_view = std::make_unique<QListView>();
    m_view->resize(320, 400);
    m_view->setModel(m_blink.get());
}

void tst_VMainContactListSpecs::cleanup()
{
    VComponentLauncher::instance()->disconnect(this);
    m_view.reset();
    m_blink.reset();
    m_model.reset();
    VBaseUserModel::cleanup();
}

void tst_VMainContactListSpecs::addChannel(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, Vo::CommunicationChannelStatus status,
    Vo::ClientSystem system, bool camera)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setStatus(status);
    channel.setClientType(system);
    channel.setTempFlags(camera ? Vo::WebcamTempFlag : Vo::NoTempFlag);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
}

VContact tst_VMainContactListSpecs::addContact(const QString &nickname, const Person &person)
{
    const Vo::TagOptions system(Vo::TagInvisible | Vo::TagSystem);
    VContact contact = VBaseUserModel::createContact(nickname, QString());
    contact.addTag(QStringLiteral("all"), system);
    contact.addTag(QStringLiteral("contactlist"), system);
    const auto status = person.online ? Vo::ChannelOnline : Vo::ChannelOffline;
    const auto clientSystem = person.knownSystem ? Vo::Linux : Vo::UnknownClientSystem;
    if (person.address) {
        contact.addTag(QStringLiteral("addressbook"), system);
        addChannel(contact, Vo::Email, nickname.toLower() + QStringLiteral("@example.org"), status,
            clientSystem, person.camera);
        if (!person.phone.isEmpty())
            addChannel(contact, Vo::MobilePhone, person.phone, status, clientSystem, false);
    } else {
        addChannel(contact, Vo::VorlynRovedavov, QString::number(4700 + contact.toLocalId()),
            status, clientSystem, person.camera);
    }
    if (person.fullName)
        contact.setSurname(QStringLiteral("Berg"));
    VContactList contacts = m_model->contactList();
    contacts.append(contact);
    m_model->setContactList(contacts);
    return contact;
}

void tst_VMainContactListSpecs::writeSettings(const QVariantMap &values)
{
    VSettings settings(QStringLiteral("contactlist"), UserScope);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

VAreaBasedDelegateSpecs *tst_VMainContactListSpecs::makeDelegate()
{
    delete m_delegate.data();
    m_delegate = new VContactMainListDelegate(m_view.get());
    m_view->setItemDelegate(m_delegate);
    return m_delegate->specs();
}

QModelIndex tst_VMainContactListSpecs::rowOf(const VContact &contact) const
{
    for (int row = 0; row < m_blink->rowCount(); ++row) {
        const QModelIndex index = m_blink->index(row, 0);
        if (vModelIndexToContact(m_blink->mapToSource(index)) == contact)
            return index;
    }
    return QModelIndex();
}

void tst_VMainContactListSpecs::makeCurrent(const VContact &contact)
{
    m_view->selectionModel()->setCurrentIndex(rowOf(contact), QItemSelectionModel::ClearAndSelect);
}

void tst_VMainContactListSpecs::settingsChooseTheLayout_data()
{
    QTest::addColumn<QVariant>("view2");
    QTest::addColumn<QVariant>("view");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("current");
    QTest::newRow("nothing set") << QVariant() << QVariant() << "VMainContactListSpecs1"
                                 << "VMainContactListSpecsCurrent1";
    QTest::newRow("view2 3 wins over view")
        << QVariant(3) << QVariant(1) << "VMainContactListSpecs3"
        << "VMainContactListSpecsCurrent3";
    QTest::newRow("view2 4") << QVariant(4) << QVariant() << "VMainContactListSpecs4"
                             << "VMainContactListSpecsCurrent4";
    QTest::newRow("view2 0, view 1") << QVariant(0) << QVariant(1) << "VMainContactListSpecs2"
                                     << "VMainContactListSpecsCurrent2";
    QTest::newRow("view2 out of range, view 0")
        << QVariant(7) << QVariant(0) << "VMainContactListSpecs1"
        << "VMainContactListSpecsCurrent1";
    QTest::newRow("view2 not a number")
        << QVariant(QStringLiteral("wide")) << QVariant(5) << "VMainContactListSpecs2"
        << "VMainContactListSpecsCurrent2";
}

void tst_VMainContactListSpecs::settingsChooseTheLayout()
{
    QFETCH(QVariant, view2);
    QFETCH(QVariant, view);
    QFETCH(QString, layout);
    QFETCH(QString, current);
    QVariantMap values;
    if (view2.isValid())
        values.insert(QStringLiteral("view2"), view2);
    if (view.isValid())
        values.insert(QStringLiteral("view"), view);
    writeSettings(values);
    const VContact anna = addContact(QStringLiteral("Anna"), Person());
    VAreaBasedDelegateSpecs *specs = makeDelegate();
    QVERIFY(specs);
    QCOMPARE(QString::fromLatin1(specs->metaObject()->className()), layout);
    QCOMPARE(specs->parent(), m_delegate.data());
    makeCurrent(anna);
    VAreaBasedDelegateSpecs *currentRow = specs->instateItem(rowOf(anna));
    QCOMPARE(QString::fromLatin1(currentRow->metaObject()->className()), current);
    QCOMPARE(currentRow->areaCount(), 13u);
    QCOMPARE(specs->instateItem(QModelIndex())->areaCount(), 8u);
}

void tst_VMainContactListSpecs::settingsChangeMakesAFreshLayout()
{
    const VContact anna = addContact(QStringLiteral("Anna"), Person());
    QPointer<VAreaBasedDelegateSpecs> first = makeDelegate();
    makeCurrent(anna);
    QPointer<VAreaBasedDelegateSpecs> firstCurrent = first->instateItem(rowOf(anna));
    QVERIFY(firstCurrent && firstCurrent != first);
    writeSettings({ { QStringLiteral("view2"), 4 }, { QStringLiteral("showStatusText"), false } });
    Q_EMIT VComponentCommunication::instance()->atSettingsChanged();
    // The old layout went with its companion; the new one reads the new options.
    QVERIFY(!first);
    QVERIFY(!firstCurrent);
    VAreaBasedDelegateSpecs *second = m_delegate->specs();
    QCOMPARE(second->metaObject()->className(), "VMainContactListSpecs4");
    m_view->selectionModel()->clearCurrentIndex();
    second->instateItem(rowOf(anna));
    QVERIFY(!second->areaRect(4, QRect(0, 0, 300, 60)).isValid());
}

void tst_VMainContactListSpecs::rowAreasFollowTheModeAndTheSmallIcons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("M");
    QTest::addColumn<bool>("S");
    QTest::addColumn<bool>("C");
    QTest::addColumn<bool>("statusText");
    QTest::addColumn<bool>("fullName");
    QTest::addColumn<QString>("nickname");
    const QString shortName = QStringLiteral("Al");
    const QString longName = QString(60, QLatin1Char('W'));
    for (int mode = 1; mode <= 4; ++mode) {
        for (int icons = 0; icons < 8; ++icons) {
            const bool M = icons & 1, S = icons & 2, C = icons & 4;
            QTest::addRow("mode %d M%d S%d C%d", mode, M, S, C)
                << mode << M << S << C << true << (icons % 3 == 0) << shortName;
        }
        QTest::addRow("mode %d long nickname", mode)
            << mode << true << true << true << true << true << longName;
        QTest::addRow("mode %d no status text", mode)
            << mode << false << true << false << false << false << shortName;
        QTest::addRow("mode %d no full name", mode)
            << mode << true << false << true << true << false << shortName;
    }
}

void tst_VMainContactListSpecs::rowAreasFollowTheModeAndTheSmallIcons()
{
    QFETCH(int, mode);
    QFETCH(bool, M);
    QFETCH(bool, S);
    QFETCH(bool, C);
    QFETCH(bool, statusText);
    QFETCH(bool, fullName);
    QFETCH(QString, nickname);
    // The messenger type goes into the status icon unless M asks for it on its own.
    writeSettings(
        { { QStringLiteral("view2"), mode }, { QStringLiteral("showRovedavovType"), true },
            { QStringLiteral("showRovedavovTypeInStatusIcon"), !M },
            { QStringLiteral("showSystemType"), S }, { QStringLiteral("showCamera"), C },
            { QStringLiteral("showStatusText"), statusText } });
    Person person;
    person.knownSystem = true;
    person.camera = true;
    person.fullName = fullName;
    const VContact contact = addContact(nickname, person);
    VAreaBasedDelegateSpecs *specs = makeDelegate()->instateItem(rowOf(contact));
    QCOMPARE(specs->areaCount(), 8u);

    const int h1 = QFontMetrics(VFont::font(VFont::Delegate_Online)).height();
    const int h2 = QFontMetrics(VFont::font(VFont::Delegate_selName)).height();
    const int h3 = QFontMetrics(VFont::font(VFont::Delegate_selBodytext)).height();
    const int w = QFontMetrics(VFont::font(VFont::Delegate_Online)).horizontalAdvance(nickname);
    const int m = M, s = S, c = C, n = m + s + c;
    const bool hasFullName = !contact.value(Vo::FullNameRole).toString().isEmpty();
    QCOMPARE(hasFullName, fullName);

    const QRect whole(10, 40, 300, mode % 2 ? 19 : 60);
    QRect inner;
    QList<QRect> expected(8);
    switch (mode) {
    case 1: {
        inner = whole.adjusted(2, 0, -6, 0);
        const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
        expected[0] = corners(L, T + 1, L + 15, B + 1);
        expected[1] = corners(L + 19, T, std::min(R - 19 * n, L + 19 + w), B);
        if (statusText)
            expected[4] = corners(L + w + 23, T + 1, R - 19 * n, B + 1);
        if (M)
            expected[5] = corners(R - 15, T, R, B);
        if (S)
            expected[6] = corners(R - 19 * m - 15, T, R - 19 * m, B);
        if (C)
            expected[7] = corners(R - 19 * m - 19 * s - 15, T, R - 19 * m - 19 * s, B);
        QCOMPARE(specs->heightForWidth(123), 19);
        break;
    }
    case 2: {
        inner = whole.adjusted(6, 4, -6, -4);
        const int L = inner.left(), T = inner.top(), R = inner.right();
        expected[0] = corners(L + 37, T + h1, L + 52, T + h1 + 15);
        expected[1] = corners(L + 37, T, R - 19 * n, T + h1);
        expected[3] = corners(L, T, L + 33, T + 33);
        if (statusText)
            expected[4] = corners(L + 56, T + h1 + 1, R - 19 * n, T + h1 + 1 + h3);
        if (M)
            expected[5] = corners(R - 15, T, R, T + 15);
        if (S)
            expected[6] = corners(R - 19 * m - 15, T, R - 19 * m, T + 15);
        if (C)
            expected[7] = corners(R - 19 * m - 19 * s - 15, T, R - 19 * m - 19 * s, T + 15);
        QCOMPARE(specs->heightForWidth(123), h1 + h2 + h3 + 4);
        break;
    }
    case 3: {
        inner = whole.adjusted(4, 0, -6, 0);
        const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
        expected[0] = corners(R - 15, T, R, B);
        expected[1] = corners(L + 19, T, std::min(R - 19 - 19 * n, L + 19 + w), B);
        expected[3] = corners(L, T + 1, L + 15, B - 2);
        if (statusText)
            expected[4] = corners(L + w + 23, T + 1, R - 19 - 19 * n, B + 1);
        if (M)
            expected[5] = corners(R - 34, T, R - 19, B);
        if (S)
            expected[6] = corners(R - 19 - 19 * m - 15, T, R - 19 - 19 * m, B);
        if (C)
            expected[7] = corners(R - 19 - 19 * m - 19 * s - 15, T, R - 19 - 19 * m - 19 * s, B);
        QCOMPARE(specs->heightForWidth(123), 19);
        break;
    }
    case 4: {
        inner = whole.adjusted(4, 4, -6, -4);
        const int L = inner.left(), T = inner.top(), R = inner.right();
        expected[0] = corners(L - 1, T - 1, L + 14, T + 14);
        expected[1] = corners(L + 19, T - 3, R - 37 - 19 * n, T + h1 - 3);
        if (hasFullName)
            expected[2] = corners(L + 19, T + h1 - 3, R - 37 - 19 * n, T + h1 + h2 - 3);
        expected[3] = corners(R - 33, T, R, T + 33);
        if (statusText) {
            const int y = T + h1 + (hasFullName ? h2 : 0);
            expected[4]
                = corners(L + 19, y - 3, hasFullName ? R - 37 : R - 37 - 19 * n, y + h3 - 3);
        }
        if (M)
            expected[5] = corners(R - 52, T, R - 37, T + 15);
        if (S)
            expected[6] = corners(R - 37 - 19 * m - 15, T, R - 37 - 19 * m, T + 15);
        if (C)
            expected[7]
                = corners(R - 37 - 19 * m - 19 * s - 15, T, R - 37 - 19 * m - 19 * s, T + 15);
        QCOMPARE(specs->heightForWidth(123), h1 + h2 + h3 + 4);
        break;
    }
    }
    for (int area = 0; area < 8; ++area)
        QCOMPARE(specs->areaRect(area, whole), expected.at(area));
    QCOMPARE(specs->areaRect(-1, whole), inner);
    QCOMPARE(specs->areaRect(8, whole), inner);
    // The rectangles are what the hit test finds.
    if (expected[1].isValid())
        QCOMPARE(specs->areaAtPos(expected[1].center(), whole), 1);
}

void tst_VMainContactListSpecs::currentRowAreasFollowTheModeAndTheReserves_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("a");
    QTest::addColumn<bool>("s");
    QTest::addColumn<bool>("c");
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("address");
    QTest::addColumn<bool>("fullName");
    QTest::addColumn<QString>("phone");
    for (int mode = 1; mode <= 4; ++mode) {
        for (int icons = 0; icons < 8; ++icons) {
            const bool a = icons & 1, s = icons & 2, c = icons & 4;
            QTest::addRow("mode %d a%d s%d c%d", mode, a, s, c)
                << mode << a << s << c << (icons % 3 != 0) << false << (icons % 2 == 0)
                << QString();
        }
        QTest::addRow("mode %d address, phone", mode)
            << mode << true << false << true << false << true << false
            << QStringLiteral("+49 170 1234");
        QTest::addRow("mode %d address, long phone", mode)
            << mode << false << false << true << false << true << false
            << QStringLiteral("+49 170 1234 5678 9012 3456 7890 1234 5678");
        QTest::addRow("mode %d address, no phone", mode)
            << mode << true << false << false << false << true << false << QString();
    }
}

void tst_VMainContactListSpecs::currentRowAreasFollowTheModeAndTheReserves()
{
    QFETCH(int, mode);
    QFETCH(bool, a);
    QFETCH(bool, s);
    QFETCH(bool, c);
    QFETCH(bool, camera);
    QFETCH(bool, address);
    QFETCH(bool, fullName);
    QFETCH(QString, phone);
    writeSettings(
        { { QStringLiteral("view2"), mode }, { QStringLiteral("showRovedavovType"), true },
            { QStringLiteral("showRovedavovTypeInStatusIcon"), !a },
            // The current row shows system type and camera whatever the options say.
            { QStringLiteral("showSystemType"), false }, { QStringLiteral("showCamera"), false } });
    Person person;
    person.online = c;
    person.knownSystem = s;
    // The client system is unknown while the contact is offline.
    s = s && c;
    person.camera = camera;
    person.address = address;
    person.fullName = fullName;
    person.phone = phone;
    const VContact contact = addContact(QStringLiteral("Anna"), person);
    VAreaBasedDelegateSpecs *layout = makeDelegate();
    makeCurrent(contact);
    VAreaBasedDelegateSpecs *specs = layout->instateItem(rowOf(contact));
    QVERIFY(specs != layout);
    QCOMPARE(specs->areaCount(), 13u);

    const int h1 = QFontMetrics(VFont::font(VFont::Delegate_Online)).height();
    const int h2 = QFontMetrics(VFont::font(VFont::Delegate_selName)).height();
    const int h3 = QFontMetrics(VFont::font(VFont::Delegate_selBodytext)).height();
    const int lh = QFontMetrics(VFont::font(VFont::Link_hover)).height();
    const QFontMetrics link(VFont::font(VFont::Link_hover));
    const int bw = std::max(
        QFontMetrics(VFont::font(VFont::Medium)).horizontalAdvance(QStringLiteral("actions")) + 26,
        79);
    const int bh = m_buttonHeight;
    const bool A = address;
    const bool F = !contact.value(Vo::FullNameRole).toString().isEmpty();
    QCOMPARE(F, fullName);
    const int ra = a, rs = s, rc = c;

    const QRect whole(10, 40, 300, 80);
    QList<QRect> expected(13);
    switch (mode) {
    case 1:
    case 2: {
        const QRect inner = mode == 1 ? whole.adjusted(2, 3, -6, -3) : whole.adjusted(6, 2, -6, 0);
        const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
        if (mode == 1) {
            expected[0] = A ? corners(L, T - 2, L + 15, T + 13) : corners(L, T, L + 15, T + 15);
            if (!A)
                expected[3] = corners(L + 19, T + 2, L + 52, T + 35);
        } else {
            expected[0]
                = A ? corners(L, T - 2, L + 15, T + 13) : corners(L + 37, T, L + 52, T + 15);
            if (!A)
                expected[3] = corners(L, T + 2, L + 33, T + 35);
        }
        expected[1] = A ? corners(L + 19, T - 2, R - bw - 4, T - 2 + h1)
                        : corners(L + 57, T, R - bw - 4, T + h1);
        if (!A) {
            expected[2] = corners(L + 57, T + h1, R - bw - 4, T + h1 + h2);
            expected[4]
                = corners(L + 57, T + h1 + h2, R - 19 * ra - 19 * rc - 19, T + h1 + h2 + h3);
        }
        if (a)
            expected[5] = corners(R - 15, B - 15, R, B);
        if (s)
            expected[6] = corners(R - 19 * ra - 15, B - 15, R - 19 * ra, B);
        if (camera)
            expected[7] = corners(R - 19 * ra - 19 * rs - 15, B - 15, R - 19 * ra - 19 * rs, B);
        expected[8] = corners(R - bw, T + 1, R, T + 1 + bh);
        QCOMPARE(specs->heightForWidth(1), h1 + h2 + h3 + (mode == 1 ? 8 : 4));
        break;
    }
    case 3: {
        const QRect inner = whole.adjusted(4, 3, -6, -3);
        const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
        expected[0] = corners(R - 15, B - 15, R, B);
        expected[1] = A ? corners(L, T - 2, R - bw - 4, T - 2 + h1)
                        : corners(L + 38, T, R - bw - 4, T + h1);
        if (!A) {
            expected[2] = corners(L + 38, T + h1, R - bw - 4, T + h1 + h2);
            expected[3] = corners(L, T + 2, L + 33, T + 35);
            expected[4]
                = corners(L + 38, T + h1 + h2, R - 19 - 19 * ra - 19 * rc - 19, T + h1 + h2 + h3);
        }
        if (a)
            expected[5] = corners(R - 34, B - 15, R - 19, B);
        if (s)
            expected[6] = corners(R - 19 - 19 * ra - 15, B - 15, R - 19 - 19 * ra, B);
        if (camera)
            expected[7]
                = corners(R - 19 - 19 * ra - 19 * rs - 15, B - 15, R - 19 - 19 * ra - 19 * rs, B);
        expected[8] = corners(R - bw, T + 1, R, T + 1 + bh);
        QCOMPARE(specs->heightForWidth(1), h1 + h2 + h3 + 8);
        break;
    }
    case 4: {
        const QRect inner = whole.adjusted(4, 2, -6, 0);
        const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
        expected[0] = A ? corners(L, T - 2, L + 15, T + 13) : corners(L, T, L + 15, T + 15);
        expected[1] = A ? corners(L + 19, T - 3, R - bw - 4, T - 3 + h1)
                        : corners(L + 19, T - 1, R - bw - 41, T + h1 - 1);
        if (!A) {
            if (F)
                expected[2] = corners(L + 19, T + h1 - 1, R - bw - 41, T + h1 + h2 - 1);
            expected[3] = corners(R - 33, T + 2, R, T + 35);
            expected[4] = F ? corners(L + 19, T + h1 + h2 - 1, R - 37 - 19 * ra - 19 * rc - 19,
                              T + h1 + h2 + h3 - 1)
                            : corners(L + 19, T + h1 - 1, R - bw - 41, T + h1 + h3 - 1);
        }
        if (a)
            expected[5] = corners(R - 52, B - 15, R - 37, B);
        if (s)
            expected[6] = corners(R - 37 - 19 * ra - 15, B - 15, R - 37 - 19 * ra, B);
        if (camera)
            expected[7]
                = corners(R - 37 - 19 * ra - 19 * rs - 15, B - 15, R - 37 - 19 * ra - 19 * rs, B);
        const int r = A ? R : R - 37;
        expected[8] = corners(r - bw, T, r, T + bh);
        QCOMPARE(specs->heightForWidth(1), h1 + h2 + h3 + 4);
        break;
    }
    }
    if (A) {
        // The links start under the nickname and stop 12 pixels before the actions button.
        const QRect n = expected[1];
        const int lim = expected[8].left() - 4 - 12;
        const int kBottom = expected[8].bottom();
        const bool hasPhone = !phone.isEmpty();
        const int pw = link.horizontalAdvance(hasPhone ? phone : QStringLiteral("Add number"));
        const QString email = QStringLiteral("anna@example.org");
        const int ew = link.horizontalAdvance(email);
        int right = n.left() + pw;
        if (hasPhone && n.bottom() < kBottom && right > lim)
            right = lim;
        expected[9] = corners(n.left(), n.bottom(), right, n.bottom() + lh);
        if (hasPhone) {
            int x = n.left() + pw;
            if (n.bottom() < kBottom && x > lim)
                x = lim;
            expected[10] = corners(x, n.bottom(), x + 12, n.bottom() + lh);
        }
        right = n.left() + ew;
        if (n.bottom() + lh < kBottom && right > lim)
            right = lim;
        expected[11] = corners(n.left(), n.bottom() + lh, right, n.bottom() + 2 * lh);
        int x = n.left() + ew;
        if (n.bottom() + lh < kBottom && x > lim)
            x = lim;
        expected[12] = corners(x, n.bottom() + lh, x + 12, n.bottom() + 2 * lh);
        if (phone.size() > 30)
            QCOMPARE(expected[9].right(), lim);
    }
    for (int area = 0; area < 13; ++area)
        QCOMPARE(specs->areaRect(area, whole), expected.at(area));
    QCOMPARE(specs->areaRect(-1, whole), QRect());
    QCOMPARE(specs->areaRect(13, whole), QRect());
}

void tst_VMainContactListSpecs::statusIconBlinksWithTheNews_data()
{
    QTest::addColumn<bool>("chat");
    QTest::addColumn<bool>("file");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("icon");
    const QString chat = QStringLiteral("chat"), file = QStringLiteral("file"),
                  status = QStringLiteral("status");
    const QString cycle[] = { chat, status, file, status };
    for (int phase = 0; phase < 8; ++phase)
        QTest::addRow("both, phase %d", phase) << true << true << phase << cycle[phase % 4];
    QTest::newRow("chat, phase 2") << true << false << 2 << chat;
    QTest::newRow("chat, phase 3") << true << false << 3 << status;
    QTest::newRow("file, phase 0") << false << true << 0 << file;
    QTest::newRow("file, phase 1") << false << true << 1 << status;
    QTest::newRow("no news, phase 0") << false << false << 0 << status;
}

void tst_VMainContactListSpecs::statusIconBlinksWithTheNews()
{
    QFETCH(bool, chat);
    QFETCH(bool, file);
    QFETCH(int, phase);
    QFETCH(QString, icon);
    const VContact anna = addContact(QStringLiteral("Anna"), Person());
    QVERIFY(anna.setNewChatMessage(chat));
    QVERIFY(anna.setNewFileTransfer(file));
    VAreaBasedDelegateSpecs *layout = makeDelegate();
    // The phase seen at the last paint stays until the store reports the next one.
    m_blink->phase = phase + 1;
    layout->instateItem(rowOf(anna));
    QImage scratch(40, 40, QImage::Format_ARGB32);
    QPainter scratchPainter(&scratch);
    layout->areaDraw(0, &scratchPainter, QRect(0, 0, 16, 16));
    m_blink->phase = phase;
    Q_EMIT VBaseUserModel::instance()->valueChanged(anna, int(Vo::InternalBlinkRole));

    layout->instateItem(rowOf(anna));
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout->areaDraw(0, &painter, QRect(0, 0, 16, 16));
    painter.end();
    const QColor center = image.pixelColor(8, 8);
    const QString shown = center == QColor(Qt::red) ? QStringLiteral("chat")
        : center == QColor(Qt::blue)                ? QStringLiteral("file")
                                                    : QStringLiteral("status");
    QCOMPARE(shown, icon);
}

void tst_VMainContactListSpecs::buttonIsAsWideAsItsTextAndAtLeast79_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("go");
    QTest::newRow("long") << QStringLiteral("everything you can do with this contact");
    QTest::newRow("empty translation keeps the source") << QString();
}

void tst_VMainContactListSpecs::buttonIsAsWideAsItsTextAndAtLeast79()
{
    QFETCH(QString, text);
    ButtonTranslator translator;
    translator.text = text;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    VMainContactListSpecsCurrent1 specs;
    QCoreApplication::removeTranslator(&translator);
    const QString shown = text.isEmpty() ? QStringLiteral("actions") : text;
    QCOMPARE(specs.m_buttonText, shown);
    const int textWidth = QFontMetrics(VFont::font(VFont::Medium)).horizontalAdvance(shown);
    QCOMPARE(specs.m_buttonWidth, std::max(textWidth + 26, 79));
    QCOMPARE(specs.m_buttonHeight, m_buttonHeight);
    if (text.size() > 20)
        QVERIFY(specs.m_buttonWidth > 79);
}

void tst_VMainContactListSpecs::actionsMenuOpensUnderTheButtonAndGuardsTheRow()
{
    auto *style = new RecordingStyle;
    QApplication::setStyle(style);
    const VContact anna = addContact(QStringLiteral("Anna"), Person());
    VAreaBasedDelegateSpecs *layout = makeDelegate();
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    makeCurrent(anna);
    auto *specs = qobject_cast<VMainContactListSpecsCurrent *>(layout->instateItem(rowOf(anna)));
    QVERIFY(specs);
    // Never clicked: no guard.
    QVERIFY(!specs->m_menuClosedTime.isValid());
    QVERIFY(specs->isAreaMouseSensitive(8));
    QVERIFY(!specs->isAreaMouseSensitive(1));

    // The current row is taller: wait for the view to lay it out anew.
    QTRY_COMPARE(m_view->visualRect(rowOf(anna)).height(), specs->heightForWidth(0));
    specs = qobject_cast<VMainContactListSpecsCurrent *>(layout->instateItem(rowOf(anna)));
    const QRect button = specs->areaRect(8, m_view->visualRect(rowOf(anna)));
    QVERIFY(button.isValid());
    bool arrowUp = false;
    bool listsAnna = false;
    QPoint menuTopRight;
    PopupAnswer answer(QString(), [&](QMenu *menu) {
        QImage image(200, 100, QImage::Format_ARGB32);
        QPainter painter(&image);
        style->clear();
        specs->areaDraw(8, &painter, QRect(0, 0, 90, 22));
        arrowUp = style->askedFor(RecordingStyle::Primitive, QStyle::PE_IndicatorArrowUp);
        listsAnna = !menu->actions().isEmpty();
        menuTopRight = menu->geometry().topRight();
    });
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, button.center());
    QTRY_VERIFY(answer.seen > 0);
    QVERIFY(arrowUp);
    QVERIFY(listsAnna);
    // Right edge 16 pixels right of the button's, top under the button (as far as the screen
    // lets the menu stand there).
    const QPoint buttonCorner = m_view->viewport()->mapToGlobal(button.bottomRight());
    if (menuTopRight.x() + 1 < QGuiApplication::primaryScreen()->geometry().right())
        QCOMPARE(menuTopRight.x() + 1, buttonCorner.x() + 16);
    // Closed: the arrow points down again and the row does not react for a moment.
    QVERIFY(specs->m_menuClosedTime.isValid());
    QVERIFY(!specs->m_menuOpen);
    style->clear();
    QImage image(200, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    specs->areaDraw(8, &painter, QRect(0, 0, 90, 22));
    QVERIFY(style->askedFor(RecordingStyle::Primitive, QStyle::PE_IndicatorArrowDown));
    QVERIFY(!specs->isAreaMouseSensitive(8) || specs->m_menuClosedTime.elapsed() >= 250);
    QTRY_VERIFY(specs->isAreaMouseSensitive(8));
}

void tst_VMainContactListSpecs::tooltipsOfTheCurrentRow_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("delay");
    QTest::newRow("camera") << 7 << QStringLiteral("Video chat") << 500;
    QTest::newRow("phone") << 9 << QStringLiteral("Default phone number") << 500;
    QTest::newRow("phone arrow") << 10 << QStringLiteral("Change default phone number") << 500;
    QTest::newRow("e-mail") << 11 << QStringLiteral("Default E-mail address") << 500;
    QTest::newRow("e-mail arrow") << 12 << QStringLiteral("Change default E-mail address") << 500;
    QTest::newRow("actions button") << 8 << QString() << 1500;
    QTest::newRow("nickname") << 1 << QString() << 1500;
    QTest::newRow("no area") << -1 << QString() << 1500;
}

void tst_VMainContactListSpecs::tooltipsOfTheCurrentRow()
{
    QFETCH(int, area);
    QFETCH(QString, text);
    QFETCH(int, delay);
    const VContact anna = addContact(QStringLiteral("Anna"), Person());
    VAreaBasedDelegateSpecs *layout = makeDelegate();
    int layoutDelay = 0;
    layout->instateItem(rowOf(anna));
    // The other rows leave tooltips to the model.
    QCOMPARE(layout->areaTooltip(area, layoutDelay), QString());
    makeCurrent(anna);
    VAreaBasedDelegateSpecs *specs = layout->instateItem(rowOf(anna));
    int shownDelay = 0;
    const QString shown = specs->areaTooltip(area, shownDelay);
    QCOMPARE(shownDelay, delay);
    if (text.isEmpty()) {
        // The contact's full tooltip.
        QVERIFY(shown.contains(QLatin1String("Anna")));
    } else {
        QCOMPARE(shown, text);
    }
}

void tst_VMainContactListSpecs::phoneLinkActsOnTheChosenNumber_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<QString>("defaultNumber");
    QTest::addColumn<int>("menus");
    QTest::addColumn<QString>("called");
    QTest::newRow("link of a mobile default: call and SMS menu")
        << 9 << QString() << QStringLiteral("0170 111") << 1 << QString();
    QTest::newRow("arrow, landline chosen: direct call")
        << 10 << QStringLiteral("030 222") << QStringLiteral("030 222") << 1
        << QStringLiteral("030 222");
    QTest::newRow("arrow, mobile chosen: call and SMS menu")
        << 10 << QStringLiteral("0170 111") << QStringLiteral("0170 111") << 2 << QString();
    QTest::newRow("arrow, nothing chosen")
        << 10 << QString() << QStringLiteral("0170 111") << 1 << QString();
}

void tst_VMainContactListSpecs::phoneLinkActsOnTheChosenNumber()
{
    QFETCH(int, area);
    QFETCH(QString, choose);
    QFETCH(QString, defaultNumber);
    QFETCH(int, menus);
    QFETCH(QString, called);
    Person person;
    person.address = true;
    person.phone = QStringLiteral("0170 111");
    const VContact paul = addContact(QStringLiteral("Paul"), person);
    addChannel(paul, Vo::LandlinePhone, QStringLiteral("030 222"), Vo::ChannelOnline,
        Vo::UnknownClientSystem, false);
    QVERIFY(paul.setDefaultPhoneNumber(QStringLiteral("0170 111")));
    QStringList calls;
    connect(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone), this,
        [&calls](const VCommunicationChannel &channel) { calls << channel.id(); });
    VAreaBasedDelegateSpecs *layout = makeDelegate();
    makeCurrent(paul);
    auto *specs = layout->instateItem(rowOf(paul));
    QStringList firstMenu;
    PopupAnswer answer(choose, [&firstMenu](QMenu *menu) {
        if (firstMenu.isEmpty()) {
            for (QAction *action : menu->actions())
                if (!action->isSeparator())
                    firstMenu << action->text();
        }
    });
    specs->onAreaClicked(area);
    QCOMPARE(answer.seen, menus);
    if (area == 10) {
        QCOMPARE(firstMenu,
            QStringList({ QStringLiteral("030 222"), QStringLiteral("0170 111"),
                QStringLiteral("Add number") }));
    }
    QCOMPARE(paul.defaultPhoneNumber(), defaultNumber);
    // A landline default is called at once (when a call is possible here), a mobile one
    // gets the menu with call and SMS: the menus counted above.
    QVERIFY(calls.isEmpty() || calls == QStringList { called });
}

void tst_VMainContactListSpecs::contactWithoutPhoneOrEmailGoesToTheAddressManager_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("withPhone");
    QTest::addColumn<int>("menus");
    QTest::addColumn<int>("opened");
    QTest::newRow("phone link, no phone") << 9 << false << 0 << 1;
    QTest::newRow("phone arrow, no phone") << 10 << false << 0 << 1;
    QTest::newRow("phone arrow, add chosen") << 10 << true << 1 << 1;
    QTest::newRow("e-mail arrow, add chosen") << 12 << true << 1 << 1;
}

void tst_VMainContactListSpecs::contactWithoutPhoneOrEmailGoesToTheAddressManager()
{
    QFETCH(int, area);
    QFETCH(bool, withPhone);
    QFETCH(int, menus);
    QFETCH(int, opened);
    Person person;
    person.address = true;
    if (withPhone)
        person.phone = QStringLiteral("0170 111");
    const VContact paul = addContact(QStringLiteral("Paul"), person);
    QSignalSpy managers(VComponentLauncher::instance(), &VComponentLauncher::openAdressManager);
    VAreaBasedDelegateSpecs *layout = makeDelegate();
    makeCurrent(paul);
    auto *specs = qobject_cast<VMainContactListSpecsCurrent *>(layout->instateItem(rowOf(paul)));
    QVERIFY(specs);
    if (!withPhone) {
        // "Add number" stands where the number would.
        QCOMPARE(specs->m_phoneText, QStringLiteral("Add number"));
        QVERIFY(!specs->m_hasPhone);
        QVERIFY(!specs->areaRect(10, QRect(0, 0, 300, 80)).isValid());
    }
    PopupAnswer answer(area == 12 ? QStringLiteral("Add E-mail") : QStringLiteral("Add number"));
    specs->onAreaClicked(area);
    QCOMPARE(answer.seen, menus);
    QCOMPARE(managers.size(), opened);
    QCOMPARE(managers.first().first().value<VContact>(), paul);
    QCOMPARE(specs->m_menuClosedTime.isValid(), menus > 0);
}

void tst_VMainContactListSpecs::doubleClickOpensTheDefaultAction()
{
    const VContact anna = addContact(QStringLiteral("Anna"), Person());
    const VContact ben = addContact(QStringLiteral("Ben"), Person());
    VAreaBasedDelegateSpecs *layout = makeDelegate();
    QList<VContact> chats;
    connect(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat), this,
        [&chats](const VCommunicationChannel &channel) { chats << channel.contact(); });
    // No area of the other rows reacts to a single click.
    VAreaBasedDelegateSpecs *specs = layout->instateItem(rowOf(ben));
    for (int area = -1; area < 8; ++area)
        QVERIFY(!specs->isAreaMouseSensitive(area));
    specs->onAreaDoubleClicked(-1);
    specs->onAreaDoubleClicked(4);
    QCOMPARE(chats, QList<VContact>({ ben, ben }));
    // A row without a contact does nothing.
    specs = layout->instateItem(QModelIndex());
    specs->onAreaDoubleClicked(1);
    QCOMPARE(chats.size(), 2);
    Q_UNUSED(anna);
}

QTEST_MAIN(tst_VMainContactListSpecs)
#include "tst_vmaincontactlistspecs.moc"
