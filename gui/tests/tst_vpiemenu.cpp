#include "recordingstyle.h"
#include "skintestutil.h"

#include "vbaseusermodel.h"
#include "vcomponentlauncher.h"
#include "vpiemenu.h"
#include "vpiemenu_slice.h"
#include "vpiemenubutton.h"
#include "vpiemenuwidget.h"
#include "vsettings.h"

#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace vorlyn;

class SliceReceiver : public QObject
{
    Q_OBJECT
public:
    int clicks = 0;
public Q_SLOTS:
    void onClicked() { ++clicks; }
};

class tst_VPieMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void animationTiming_data();
    void animationTiming();
    void animationSpeedSetting_data();
    void animationSpeedSetting();
    void placementKeepsSquareOnScreen_data();
    void placementKeepsSquareOnScreen();
    void hitTestUsesHoverPictureMasks();
    void quickSelectDirections_data();
    void quickSelectDirections();
    void clickOnCustomSliceReachesReceiver();
    void pressOnOneReleaseOnOtherChoosesNothing();
    void removedSliceIsNeitherDrawnNorChosen();
    void unchangedMenuDeletesItselfChangedSurvives();
    void priorityIsRestoredAfterPopDown();
    void priorityIsRestoredWhenMenuIsDeletedWhileOpen();
    void newPopupClosesOpenOne();
    void buttonCreatesFreshMenuAfterClose();
    void knownSliceRunsItsCommandThroughTheLauncher_data();
    void knownSliceRunsItsCommandThroughTheLauncher();
    void knownSliceWithInvalidContactRunsNothing();

private:
    VPieMenuWidget *openAndSettle(VPieMenu *menu, QRect rect = QRect(300, 300, 1, 1));
    static QByteArray png(const QImage &image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Records every feature request of the launcher as "request:argument".
    QStringList recordLauncherRequests();
    // Picks the entry with the given text from the next pop-up menu.
    void answerMenu(const QString &choice);

    QTemporaryDir m_dir;
    QString m_pack;
    QStringList m_requests;
    QPointer<QTimer> m_answer;
};

void tst_VPieMenu::initTestCase()
{
    // Hover pictures: an opaque disc of radius 12 in the middle of a transparent 40 x 40
    // picture; the slice icons are plain 32 x 32 squares, the ring a 150 x 150 picture.
    QMap<QString, QByteArray> files;
    for (int i = 1; i <= 6; ++i) {
        QImage hover(40, 40, QImage::Format_ARGB32);
        hover.fill(Qt::transparent);
        QPainter p(&hover);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 50, 50));
        p.drawEllipse(QPoint(20, 20), 12, 12);
        p.end();
        files.insert(QStringLiteral("pie_%1_hover.png").arg(i), png(hover));
    }
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(0, 0, 255));
    for (const char *name : { "infocenter-32x32.png", "chat-32x32.png", "adressbook-32x32.png",
             "filetransfer-32x32.png", "webfolder-32x32.png", "slideshow-32x32.png" })
        files.insert(QString::fromLatin1(name), png(icon));
    QImage ring(150, 150, QImage::Format_ARGB32);
    ring.fill(QColor(0, 255, 0, 40));
    for (int i = 1; i <= 18; ++i)
        files.insert(QStringLiteral("piemenu_ani_%1.png").arg(i), png(ring));
    m_pack = buildResourcePack(m_dir.path(), QStringLiteral("piemenu"), files);
    QVERIFY(!m_pack.isEmpty());
    QVERIFY(QResource::registerResource(m_pack));
    VPieMenu::setAnimationSpeed(0);
}

void tst_VPieMenu::cleanup()
{
    if (VPieMenuWidget::instance())
        delete VPieMenuWidget::instance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    VPieMenu::setAnimationSpeed(0);
    VPieMenu::setQuickSelect(false);
}

VPieMenuWidget *tst_VPieMenu::openAndSettle(VPieMenu *menu, QRect rect)
{
    menu->popup(nullptr, rect);
    VPieMenuWidget *window = VPieMenuWidget::instance();
    if (!window)
        return nullptr;
    QDeadlineTimer deadline(5000);
    while ((window->m_opening || window->m_closing) && !deadline.hasExpired())
        QTest::qWait(5);
    return deadline.hasExpired() ? nullptr : window;
}

