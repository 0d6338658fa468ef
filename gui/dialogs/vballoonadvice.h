#ifndef VORLYN_VBALLOONADVICE_H
#define VORLYN_VBALLOONADVICE_H

#include "gui_export.h"
#include "vprotocoldef.h"

#include <QObject>
#include <QPixmap>
#include <QString>

/*
 * One piece of news of a protocol application for the desktop balloons. A plug-in derives its
 * own advice with the action that activate() runs, fills it and hands it to the balloon manager,
 * which owns it from then on. The setters only store: a plug-in that changes an advice already
 * shown asks the manager to update it. GUI thread only.
 */
class GUI_EXPORT VBalloonAdvice : public QObject
{
    Q_OBJECT

public:
    VBalloonAdvice();
    ~VBalloonAdvice() override;

    // The advice's action, run when the user clicks its row.
    virtual void activate() = 0;

    QString whereMessage() const { return m_whereMessage; }
    void setWhereMessage(const QString &message) { m_whereMessage = message; }
    QString whatMessage() const { return m_whatMessage; }
    void setWhatMessage(const QString &message) { m_whatMessage = message; }
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    int count() const { return m_count; }
    // Also turns showing the count on.
    void setCount(int count);
    bool showCount() const { return m_showCount; }
    void setShowCount(bool show) { m_showCount = show; }
    QPixmap applicationPixmap() const { return m_applicationPixmap; }
    void setApplicationPixmap(const QPixmap &pixmap) { m_applicationPixmap = pixmap; }
    vorlyn::VProtocolDef::Application application() const { return m_application; }
    void setApplication(vorlyn::VProtocolDef::Application application)
    {
        m_application = application;
    }
    int messageId() const { return m_messageId; }
    void setMessageId(int id) { m_messageId = id; }

private:
    QString m_whereMessage;
    QString m_whatMessage;
    QString m_text;
    int m_count = 0;
    bool m_showCount = false;
    QPixmap m_applicationPixmap;
    vorlyn::VProtocolDef::Application m_application = vorlyn::VProtocolDef::Application(0);
    int m_messageId = -1;
};

#endif
