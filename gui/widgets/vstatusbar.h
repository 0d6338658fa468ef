#ifndef VORLYN_VSTATUSBAR_H
#define VORLYN_VSTATUSBAR_H

#include "gui_export.h"

#include <QRect>
#include <QStatusBar>

class QTimer;
class tst_VStatusBar;

namespace vorlyn {

/*
 * The status bar at the foot of the program's windows: under the program style it paints one
 * message of its own (rich text allowed) over the skin background with the program logo, takes
 * the fixed height the style decides and lets the user move its window by dragging it.
 * GUI thread only.
 */
class GUI_EXPORT VStatusBar : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(bool messagesEnabled READ messagesEnabled WRITE setMessagesEnabled)
    Q_PROPERTY(QRect messageIndents READ messageIndents WRITE setMessageIndents)
    Q_PROPERTY(Qt::Alignment messageAlignment READ messageAlignment WRITE setMessageAlignment)
    Q_PROPERTY(bool logoEnabled READ logoEnabled WRITE setLogoEnabled)
    Q_PROPERTY(Qt::Alignment logoAlignment READ logoAlignment WRITE setLogoAlignment)

public:
    explicit VStatusBar(QWidget *parent = nullptr);
    ~VStatusBar() override;

    bool messagesEnabled() const { return m_messagesEnabled; }
    void setMessagesEnabled(bool on);
    QRect messageIndents() const { return m_messageIndents; }
    void setMessageIndents(QRect indents);
    Qt::Alignment messageAlignment() const { return m_messageAlignment; }
    void setMessageAlignment(Qt::Alignment alignment);
    bool logoEnabled() const { return m_logoEnabled; }
    void setLogoEnabled(bool on);
    Qt::Alignment logoAlignment() const { return m_logoAlignment; }
    void setLogoAlignment(Qt::Alignment alignment);
    QString currentMessage() const { return m_message; }

public Q_SLOTS:
    void showMessage(const QString &text, int timeout);
    void showMessage(const QString &text) { showMessage(text, 0); }
    void clearMessage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class ::tst_VStatusBar;

    void adaptHeight();
    QRect messageRect() const;

    bool m_messagesEnabled = false;
    QString m_message;
    QRect m_messageIndents = QRect(QPoint(6, 0), QPoint(-6, 0));
    Qt::Alignment m_messageAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_logoEnabled = true;
    Qt::Alignment m_logoAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    int m_topMargin = 0;
    QTimer *m_messageTimer = nullptr;
};

} // namespace vorlyn

#endif