void tst_VPieMenu::animationTiming_data()
{
    QTest::addColumn<int>("slices");
    QTest::addColumn<uint>("speed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("interval");
    QTest::newRow("default speed, six slices") << 6 << 300u << 1 << 12;
    QTest::newRow("speed 0: all frames at once") << 6 << 0u << 24 << 0;
    QTest::newRow("slowest") << 6 << 18000u << 1 << 750;
    QTest::newRow("fast: several frames per tick") << 6 << 48u << 10 << 24;
}

void tst_VPieMenu::animationTiming()
{
    QFETCH(int, slices);
    QFETCH(uint, speed);
    QFETCH(int, steps);
    QFETCH(int, interval);
    QCOMPARE(VPieMenuWidget::stepsPerFrame(slices, speed), steps);
    QCOMPARE(VPieMenuWidget::durationPerFrame(slices, speed), interval);
}

void tst_VPieMenu::animationSpeedSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<uint>("loaded");
    QTest::newRow("18000 accepted") << QVariant(18000) << 18000u;
    QTest::newRow("18001 falls back") << QVariant(18001) << 300u;
    QTest::newRow("negative falls back") << QVariant(-5) << 300u;
    QTest::newRow("missing") << QVariant() << 300u;
}

void tst_VPieMenu::animationSpeedSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(uint, loaded);
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.remove(QStringLiteral("piemenu"));
        if (stored.isValid())
            settings.setValue(QStringLiteral("piemenu/animationspeed"), stored);
        settings.setValue(QStringLiteral("piemenu/quickselect"), true);
    }
    VPieMenu::loadSettings();
    QCOMPARE(VPieMenu::animationSpeed(), loaded);
    QVERIFY(VPieMenu::quickSelect());
    QVERIFY(VPieMenu::s_justInitialized);
}

void tst_VPieMenu::placementKeepsSquareOnScreen_data()
{
    QTest::addColumn<int>("corner");
    QTest::newRow("middle") << 0;
    QTest::newRow("top left") << 1;
    QTest::newRow("bottom right") << 2;
}

void tst_VPieMenu::placementKeepsSquareOnScreen()
{
    QFETCH(int, corner);
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QPoint cursor = s.center();
    QPoint expected = cursor;
    if (corner == 1) {
        cursor = s.topLeft() + QPoint(10, 10);
        expected = s.topLeft() + QPoint(74, 74);
    } else if (corner == 2) {
        cursor = s.bottomRight() - QPoint(3, 3);
        expected = QPoint((2 * s.right() - 149) / 2, (2 * s.bottom() - 149) / 2);
    }
    QCursor::setPos(cursor);
    QTRY_COMPARE(QCursor::pos(), cursor);
    QCOMPARE(VPieMenuWidget::calcPosition(nullptr, QRect()), expected);
    // A rectangle without widget is taken as it is.
    QCOMPARE(VPieMenuWidget::calcPosition(nullptr, QRect(400, 300, 11, 21)), QPoint(405, 310));
}

void tst_VPieMenu::hitTestUsesHoverPictureMasks()
{
    VPieMenu menu;
    VPieMenuWidget *window = openAndSettle(&menu);
    QVERIFY(window);
    QCOMPARE(window->m_slices.size(), 6);
    const QPoint center = window->m_center;
    const QPoint hoverTopLeft[6]
        = { { 32, -6 }, { 72, 8 }, { 72, 71 }, { 32, 86 }, { -7, 70 }, { -7, 9 } };
    for (int i = 0; i < 6; ++i) {
        const QPoint discCenter = center - QPoint(75, 75) + hoverTopLeft[i] + QPoint(20, 20);
        QCOMPARE(window->sliceAtPos(discCenter), i);
        // The transparent corner of the same hover picture hits nothing.
        QCOMPARE(window->sliceAtPos(discCenter - QPoint(18, 18)), -1);
    }
    QCOMPARE(window->sliceAtPos(center), -1);
}

