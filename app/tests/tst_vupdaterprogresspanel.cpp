#include "vbutton.h"
#include "vcomponentcommunication.h"
#include "vlabel.h"
#include "vupdaterprogresspanel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using Bus = VComponentCommunication;

class tst_VUpdaterProgressPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void madeHidden();
    void progressShowsThePercentage_data();
    void progressShowsThePercentage();
    void completeDownloadRemovesTheBarForGood();
    void withdrawnProgressRemovesTheBar();
    void stopAsksTheUpdaterAndRemovesTheBar();
    void pauseAsksTheUpdater();

private:
    QWidget *m_view = nullptr;
    QPointer<VUpdaterProgressPanel> m_bar;
};

void tst_VUpdaterProgressPanel::init()
{
    m_view = new QWidget;
    m_bar = new VUpdaterProgressPanel(m_view);
    m_view->show();
}

void tst_VUpdaterProgressPanel::cleanup()
{
    delete m_view;
}

void tst_VUpdaterProgressPanel::madeHidden()
{
    QVERIFY(!m_bar->isVisible());
    QVERIFY(m_bar->minimumHeight() >= 8);
}

void tst_VUpdaterProgressPanel::progressShowsThePercentage_data()
{
    QTest::addColumn<QList<int>>("reports");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << QList<int> { 0 } << "Download update 0%";
    QTest::newRow("steps") << QList<int> { 5, 42, 99 } << "Download update 99%";
}

void tst_VUpdaterProgressPanel::progressShowsThePercentage()
{
    QFETCH(QList<int>, reports);
    QFETCH(QString, text);
    for (int percent : reports)
        Bus::emitUpdaterProgress(percent);
    QVERIFY(m_bar->isVisible());
    QCOMPARE(m_bar->label()->text(), text);
}

void tst_VUpdaterProgressPanel::completeDownloadRemovesTheBarForGood()
{
    Bus::emitUpdaterProgress(50);
    QVERIFY(m_bar->isVisible());
    Bus::emitUpdaterProgress(100);
    QTRY_VERIFY_WITH_TIMEOUT(m_bar.isNull(), 30000);
    Bus::emitUpdaterProgress(10);
    QCOMPARE(m_view->findChildren<VUpdaterProgressPanel *>().size(), 0);
}

void tst_VUpdaterProgressPanel::withdrawnProgressRemovesTheBar()
{
    Bus::emitUpdaterProgress(50);
    Bus::emitRemoveUpdaterProgress();
    QTRY_VERIFY_WITH_TIMEOUT(m_bar.isNull(), 30000);
}

void tst_VUpdaterProgressPanel::stopAsksTheUpdaterAndRemovesTheBar()
{
    Bus::emitUpdaterProgress(30);
    QSignalSpy stop(Bus::instance(), &Bus::stopUpdater);
    QTest::mouseClick(m_bar->stopButton(), Qt::LeftButton);
    QCOMPARE(stop.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_bar.isNull(), 30000);
}

void tst_VUpdaterProgressPanel::pauseAsksTheUpdater()
{
    Bus::emitUpdaterProgress(30);
    QSignalSpy pause(Bus::instance(), &Bus::pauseUpdater);
    QSignalSpy stop(Bus::instance(), &Bus::stopUpdater);
    QTest::mouseClick(m_bar->pauseButton(), Qt::LeftButton);
    QCOMPARE(pause.size(), 1);
    QCOMPARE(stop.size(), 0);
    QVERIFY(m_bar && m_bar->isVisible());
}

QTEST_MAIN(tst_VUpdaterProgressPanel)
#include "tst_vupdaterprogresspanel.moc"
