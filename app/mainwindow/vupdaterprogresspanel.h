#ifndef VORLYN_VUPDATERPROGRESSPANEL_H
#define VORLYN_VUPDATERPROGRESSPANEL_H

#include "vorlynapp_export.h"
#include "vsexyback.h"

#include <QPointer>

class VButton;

namespace vorlyn {

class VLabel;

/*
 * The main view's row that shows the progress of an update download, with buttons to pause and
 * to stop it. It follows the updater's signals on the component bus and removes itself when
 * the download is complete, stopped or withdrawn; it does not come back before the next main
 * view. Made hidden. GUI thread only.
 */
class VORLYNAPP_EXPORT VUpdaterProgressPanel : public VSexyBack
{
    Q_OBJECT

public:
    explicit VUpdaterProgressPanel(QWidget *parent);
    ~VUpdaterProgressPanel() override;

    VLabel *label() const { return m_label; }
    VButton *pauseButton() const { return m_pauseButton; }
    VButton *stopButton() const { return m_stopButton; }

public Q_SLOTS:
    void onUpdaterProgress(int percent);
    void onCancelUpdater();

private:
    QPointer<VLabel> m_label;
    VButton *m_pauseButton = nullptr;
    VButton *m_stopButton = nullptr;
};

} // namespace vorlyn

#endif