void tst_VPieMenu::quickSelectDirections_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("slice");
    QTest::newRow("up") << QPoint(0, -50) << 0;
    QTest::newRow("up right") << QPoint(50, -30) << 1;
    QTest::newRow("down right") << QPoint(50, 30) << 2;
    QTest::newRow("down") << QPoint(0, 50) << 3;
    QTest::newRow("down left") << QPoint(-50, 30) << 4;
    QTest::newRow("up left") << QPoint(-50, -30) << 5;
    QTest::newRow("within 20 pixels") << QPoint(10, -15) << -1;
}

void tst_VPieMenu::quickSelectDirections()
{
    QFETCH(QPoint, offset);
    QFETCH(int, slice);
    VPieMenu menu;
    VPieMenuWidget *window = openAndSettle(&menu);
    QVERIFY(window);
    window->m_quickSelectActive = true;
    QCOMPARE(window->sliceAtPos(window->m_center + offset), slice);
    window->m_quickSelectActive = false;
}

void tst_VPieMenu::clickOnCustomSliceReachesReceiver()
{
    SliceReceiver receiver;
    VPieMenu menu;
    menu.replaceSlice(1, QPixmap(), QPoint(), &receiver, SLOT(onClicked()), QStringLiteral("x"));
    VPieMenuWidget *window = openAndSettle(&menu);
    QVERIFY(window);
    const QPoint local = QPoint(72, 8) + QPoint(20, 20);
    WidgetTest::sendMouse(window, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    WidgetTest::sendMouse(window, QEvent::MouseButtonRelease, local, Qt::LeftButton);
    QTRY_COMPARE(receiver.clicks, 1);
    QTRY_VERIFY(!VPieMenuWidget::instance());
    QTRY_VERIFY(!menu.isVisible());
}

void tst_VPieMenu::pressOnOneReleaseOnOtherChoosesNothing()
{
    SliceReceiver receiver;
    VPieMenu menu;
    menu.replaceSlice(0, QPixmap(), QPoint(), &receiver, SLOT(onClicked()), QString());
    VPieMenuWidget *window = openAndSettle(&menu);
    QVERIFY(window);
    QSignalSpy clicked(window, &VPieMenuWidget::signalOnSliceClicked);
    WidgetTest::sendMouse(
        window, QEvent::MouseButtonPress, QPoint(52, 14), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(window->m_pressedSlice, 0);
    WidgetTest::sendMouse(window, QEvent::MouseButtonRelease, QPoint(92, 28), Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(window->m_hoveredSlice, 1);
    QCOMPARE(window->m_pressedSlice, -1);
    QCoreApplication::processEvents();
    QCOMPARE(receiver.clicks, 0);
}

void tst_VPieMenu::removedSliceIsNeitherDrawnNorChosen()
{
    SliceReceiver receiver;
    VPieMenu menu;
    QPixmap red(32, 32);
    red.fill(Qt::red);
    menu.replaceSlice(2, red, QPoint(), &receiver, SLOT(onClicked()), QStringLiteral("t"));
    menu.removeSlice(2);
    VPieMenuWidget *window = openAndSettle(&menu);
    QVERIFY(window);
    QVERIFY(!window->m_slices.at(2).visible);
    // Not drawn, while the other slices keep their places (slice 4 at its own place).
    const QImage canvas = window->m_canvas.toImage();
    QVERIFY(canvas.pixelColor(QPoint(75, 75) + QPoint(28, 9) + QPoint(10, 10)) != QColor(Qt::red));
    QCOMPARE(
        canvas.pixelColor(QPoint(75, 75) + QPoint(-58, 9) + QPoint(10, 10)), QColor(0, 0, 255));
    const QPoint local = QPoint(72, 71) + QPoint(20, 20);
    QSignalSpy clicked(window, &VPieMenuWidget::signalOnSliceClicked);
    WidgetTest::sendMouse(window, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    WidgetTest::sendMouse(window, QEvent::MouseButtonRelease, local, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    // No tooltip for it either.
    window->m_hoveredSlice = 2;
    QVERIFY(!window->isVisibleSlice(2));
}

void tst_VPieMenu::unchangedMenuDeletesItselfChangedSurvives()
{
    QPointer<VPieMenu> plain = new VPieMenu;
    VPieMenuWidget *window = openAndSettle(plain);
    QVERIFY(window);
    QVERIFY(plain->isVisible());
    window->startAnimation(false);
    QTRY_VERIFY(!VPieMenuWidget::instance());
    QTRY_VERIFY(plain.isNull());

    QPointer<VPieMenu> changed = new VPieMenu;
    changed->removeSlice(5);
    window = openAndSettle(changed);
    QVERIFY(window);
    window->startAnimation(false);
    QTRY_VERIFY(!VPieMenuWidget::instance());
    QTRY_VERIFY(!changed->isVisible());
    QVERIFY(!changed.isNull());
    delete changed.data();
}

void tst_VPieMenu::priorityIsRestoredAfterPopDown()
{
    const QThread::Priority before = QThread::currentThread()->priority();
    VPieMenu menu;
    menu.removeSlice(0);
    VPieMenuWidget *window = openAndSettle(&menu);
    QVERIFY(window);
    QCOMPARE(QThread::currentThread()->priority(), QThread::HighestPriority);
    window->close();
    QTRY_VERIFY(!menu.isVisible());
    QCOMPARE(QThread::currentThread()->priority(),
        before == QThread::InheritPriority ? QThread::NormalPriority : before);
}

void tst_VPieMenu::priorityIsRestoredWhenMenuIsDeletedWhileOpen()
{
    const QThread::Priority before = QThread::currentThread()->priority();
    auto *menu = new VPieMenu;
    menu->removeSlice(0);
    QVERIFY(openAndSettle(menu));
    QCOMPARE(QThread::currentThread()->priority(), QThread::HighestPriority);
    delete menu;
    QCOMPARE(QThread::currentThread()->priority(),
        before == QThread::InheritPriority ? QThread::NormalPriority : before);
}

void tst_VPieMenu::newPopupClosesOpenOne()
{
    VPieMenu first;
    first.removeSlice(0);
    VPieMenu second;
    second.removeSlice(0);
    QPointer<VPieMenuWidget> one = openAndSettle(&first);
    QVERIFY(one);
    openAndSettle(&second, QRect(500, 400, 1, 1));
    QTRY_VERIFY(one.isNull());
    QVERIFY(VPieMenuWidget::instance());
    QCOMPARE(VPieMenuWidget::instance()->m_center, QPoint(500, 400));
}

void tst_VPieMenu::buttonCreatesFreshMenuAfterClose()
{
    QWidget window;
    window.setGeometry(200, 200, 300, 200);
    auto *button = new VPieMenuButton(&window);
    button->setGeometry(100, 80, 30, 30);
    button->setContact(VContact(12));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(15, 15));
    QPointer<VPieMenu> menu = button->pieMenu();
    QVERIFY(menu);
    QCOMPARE(menu->contact(), VContact(12));
    QVERIFY(menu->isVisible());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(15, 15));
    QVERIFY(!button->isDown());
    QTRY_VERIFY(VPieMenuWidget::instance());
    const QPoint expectedCenter = button->mapToGlobal(QPoint(15, 15));
    QCOMPARE(VPieMenuWidget::instance()->m_center, expectedCenter);
    VPieMenuWidget::instance()->close();
    QTRY_VERIFY(menu.isNull());
    QVERIFY(button->pieMenu() != nullptr);
}

QStringList tst_VPieMenu::recordLauncherRequests()
{
    m_requests.clear();
    VComponentLauncher *launcher = VComponentLauncher::instance();
    launcher->disconnect(this);
    auto contactText = [](const VContact &contact) { return QString::number(contact.toLocalId()); };
    connect(launcher, &VComponentLauncher::openInfoCenter, this,
        [this, contactText](const VContact &contact, VComponentLauncher::InfoCenterWidget page) {
            m_requests << QStringLiteral("infocenter:%1:%2").arg(contactText(contact)).arg(page);
        });
    connect(launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat), this,
        [this](const VCommunicationChannel &channel) {
            m_requests << QStringLiteral("chat:") + channel.id();
        });
    connect(launcher, &VComponentLauncher::openAdressManager, this,
        [this, contactText](const VContact &contact) {
            m_requests << QStringLiteral("addressmanager:") + contactText(contact);
        });
    connect(launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone),
        this, [this](const VCommunicationChannel &channel) {
            m_requests << QStringLiteral("phone:") + channel.id();
        });
    connect(launcher, &VComponentLauncher::openVideoChat, this,
        [this, contactText](const VContact &contact, bool) {
            m_requests << QStringLiteral("videochat:") + contactText(contact);
        });
    connect(launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openFt), this,
        [this](const VCommunicationChannel &channel) {
            m_requests << QStringLiteral("ft:") + channel.id();
        });
    connect(launcher, &VComponentLauncher::openWebfolder, this,
        [this, contactText](const VContact &contact) {
            m_requests << QStringLiteral("webfolder:") + contactText(contact);
        });
    connect(launcher, qOverload<const QList<VContact> &>(&VComponentLauncher::openSlideshow), this,
        [this, contactText](const QList<VContact> &contacts) {
            QStringList ids;
            for (const VContact &contact : contacts)
                ids << contactText(contact);
            m_requests << QStringLiteral("slideshow:") + ids.join(QLatin1Char(','));
        });
    return m_requests;
}

