#include "skintestutil.h"

#include "vballoonadvice.h"
#include "vballoonadvicemanager.h"
#include "vballoonadvicewidget.h"
#include "vballoonadvicewidgetsecondgen.h"
#include "vbutton.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vfadereventfilter.h"
#include "vfont.h"
#include "vlabel.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QBuffer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

namespace {

// An advice whose action counts its runs and may do more.
class TestAdvice : public VBalloonAdvice
{
public:
    TestAdvice(VProtocolDef::Application application, int id, const QString &text)
    {
        setApplication(application);
        setMessageId(id);
        setText(text);
    }
    void activate() override
    {
        ++activations;
        if (onActivate)
            onActivate();
    }
    int activations = 0;
    std::function<void()> onActivate;
};

constexpr auto Twitter = VProtocolDef::APPL_OTHER_TWITTER;
constexpr auto Facebook = VProtocolDef::APPL_OTHER_FACEBOOK;
constexpr auto Discussion = VProtocolDef::APPL_DISCUSSION;

int s_testIdleSeconds = 0;
int testIdleTime()
{
    return s_testIdleSeconds;
}

QByteArray pngOf(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

class tst_VBalloonAdvice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void faderFadesInOnShow();
    void faderWithholdsCloseUntilFadedOut();
    void faderReversesFadeInOnClose();

    void adviceCountTurnsShowingOn();
    void sameApplicationSharesOneBalloon();
    void otherApplicationStacksAbove();
    void sameAdviceTwiceAddsNoRow();
    void countColumnFollowsShowCount_data();
    void countColumnFollowsShowCount();
    void rowTextIsPlainText();
    void rowsStartAtThirtyWithMoreThanThree_data();
    void rowsStartAtThirtyWithMoreThanThree();
    void firstBalloonAnnouncesItselfWithSound();
    void clickedRowRunsActionAndGoes();
    void lastAdviceRemovedClosesAndUpperTakesPlace();
    void closedBalloonFadesOutAndUpperSlidesDown();
    void removeByIdAndUpdateById();
    void unknownApplicationsAndIdsAreIgnored();
    void adviceArrivingWhileBalloonClosesGetsNewBalloon_data();
    void adviceArrivingWhileBalloonClosesGetsNewBalloon();
    void addAdvicesLaysOutEveryBalloon();
    void signOutDeletesBalloonsAndAdvices();
    void autoCloseWaitsForUserActivity();
    void settingsChangeTurnsAutoCloseOnAndOff();
    void dueBalloonsCloseOneAfterAnother();

    void olderWidgetPagesThroughAdvices();
    void olderWidgetRemovalKeepsIndexInList();

private:
    static QList<VBalloonAdviceWidgetSecondGen *> balloons();
    static VBalloonAdviceWidgetSecondGen *balloonOf(VProtocolDef::Application application);
    static void setAutoClose(bool on, int seconds);

    QTemporaryDir m_dir;
    QString m_pack;
};

void tst_VBalloonAdvice::initTestCase()
{
    VFont::init();
    QVERIFY(m_dir.isValid());
    m_pack = buildResourcePack(m_dir.path(), QStringLiteral("balloon"),
        { { QStringLiteral("balloon_background-300x100.png"),
              pngOf(QSize(300, 100), QColor(240, 240, 240)) },
            { QStringLiteral("suppository_close_button.png"), pngOf(QSize(13, 13), Qt::gray) } });
    QVERIFY(!m_pack.isEmpty());
    QVERIFY(QResource::registerResource(m_pack));
    VBalloonAdviceWidgetSecondGen::s_idleTime = &testIdleTime;
}

void tst_VBalloonAdvice::init()
{
    VContact::setCurrentUser(VContact(1), QStringLiteral("tester"));
    s_testIdleSeconds = 0;
    setAutoClose(false, 8);
}

void tst_VBalloonAdvice::cleanup()
{
    const auto all = balloons();
    for (VBalloonAdviceWidgetSecondGen *balloon : all)
        delete balloon;
    VBalloonAdviceManager::removeInstance();
    delete VBalloonAdviceWidget::s_instance.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(balloons().isEmpty());
}

void tst_VBalloonAdvice::cleanupTestCase()
{
    QResource::unregisterResource(m_pack);
}

QList<VBalloonAdviceWidgetSecondGen *> tst_VBalloonAdvice::balloons()
{
    QList<VBalloonAdviceWidgetSecondGen *> result;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *balloon = qobject_cast<VBalloonAdviceWidgetSecondGen *>(window))
            result.append(balloon);
    }
    return result;
}

