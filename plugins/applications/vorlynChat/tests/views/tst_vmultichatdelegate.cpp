// The multichat member list and its row delegate: where the parts of a row go, the typing mark,
// the authorization picture and the contact menu button, hover, presses and the list's
// selection, with members from a real per-user contact store.

#include "modaltestutil.h"
#include "recordingstyle.h"
#include "skintestutil.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"
#include "vcontactavatarzoom.h"
#include "vcontactlistmodel.h"
#include "vmultichatdelegate.h"
#include "vmultichatlistview.h"
#include "vo.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vorlyn;

namespace {

const QRgb delegateTest_pen = qRgb(255, 0, 0);
const QRgb delegateTest_authorization = qRgb(0, 200, 0);
const QRgb delegateTest_button = qRgb(0, 0, 255);
const QRgb delegateTest_zoomMark = qRgb(255, 0, 255);

QByteArray delegateTest_png(QSize size, QRgb colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return bytes;
}

bool delegateTest_hasColour(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

class tst_VMultiChatDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rowsAreFixedSize();
    void selectedRowLayout_data();
    void selectedRowLayout();
    void unselectedRowHasNoButton();
    void authorizationPictureGlowsUnderMouse();
    void typingMarkOnlyForOwnTypingId_data();
    void typingMarkOnlyForOwnTypingId();
    void buttonAsksForAuthorization_data();
    void buttonAsksForAuthorization();
    void buttonOpensContactMenuWithArrowUp();
    void hoverIsTracked();
    void hoveredPictureShowsZoomMark();
    void pressMakesRowCurrent();
    void pressOnSelectedPictureZooms();
    void overlongNameStopsBeforePen();
    void clickBelowRowsSelectsFirst();
    void keysAndFocusPassThroughTheList();
    void emptyNamesDrawNothing();

private:
    VContact addMember(const QString &name, bool inList, Vo::CommunicationChannelStatus status);
    // Shows a list of the members and waits until it is painted.
    void showList(const VContactList &members);
    QRect rowRect(int row) const;
    // The model sorts its members: the row that shows the contact.
    int rowOf(const VContact &contact) const;

    QTemporaryDir m_dir;
    QString m_pack;
    QUuid m_typingId = QUuid::createUuid();
    VContact m_anna; // in the contact list
    VContact m_otto; // outside it
    VContact m_wanda; // waits for authorization
    std::unique_ptr<VMultiChatListView> m_view;
    VContactListModel *m_model = nullptr;
    VMultiChatDelegate *m_delegate = nullptr;
};

void tst_VMultiChatDelegate::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pack = buildResourcePack(m_dir.path(), QStringLiteral("members"),
        { { QStringLiteral("write-32x32.png"), delegateTest_png(QSize(32, 32), delegateTest_pen) },
            { QStringLiteral("zoom+-24x24.png"),
                delegateTest_png(QSize(24, 24), delegateTest_zoomMark) },
            { QStringLiteral("authorisierung-24x24.png"),
                delegateTest_png(QSize(24, 24), delegateTest_authorization) },
            { QStringLiteral("contactlist_actions_button_side.png"),
                delegateTest_png(QSize(3, 22), delegateTest_button) },
            { QStringLiteral("contactlist_actions_button_body.png"),
                delegateTest_png(QSize(1, 22), delegateTest_button) } });
    QVERIFY(!m_pack.isEmpty());
    QVERIFY(QResource::registerResource(m_pack));
}

void tst_VMultiChatDelegate::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    static int user = 9100;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_anna = addMember(QStringLiteral("Anna"), true, Vo::ChannelOnline);
    m_otto = addMember(QStringLiteral("Otto"), false, Vo::ChannelOnline);
    m_wanda = addMember(QStringLiteral("Wanda"), true, Vo::ChannelWaitingForAuthorization);
}

void tst_VMultiChatDelegate::cleanup()
{
    m_view.reset();
    VBaseUserModel::cleanup();
}

VContact tst_VMultiChatDelegate::addMember(
    const QString &name, bool inList, Vo::CommunicationChannelStatus status)
{
    const VContact contact = VBaseUserModel::createContact(name, QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(4700 + contact.toLocalId()));
    channel.setStatus(status);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
        qWarning("cannot add channel");
    if (inList)
        contact.addTag(QStringLiteral("all"), Vo::TagOptions(Vo::TagInvisible | Vo::TagSystem));
    return contact;
}

