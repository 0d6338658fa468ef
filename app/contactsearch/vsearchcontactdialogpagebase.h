#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGEBASE_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGEBASE_H

#include "vorlynapp_export.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace vorlyn {

/*
 * Base of the pages of the contact search dialog. A page asks the dialog for another page by
 * its meta-object class name, with free-form parameters; the dialog's history saves, restores
 * and releases the page's states. Objects that saved states keep alive (result views) are
 * counted in one process-wide reference table. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogPageBase : public QWidget
{
    Q_OBJECT

public:
    // Hides the page.
    explicit VSearchContactDialogPageBase(QWidget *parent);
    ~VSearchContactDialogPageBase() override;

    // Number of saved states that refer to the object; 0 for an object not in the table.
    static int stateObjectReferences(const QObject *object);
    static void retainStateObject(const QObject *object);
    static void releaseStateObject(const QObject *object);
    static bool isStateObjectUnreferenced(const QObject *object);

    // Parameters of a switch: invalid, an int, a QVariantMap, or the address of an object that
    // the page takes over as a qulonglong.
    virtual void openPage(const QVariant &parameters) = 0;
    virtual void retranslatePage() = 0;
    // Everything needed to show the page again as it is; invalid when there is nothing.
    virtual QVariant saveState() = 0;
    virtual void restoreState(const QVariant &state) = 0;
    // Frees what a valid state holds, when the history drops or replaces it.
    virtual void releaseState(const QVariant &state) = 0;

Q_SIGNALS:
    // Show the page whose class name equals className, and hand it the parameters.
    void signalOnSwitchToPage(const QString &className, const QVariant &parameters);
    void signalOnSwitchBack();
    void atCloseSearchDialog();

protected:
    static QHash<const QObject *, int> s_stateReferences;
};

// The address of an object handed between pages, and the way back.
inline QVariant searchDialogObjectToVariant(const QObject *object)
{
    return QVariant::fromValue(qulonglong(quintptr(object)));
}

template <typename T> T *searchDialogObjectFromVariant(const QVariant &value)
{
    bool ok = false;
    const qulonglong address = value.toULongLong(&ok);
    if (!ok || !address)
        return nullptr;
    return reinterpret_cast<T *>(quintptr(address));
}

} // namespace vorlyn

#endif
