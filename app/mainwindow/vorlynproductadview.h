#ifndef VORLYN_VORLYNPRODUCTADVIEW_H
#define VORLYN_VORLYNPRODUCTADVIEW_H

#include "vorlynapp_export.h"

#include <QWidget>

class QLabel;
class VButton;

namespace vorlyn {

class VLabel;

/*
 * The one-line strip of the main view that shows the current product advertisement: its icon
 * and its text, which runs the message's action when clicked, and a close button that hides the
 * strip until the next message is drawn. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynProductAdView : public QWidget
{
    Q_OBJECT

public:
    explicit VorlynProductAdView(QWidget *parent);
    ~VorlynProductAdView() override;

    // Whether the user closed the strip; kept per user in "productad/closedbyuser".
    bool closedByUser() const;
    void setClosedByUser(bool closed);

    QLabel *iconLabel() const { return m_iconLabel; }
    VLabel *textLabel() const { return m_textLabel; }
    VButton *closeButton() const { return m_closeButton; }

protected Q_SLOTS:
    void onShowNewAd();
    void onExecuteAd();
    void onClose();

private:
    QLabel *m_iconLabel = nullptr;
    VLabel *m_textLabel = nullptr;
    VButton *m_closeButton = nullptr;
};

} // namespace vorlyn

#endif