void tst_VMultiChatDelegate::showList(const VContactList &members)
{
    m_view = std::make_unique<VMultiChatListView>();
    m_model = new VContactListModel(m_view.get());
    QVERIFY(m_model->setContactList(members));
    m_view->setModel(m_model);
    m_delegate = new VMultiChatDelegate(m_view.get(), m_typingId);
    m_view->setItemDelegate(m_delegate);
    connect(m_delegate, &VMultiChatDelegate::sendUpdate, m_view->viewport(),
        qOverload<>(&QWidget::update));
    m_view->resize(200, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

QRect tst_VMultiChatDelegate::rowRect(int row) const
{
    return m_view->visualRect(m_model->index(row, 0));
}

int tst_VMultiChatDelegate::rowOf(const VContact &contact) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, 0).data(Vo::LocalIdRole).toInt() == contact.toLocalId())
            return row;
    }
    return -1;
}

void tst_VMultiChatDelegate::rowsAreFixedSize()
{
    VMultiChatDelegate delegate(nullptr, m_typingId);
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(200, 45));
}

void tst_VMultiChatDelegate::selectedRowLayout_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<int>("textLeft");
    QTest::newRow("in the list") << 0 << QRect(QPoint(44, 4), QPoint(69, 25)) << 76;
    QTest::newRow("outside the list") << 1 << QRect(QPoint(41, 4), QPoint(70, 37)) << 77;
    // The picture shows, but the button takes no clicks.
    QTest::newRow("waiting") << 2 << QRect() << 77;
}

void tst_VMultiChatDelegate::selectedRowLayout()
{
    QFETCH(int, member);
    QFETCH(QRect, button);
    QFETCH(int, textLeft);
    const VContactList members { m_anna, m_otto, m_wanda };
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList { members.at(member) }));
    VMultiChatDelegate delegate(nullptr, m_typingId);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 45);
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.palette.setColor(QPalette::Midlight, Qt::white);
    QImage image(200, 45, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QApplication::setStyle(new RecordingStyle);
        auto *recording = static_cast<RecordingStyle *>(QApplication::style());
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
        painter.end();
        const auto arrows = recording->primitives(QStyle::PE_IndicatorArrowDown);
        QVERIFY(recording->primitives(QStyle::PE_IndicatorArrowUp).isEmpty());
        if (member == 0) {
            QCOMPARE(arrows.size(), 1);
            QCOMPARE(arrows.constFirst().rect, QRect(QPoint(53, 4), QPoint(60, 25)));
        } else {
            QVERIFY(arrows.isEmpty());
        }
    }
    QCOMPARE(delegate.m_avatarRect, QRect(QPoint(6, 4), QPoint(39, 37)));
    QCOMPARE(delegate.m_buttonRect, button);
    // The last two pixel rows are not filled.
    QCOMPARE(image.pixel(100, 43), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(100, 42), qRgb(255, 255, 255));
    if (member == 0) {
        QVERIFY(delegateTest_hasColour(
            image, QRect(QPoint(44, 4), QPoint(69, 25)), delegateTest_button));
    } else {
        QCOMPARE(image.pixel(41, 4), delegateTest_authorization);
        QCOMPARE(image.pixel(64, 27), delegateTest_authorization);
    }
    // The name begins where the text rectangle begins: nothing is drawn in the gap before it.
    const QRect gap(QPoint(member == 0 ? 70 : 71, 4), QPoint(textLeft - 1, 37));
    QVERIFY(!delegateTest_hasColour(image, gap, qRgb(0, 0, 0)));
    for (int y = gap.top(); y <= gap.bottom(); ++y) {
        for (int x = gap.left(); x <= gap.right(); ++x)
            QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }
    int firstInk = -1;
    for (int x = textLeft; x < 120 && firstInk < 0; ++x) {
        for (int y = 4; y <= 37; ++y) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                firstInk = x;
                break;
            }
        }
    }
    QVERIFY2(
        firstInk >= textLeft && firstInk <= textLeft + 3, qPrintable(QString::number(firstInk)));
}

