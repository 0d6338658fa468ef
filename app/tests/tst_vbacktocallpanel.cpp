#include "vbacktocallpanel.h"
#include "vcomponentcommunication.h"
#include "vlinkbutton.h"
#include "vvoipcommunicationinterface.h"

#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

// The call plug-in's side of the interface, with a call state the test sets.
class BackToCallPlugin : public VVoipCommunicationInterface
{
public:
    bool active = false;
    bool hasCall = false;
    bool busy = false;
    bool video = false;
    CallType type = ctNone;

    bool isCallActive() override { return active; }
    bool hasActiveCall() override { return hasCall; }
    bool isBusyWithCall() override { return busy; }
    CallType currentCallType() override { return type; }
    bool isVideoCallRunning() override { return video; }
    bool hangUpCall() override { return false; }
    int speakerVolume() override { return 0; }
    void setSpeakerVolume(int) override { }
    int microphoneVolume() override { return 0; }
    void setMicrophoneVolume(int) override { }
    bool isSpeakerMuted() override { return false; }
    void muteSpeaker(bool) override { }
    bool isMicrophoneMuted() override { return false; }
    void muteMicrophone(bool) override { }
    void spareOperation1(int) override { }
    void spareOperation2(int) override { }
    void popupAudioDeviceControl(const QPoint &) override { }
    void popupAudioDeviceControl(QWidget *, const QPoint &) override { }

    void startAudioCall()
    {
        active = hasCall = busy = true;
        video = false;
        type = ctVoip;
        emit callStaretd();
    }
    void endCall()
    {
        active = hasCall = busy = false;
        video = false;
        type = ctNone;
        emit callDone();
    }
};

} // namespace

class tst_VBackToCallPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void followsTheCallState_data();
    void followsTheCallState();
    void withoutCallPluginStaysHidden();
    void tickHidesWhenTheCallEnds_data();
    void tickHidesWhenTheCallEnds();
    void linkOpensTheCallPanel();
    void callDoneHides();
    void audioCallShowsWhileTheCallPanelIsAway();
    void videoCallNeverShows();
    void callStopStopsTheWatch();

private:
    // The main view's page stack with the contact list and the call panel, and the bar under it.
    void buildView();

    std::unique_ptr<BackToCallPlugin> m_plugin;
    std::unique_ptr<QWidget> m_view;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_contactList = nullptr;
    QWidget *m_callPanel = nullptr;
    VBackToCallPanel *m_bar = nullptr;
};

void tst_VBackToCallPanel::init()
{
    m_plugin = std::make_unique<BackToCallPlugin>();
    buildView();
}

void tst_VBackToCallPanel::cleanup()
{
    m_view.reset();
    m_plugin.reset();
}

void tst_VBackToCallPanel::buildView()
{
    m_view = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_view.get());
    m_pages = new QStackedWidget(m_view.get());
    m_contactList = new QWidget(m_pages);
    m_callPanel = new QWidget(m_pages);
    m_pages->addWidget(m_contactList);
    m_pages->addWidget(m_callPanel);
    m_bar = new VBackToCallPanel(m_view.get());
    m_bar->setCheckInterval(10);
    m_bar->setCallStartDelay(10);
    m_bar->setCallPanel(m_callPanel);
    layout->addWidget(m_pages);
    layout->addWidget(m_bar);
    // What the main view connects.
    connect(m_plugin.get(), &VVoipCommunicationInterface::callStaretd, m_bar,
        &VBackToCallPanel::onCallStarted);
    connect(m_plugin.get(), &VVoipCommunicationInterface::callDone, m_bar,
        &VBackToCallPanel::onCallStopped);
    connect(
        m_pages, &QStackedWidget::currentChanged, m_bar, &VBackToCallPanel::onCurrentWidgetChanged);
    m_bar->hide();
    m_view->show();
}

void tst_VBackToCallPanel::followsTheCallState_data()
{
    QTest::addColumn<bool>("hasCall");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("forceHide");
    QTest::addColumn<bool>("visible");
    QTest::newRow("no call") << false << false << false << false << false << false;
    QTest::newRow("audio call") << true << true << true << false << false << true;
    QTest::newRow("only busy") << false << true << false << false << false << true;
    QTest::newRow("only active") << false << false << true << false << false << true;
    QTest::newRow("video call") << true << true << true << true << false << false;
    QTest::newRow("forced") << true << true << true << false << true << false;
}

void tst_VBackToCallPanel::followsTheCallState()
{
    QFETCH(bool, hasCall);
    QFETCH(bool, busy);
    QFETCH(bool, active);
    QFETCH(bool, video);
    QFETCH(bool, forceHide);
    QFETCH(bool, visible);
    m_plugin->hasCall = hasCall;
    m_plugin->busy = busy;
    m_plugin->active = active;
    m_plugin->video = video;
    m_bar->updateVisibility(forceHide);
    QCOMPARE(m_bar->isVisible(), visible);
    QCOMPARE(m_bar->isChecking(), visible);
}

