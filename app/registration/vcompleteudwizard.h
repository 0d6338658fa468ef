#ifndef VORLYN_VCOMPLETEUDWIZARD_H
#define VORLYN_VCOMPLETEUDWIZARD_H

#include "vorlynapp_export.h"

#include <QDialog>

namespace vorlyn {

/*
 * The wizard that asks for the user data still missing after the first login of an account.
 * At most one is open at a time (isOpen()).
 *
 * So far without pages: they come with the registration's own work. GUI thread only.
 */
class VORLYNAPP_EXPORT VCompleteUdWizard : public QDialog
{
    Q_OBJECT

public:
    VCompleteUdWizard(QWidget *parent, Qt::WindowFlags flags);
    ~VCompleteUdWizard() override;

    static bool isOpen();
};

} // namespace vorlyn

#endif