void tst_VMultiChatDelegate::unselectedRowHasNoButton()
{
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList { m_anna }));
    VMultiChatDelegate delegate(nullptr, m_typingId);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 45);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Midlight, Qt::white);
    QImage image(200, 45, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    QVERIFY(delegate.m_buttonRect.isNull());
    QVERIFY(!delegateTest_hasColour(image, QRect(0, 0, 200, 45), delegateTest_button));
}

void tst_VMultiChatDelegate::authorizationPictureGlowsUnderMouse()
{
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList { m_otto }));
    VMultiChatDelegate delegate(nullptr, m_typingId);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 45);
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.palette.setColor(QPalette::Midlight, Qt::white);
    const auto render = [&](QPoint mouse) {
        delegate.m_mousePos = mouse;
        QImage image(200, 45, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
        return image;
    };
    const QImage away = render(QPoint(150, 40));
    const QImage over = render(QPoint(50, 10));
    // The picture itself is the same; around it the glow shows.
    QCOMPARE(over.pixel(50, 10), delegateTest_authorization);
    QVERIFY(over != away);
    QCOMPARE(over.copy(0, 0, 36, 45), away.copy(0, 0, 36, 45));
    QCOMPARE(over.copy(80, 0, 120, 45), away.copy(80, 0, 120, 45));
}

void tst_VMultiChatDelegate::typingMarkOnlyForOwnTypingId_data()
{
    QTest::addColumn<bool>("ownId");
    QTest::newRow("typing here") << true;
    QTest::newRow("typing in another conversation") << false;
}

void tst_VMultiChatDelegate::typingMarkOnlyForOwnTypingId()
{
    QFETCH(bool, ownId);
    const QUuid id = ownId ? m_typingId : QUuid::createUuid();
    QVERIFY(VBaseUserModel::setValue(m_otto, id.toString(), Vo::InternalIsTypingRole));
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList { m_otto }));
    VMultiChatDelegate delegate(nullptr, m_typingId);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 45);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Midlight, Qt::white);
    QImage image(200, 45, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    // The pen: from x 197 - 37 + 4 - 1 = 163 to 197, rows 4 to 37.
    const QRect pen(QPoint(163, 4), QPoint(197, 37));
    QCOMPARE(delegateTest_hasColour(image, pen, delegateTest_pen), ownId);
    if (ownId) {
        QCOMPARE(image.pixel(163, 4), delegateTest_pen);
        QCOMPARE(image.pixel(197, 37), delegateTest_pen);
        QCOMPARE(image.pixel(162, 20), qRgb(255, 255, 255));
    }
}

void tst_VMultiChatDelegate::buttonAsksForAuthorization_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("requests");
    QTest::newRow("outside the list") << 1 << 2; // on press and on release
    QTest::newRow("waiting") << 2 << 0;
}

void tst_VMultiChatDelegate::buttonAsksForAuthorization()
{
    QFETCH(int, member);
    QFETCH(int, requests);
    showList({ m_anna, m_otto, m_wanda });
    member = rowOf(member == 1 ? m_otto : m_wanda);
    QVERIFY(member >= 0);
    QSignalSpy asked(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog));
    m_view->setCurrentIndex(m_model->index(member, 0));
    const QRect row = rowRect(member);
    QTRY_VERIFY(m_delegate->m_avatarRect.top() == row.top() + 4);
    const QPoint onPicture = row.topLeft() + QPoint(50, 15);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, onPicture);
    QCOMPARE(asked.size(), requests);
    if (requests > 0)
        QCOMPARE(asked.constFirst().constFirst().value<VContact>(), m_otto);
}