void tst_VBackToCallPanel::withoutCallPluginStaysHidden()
{
    m_plugin.reset();
    QVERIFY(!VVoipCommunicationInterface::instance());
    m_bar->updateVisibility(false);
    QVERIFY(!m_bar->isVisible());
    m_bar->onCallStarted();
    QTest::qWait(50);
    QVERIFY(!m_bar->isVisible());
    QVERIFY(!m_bar->isWatchingTheCall());
}

void tst_VBackToCallPanel::tickHidesWhenTheCallEnds_data()
{
    QTest::addColumn<bool>("videoStarts");
    QTest::newRow("call over") << false;
    QTest::newRow("video switched on") << true;
}

void tst_VBackToCallPanel::tickHidesWhenTheCallEnds()
{
    QFETCH(bool, videoStarts);
    m_plugin->hasCall = m_plugin->busy = m_plugin->active = true;
    m_bar->updateVisibility(false);
    QVERIFY(m_bar->isVisible());
    QTest::qWait(30);
    QVERIFY(m_bar->isVisible()); // ticks while the call runs change nothing
    if (videoStarts)
        m_plugin->video = true;
    else
        m_plugin->hasCall = false; // no callDone: the tick alone notices
    QTRY_VERIFY_WITH_TIMEOUT(!m_bar->isVisible(), 30000);
    QVERIFY(!m_bar->isChecking());
}

void tst_VBackToCallPanel::linkOpensTheCallPanel()
{
    m_plugin->hasCall = m_plugin->busy = m_plugin->active = true;
    m_bar->updateVisibility(false);
    QSignalSpy opened(VComponentCommunication::instance(), &VComponentCommunication::openPanel);
    auto *link = m_bar->findChild<VLinkButton *>();
    QVERIFY(link);
    QCOMPARE(link->text(), QStringLiteral("Back to conversation"));
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(0).value<VComponentCommunication::VVorlynPanel>(),
        VComponentCommunication::vvpVoip);
    QCOMPARE(opened.first().at(1).toBool(), true);
    QVERIFY(!m_bar->isVisible());
    QVERIFY(!m_bar->isChecking());
}

void tst_VBackToCallPanel::callDoneHides()
{
    m_plugin->startAudioCall();
    QTRY_VERIFY_WITH_TIMEOUT(m_bar->isVisible(), 30000);
    m_plugin->endCall();
    QVERIFY(!m_bar->isVisible());
    QVERIFY(!m_bar->isChecking());
}

void tst_VBackToCallPanel::audioCallShowsWhileTheCallPanelIsAway()
{
    m_pages->setCurrentWidget(m_callPanel);
    m_plugin->startAudioCall();
    QVERIFY(m_bar->isWatchingTheCall());
    QTest::qWait(50);
    QVERIFY(!m_bar->isVisible()); // the call panel is on screen

    m_pages->setCurrentWidget(m_contactList);
    QVERIFY(m_bar->isVisible());
    m_pages->setCurrentWidget(m_callPanel);
    QVERIFY(!m_bar->isVisible());

    // The call panel goes away without a page change: the main view's check notices.
    m_pages->setCurrentWidget(m_contactList);
    m_bar->hide();
    QTRY_VERIFY_WITH_TIMEOUT(m_bar->isVisible(), 30000);
}

void tst_VBackToCallPanel::videoCallNeverShows()
{
    m_plugin->active = m_plugin->hasCall = m_plugin->busy = true;
    m_plugin->video = true;
    m_plugin->type = VVoipCommunicationInterface::ctVoip;
    emit m_plugin->callStaretd();
    QTest::qWait(60);
    QVERIFY(!m_bar->isVisible());
    m_pages->setCurrentWidget(m_callPanel);
    m_pages->setCurrentWidget(m_contactList);
    QVERIFY(!m_bar->isVisible());
}

void tst_VBackToCallPanel::callStopStopsTheWatch()
{
    m_plugin->startAudioCall();
    QTRY_VERIFY_WITH_TIMEOUT(m_bar->isVisible(), 30000);
    QVERIFY(m_bar->isWatchingTheCall());
    m_plugin->endCall();
    QVERIFY(!m_bar->isWatchingTheCall());
    QTest::qWait(50);
    QVERIFY(!m_bar->isVisible());

    // A call to a telephone number (not between users) has no watch of the main view.
    m_plugin->active = m_plugin->hasCall = m_plugin->busy = true;
    m_plugin->type = VVoipCommunicationInterface::ctSip;
    emit m_plugin->callStaretd();
    QVERIFY(!m_bar->isWatchingTheCall());
    QTRY_VERIFY_WITH_TIMEOUT(m_bar->isVisible(), 30000);
}

QTEST_MAIN(tst_VBackToCallPanel)
#include "tst_vbacktocallpanel.moc"
