#ifndef VORLYN_VLISTSETTINGPAGETABWIDGET_H
#define VORLYN_VLISTSETTINGPAGETABWIDGET_H

#include "vorlynapp_export.h"

#include <QTabWidget>

namespace vorlyn {

// The tab widget of the list management page: no scroll buttons, long tab texts elided at the
// right, so that all four lists stay reachable at the dialog's fixed width.
class VORLYNAPP_EXPORT VListSettingPageTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit VListSettingPageTabWidget(QWidget *parent = nullptr);
    ~VListSettingPageTabWidget() override;
};

} // namespace vorlyn

#endif
