#ifndef VORLYN_RIPPLEMYDATA_H
#define VORLYN_RIPPLEMYDATA_H

#include "ui_ripplemydata.h"
#include "vorlynapp_export.h"

#include <QWidget>

namespace vorlyn {

class VContactSignalMapper;

/*
 * Asks the user, once, to check the own first and last name before the first mail, screenshot
 * or pictures action of a run. Saving writes the names into the user's own record, stores that
 * the question was answered and lets the side panel repeat the waiting action. The edits
 * follow the own record while the page lives. GUI thread only.
 */
class VORLYNAPP_EXPORT RippleMyData : public QWidget, public Ui::RippleMyDataClass
{
    Q_OBJECT

public:
    explicit RippleMyData(QWidget *parent = nullptr);
    ~RippleMyData() override;

    // The note that mail goes out with the registration address: shown for mail, not for SMS.
    void setMailNoteVisible(bool visible);

public Q_SLOTS:
    void save();
    // Back to the contact list without saving; no button of the page offers it.
    void cancel();

private:
    VContactSignalMapper *m_mapper = nullptr;
};

} // namespace vorlyn

#endif