void tst_VPieMenu::answerMenu(const QString &choice)
{
    delete m_answer;
    auto *timer = new QTimer(this);
    m_answer = timer;
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [timer, choice] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->stop();
        timer->deleteLater();
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (action->text() == choice) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    timer->start();
}

void tst_VPieMenu::knownSliceRunsItsCommandThroughTheLauncher_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("slideshowAtWebFolder");
    QTest::addColumn<QString>("menuChoice");
    QTest::addColumn<QString>("expected"); // %1 is the contact's local id

    QTest::newRow("info center") << 0 << false << QString() << "infocenter:%1:0";
    QTest::newRow("chat") << 1 << false << QString() << "chat:4711";
    QTest::newRow("address book") << 2 << false << QString() << "addressmanager:%1";
    // The launcher lets the user choose how to call; the free call names the service channel.
    QTest::newRow("call") << 3 << false << "freecall"
                          << "phone:4711";
    QTest::newRow("call as video chat") << 3 << false << "Video chat"
                                        << "videochat:%1";
    QTest::newRow("file transfer") << 4 << false << QString() << "ft:4711";
    QTest::newRow("web folder") << 5 << false << QString() << "webfolder:%1";
    QTest::newRow("slideshow") << 5 << true << QString() << "slideshow:%1";
}

