#ifndef VORLYN_RIPPLEINFORMATION_H
#define VORLYN_RIPPLEINFORMATION_H

#include "ui_rippleinformation.h"
#include "vorlynapp_export.h"

#include <QTimer>
#include <QWidget>

namespace vorlyn {

/*
 * Tells the user, after a mail with a chat invitation, what the friend will receive. Armed
 * each time the side panel shows it, it returns to the contact list when the user presses OK
 * or, failing that, by itself after a while (10 s unless changed); whichever comes first
 * disarms it. The check box stores at once whether the page is to be shown again. GUI thread
 * only.
 */
class VORLYNAPP_EXPORT RippleInformation : public QWidget, public Ui::RippleInformationClass
{
    Q_OBJECT

public:
    explicit RippleInformation(QWidget *parent = nullptr);
    ~RippleInformation() override;

    void startAutoClose();
    bool isCloseArmed() const { return m_closeArmed; }

    // How long the armed page waits before it closes by itself (10000 ms unless changed).
    int autoCloseInterval() const { return m_autoClose.interval(); }
    void setAutoCloseInterval(int milliseconds) { m_autoClose.setInterval(milliseconds); }

public Q_SLOTS:
    void okClicked();
    void setShowAgain(bool noMore);

private:
    bool m_closeArmed = false;
    QTimer m_autoClose;
};

} // namespace vorlyn

#endif
