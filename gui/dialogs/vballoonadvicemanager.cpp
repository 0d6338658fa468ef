#include "vballoonadvicemanager.h"

#include "vballoonadvice.h"
#include "vballoonadvicewidgetsecondgen.h"
#include "vdebug.h"

#include <QGuiApplication>
#include <QMutexLocker>
#include <QScreen>
#include <QTimerEvent>

QPointer<VBalloonAdviceManager> VBalloonAdviceManager::s_instance;
QMutex VBalloonAdviceManager::s_mutex;

VBalloonAdviceManager::VBalloonAdviceManager()
    : QObject(nullptr)
{ }

VBalloonAdviceManager::~VBalloonAdviceManager()
{
    if (m_closeQueueTimerId != -1)
        killTimer(m_closeQueueTimerId);
}

VBalloonAdviceManager *VBalloonAdviceManager::instance()
{
    QMutexLocker locker(&s_mutex);
    if (!s_instance)
        s_instance = new VBalloonAdviceManager;
    return s_instance;
}

bool VBalloonAdviceManager::hasInstance()
{
    return !s_instance.isNull();
}

void VBalloonAdviceManager::removeInstance()
{
    QMutexLocker locker(&s_mutex);
    delete s_instance.data();
    s_instance = nullptr;
}

VBalloonAdviceWidgetSecondGen *VBalloonAdviceManager::balloonFor(
    vorlyn::VProtocolDef::Application application, bool create)
{
    VBalloonAdviceWidgetSecondGen *balloon = m_balloons.value(application);
    if (balloon && create && balloon->m_advices.isEmpty()) {
        // An empty balloon is on its way out; new advices get a balloon of their own.
        m_balloons.remove(application);
        balloon = nullptr;
    }
    if (!balloon && create) {
        balloon = new VBalloonAdviceWidgetSecondGen(application);
        connect(balloon, &VBalloonAdviceWidgetSecondGen::closeRequested, this,
            [this, balloon]() { closeBalloon(balloon); });
        connect(balloon, &VBalloonAdviceWidgetSecondGen::closeLaterRequested, this,
            [this, balloon]() { closeLater(balloon); });
        connect(balloon, &VBalloonAdviceWidgetSecondGen::aboutToBeDestroyed, this,
            [this, balloon]() { removeBalloonWidget(balloon); });
        m_balloons.insert(application, balloon);
        m_stackingOrder.append(balloon);
    }
    return balloon;
}

void VBalloonAdviceManager::addAdvice(VBalloonAdvice *advice)
{
    if (!advice)
        return;
    VBalloonAdviceWidgetSecondGen *balloon = balloonFor(advice->application(), true);
    m_closeQueue.removeAll(balloon);
    balloon->addAdvice(advice, true);
    updateBalloonWidgetsGeometry(false);
    if (m_closeQueueTimerId == -1)
        m_closeQueueTimerId = startTimer(1000);
}

void VBalloonAdviceManager::addAdvices(const QList<VBalloonAdvice *> &advices)
{
    if (advices.isEmpty())
        return;
    // Each balloon lays itself out once, with the last advice of the list that it receives.
    QMap<vorlyn::VProtocolDef::Application, qsizetype> lastOfApplication;
    for (qsizetype i = 0; i < advices.size(); ++i) {
        if (advices.at(i))
            lastOfApplication.insert(advices.at(i)->application(), i);
    }
    for (qsizetype i = 0; i < advices.size(); ++i) {
        VBalloonAdvice *advice = advices.at(i);
        if (!advice)
            continue;
        VBalloonAdviceWidgetSecondGen *balloon = balloonFor(advice->application(), true);
        m_closeQueue.removeAll(balloon);
        balloon->addAdvice(advice, lastOfApplication.value(advice->application()) == i);
    }
    updateBalloonWidgetsGeometry(false);
}

void VBalloonAdviceManager::removeAdvice(VBalloonAdvice *advice)
{
    if (!advice)
        return;
    if (VBalloonAdviceWidgetSecondGen *balloon = balloonFor(advice->application(), false))
        balloon->removeAdvice(advice);
    updateBalloonWidgetsGeometry(false);
}