VBalloonAdviceWidgetSecondGen *tst_VBalloonAdvice::balloonOf(VProtocolDef::Application application)
{
    return VBalloonAdviceManager::instance()->m_balloons.value(application);
}

void tst_VBalloonAdvice::setAutoClose(bool on, int seconds)
{
    VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    settings.setValue(QStringLiteral("balloonadviceautoclose"), on);
    settings.setValue(QStringLiteral("balloonadviceautoclosetime"), seconds);
}

void tst_VBalloonAdvice::faderFadesInOnShow()
{
    QWidget widget;
    VFaderEventFilter::installEventFilter(&widget, 200);
    widget.setWindowOpacity(1.0);
    widget.show();
    QVERIFY(widget.windowOpacity() < 0.5);
    QTRY_COMPARE_WITH_TIMEOUT(widget.windowOpacity(), 1.0, 3000);
}

void tst_VBalloonAdvice::faderWithholdsCloseUntilFadedOut()
{
    auto *widget = new QWidget;
    widget->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(widget);
    VFaderEventFilter::installEventFilter(widget, 200);
    widget->show();
    QTRY_COMPARE_WITH_TIMEOUT(widget->windowOpacity(), 1.0, 3000);
    QVERIFY(!widget->close());
    QVERIFY(widget->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 3000);
}

void tst_VBalloonAdvice::faderReversesFadeInOnClose()
{
    QWidget widget;
    VFaderEventFilter::installEventFilter(&widget, 1000);
    widget.show();
    QTRY_VERIFY_WITH_TIMEOUT(widget.windowOpacity() > 0.2, 3000);
    widget.close();
    const qreal atClose = widget.windowOpacity();
    QVERIFY(atClose < 0.95);
    // Reversed, not restarted from full opacity: it never rises above where it was.
    qreal highest = 0;
    QElapsedTimer clock;
    clock.start();
    while (widget.isVisible() && clock.elapsed() < 3000) {
        QTest::qWait(10);
        highest = qMax(highest, widget.windowOpacity());
    }
    QVERIFY(!widget.isVisible());
    QVERIFY2(highest <= atClose + 0.05, qPrintable(QString::number(highest)));
}

void tst_VBalloonAdvice::adviceCountTurnsShowingOn()
{
    TestAdvice advice(Twitter, 1, QStringLiteral("x"));
    QVERIFY(!advice.showCount());
    QCOMPARE(advice.messageId(), 1);
    advice.setCount(4);
    QCOMPARE(advice.count(), 4);
    QVERIFY(advice.showCount());
    TestAdvice fresh(VProtocolDef::Application(0), -1, QString());
    QCOMPARE(fresh.count(), 0);
    QVERIFY(fresh.applicationPixmap().isNull());
}

void tst_VBalloonAdvice::sameApplicationSharesOneBalloon()
{
    auto *manager = VBalloonAdviceManager::instance();
    manager->addAdvice(new TestAdvice(Twitter, 1, QStringLiteral("New tweets")));
    manager->addAdvice(new TestAdvice(Twitter, 2, QStringLiteral("New followers")));
    QCOMPARE(balloons().size(), 1);
    VBalloonAdviceWidgetSecondGen *balloon = balloonOf(Twitter);
    QVERIFY(balloon);
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->m_rows.size(), 2);
    QCOMPARE(balloon->width(), 330);
    QVERIFY(balloon->height() >= 90);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(balloon->geometry().right(), area.right() - 18);
    QCOMPARE(balloon->geometry().bottom(), area.bottom() - 29);
    QCOMPARE(balloon->windowFlags() & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QVERIFY(balloon->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(int(VStyle::specialStyling(balloon)), 1024);
}

void tst_VBalloonAdvice::otherApplicationStacksAbove()
{
    auto *manager = VBalloonAdviceManager::instance();
    manager->addAdvice(new TestAdvice(Twitter, 1, QStringLiteral("New tweets")));
    manager->addAdvice(new TestAdvice(Facebook, 1, QStringLiteral("New messages")));
    QCOMPARE(balloons().size(), 2);
    const QRect lower = balloonOf(Twitter)->geometry();
    const QRect upper = balloonOf(Facebook)->geometry();
    QCOMPARE(upper.right(), lower.right());
    // Two free pixel rows between the balloons.
    QCOMPARE(upper.bottom(), lower.top() - 3);
}

void tst_VBalloonAdvice::sameAdviceTwiceAddsNoRow()
{
    auto *manager = VBalloonAdviceManager::instance();
    auto *advice = new TestAdvice(Twitter, 1, QStringLiteral("First"));
    manager->addAdvice(advice);
    advice->setText(QStringLiteral("Changed"));
    manager->addAdvice(advice);
    VBalloonAdviceWidgetSecondGen *balloon = balloonOf(Twitter);
    QCOMPARE(balloon->m_rows.size(), 1);
    QCOMPARE(balloon->m_advices.size(), 1);
    QCOMPARE(balloon->m_rows.value(advice).second->text(), QStringLiteral("Changed"));
}

void tst_VBalloonAdvice::countColumnFollowsShowCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");
    QTest::newRow("no count") << -1 << "" << int(Qt::ArrowCursor);
    QTest::newRow("count 5") << 5 << "5" << int(Qt::PointingHandCursor);
    QTest::newRow("count 0") << 0 << "0" << int(Qt::PointingHandCursor);
}