void tst_VMultiChatDelegate::buttonOpensContactMenuWithArrowUp()
{
    showList({ m_anna, m_otto });
    QSignalSpy asked(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog));
    QSignalSpy updates(m_delegate, &VMultiChatDelegate::sendUpdate);
    const int anna = rowOf(m_anna);
    m_view->setCurrentIndex(m_model->index(anna, 0));
    QTRY_VERIFY(!m_delegate->m_buttonRect.isNull());
    const QRect button = m_delegate->m_buttonRect;
    bool opened = false;
    bool openFlag = false;
    bool arrowUp = false;
    QPoint menuAt;
    whenMenuShows([&](QMenu *menu) {
        opened = true;
        openFlag = m_delegate->m_menuOpen;
        menuAt = menu->pos();
        // The row drawn while the menu runs points the arrow up.
        QStyleOptionViewItem option;
        option.initFrom(m_view.get());
        option.rect = rowRect(anna);
        option.state |= QStyle::State_Selected;
        QApplication::setStyle(new RecordingStyle);
        auto *recording = static_cast<RecordingStyle *>(QApplication::style());
        QImage image(200, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        m_delegate->paint(&painter, option, m_model->index(anna, 0));
        painter.end();
        arrowUp = recording->askedFor(RecordingStyle::Primitive, QStyle::PE_IndicatorArrowUp);
        // A press on the button while the menu runs is ignored.
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, button.center());
    QVERIFY(opened);
    QVERIFY(openFlag);
    QVERIFY(arrowUp);
    QVERIFY(!m_delegate->m_menuOpen);
    QCOMPARE(updates.size(), 2);
    QVERIFY(asked.isEmpty());
    // The menu's right edge lies near the button's bottom right corner.
    const QPoint corner = m_view->viewport()->mapToGlobal(button.bottomRight());
    QCOMPARE(menuAt.y(), corner.y());
}

void tst_VMultiChatDelegate::hoverIsTracked()
{
    showList({ m_anna, m_otto });
    QVERIFY(m_view->viewport()->testAttribute(Qt::WA_Hover));
    QVERIFY(m_view->viewport()->hasMouseTracking());
    const QPoint over = rowRect(1).topLeft() + QPoint(20, 20);
    QTest::mouseMove(m_view->viewport(), over);
    QTRY_COMPARE(m_delegate->m_mousePos, over);
}

void tst_VMultiChatDelegate::hoveredPictureShowsZoomMark()
{
    QVERIFY(m_anna.setPicture(delegateTest_png(QSize(48, 48), qRgb(10, 20, 30))));
    showList({ m_anna, m_otto });
    const QRect row = rowRect(rowOf(m_anna));
    const QRect picture(row.topLeft() + QPoint(6, 4), QSize(34, 34));
    const auto marked = [&] {
        return delegateTest_hasColour(
            m_view->viewport()->grab().toImage(), picture, delegateTest_zoomMark);
    };
    QTest::mouseMove(m_view->viewport(), row.topLeft() + QPoint(120, 20));
    QTRY_COMPARE(m_delegate->m_mousePos, row.topLeft() + QPoint(120, 20));
    QVERIFY(!marked());
    QTest::mouseMove(m_view->viewport(), picture.center());
    QTRY_VERIFY(marked());
    // A member without a picture has nothing to zoom: no mark.
    const QRect ottoRow = rowRect(rowOf(m_otto));
    QTest::mouseMove(m_view->viewport(), ottoRow.topLeft() + QPoint(20, 20));
    QTRY_VERIFY(!marked());
    QVERIFY(!delegateTest_hasColour(m_view->viewport()->grab().toImage(),
        QRect(ottoRow.topLeft() + QPoint(6, 4), QSize(34, 34)), delegateTest_zoomMark));
}

void tst_VMultiChatDelegate::pressMakesRowCurrent()
{
    showList({ m_anna, m_otto });
    m_view->setCurrentIndex(m_model->index(0, 0));
    QTRY_VERIFY(!m_delegate->m_avatarRect.isNull());
    const QRect firstAvatar = m_delegate->m_avatarRect;
    // A press on the picture of another row only makes that row current.
    const QPoint picture = rowRect(1).topLeft() + QPoint(20, 20);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, picture);
    QCOMPARE(m_view->currentIndex().row(), 1);
    QVERIFY(!firstAvatar.contains(picture));
    QTRY_VERIFY(m_delegate->m_avatarRect.contains(picture));
}

