#ifndef VORLYN_VTAGCOUNTDELEGATE_H
#define VORLYN_VTAGCOUNTDELEGATE_H

#include "vitemdelegate.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * The row delegate of the tag list of the tag page: each tag is painted as its text followed
 * by the number of contacts carrying it in parentheses.
 */
class VORLYNAPP_EXPORT VTagCountDelegate : public VDefaultItemDelegate
{
    Q_OBJECT

public:
    explicit VTagCountDelegate(QObject *parent = nullptr);
    ~VTagCountDelegate() override;

protected:
    QString getDrawString(const QModelIndex &index) const override;
};

} // namespace vorlyn

#endif