void tst_VBalloonAdvice::countColumnFollowsShowCount()
{
    QFETCH(int, count);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    auto *advice = new TestAdvice(Discussion, 9, QStringLiteral("Replies"));
    if (count >= 0)
        advice->setCount(count);
    VBalloonAdviceManager::instance()->addAdvice(advice);
    VLabel *countLabel = balloonOf(Discussion)->m_rows.value(advice).first;
    QCOMPARE(countLabel->text(), shown);
    QCOMPARE(int(countLabel->cursor().shape()), cursor);
    QCOMPARE(countLabel->property("adviceid").toInt(), 9);

    // A refresh keeps the rule.
    VBalloonAdviceManager::instance()->updateAdvice(Discussion, 9);
    QCOMPARE(countLabel->text(), shown);
}

void tst_VBalloonAdvice::rowTextIsPlainText()
{
    auto *advice = new TestAdvice(Twitter, 1, QStringLiteral("<a href=\"file:///etc\">@anna</a>"));
    VBalloonAdviceManager::instance()->addAdvice(advice);
    VLabel *textLabel = balloonOf(Twitter)->m_rows.value(advice).second;
    QCOMPARE(textLabel->textFormat(), Qt::PlainText);
    QCOMPARE(textLabel->text(), advice->text());
    QVERIFY(textLabel->isVisible());
}

void tst_VBalloonAdvice::rowsStartAtThirtyWithMoreThanThree_data()
{
    QTest::addColumn<int>("advices");
    QTest::addColumn<bool>("atThirty");
    QTest::newRow("one") << 1 << false;
    QTest::newRow("three") << 3 << false;
    QTest::newRow("four") << 4 << true;
    QTest::newRow("six") << 6 << true;
}

void tst_VBalloonAdvice::rowsStartAtThirtyWithMoreThanThree()
{
    QFETCH(int, advices);
    QFETCH(bool, atThirty);
    QList<VBalloonAdvice *> list;
    for (int i = 0; i < advices; ++i)
        list.append(new TestAdvice(Twitter, i, QStringLiteral("Advice %1").arg(i)));
    VBalloonAdviceManager::instance()->addAdvices(list);
    VBalloonAdviceWidgetSecondGen *balloon = balloonOf(Twitter);
    const int firstTop = balloon->m_rows.value(list.first()).first->y();
    if (atThirty) {
        QCOMPARE(firstTop, 30);
    } else {
        // Centred: the space above the rows and below them differ by the layout's fixed offsets.
        const QRect lastText = balloon->m_rows.value(list.last()).second->geometry();
        const int below = balloon->height() - 1 - lastText.bottom();
        QVERIFY(firstTop > 30);
        QVERIFY2(qAbs((firstTop - 33) - (below - 3 - 24 + 16)) <= 2,
            qPrintable(QStringLiteral("top %1 below %2").arg(firstTop).arg(below)));
    }
    // Rows follow each other 3 pixels apart, all inside the balloon.
    int previousBottom = -1;
    for (VBalloonAdvice *advice : std::as_const(list)) {
        const auto row = balloon->m_rows.value(advice);
        QCOMPARE(row.first->y(), row.second->y());
        QCOMPARE(row.first->x(), 68);
        if (previousBottom >= 0)
            QCOMPARE(row.first->y(), previousBottom + 4);
        previousBottom = row.second->geometry().bottom();
        QVERIFY(previousBottom < balloon->height());
    }
}

