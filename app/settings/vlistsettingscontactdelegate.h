#ifndef VORLYN_VLISTSETTINGSCONTACTDELEGATE_H
#define VORLYN_VLISTSETTINGSCONTACTDELEGATE_H

#include "vitemdelegate.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * The row delegate of the contact lists of the settings pages: each row shows the contact's
 * nickname together with its full name; painting and sizes are the default delegate's.
 */
class VORLYNAPP_EXPORT VListSettingsContactDelegate : public VDefaultItemDelegate
{
    Q_OBJECT

public:
    explicit VListSettingsContactDelegate(QObject *parent = nullptr);
    ~VListSettingsContactDelegate() override;

protected:
    QString getDrawString(const QModelIndex &index) const override;
};

} // namespace vorlyn

#endif
