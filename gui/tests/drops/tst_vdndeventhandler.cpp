// The drop handler of the contact views: Thunderbird and plain-text drags sent to a widget that
// installs it, turned into contacts of a real store file that the sqlite3 command line reads.

#include "dropstestsupport.h"

#include "vabstractdndhandler.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcontactlistview.h"
#include "vcontactmainlistview.h"
#include "vdndeventhandler.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

using namespace vorlyn;

namespace {

std::unique_ptr<QMimeData> makeAddressDrag(const QString &text, bool mozAddress)
{
    auto data = std::make_unique<QMimeData>();
    if (!text.isNull())
        data->setText(text);
    if (mozAddress)
        data->setData(QStringLiteral("text/x-moz-address"), text.toUtf8() + QByteArray(1, '\0'));
    return data;
}

// A widget that takes drops the way the main view's filter line and panels do: the drop
// handler installed as its event filter. It counts what reaches it past the filter.
class DropTargetWidget : public QWidget
{
public:
    DropTargetWidget()
    {
        setAcceptDrops(true);
        installEventFilter(VDndEventHandler::instance());
    }
    int seen = 0;

protected:
    void dragEnterEvent(QDragEnterEvent *) override { ++seen; }
    void dropEvent(QDropEvent *) override { ++seen; }
};

// A kind of drag whose drop stands for no contact at all.
class NoContactDndHandler : public VAbstractDndHandler
{
public:
    void setMimeData(const QMimeData *data) override { m_data = data; }
    bool canHandle() override
    {
        return m_data && m_data->hasFormat(QStringLiteral("application/x-test-nocontact"));
    }
    DragDropType type() const override { return UnknownDragDrop; }
    QString sourceTag() const override { return QStringLiteral("Nowhere"); }
    bool readContents() override { return true; }
    QStringList names() const override { return {}; }
    QStringList emails() const override { return {}; }
    void clear() override { m_data = nullptr; }
    bool isEmpty() const override { return true; }
    bool isValid() const override { return true; }
    int count() const override { return 0; }

private:
    const QMimeData *m_data = nullptr;
};

// A kind of drag another component registers at run time: any plain text.
class AnyTextDropHandler : public VDndEventHandler::DropHandler
{
public:
    bool canHandle(const QMimeData *data) const override { return data && data->hasText(); }
    bool handleDrop(const QMimeData *data) override
    {
        dropped.append(data->text());
        return true;
    }
    QStringList dropped;
};

} // namespace

class tst_VDndEventHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void dropMakesAContactOfTheDraggedAddress_data();
    void dropMakesAContactOfTheDraggedAddress();
    void dragThatNoHandlerReadsPassesToTheWidget_data();
    void dragThatNoHandlerReadsPassesToTheWidget();
    void droppedAddressOfAStoredContactCreatesNothing();
    void dragLeaveForgetsTheDrag();
    void dropStandsUntilTheNextDrag();
    void dropWithoutContactsWritesNothing();
    void refusedTagsOfTheOwnContactLeaveTheRest();
    void contactListViewsTakeAddressDrops_data();
    void contactListViewsTakeAddressDrops();
    void checkDataContentsReadsWithTheCurrentHandler();
    void runTimeHandlersOnlyGetWhatNoBuiltInHandlerKnows_data();
    void runTimeHandlersOnlyGetWhatNoBuiltInHandlerKnows();

private:
    QString m_user;
};

void tst_VDndEventHandler::init()
{
    m_user = dropstest::signInFreshStore();
    QVERIFY(!m_user.isEmpty());
}

void tst_VDndEventHandler::cleanup()
{
    // Forget the last drop, so that no test sees another's.
    QDragLeaveEvent leave;
    VDndEventHandler::instance()->eventFilter(this, &leave);
    VBaseUserModel::cleanup();
}