void tst_VBalloonAdvice::firstBalloonAnnouncesItselfWithSound()
{
    QSignalSpy sounds(
        VComponentCommunication::instance(), &VComponentCommunication::playVorlynSound);
    auto *manager = VBalloonAdviceManager::instance();
    manager->addAdvice(new TestAdvice(Twitter, 1, QStringLiteral("a")));
    manager->addAdvice(new TestAdvice(Twitter, 2, QStringLiteral("b")));
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(sounds.first().first().value<VComponentCommunication::VorlynSound>(),
        VComponentCommunication::vsBalloon);
}

void tst_VBalloonAdvice::clickedRowRunsActionAndGoes()
{
    auto *manager = VBalloonAdviceManager::instance();
    auto *clicked = new TestAdvice(Twitter, 1, QStringLiteral("Open me"));
    auto *other = new TestAdvice(Twitter, 2, QStringLiteral("Stay"));
    int activations = 0;
    clicked->onActivate = [&] { activations = clicked->activations; };
    manager->addAdvice(clicked);
    manager->addAdvice(other);
    QPointer<VBalloonAdvice> clickedGuard(clicked);
    VBalloonAdviceWidgetSecondGen *balloon = balloonOf(Twitter);
    QVERIFY(QTest::qWaitForWindowExposed(balloon));
    VLabel *label = balloon->m_rows.value(clicked).second;
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(activations, 1);
    QCOMPARE(balloon->m_rows.size(), 1);
    QVERIFY(balloon->m_rows.contains(other));
    QTRY_VERIFY(clickedGuard.isNull());
    QVERIFY(balloon->isVisible());
}

void tst_VBalloonAdvice::lastAdviceRemovedClosesAndUpperTakesPlace()
{
    auto *manager = VBalloonAdviceManager::instance();
    auto *lowerAdvice = new TestAdvice(Twitter, 1, QStringLiteral("lower"));
    manager->addAdvice(lowerAdvice);
    manager->addAdvice(new TestAdvice(Facebook, 1, QStringLiteral("upper")));
    QPointer<VBalloonAdviceWidgetSecondGen> lower = balloonOf(Twitter);
    QPointer<VBalloonAdviceWidgetSecondGen> upper = balloonOf(Facebook);
    QPointer<VBalloonAdvice> adviceGuard(lowerAdvice);
    const int lowerBottom = lower->geometry().bottom();
    QVERIFY(upper->geometry().bottom() < lowerBottom);

    manager->removeAdvice(lowerAdvice);
    // An empty balloon takes no place in the stack and goes away.
    QVERIFY(!lower->isVisible());
    QCOMPARE(upper->geometry().bottom(), lowerBottom);
    QTRY_VERIFY_WITH_TIMEOUT(lower.isNull(), 5000);
    QVERIFY(adviceGuard.isNull());
    QVERIFY(upper);
    QCOMPARE(manager->m_stackingOrder.size(), 1);
}

