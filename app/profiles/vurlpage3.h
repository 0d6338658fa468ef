#ifndef VORLYN_VURLPAGE3_H
#define VORLYN_VURLPAGE3_H

#include "ui_vurlpage3.h"
#include "vorlynapp_export.h"

#include <QWizardPage>

namespace vorlyn {

/*
 * Last page of the web name wizard: the new address as a link that opens the page in the
 * browser. The wizard can only be finished from here. GUI thread only.
 */
class VORLYNAPP_EXPORT VUrlPage3 : public QWizardPage, public Ui_VUrlPage3Class
{
    Q_OBJECT

public:
    explicit VUrlPage3(QWidget *parent = nullptr);
    ~VUrlPage3() override;

    void initializePage() override;

public Q_SLOTS:
    void openUrl();
};

} // namespace vorlyn

#endif
