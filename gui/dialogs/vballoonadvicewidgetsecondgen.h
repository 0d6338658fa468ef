#ifndef VORLYN_VBALLOONADVICEWIDGETSECONDGEN_H
#define VORLYN_VBALLOONADVICEWIDGETSECONDGEN_H

#include "gui_export.h"
#include "vprotocoldef.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QTimer>

class QLabel;
class QTimeLine;
class VBalloonAdvice;
class VButton;
class tst_VBalloonAdvice;

namespace vorlyn {
class VLabel;
}

/*
 * The balloon of one protocol application: a frameless window that stays on top and lists
 * every advice of the application as a row (count and text). A click on a row runs the
 * advice's action and removes it. When the user chose so, the balloon closes by itself some
 * seconds after the user was last seen at the computer. Made and stacked by the balloon
 * manager; deletes itself when closed and at sign-out. GUI thread only.
 */
class GUI_EXPORT VBalloonAdviceWidgetSecondGen : public QFrame
{
    Q_OBJECT

public:
    ~VBalloonAdviceWidgetSecondGen() override;

Q_SIGNALS:
    // To the manager that made the balloon: close it now, close it when its turn comes, and the
    // balloon is going away.
    void closeRequested();
    void closeLaterRequested();
    void aboutToBeDestroyed();

public Q_SLOTS:
    void updateAdvices();
    void updateWidgetsPositions();
    void moveDown(int y);

protected Q_SLOTS:
    void activateAdvice();
    void nextMoveStep(int frame);
    void closeLater();
    void onAtSettingsChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private Q_SLOTS:
    void soonCloseButtonClicked();

private:
    friend class VBalloonAdviceManager;
    friend class ::tst_VBalloonAdvice;

    explicit VBalloonAdviceWidgetSecondGen(vorlyn::VProtocolDef::Application application);

    void addAdvice(VBalloonAdvice *advice, bool relayout);
    void removeAdvice(VBalloonAdvice *advice);
    void removeAdviceById(int messageId);
    void refreshRow(VBalloonAdvice *advice);
    static bool autoCloseEnabled();

    vorlyn::VProtocolDef::Application m_application;
    QList<VBalloonAdvice *> m_advices;
    QMap<int, VBalloonAdvice *> m_advicesById;
    VButton *m_closeButton = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QMap<VBalloonAdvice *, QPair<vorlyn::VLabel *, vorlyn::VLabel *>> m_rows;
    QPointer<QTimeLine> m_moveAnimation;
    int m_autoClosePollTimerId = -1;
    QTimer m_autoCloseTimer;

    // The user's idle time in whole seconds; the operating system's by default.
    static int (*s_idleTime)();
};

#endif