void tst_VDndEventHandler::dropMakesAContactOfTheDraggedAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mozAddress");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("sourceTag");

    const QString erika = QStringLiteral("erika@example.org");
    QTest::newRow("thunderbird name and address") << "  Erika Muster <erika@example.org>" << true
                                                  << 6 << "Erika Muster" << erika << "Thunderbird";
    QTest::newRow("thunderbird bare address")
        << erika << true << 6 << erika << erika << "Thunderbird";
    QTest::newRow("thunderbird name outside the plain-text letters")
        << QStringLiteral("J\u00fcrgen <j.ue-x_1@mail.example.org>") << true << 6
        << QStringLiteral("J\u00fcrgen") << "j.ue-x_1@mail.example.org"
        << "Thunderbird";
    QTest::newRow("thunderbird text without its format is plain text")
        << "Erika Muster <erika@example.org>" << false << 8 << "Erika Muster" << erika << "";
    QTest::newRow("plain address in angle brackets")
        << "<erika@example.org>" << false << 8 << "" << erika << "";
    QTest::newRow("plain bare address") << erika << false << 8 << erika << erika << "";
    QTest::newRow("plain address in parentheses after a name")
        << "Erika Muster (erika@example.org)" << false << 8 << "Erika Muster" << erika << "";
    QTest::newRow("plain address in square brackets")
        << "[erika@example.org]" << false << 8 << "" << erika << "";
    QTest::newRow("plain address with only its opening bracket")
        << "Erika <erika@example.org" << false << 8 << "Erika" << erika << "";
    QTest::newRow("plain name and bare address")
        << "Erika Muster erika@example.org" << false << 8 << "Erika Muster" << erika << "";
}

void tst_VDndEventHandler::dropMakesAContactOfTheDraggedAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, mozAddress);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, sourceTag);
    const int contactsBefore = dropstest::storedContactCount(m_user);
    QSignalSpy menu(VComponentCommunication::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentCommunication::rippleOpenActionMenu));

    DropTargetWidget widget;
    const auto data = makeAddressDrag(text, mozAddress);
    VDndEventHandler *dnd = VDndEventHandler::instance();
    QVERIFY(dropstest::sendDragEnter(&widget, data.get()));
    QCOMPARE(int(dnd->type()), type);
    QCOMPARE(dnd->names(), QStringList { name });
    QCOMPARE(dnd->emails(), QStringList { email });
    QCOMPARE(dnd->count(), 1);
    QVERIFY(!dnd->isEmpty());
    QVERIFY(dropstest::sendDrop(&widget, data.get()));
    // The filter took both events: the widget saw none of them.
    QCOMPARE(widget.seen, 0);

    QCOMPARE(dropstest::storedContactCount(m_user), contactsBefore + 1);
    const QStringList owners = dropstest::ownersOfAddress(m_user, email);
    QCOMPARE(owners.size(), 1);
    const int id = owners.first().toInt();
    QCOMPARE(dropstest::storedChannels(m_user, id),
        QStringList { QStringLiteral("20000:%1:536:2").arg(email) });
    QCOMPARE(dropstest::sqlite(m_user,
                 QStringLiteral("SELECT account FROM communicationChannels WHERE localId = %1;")
                     .arg(id)),
        QStringLiteral("local"));
    QCOMPARE(dropstest::storedValue(m_user, id, Vo::NicknameRole), name);
    QStringList tags { "addressbook:1:1", "all:0:1", "contactlist:0:1", "ripple:0:1" };
    if (!sourceTag.isEmpty())
        tags << sourceTag + QStringLiteral(":1:0");
    tags.sort(Qt::CaseInsensitive);
    QCOMPARE(dropstest::storedTags(m_user, id), tags);

    // One contact dropped: the main view is asked to open its action menu.
    QCOMPARE(menu.size(), 1);
    const auto channel = menu.first().first().value<VCommunicationChannel>();
    QCOMPARE(channel.contact().toLocalId(), id);
}

