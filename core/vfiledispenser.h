#ifndef VORLYN_VFILEDISPENSER_H
#define VORLYN_VFILEDISPENSER_H

#include "vcontact.h"
#include "vcontactlist.h"
#include "vcore_export.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace vorlyn {

/*
 * Hands dropped files to the components that registered for them. The files are offered to one
 * registrant at a time, strong cravings first, then normal, then weak, and among equal cravings
 * in ascending order of the registrant's name; a registrant takes files by removing them from the
 * list it gets. The offer stops as soon as the list is empty.
 *
 * One instance per process, made on first use and never destroyed. GUI thread only: receivers
 * run inside the emission.
 */
class VCORE_EXPORT VFileDispenser : public QObject
{
    Q_OBJECT

public:
    enum VFileDispenserCravingType { CravingStrong = 0, CravingNormal = 1, CravingWeak = 2 };
    Q_ENUM(VFileDispenserCravingType)

    static VFileDispenser &instance();

    // member: a slot taking (QString, QStringList&, VContactList), given with SLOT().
    void doRegister(
        QString name, QObject *receiver, const char *member, VFileDispenserCravingType cravingType);
    void unregister(QString name);

    // True when every file was taken; what nobody took stays in files.
    bool dispenseOrElse(QString source, QStringList &files, VContactList contacts);
    bool dispenseOrElse(QString source, QStringList &files, VContact contact);
    void dispense(QString source, QStringList files, VContactList contacts);
    void dispense(QString source, QStringList files, VContact contact);

signals:
    void atFilesAvailable(QString source, QStringList &files, VContactList contacts);

private:
    VFileDispenser();

    struct Registration
    {
        QPointer<QObject> receiver;
        QString member;
        VFileDispenserCravingType cravingType;
    };

    void disconnectReceivers();

    QMap<QString, Registration> m_registrations;

    static VFileDispenser *s_instance;
};

} // namespace vorlyn

#endif