void tst_VMultiChatDelegate::pressOnSelectedPictureZooms()
{
    QVERIFY(m_anna.setPicture(delegateTest_png(QSize(48, 48), qRgb(10, 20, 30))));
    QVERIFY(m_otto.setPicture(delegateTest_png(QSize(48, 48), qRgb(30, 20, 10))));
    showList({ m_anna, m_otto });
    const auto popups = [] {
        QList<VContactAvatarZoom *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *popup = qobject_cast<VContactAvatarZoom *>(widget);
                popup && popup->isVisible())
                found.append(popup);
        }
        return found;
    };
    const int anna = rowOf(m_anna);
    const int otto = rowOf(m_otto);
    m_view->setCurrentIndex(m_model->index(anna, 0));
    QTRY_VERIFY(m_delegate->m_avatarRect.top() == rowRect(anna).top() + 4);
    // Otto's picture is not the selected row's: the press only makes his row current.
    const QPoint ottoPicture = rowRect(otto).topLeft() + QPoint(20, 20);
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, ottoPicture);
    QCOMPARE(m_view->currentIndex().row(), otto);
    QVERIFY(popups().isEmpty());
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, ottoPicture);
    QTRY_VERIFY(m_delegate->m_avatarRect.contains(ottoPicture));
    QVERIFY(popups().isEmpty());
    // The next press on it shows it enlarged, and so does the release.
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, ottoPicture);
    QTRY_COMPARE(popups().size(), 1);
    for (VContactAvatarZoom *popup : popups())
        delete popup;
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, ottoPicture);
    QTRY_COMPARE(popups().size(), 1);
    for (VContactAvatarZoom *popup : popups())
        delete popup;
}

void tst_VMultiChatDelegate::overlongNameStopsBeforePen()
{
    const VContact longName
        = VBaseUserModel::createContact(QString(60, QLatin1Char('W')), QString());
    QVERIFY(VBaseUserModel::setValue(longName, m_typingId.toString(), Vo::InternalIsTypingRole));
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList { longName }));
    VMultiChatDelegate delegate(nullptr, m_typingId);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 45);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Midlight, Qt::white);
    QImage image(200, 45, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    // The text ends at x 161, two pixels before the pen at 163; it reaches close to it.
    for (int y = 4; y <= 37; ++y)
        QCOMPARE(image.pixel(162, y), qRgb(255, 255, 255));
    bool inkNearEnd = false;
    for (int y = 4; y <= 37 && !inkNearEnd; ++y) {
        for (int x = 140; x <= 161; ++x)
            inkNearEnd = inkNearEnd || image.pixel(x, y) != qRgb(255, 255, 255);
    }
    QVERIFY(inkNearEnd);
}

void tst_VMultiChatDelegate::clickBelowRowsSelectsFirst()
{
    showList({ m_anna, m_otto });
    m_view->setCurrentIndex(m_model->index(1, 0));
    QCOMPARE(m_view->currentIndex().row(), 1);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(100, 250));
    QTRY_COMPARE(m_view->selectionModel()->currentIndex().row(), 0);
    QVERIFY(m_view->selectionModel()->isSelected(m_model->index(0, 0)));
    QCOMPARE(m_view->selectionMode(), QAbstractItemView::SingleSelection);
}

void tst_VMultiChatDelegate::keysAndFocusPassThroughTheList()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData|closeEditor")));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *view = new VMultiChatListView(&window);
    auto *model = new VContactListModel(view);
    QVERIFY(model->setContactList(VContactList { m_anna, m_otto }));
    view->setModel(model);
    auto *delegate = new VMultiChatDelegate(view, m_typingId);
    view->setItemDelegate(delegate);
    auto *next = new QLineEdit(&window);
    layout->addWidget(view);
    layout->addWidget(next);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    view->setCurrentIndex(model->index(0, 0));
    // The arrow keys move through the members, Tab leaves the list.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 1);
    QTest::keyClick(view, Qt::Key_Tab);
    QTRY_VERIFY(next->hasFocus());
    QVERIFY(view->isVisible());
}

void tst_VMultiChatDelegate::emptyNamesDrawNothing()
{
    const VContact nameless = VBaseUserModel::createContact(QString(), QString());
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList { nameless }));
    VMultiChatDelegate delegate(nullptr, m_typingId);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 45);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Midlight, Qt::white);
    QImage image(200, 45, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    for (int y = 4; y <= 37; ++y) {
        for (int x = 46; x <= 197; ++x)
            QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }
}

QTEST_MAIN(tst_VMultiChatDelegate)
#include "tst_vmultichatdelegate.moc"
