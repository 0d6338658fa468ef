#ifndef VORLYN_VMENUITEM_H
#define VORLYN_VMENUITEM_H

#include "gui_export.h"

#include <QFrame>

class QLabel;

namespace vorlyn {

/*
 * A clickable one-line entry for home-made popup menus: an optional small icon and a text on a
 * background that darkens while the mouse is over it. Always 24 pixels high. GUI thread only.
 */
class GUI_EXPORT VMenuItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString icon READ icon WRITE setIcon)

public:
    explicit VMenuItem(QWidget *parent = nullptr);
    ~VMenuItem() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString icon() const { return m_icon; }
    void setIcon(const QString &path);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setBackground(int role);

    QLabel *m_iconLabel;
    QLabel *m_textLabel;
    QString m_text;
    QString m_icon;
};

} // namespace vorlyn

#endif