void tst_VBalloonAdvice::closedBalloonFadesOutAndUpperSlidesDown()
{
    auto *manager = VBalloonAdviceManager::instance();
    auto *lowerAdvice = new TestAdvice(Twitter, 1, QStringLiteral("lower"));
    manager->addAdvice(lowerAdvice);
    manager->addAdvice(new TestAdvice(Facebook, 1, QStringLiteral("upper")));
    QPointer<VBalloonAdviceWidgetSecondGen> lower = balloonOf(Twitter);
    QPointer<VBalloonAdviceWidgetSecondGen> upper = balloonOf(Facebook);
    QPointer<VBalloonAdvice> adviceGuard(lowerAdvice);
    const int lowerBottom = lower->geometry().bottom();
    const int upperBottom = upper->geometry().bottom();
    QTRY_COMPARE_WITH_TIMEOUT(lower->windowOpacity(), 1.0, 3000);

    manager->removeAllAdvicesFor(Twitter);
    // The balloon fades out before it goes; meanwhile the stack stays.
    QVERIFY(lower->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(lower && lower->windowOpacity() < 0.9, 3000);
    QCOMPARE(upper->geometry().bottom(), upperBottom);
    QTRY_VERIFY_WITH_TIMEOUT(lower.isNull(), 5000);
    QVERIFY(adviceGuard.isNull());
    // Then the balloon above slides down into the free place.
    QVERIFY(upper->m_moveAnimation);
    QTRY_COMPARE_WITH_TIMEOUT(upper->geometry().bottom(), lowerBottom, 3000);
    QCOMPARE(upper->geometry().right(),
        QGuiApplication::primaryScreen()->availableGeometry().right() - 18);
}

void tst_VBalloonAdvice::removeByIdAndUpdateById()
{
    auto *manager = VBalloonAdviceManager::instance();
    auto *first = new TestAdvice(Discussion, 10, QStringLiteral("Topic A"));
    auto *second = new TestAdvice(Discussion, 11, QStringLiteral("Topic B"));
    manager->addAdvices({ first, second });
    VBalloonAdviceWidgetSecondGen *balloon = balloonOf(Discussion);

    second->setText(QStringLiteral("Topic B, 3 new"));
    second->setCount(3);
    QCOMPARE(balloon->m_rows.value(second).second->text(), QStringLiteral("Topic B"));
    manager->updateAdvice(Discussion, 11);
    QCOMPARE(balloon->m_rows.value(second).second->text(), QStringLiteral("Topic B, 3 new"));
    QCOMPARE(balloon->m_rows.value(second).first->text(), QStringLiteral("3"));

    manager->removeAllAdvicesFor(Discussion, 10);
    QCOMPARE(balloon->m_rows.size(), 1);
    QVERIFY(balloon->m_rows.contains(second));
    QVERIFY(!balloon->m_advicesById.contains(10));
}

void tst_VBalloonAdvice::unknownApplicationsAndIdsAreIgnored()
{
    auto *manager = VBalloonAdviceManager::instance();
    manager->addAdvice(nullptr);
    manager->addAdvices({});
    manager->addAdvices({ nullptr });
    manager->removeAdvice(nullptr);
    QVERIFY(balloons().isEmpty());
    manager->addAdvice(new TestAdvice(Twitter, 1, QStringLiteral("one")));
    manager->removeAllAdvicesFor(Facebook);
    manager->removeAllAdvicesFor(Facebook, 1);
    manager->removeAllAdvicesFor(Twitter, 99);
    manager->updateAdvice(Twitter, 99);
    manager->updateAdvice(Facebook, 1);
    TestAdvice stranger(Twitter, 1, QStringLiteral("not handed over"));
    manager->removeAdvice(&stranger);
    QCOMPARE(balloons().size(), 1);
    QCOMPARE(balloonOf(Twitter)->m_rows.size(), 1);
}

void tst_VBalloonAdvice::adviceArrivingWhileBalloonClosesGetsNewBalloon_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("all advices removed") << "removeall";
    QTest::newRow("last advice removed") << "removelast";
    QTest::newRow("close button") << "closebutton";
    QTest::newRow("row clicked") << "activate";
}

void tst_VBalloonAdvice::adviceArrivingWhileBalloonClosesGetsNewBalloon()
{
    QFETCH(QString, how);
    auto *manager = VBalloonAdviceManager::instance();
    auto *old = new TestAdvice(Twitter, 1, QStringLiteral("old"));
    manager->addAdvice(old);
    QPointer<VBalloonAdviceWidgetSecondGen> closing = balloonOf(Twitter);
    QVERIFY(QTest::qWaitForWindowExposed(closing));
    if (how == QLatin1String("removeall"))
        manager->removeAllAdvicesFor(Twitter);
    else if (how == QLatin1String("removelast"))
        manager->removeAdvice(old);
    else if (how == QLatin1String("closebutton"))
        QTest::mouseClick(closing->m_closeButton, Qt::LeftButton);
    else
        QTest::mouseClick(closing->m_rows.value(old).second, Qt::LeftButton, {}, QPoint(2, 2));
    auto *fresh = new TestAdvice(Twitter, 2, QStringLiteral("new"));
    QPointer<VBalloonAdvice> freshGuard(fresh);
    manager->addAdvice(fresh);
    QVERIFY(balloonOf(Twitter) != closing);
    QTRY_VERIFY_WITH_TIMEOUT(closing.isNull(), 5000);
    QVERIFY(freshGuard);
    QVERIFY(balloonOf(Twitter));
    QVERIFY(balloonOf(Twitter)->isVisible());
    QVERIFY(balloonOf(Twitter)->m_rows.contains(fresh));
    QCOMPARE(manager->m_stackingOrder.size(), 1);
}

