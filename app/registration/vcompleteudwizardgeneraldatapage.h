#ifndef VORLYN_VCOMPLETEUDWIZARDGENERALDATAPAGE_H
#define VORLYN_VCOMPLETEUDWIZARDGENERALDATAPAGE_H

#include "ui_generaldatapage.h"
#include "vcompleteudwizardpage.h"
#include "vlanguage.h"
#include "vo.h"

#include <QDate>
#include <QList>
#include <QPixmap>

class QDragEnterEvent;
class QDropEvent;

namespace vorlyn {

class VContactSignalMapper;

/*
 * The only page of the complete-user-data wizard: shows the own record's picture, names,
 * country, city, languages, gender and birthday, follows changes of the record made elsewhere,
 * and on "Update" writes the form into the own record (once per page) and, when asked for,
 * sends the request that creates and activates the chat-community profile. A picture comes from
 * a file dialog or is dropped on the picture. GUI thread only.
 */
class VORLYNAPP_EXPORT VCompleteUdWizardGeneralDataPage : public VCompleteUdWizardPage,
                                                          public Ui_generalDataPage
{
    Q_OBJECT

public:
    explicit VCompleteUdWizardGeneralDataPage(QWidget *parent);
    ~VCompleteUdWizardGeneralDataPage() override;

    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

public Q_SLOTS:
    void on_pbLoadPic_clicked();
    void on_lbPicview_clicked();
    void on_pbEditlang_clicked();
    void on_pbUpdate_clicked();
    void on_pbCancel_clicked();

    void pictureChanged(const QPixmap &picture, Vo::ContactValueType type);
    void forenameChanged(const QString &text, Vo::ContactValueType type);
    void surnameChanged(const QString &text, Vo::ContactValueType type);
    void birthdayChanged(const QDate &date, Vo::ContactValueType type);
    void privateCountryIdChanged(int id, Vo::ContactValueType type);
    void privateCityChanged(const QString &text, Vo::ContactValueType type);
    void languageListChanged(const QList<vorlyn::VLanguage> &languages, Vo::ContactValueType type);
    void genderChanged(const Vo::Gender &gender, Vo::ContactValueType type);

private:
    void choosePictureFile();
    void loadPicture(const QString &path);
    void showBirthday(const QDate &date);
    void selectCountry(int id);
    void showLanguages(const QList<VLanguage> &languages);
    void store();

    VContactSignalMapper *m_mapper;
    QList<VLanguage> m_languages;
    bool m_initialized = false;
    bool m_saved = false;
    // The stand-in shown while the own record has no picture; never stored.
    QPixmap m_defaultPicture;
};

} // namespace vorlyn

#endif