void tst_VDndEventHandler::dragThatNoHandlerReadsPassesToTheWidget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mozAddress");
    QTest::newRow("thunderbird format with empty text") << "" << true;
    QTest::newRow("no text at all") << QString() << false;
    QTest::newRow("two addresses") << "erika@example.org, max@example.org" << false;
    QTest::newRow("umlaut in the name") << QStringLiteral("J\u00fcrgen <j@example.org>") << false;
    QTest::newRow("no address") << "Erika Muster" << false;
    QTest::newRow("top-level domain too long") << "erika@example.abcdefg" << false;
    QTest::newRow("thunderbird text that is no address") << "Erika Muster" << true;
    QTest::newRow("address with a line break") << "erika@example.org\nmax@example.org" << true;
}

void tst_VDndEventHandler::dragThatNoHandlerReadsPassesToTheWidget()
{
    QFETCH(QString, text);
    QFETCH(bool, mozAddress);
    const int contactsBefore = dropstest::storedContactCount(m_user);
    DropTargetWidget widget;
    const auto data = makeAddressDrag(text, mozAddress);
    QVERIFY(!dropstest::sendDragEnter(&widget, data.get()));
    QCOMPARE(widget.seen, 1);
    VDndEventHandler *dnd = VDndEventHandler::instance();
    QCOMPARE(int(dnd->type()), 0);
    QCOMPARE(dnd->count(), 0);
    QVERIFY(dnd->names().isEmpty());
    QVERIFY(dnd->emails().isEmpty());
    QVERIFY(dnd->isEmpty());
    QVERIFY(!dropstest::filterDrop(dnd, &widget, data.get()));
    QCOMPARE(dropstest::storedContactCount(m_user), contactsBefore);
}

void tst_VDndEventHandler::droppedAddressOfAStoredContactCreatesNothing()
{
    const VContact known = VContact::createNewContact(QStringLiteral("Erika"), QString());
    VCommunicationChannel channel;
    channel.setContact(known);
    channel.setType(Vo::Email);
    channel.setId(QStringLiteral("erika@example.org"));
    channel.setAccountId(QStringLiteral("local"));
    channel.setRole(Vo::OfficeEmailRole);
    QVERIFY(known.addOrUpdateCommunicationChannel(channel));
    const int contactsBefore = dropstest::storedContactCount(m_user);

    DropTargetWidget widget;
    const auto data = makeAddressDrag(QStringLiteral("Someone Else <erika@example.org>"), true);
    QVERIFY(dropstest::sendDragEnter(&widget, data.get()));
    QVERIFY(dropstest::sendDrop(&widget, data.get()));

    QCOMPARE(dropstest::storedContactCount(m_user), contactsBefore);
    QCOMPARE(dropstest::ownersOfAddress(m_user, QStringLiteral("erika@example.org")),
        QStringList { QString::number(known.toLocalId()) });
    // The stored contact keeps its name and channel, and gets the drop's tags.
    QCOMPARE(dropstest::storedValue(m_user, known.toLocalId(), Vo::NicknameRole),
        QStringLiteral("Erika"));
    QCOMPARE(dropstest::storedChannels(m_user, known.toLocalId()),
        QStringList { QStringLiteral("20000:erika@example.org:636:0") });
    QCOMPARE(dropstest::storedTags(m_user, known.toLocalId()),
        (QStringList { "all:0:1", "contactlist:0:1", "ripple:0:1", "Thunderbird:1:0" }));
}

void tst_VDndEventHandler::dragLeaveForgetsTheDrag()
{
    DropTargetWidget widget;
    const auto data = makeAddressDrag(QStringLiteral("erika@example.org"), false);
    VDndEventHandler *dnd = VDndEventHandler::instance();
    QVERIFY(dropstest::sendDragEnter(&widget, data.get()));
    QCOMPARE(int(dnd->type()), int(VAbstractDndHandler::PlaintextDragDrop));
    dropstest::sendDragLeave(&widget);
    // The leave was the handler's: the widget saw nothing of it.
    QCOMPARE(widget.seen, 0);
    QCOMPARE(int(dnd->type()), 0);
    QCOMPARE(dnd->count(), 0);
    QVERIFY(dnd->names().isEmpty());
    QVERIFY(dnd->emails().isEmpty());

    // A drop without a new drag enter is not taken and writes nothing.
    QVERIFY(!dropstest::filterDrop(dnd, &widget, data.get()));
    QVERIFY(dropstest::ownersOfAddress(m_user, QStringLiteral("erika@example.org")).isEmpty());
    // Nor is a second leave.
    QDragLeaveEvent leave;
    QVERIFY(!dnd->eventFilter(&widget, &leave));
}