void tst_VBalloonAdvice::addAdvicesLaysOutEveryBalloon()
{
    auto *tweet = new TestAdvice(Twitter, 1, QStringLiteral("tweet"));
    auto *message = new TestAdvice(Facebook, 1, QStringLiteral("message"));
    auto *tweet2 = new TestAdvice(Twitter, 2, QStringLiteral("tweet 2"));
    VBalloonAdviceManager::instance()->addAdvices({ tweet, message, tweet2 });
    QCOMPARE(balloons().size(), 2);
    QVERIFY(balloonOf(Twitter)->m_rows.value(tweet).second->isVisible());
    QVERIFY(balloonOf(Twitter)->m_rows.value(tweet2).second->isVisible());
    QVERIFY(balloonOf(Facebook)->m_rows.value(message).second->isVisible());
}

void tst_VBalloonAdvice::signOutDeletesBalloonsAndAdvices()
{
    auto *advice = new TestAdvice(Twitter, 1, QStringLiteral("x"));
    QPointer<VBalloonAdvice> guard(advice);
    VBalloonAdviceManager::instance()->addAdvice(advice);
    VBalloonAdviceManager::instance()->addAdvice(new TestAdvice(Facebook, 1, QStringLiteral("y")));
    VComponentCommunication::emitSignOut();
    QTRY_VERIFY(balloons().isEmpty());
    QTRY_VERIFY(guard.isNull());
    QVERIFY(VBalloonAdviceManager::instance()->m_stackingOrder.isEmpty());
}