void VBalloonAdviceManager::removeAllAdvicesFor(vorlyn::VProtocolDef::Application application)
{
    if (VBalloonAdviceWidgetSecondGen *balloon = balloonFor(application, false))
        closeBalloon(balloon);
}

void VBalloonAdviceManager::removeAllAdvicesFor(
    vorlyn::VProtocolDef::Application application, int messageId)
{
    VBalloonAdviceWidgetSecondGen *balloon = balloonFor(application, false);
    if (!balloon || !balloon->m_advicesById.contains(messageId))
        return;
    balloon->removeAdviceById(messageId);
    updateBalloonWidgetsGeometry(false);
}

void VBalloonAdviceManager::updateAdvice(
    vorlyn::VProtocolDef::Application application, int messageId)
{
    VBalloonAdviceWidgetSecondGen *balloon = balloonFor(application, false);
    if (!balloon || !balloon->m_advicesById.contains(messageId))
        return;
    balloon->updateAdvices();
    updateBalloonWidgetsGeometry(false);
}

void VBalloonAdviceManager::closeBalloon(VBalloonAdviceWidgetSecondGen *balloon)
{
    // A closing balloon fades out for a while; advices that arrive meanwhile get a new balloon
    // instead of vanishing with it.
    const auto application = m_balloons.key(balloon, balloon->m_application);
    if (m_balloons.value(application) == balloon)
        m_balloons.remove(application);
    balloon->close();
}

void VBalloonAdviceManager::updateBalloonWidgetsGeometry(bool animate)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    VDEBUG("gui") << "Desktop area :" << area;
    int bottom = area.bottom() - 28;
    const QList<QPointer<VBalloonAdviceWidgetSecondGen>> balloons = m_stackingOrder;
    for (const QPointer<VBalloonAdviceWidgetSecondGen> &balloon : balloons) {
        if (!balloon || !balloon->isVisible())
            continue;
        if (balloon->m_advices.isEmpty()) {
            balloon->hide();
            QTimer::singleShot(500, balloon.data(), &QWidget::close);
            continue;
        }
        QRect target(QPoint(0, 0), balloon->size());
        target.moveRight(area.right() - 18);
        target.moveBottom(bottom - 1);
        bottom = target.top() - 2;
        if (target == balloon->geometry())
            continue;
        if (animate)
            balloon->moveDown(target.top());
        else
            balloon->setGeometry(target);
    }
}

void VBalloonAdviceManager::removeBalloonWidget(VBalloonAdviceWidgetSecondGen *balloon)
{
    for (auto it = m_balloons.begin(); it != m_balloons.end();) {
        if (it.value() == balloon || it.value().isNull())
            it = m_balloons.erase(it);
        else
            ++it;
    }
    m_stackingOrder.removeAll(balloon);
    m_stackingOrder.removeAll(nullptr);
    m_closeQueue.removeAll(balloon);
    m_closeQueue.removeAll(nullptr);
    updateBalloonWidgetsGeometry(true);
    if (m_closeQueue.isEmpty() && m_closeQueueTimerId != -1) {
        killTimer(m_closeQueueTimerId);
        m_closeQueueTimerId = -1;
    }
}

void VBalloonAdviceManager::closeLater(VBalloonAdviceWidgetSecondGen *balloon)
{
    if (!balloon)
        return;
    if (!m_closeQueue.contains(balloon))
        m_closeQueue.append(balloon);
    if (m_closeQueueTimerId == -1)
        m_closeQueueTimerId = startTimer(1000);
}

void VBalloonAdviceManager::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_closeQueueTimerId) {
        QObject::timerEvent(event);
        return;
    }
    while (!m_closeQueue.isEmpty()) {
        QPointer<VBalloonAdviceWidgetSecondGen> balloon = m_closeQueue.takeFirst();
        if (balloon) {
            closeBalloon(balloon);
            break;
        }
    }
}
