#ifndef VORLYN_VBALLOONADVICEMANAGER_H
#define VORLYN_VBALLOONADVICEMANAGER_H

#include "gui_export.h"
#include "vprotocoldef.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>

class VBalloonAdvice;
class VBalloonAdviceWidgetSecondGen;
class tst_VBalloonAdvice;

/*
 * Keeps one balloon window per protocol application, stacks the balloons upward from the
 * bottom-right corner of the desktop and closes balloons that are due one per second. The
 * balloons own the advices handed to them. GUI thread only; only instance() and
 * removeInstance() take the static mutex.
 */
class GUI_EXPORT VBalloonAdviceManager : public QObject
{
    Q_OBJECT

public:
    static VBalloonAdviceManager *instance();
    static bool hasInstance();
    static void removeInstance();

    void addAdvice(VBalloonAdvice *advice);
    void addAdvices(const QList<VBalloonAdvice *> &advices);
    void removeAdvice(VBalloonAdvice *advice);
    void removeAllAdvicesFor(vorlyn::VProtocolDef::Application application);
    void removeAllAdvicesFor(vorlyn::VProtocolDef::Application application, int messageId);
    void updateAdvice(vorlyn::VProtocolDef::Application application, int messageId);

protected:
    void updateBalloonWidgetsGeometry(bool animate);
    void removeBalloonWidget(VBalloonAdviceWidgetSecondGen *balloon);
    void closeLater(VBalloonAdviceWidgetSecondGen *balloon);
    void timerEvent(QTimerEvent *event) override;

private:
    friend class ::tst_VBalloonAdvice;

    VBalloonAdviceManager();
    ~VBalloonAdviceManager() override;

    VBalloonAdviceWidgetSecondGen *balloonFor(
        vorlyn::VProtocolDef::Application application, bool create);
    void closeBalloon(VBalloonAdviceWidgetSecondGen *balloon);

    QMap<vorlyn::VProtocolDef::Application, QPointer<VBalloonAdviceWidgetSecondGen>> m_balloons;
    QList<QPointer<VBalloonAdviceWidgetSecondGen>> m_stackingOrder;
    QList<QPointer<VBalloonAdviceWidgetSecondGen>> m_closeQueue;
    int m_closeQueueTimerId = -1;

    static QPointer<VBalloonAdviceManager> s_instance;
    static QMutex s_mutex;
};

#endif