void tst_VDndEventHandler::dropStandsUntilTheNextDrag()
{
    DropTargetWidget widget;
    const auto first = makeAddressDrag(QStringLiteral("Erika <erika@example.org>"), true);
    VDndEventHandler *dnd = VDndEventHandler::instance();
    QVERIFY(dropstest::sendDragEnter(&widget, first.get()));
    QVERIFY(dropstest::sendDrop(&widget, first.get()));
    QCOMPARE(int(dnd->type()), int(VAbstractDndHandler::ThunderbirdDragDrop));
    QCOMPARE(dnd->names(), QStringList { QStringLiteral("Erika") });

    // The next drag replaces what the last drop read, even when nobody takes it.
    const auto second = makeAddressDrag(QStringLiteral("no address here"), false);
    QVERIFY(!dropstest::sendDragEnter(&widget, second.get()));
    QCOMPARE(int(dnd->type()), 0);
    QVERIFY(dnd->names().isEmpty());
}

void tst_VDndEventHandler::dropWithoutContactsWritesNothing()
{
    VDndEventHandler *dnd = VDndEventHandler::instance();
    dnd->addDndHandler(new NoContactDndHandler);
    QSignalSpy menu(VComponentCommunication::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentCommunication::rippleOpenActionMenu));
    const QString tagsBefore = dropstest::sqlite(m_user, QStringLiteral("SELECT * FROM tags;"));

    DropTargetWidget widget;
    QMimeData data;
    data.setData(QStringLiteral("application/x-test-nocontact"), "x");
    QVERIFY(dropstest::sendDragEnter(&widget, &data));
    // Taken, although it stands for no contact: no tag, no menu.
    QVERIFY(dropstest::sendDrop(&widget, &data));
    QCOMPARE(widget.seen, 0);
    QCOMPARE(dropstest::sqlite(m_user, QStringLiteral("SELECT * FROM tags;")), tagsBefore);
    QCOMPARE(menu.size(), 0);
}

void tst_VDndEventHandler::refusedTagsOfTheOwnContactLeaveTheRest()
{
    // The user's own record owns the address: the store refuses its tags, and the drop is
    // still taken without harm.
    const VContact own = VContact::currentUser();
    QVERIFY(own.isValid());
    VCommunicationChannel channel;
    channel.setContact(own);
    channel.setType(Vo::Email);
    channel.setId(QStringLiteral("me@example.org"));
    channel.setAccountId(QStringLiteral("local"));
    VContact unprotected = own;
    unprotected.setOwnUserWriteProtection(false);
    channel.setContact(unprotected);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
    const QStringList tagsBefore = dropstest::storedTags(m_user, own.toLocalId());
    const int contactsBefore = dropstest::storedContactCount(m_user);

    DropTargetWidget widget;
    const auto data = makeAddressDrag(QStringLiteral("me@example.org"), false);
    QVERIFY(dropstest::sendDragEnter(&widget, data.get()));
    QVERIFY(dropstest::sendDrop(&widget, data.get()));
    QCOMPARE(dropstest::storedContactCount(m_user), contactsBefore);
    QCOMPARE(dropstest::storedTags(m_user, own.toLocalId()), tagsBefore);
}

void tst_VDndEventHandler::contactListViewsTakeAddressDrops_data()
{
    QTest::addColumn<int>("view"); // 0 list view base, 1 main list view
    QTest::newRow("contact list view") << 0;
    QTest::newRow("main contact list view") << 1;
}