void tst_VPieMenu::knownSliceRunsItsCommandThroughTheLauncher()
{
    QFETCH(int, position);
    QFETCH(bool, slideshowAtWebFolder);
    QFETCH(QString, menuChoice);
    QFETCH(QString, expected);

    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8200")));
    const VContact anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
    VCommunicationChannel service;
    service.setContact(anna);
    service.setType(Vo::VorlynRovedavov);
    service.setId(QStringLiteral("4711"));
    service.setStatus(Vo::ChannelOnline);
    service.setDefault(Vo::DefaultChannel);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(service));

    recordLauncherRequests();
    if (!menuChoice.isEmpty())
        answerMenu(menuChoice);
    SliceReceiver receiver;
    VPieMenu menu;
    menu.setContact(anna);
    if (slideshowAtWebFolder)
        menu.replaceSlice(VPieMenu::WebFolderSlice, VPieMenu::SlideshowSlice, nullptr, nullptr);
    // The click arrives as the pop-up's queued slice signal does.
    menu.soonSliceClicked(position);
    delete m_answer;
    VComponentLauncher::instance()->disconnect(this);
    VBaseUserModel::cleanup();

    if (expected.contains(QLatin1String("%1")))
        expected = expected.arg(anna.toLocalId());
    QCOMPARE(m_requests, QStringList { expected });
}

void tst_VPieMenu::knownSliceWithInvalidContactRunsNothing()
{
    recordLauncherRequests();
    VPieMenu menu;
    for (int position = 0; position < 6; ++position)
        menu.soonSliceClicked(position);
    VComponentLauncher::instance()->disconnect(this);
    QVERIFY(m_requests.isEmpty());
}

QTEST_MAIN(tst_VPieMenu)
#include "tst_vpiemenu.moc"
