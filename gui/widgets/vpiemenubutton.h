#ifndef VORLYN_VPIEMENUBUTTON_H
#define VORLYN_VPIEMENUBUTTON_H

#include "vbutton.h"
#include "vcontact.h"

#include <QPointer>

namespace vorlyn {

class VPieMenu;

/*
 * A button that opens a pie menu for its contact when pressed; its mouse events never reach
 * its parent. GUI thread only.
 */
class GUI_EXPORT VPieMenuButton : public VButton
{
    Q_OBJECT

public:
    explicit VPieMenuButton(QWidget *parent = nullptr,
        const QPixmap &picture = QPixmap(QStringLiteral(":/piemenu-30x30.png")));
    ~VPieMenuButton() override;

    VPieMenu *pieMenu();
    void setContact(const VContact &contact);
    VContact contact() const { return m_contact; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private Q_SLOTS:
    void showPieMenu();

private:
    QPointer<VPieMenu> m_pieMenu;
    VContact m_contact;
};

} // namespace vorlyn

#endif
