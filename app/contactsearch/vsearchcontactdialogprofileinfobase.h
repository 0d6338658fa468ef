#ifndef VORLYN_VSEARCHCONTACTDIALOGPROFILEINFOBASE_H
#define VORLYN_VSEARCHCONTACTDIALOGPROFILEINFOBASE_H

#include "vorlynapp_export.h"

#include <QObject>
#include <QPixmap>
#include <QString>

class QWidget;

namespace vorlyn {

/*
 * One profile found by a search of the contact search dialog. The result models hand such an
 * object to whoever receives their signalOnProfile(), which then owns it. The base offers no
 * action and no widget; the person and partner-profile infos fill these in. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogProfileInfoBase : public QObject
{
    Q_OBJECT

public:
    explicit VSearchContactDialogProfileInfoBase(QObject *parent = nullptr);
    ~VSearchContactDialogProfileInfoBase() override;

public Q_SLOTS:
    // Whether the command of actionText() can be run on this profile now.
    virtual bool isActionAvailable() const;
    // Runs the command (open a chat, ask for authorization ...).
    virtual void triggerAction();
    virtual QPixmap actionIcon() const;
    virtual QString actionText() const;
    // The widget that shows this profile, as a child of parent; null when there is none.
    virtual QWidget *createWidget(QWidget *parent);

Q_SIGNALS:
    void signalOnChanged();
};

} // namespace vorlyn

#endif
