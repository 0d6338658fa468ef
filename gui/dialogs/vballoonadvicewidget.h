#ifndef VORLYN_VBALLOONADVICEWIDGET_H
#define VORLYN_VBALLOONADVICEWIDGET_H

#include "gui_export.h"
#include "vprotocoldef.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class VBalloonAdvice;
class tst_VBalloonAdvice;

/*
 * The single-window form of the desktop balloon: one window in the bottom-right corner that
 * pages through all advices, one at a time, with previous and next arrows. Owns the advices it
 * holds. One instance; GUI thread only.
 */
class GUI_EXPORT VBalloonAdviceWidget : public QWidget
{
    Q_OBJECT

public:
    enum Area {
        NoArea = 0,
        TitleArea = 1,
        PictureArea = 2,
        TextArea = 3,
        CloseArea = 4,
        PreviousArea = 5,
        NextArea = 6,
        PagerArea = 7
    };

    static VBalloonAdviceWidget *instance();
    ~VBalloonAdviceWidget() override;

    const QList<VBalloonAdvice *> &advices() const { return m_advices; }
    void addAdvice(VBalloonAdvice *advice);
    void removeAdvice(VBalloonAdvice *advice);
    void removeAllAdvicesFor(vorlyn::VProtocolDef::Application application);
    void removeAllAdvicesFor(vorlyn::VProtocolDef::Application application, int messageId);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class ::tst_VBalloonAdvice;

    VBalloonAdviceWidget();

    QRect areaRect(Area area) const;
    Area areaAt(QPoint position) const;
    void removeAdvices(vorlyn::VProtocolDef::Application application, bool anyId, int messageId);

    QList<VBalloonAdvice *> m_advices;
    int m_currentIndex = -1;
    QPixmap m_background;
    Area m_pressedArea = NoArea;
    Area m_hoverArea = NoArea;

    static QPointer<VBalloonAdviceWidget> s_instance;
};

#endif