void tst_VDndEventHandler::contactListViewsTakeAddressDrops()
{
    QFETCH(int, view);
    std::unique_ptr<VContactListView> list;
    if (view == 0)
        list = std::make_unique<VContactListView>();
    else
        list = std::make_unique<VContactMainListView>();
    list->resize(200, 200);
    const auto data = makeAddressDrag(QStringLiteral("Max <max@example.org>"), true);

    // Qt hands a view's drags to its viewport; the view passes them to the drop handler.
    dropstest::sendDragEnter(list->viewport(), data.get());
    QCOMPARE(
        int(VDndEventHandler::instance()->type()), int(VAbstractDndHandler::ThunderbirdDragDrop));
    dropstest::sendDrop(list->viewport(), data.get());
    const QStringList owners
        = dropstest::ownersOfAddress(m_user, QStringLiteral("max@example.org"));
    QCOMPARE(owners.size(), 1);
    QVERIFY(dropstest::storedTags(m_user, owners.first().toInt())
                .contains(QStringLiteral("Thunderbird:1:0")));

    // Drags that reach the view itself (its frame) go through its filter.
    const auto other = makeAddressDrag(QStringLiteral("Ida <ida@example.org>"), true);
    QVERIFY(dropstest::sendDragEnter(list.get(), other.get()));
    QVERIFY(dropstest::sendDrop(list.get(), other.get()));
    QCOMPARE(dropstest::ownersOfAddress(m_user, QStringLiteral("ida@example.org")).size(), 1);
}

void tst_VDndEventHandler::checkDataContentsReadsWithTheCurrentHandler()
{
    VDndEventHandler *dnd = VDndEventHandler::instance();
    const auto first = makeAddressDrag(QStringLiteral("Erika <erika@example.org>"), false);
    // No drag in progress: nobody reads.
    QVERIFY(!dnd->checkDataContents(first.get()));
    DropTargetWidget widget;
    QVERIFY(dropstest::sendDragEnter(&widget, first.get()));
    QVERIFY(dnd->checkDataContents(first.get()) == false);
    // The address handlers read only data they tested at the drag's enter: data handed in
    // afterwards is not usable, and the drop is not taken.
    const auto second = makeAddressDrag(QStringLiteral("Max <max@example.org>"), false);
    QVERIFY(!dnd->checkDataContents(second.get()));
    QVERIFY(!dropstest::filterDrop(dnd, &widget, second.get()));
    QVERIFY(dropstest::ownersOfAddress(m_user, QStringLiteral("max@example.org")).isEmpty());
    QVERIFY(dropstest::ownersOfAddress(m_user, QStringLiteral("erika@example.org")).isEmpty());
    dnd->clear();
    QVERIFY(dnd->isEmpty());
}

void tst_VDndEventHandler::runTimeHandlersOnlyGetWhatNoBuiltInHandlerKnows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("runTime");
    QTest::newRow("an address is the built-in handlers'") << "erika@example.org" << false;
    QTest::newRow("other text goes to the run-time handler") << "just some words" << true;
}

void tst_VDndEventHandler::runTimeHandlersOnlyGetWhatNoBuiltInHandlerKnows()
{
    QFETCH(QString, text);
    QFETCH(bool, runTime);
    AnyTextDropHandler handler;
    VDndEventHandler *dnd = VDndEventHandler::instance();
    dnd->registerDropHandler(&handler);
    const int contactsBefore = dropstest::storedContactCount(m_user);

    DropTargetWidget widget;
    const auto data = makeAddressDrag(text, false);
    QVERIFY(dropstest::sendDragEnter(&widget, data.get()));
    QCOMPARE(int(dnd->type()), runTime ? 0 : int(VAbstractDndHandler::PlaintextDragDrop));
    QVERIFY(dropstest::sendDrop(&widget, data.get()));
    QCOMPARE(handler.dropped, runTime ? QStringList { text } : QStringList());
    QCOMPARE(dropstest::storedContactCount(m_user), contactsBefore + (runTime ? 0 : 1));
    // A run-time handler's drag ends with its drop.
    if (runTime)
        QVERIFY(!dropstest::filterDrop(dnd, &widget, data.get()));
}

QTEST_MAIN(tst_VDndEventHandler)
#include "tst_vdndeventhandler.moc"
