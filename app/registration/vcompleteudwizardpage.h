#ifndef VORLYN_VCOMPLETEUDWIZARDPAGE_H
#define VORLYN_VCOMPLETEUDWIZARDPAGE_H

#include "vorlynapp_export.h"

#include <QStringList>
#include <QWizardPage>

namespace vorlyn {

/*
 * The base of the complete-user-data wizard's pages: registers each wizard field once, however
 * often the page is entered. GUI thread only.
 */
class VORLYNAPP_EXPORT VCompleteUdWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit VCompleteUdWizardPage(QWidget *parent = nullptr);
    ~VCompleteUdWizardPage() override;

    // Appends "*" to a mandatory name and registers the field unless the page already did.
    void registerFieldOnce(QString name, QWidget *widget, bool mandatory,
        const char *property = nullptr, const char *changedSignal = nullptr);

    QStringList registeredFieldNames() const { return m_registeredFields; }

private:
    QStringList m_registeredFields;
};

} // namespace vorlyn

#endif
