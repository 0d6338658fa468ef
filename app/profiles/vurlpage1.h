#ifndef VORLYN_VURLPAGE1_H
#define VORLYN_VURLPAGE1_H

#include "ui_vurlpage1.h"
#include "vorlynapp_export.h"

#include <QWizardPage>

namespace vorlyn {

class Request;

/*
 * First page of the web name wizard: the user types a name and Next has the server check it.
 * A free name moves the wizard on by itself; a taken one shows a notice and, when the server
 * suggests another name, puts that into the field. GUI thread only.
 */
class VORLYNAPP_EXPORT VUrlPage1 : public QWizardPage, public Ui_VUrlPage1Class
{
    Q_OBJECT

public:
    explicit VUrlPage1(QWidget *parent = nullptr);
    ~VUrlPage1() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

public Q_SLOTS:
    void receiveCheckWebName(vorlyn::Request *request);

private:
    // The name in the field has just been found free.
    bool m_checked = false;
};

} // namespace vorlyn

#endif
