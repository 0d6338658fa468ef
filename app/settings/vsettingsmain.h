#ifndef VORLYN_VSETTINGSMAIN_H
#define VORLYN_VSETTINGSMAIN_H

#include "vorlynapp_export.h"

#include <QDialog>

class QLabel;

namespace vorlyn {

/*
 * The program's one settings dialog, created on first use. So far it only knows which page was
 * asked for; the pages come with the settings dialog's own work. GUI thread only.
 */
class VORLYNAPP_EXPORT VSettingsMain : public QDialog
{
    Q_OBJECT

public:
    static VSettingsMain *instance();
    ~VSettingsMain() override;

    // Shows the dialog at the page with that id; -1 is its first page (id 0).
    void openSettingsDialog(int pageId);
    int currentPageId() const { return m_pageId; }

private:
    VSettingsMain();

    int m_pageId = 0;
    QLabel *m_page = nullptr;
};

} // namespace vorlyn

#endif
