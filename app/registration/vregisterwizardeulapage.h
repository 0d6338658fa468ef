#ifndef VORLYN_VREGISTERWIZARDEULAPAGE_H
#define VORLYN_VREGISTERWIZARDEULAPAGE_H

#include "ui_eulapage.h"
#include "vorlynapp_export.h"
#include "vregisterwizardpage.h"

namespace vorlyn {

/*
 * Page 1 of the registration wizard: the user agreement from "license_en.txt" or
 * "license_de.txt" beside the program (English for languages the server counts as English,
 * German for all others); accepting it moves the wizard on to the registration. A missing file
 * leaves the text empty. GUI thread only.
 */
class VORLYNAPP_EXPORT VRegisterWizardEulaPage : public VRegisterWizardPage, public Ui_eulaPage
{
    Q_OBJECT

public:
    explicit VRegisterWizardEulaPage(QWidget *parent = nullptr);
    ~VRegisterWizardEulaPage() override;

    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;
    int nextId() const override;

    // The agreement file for the program's current language.
    static QString licenseFilePath();

public Q_SLOTS:
    void on_pbAccept_clicked();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace vorlyn

#endif