void tst_VBalloonAdvice::autoCloseWaitsForUserActivity()
{
    setAutoClose(true, 1);
    s_testIdleSeconds = 30;
    VBalloonAdviceManager::instance()->addAdvice(new TestAdvice(Twitter, 1, QStringLiteral("x")));
    QPointer<VBalloonAdviceWidgetSecondGen> balloon = balloonOf(Twitter);
    QVERIFY(balloon->m_autoClosePollTimerId != -1);
    // Away from the computer: the balloon stays well past its delay.
    QTest::qWait(2500);
    QVERIFY(balloon);
    QVERIFY(!balloon->m_autoCloseTimer.isActive());
    // Back at the computer: the delay starts, then the close queue closes it with a fade-out.
    s_testIdleSeconds = 0;
    QTRY_VERIFY_WITH_TIMEOUT(balloon && balloon->m_autoCloseTimer.isActive(), 2000);
    QCOMPARE(balloon->m_autoCloseTimer.interval(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(balloon.isNull(), 8000);
}

void tst_VBalloonAdvice::settingsChangeTurnsAutoCloseOnAndOff()
{
    VBalloonAdviceManager::instance()->addAdvice(new TestAdvice(Twitter, 1, QStringLiteral("x")));
    VBalloonAdviceWidgetSecondGen *balloon = balloonOf(Twitter);
    QCOMPARE(balloon->m_autoClosePollTimerId, -1);
    setAutoClose(true, 8);
    VComponentCommunication::emitSettingsChanged();
    QVERIFY(balloon->m_autoClosePollTimerId != -1);
    QTRY_VERIFY(balloon->m_autoCloseTimer.isActive());
    QCOMPARE(balloon->m_autoCloseTimer.interval(), 8000);
    setAutoClose(false, 8);
    VComponentCommunication::emitSettingsChanged();
    QCOMPARE(balloon->m_autoClosePollTimerId, -1);
    QVERIFY(!balloon->m_autoCloseTimer.isActive());

    // Nobody signed in: the balloons leave their timers alone.
    setAutoClose(true, 8);
    VContact::setCurrentUser(VContact(), QString());
    VComponentCommunication::emitSettingsChanged();
    QCOMPARE(balloon->m_autoClosePollTimerId, -1);
}

void tst_VBalloonAdvice::dueBalloonsCloseOneAfterAnother()
{
    auto *manager = VBalloonAdviceManager::instance();
    manager->addAdvice(new TestAdvice(Twitter, 1, QStringLiteral("a")));
    manager->addAdvice(new TestAdvice(Facebook, 1, QStringLiteral("b")));
    QPointer<VBalloonAdviceWidgetSecondGen> first = balloonOf(Twitter);
    QPointer<VBalloonAdviceWidgetSecondGen> second = balloonOf(Facebook);
    first->closeLater();
    second->closeLater();
    first->closeLater();
    QCOMPARE(manager->m_closeQueue.size(), 2);
    // One per tick of the close queue: the first goes, the second still waits.
    QTRY_COMPARE_WITH_TIMEOUT(manager->m_closeQueue.size(), 1, 3000);
    QVERIFY(manager->m_closeQueue.first() == second);
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull() && second.isNull(), 8000);
    // A new advice takes its balloon out of the queue.
    manager->addAdvice(new TestAdvice(Twitter, 2, QStringLiteral("c")));
    balloonOf(Twitter)->closeLater();
    manager->addAdvice(new TestAdvice(Twitter, 3, QStringLiteral("d")));
    QVERIFY(manager->m_closeQueue.isEmpty());
}

void tst_VBalloonAdvice::olderWidgetPagesThroughAdvices()
{
    VBalloonAdviceWidget *widget = VBalloonAdviceWidget::instance();
    QCOMPARE(widget->size(), QSize(300, 100));
    auto *first = new TestAdvice(Twitter, 1, QString());
    first->setWhatMessage(QStringLiteral("New tweet"));
    auto *second = new TestAdvice(Facebook, 1, QString());
    widget->addAdvice(first);
    widget->addAdvice(second);
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->advices().size(), 2);
    QCOMPARE(widget->m_currentIndex, 1);

    const auto click = [widget](VBalloonAdviceWidget::Area area) {
        const QPoint point = widget->areaRect(area).center();
        QCOMPARE(widget->areaAt(point), area);
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    };
    click(VBalloonAdviceWidget::PreviousArea);
    QCOMPARE(widget->m_currentIndex, 0);
    click(VBalloonAdviceWidget::PreviousArea);
    QCOMPARE(widget->m_currentIndex, 0);
    click(VBalloonAdviceWidget::TextArea);
    QCOMPARE(first->activations, 1);
    QCOMPARE(second->activations, 0);
    click(VBalloonAdviceWidget::NextArea);
    click(VBalloonAdviceWidget::NextArea);
    QCOMPARE(widget->m_currentIndex, 1);
    click(VBalloonAdviceWidget::PictureArea);
    QCOMPARE(second->activations, 1);
    // A press that ends elsewhere does nothing.
    QTest::mousePress(
        widget, Qt::LeftButton, {}, widget->areaRect(VBalloonAdviceWidget::PreviousArea).center());
    QTest::mouseRelease(
        widget, Qt::LeftButton, {}, widget->areaRect(VBalloonAdviceWidget::TitleArea).center());
    QCOMPARE(widget->m_currentIndex, 1);
    QCOMPARE(widget->areaAt(QPoint(299, 99)), VBalloonAdviceWidget::NoArea);
    widget->grab();

    QPointer<VBalloonAdviceWidget> guard(widget);
    click(VBalloonAdviceWidget::CloseArea);
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
}

void tst_VBalloonAdvice::olderWidgetRemovalKeepsIndexInList()
{
    VBalloonAdviceWidget *widget = VBalloonAdviceWidget::instance();
    auto *a = new TestAdvice(Twitter, 1, QString());
    auto *b = new TestAdvice(Twitter, 2, QString());
    auto *c = new TestAdvice(Facebook, 1, QString());
    widget->addAdvice(a);
    widget->addAdvice(b);
    widget->addAdvice(c);
    QCOMPARE(widget->m_currentIndex, 2);
    widget->removeAllAdvicesFor(Twitter, 2);
    QCOMPARE(widget->advices(), QList<VBalloonAdvice *>({ a, c }));
    QCOMPARE(widget->m_currentIndex, 1);
    widget->removeAllAdvicesFor(Facebook);
    QCOMPARE(widget->m_currentIndex, 0);
    widget->removeAdvice(a);
    QVERIFY(widget->advices().isEmpty());
    QCOMPARE(widget->m_currentIndex, -1);
    QVERIFY(!widget->isVisible());
    widget->removeAdvice(nullptr);
    widget->grab();
}

QTEST_MAIN(tst_VBalloonAdvice)
#include "tst_vballoonadvice.moc"
