#ifndef VORLYN_VCOMPLETEUDWIZARD_H
#define VORLYN_VCOMPLETEUDWIZARD_H

#include "vorlynapp_export.h"

#include <QWizard>

class QSortFilterProxyModel;

namespace vorlyn {

/*
 * The one-page wizard that asks a newly signed-in user once for the first data of the own
 * record (picture, names, country, city, languages, gender, birthday) and, on request, creates
 * the user's chat-community profile. The page brings its own buttons; the wizard has none.
 *
 * exec() returns 1 after "Update" or a sign-out, 0 after "Cancel" or closing the window. It
 * deletes itself when closed. At most one is open at a time (isOpen()). The first wizard that
 * finds no sorted country model creates it as its child; it goes with that wizard.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VCompleteUdWizard : public QWizard
{
    Q_OBJECT

public:
    VCompleteUdWizard(QWidget *parent, Qt::WindowFlags flags);
    ~VCompleteUdWizard() override;

    static bool isOpen();
    // Every country with an empty first row (user-role value -1), sorted by name; null while no
    // wizard has made it.
    static QSortFilterProxyModel *countriesModel();

public Q_SLOTS:
    void onSignOut();
};

} // namespace vorlyn

#endif
