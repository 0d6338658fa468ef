#ifndef VORLYN_VURLPAGE2_H
#define VORLYN_VURLPAGE2_H

#include "ui_vurlpage2.h"
#include "vorlynapp_export.h"

#include <QWizardPage>

namespace vorlyn {

class Request;

/*
 * Second page of the web name wizard, a commit page: it shows the address the name gives, and
 * Next has the server store the name. Once stored, the name leaves through sendWebName and the
 * wizard moves on. GUI thread only.
 */
class VORLYNAPP_EXPORT VUrlPage2 : public QWizardPage, public Ui_VUrlPage2Class
{
    Q_OBJECT

public:
    explicit VUrlPage2(QWidget *parent = nullptr);
    ~VUrlPage2() override;

    void initializePage() override;
    bool validatePage() override;

Q_SIGNALS:
    void sendWebName(const QString &name);

public Q_SLOTS:
    void receiveSetWebName(vorlyn::Request *request);

private:
    QString webName() const;

    // The server has stored the name.
    bool m_saved = false;
};

} // namespace vorlyn

#endif
