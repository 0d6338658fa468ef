#ifndef VORLYN_VBACKTOCALLPANEL_H
#define VORLYN_VBACKTOCALLPANEL_H

#include "vorlynapp_export.h"
#include "vsexyback.h"

#include <QPointer>

namespace vorlyn {

class VLabel;

/*
 * The main view's row "Back to conversation": it shows while a call between users runs and the
 * call panel is not on screen, and takes the user back to the call panel when clicked. A video
 * call never shows it. The call state is asked of the call plug-in's interface each time (the
 * plug-in may not be loaded; then there is no call).
 *
 * The main view holds the bar and hands it its call events (callStaretd, callDone), the changes
 * of its current page and its call panel; the bar keeps the two 1-second checks itself: its own
 * while it is visible, and the main view's while a call between users runs. GUI thread only.
 */
class VORLYNAPP_EXPORT VBackToCallPanel : public VSexyBack
{
    Q_OBJECT

public:
    explicit VBackToCallPanel(QWidget *parent);
    ~VBackToCallPanel() override;

    // Shows or hides the bar for the current call state; forceHide hides it in any case.
    void updateVisibility(bool forceHide);

    // The call panel of the main view; while it is visible the bar stays hidden.
    void setCallPanel(QWidget *callPanel);
    QWidget *callPanel() const { return m_callPanel; }

    // Check intervals and the delay after a call start, in milliseconds (tests shorten them).
    void setCheckInterval(int milliseconds) { m_checkInterval = milliseconds; }
    void setCallStartDelay(int milliseconds) { m_callStartDelay = milliseconds; }
    bool isChecking() const { return m_timer != -1; }
    bool isWatchingTheCall() const { return m_backToCallTimer != -1; }

public Q_SLOTS:
    void gotoCallWindow();

    // The main view's side: its call events, its page changes and its check.
    void onCallStarted();
    void onCallStopped();
    void updateBackToCallPanelVisibility();
    void onCurrentWidgetChanged(int index);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void watchCallInterface();
    void stopChecking();

    VLabel *m_iconLabel = nullptr;
    int m_timer = -1;
    int m_backToCallTimer = -1;
    QPointer<QWidget> m_callPanel;
    int m_checkInterval = 1000;
    int m_callStartDelay = 250;
};

} // namespace vorlyn

#endif
