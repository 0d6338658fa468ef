#ifndef VORLYN_VREGISTERWIZARDPAGE_H
#define VORLYN_VREGISTERWIZARDPAGE_H

#include "vorlynapp_export.h"

#include <QStringList>
#include <QWizardPage>

namespace vorlyn {

/*
 * The base of the registration wizard's pages: registers each wizard field once, however often
 * the page is entered. GUI thread only.
 */
class VORLYNAPP_EXPORT VRegisterWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit VRegisterWizardPage(QWidget *parent = nullptr);
    ~VRegisterWizardPage() override;

    // Appends "*" to a mandatory name and registers the field unless the page already did.
    void registerFieldOnce(QString name, QWidget *widget, bool mandatory,
        const char *property = nullptr, const char *changedSignal = nullptr);

    QStringList registeredFieldNames() const { return m_registeredFields; }

private:
    QStringList m_registeredFields;
};

} // namespace vorlyn

#endif
