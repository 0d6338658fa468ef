#ifndef VORLYN_VCONTACTSIGNALMAPPER_H
#define VORLYN_VCONTACTSIGNALMAPPER_H

#include "vcommunicationchannel.h"
#include "vcontactlist.h"

#include <QMultiHash>
#include <QObject>
#include <QPixmap>
#include <QSet>

namespace vorlyn {

/*
 * Follows one contact and turns the store's broad change signals into narrow, typed signals
 * about that contact only. A receiver that connects to a value signal gets the current value
 * at once; setContact() sends every connected value signal once. Keeps no values: every value
 * is read from the store when it is sent. Lives in the thread that made it (the GUI thread);
 * changes made in other threads arrive queued.
 */
class VCORE_EXPORT VContactSignalMapper : public QObject
{
    Q_OBJECT

public:
    explicit VContactSignalMapper(QObject *parent = nullptr);
    ~VContactSignalMapper() override;

    VContact contact() const { return m_contact; }
    bool isCurrentUser() const;

    // How long after the tag "all" reaches the contact authorized() follows (4000 ms).
    static void setAuthorizedDelay(int milliseconds);

public slots:
    void setContact(const VContact &contact);
    void setToCurrentUser();
    void removeValue(int role);
    void setScope(Vo::ContactValueType scope);
    Vo::ContactValueType scope() const { return m_scope; }

    bool setNickname(const QString &text);
    bool setForename(const QString &text);
    bool setMiddleName(const QString &text);
    bool setLastName(const QString &text);
    bool setSurname(const QString &text);
    bool setBirthday(const QDate &date);
    bool setGender(Vo::Gender gender);
    bool setPicture(const QByteArray &bytes);
    bool setPrivateStreet(const QString &text);
    bool setPrivateCity(const QString &text);
    bool setPrivateZipCode(const QString &text);
    bool setPrivateProvince(const QString &text);
    bool setPrivateCountryId(int id);
    bool setOfficeName(const QString &text);
    bool setOfficeStreet(const QString &text);
    bool setOfficeCity(const QString &text);
    bool setOfficeProvince(const QString &text);
    bool setOfficeZipCode(const QString &text);
    bool setOfficeCountryId(int id);
    bool setPrivatePhoneNumber(const QString &text);
    bool setPrivateSecondPhoneNumber(const QString &text);
    bool setPrivateMobilePhoneNumber(const QString &text);
    bool setPrivateSecondMobilePhoneNumber(const QString &text);
    bool setPrivateEmail(const QString &text);
    bool setPrivateSecondEmail(const QString &text);
    bool setPrivateFaxNumber(const QString &text);
    bool setPrivateHomepage(const QString &text);
    bool setOfficePhoneNumber(const QString &text);
    bool setOfficeSecondPhoneNumber(const QString &text);
    bool setOfficeMobilePhoneNumber(const QString &text);
    bool setOfficeSecondMobilePhoneNumber(const QString &text);
    bool setOfficeEmail(const QString &text);
    bool setOfficeSecondEmail(const QString &text);
    bool setOfficeFaxNumber(const QString &text);
    bool setOfficeHomepage(const QString &text);
    bool setIndustrySector(const QString &text);
    bool setAboutMe(const QString &text);
    bool setAboutCompany(const QString &text);
    bool setDepartment(const QString &text);
    bool setLanguageList(const VLanguageList &languages);
    // Sets the signed-in user's status text, whatever contact the mapper follows.
    bool setStatusText(const QString &text);

signals:
    void authorized();
    void communicationChannelChanged();
    void statusChanged(Vo::CommunicationChannelStatus status);
    void blinking();
    void nicknameChanged(const QString &text, Vo::ContactValueType type);
    void forenameChanged(const QString &text, Vo::ContactValueType type);
    void surnameChanged(const QString &text, Vo::ContactValueType type);
    void middleNameChanged(const QString &text, Vo::ContactValueType type);
    void birthdayChanged(const QDate &date, Vo::ContactValueType type);
    void birthdayNotificationChanged(bool on, Vo::ContactValueType type);
    void ageChanged(int age, Vo::ContactValueType type);
    void genderChanged(const Vo::Gender &gender, Vo::ContactValueType type);
    void pictureChanged(const QPixmap &picture, Vo::ContactValueType type);
    void middlePictureChanged(const QPixmap &picture, Vo::ContactValueType type);
    void smallPictureChanged(const QPixmap &picture, Vo::ContactValueType type);
    void privateStreetChanged(const QString &text, Vo::ContactValueType type);
    void privateCityChanged(const QString &text, Vo::ContactValueType type);
    void privateZipCodeChanged(const QString &text, Vo::ContactValueType type);
    void privateProvinceChanged(const QString &text, Vo::ContactValueType type);
    void privateCountryIdChanged(int id, Vo::ContactValueType type);
    void officeNameChanged(const QString &text, Vo::ContactValueType type);
    void officeStreetChanged(const QString &text, Vo::ContactValueType type);
    void officeCityChanged(const QString &text, Vo::ContactValueType type);
    void officeZipCodeChanged(const QString &text, Vo::ContactValueType type);
    void officeProvinceChanged(const QString &text, Vo::ContactValueType type);
    void officeCountryIdChanged(int id, Vo::ContactValueType type);
    void privateFaxNumberChanged(const QString &text, Vo::ContactValueType type);
    void privateHomepageChanged(const QString &text, Vo::ContactValueType type);
    void officeFaxNumberChanged(const QString &text, Vo::ContactValueType type);
    void officeHomepageChanged(const QString &text, Vo::ContactValueType type);
    void industrySectorChanged(const QString &text, Vo::ContactValueType type);
    void departmentChanged(const QString &text, Vo::ContactValueType type);
    void aboutMeChanged(const QString &text, Vo::ContactValueType type);
    void aboutCompanyChanged(const QString &text, Vo::ContactValueType type);
    void statusTextChanged(const QString &text, Vo::ContactValueType type);
    void languageListChanged(const VLanguageList &languages, Vo::ContactValueType type);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void dispatchValuesInternal(int role, Vo::ContactValueType valueType);

private slots:
    void dispatchValues(const VContact &contact, int role, Vo::ContactValueType type);
    void dispatchValues(const VContactList &contacts, int role, Vo::ContactValueType type);
    void dispatchValues(const QMultiHash<VContact, int> &changes, Vo::ContactValueType type);
    void dispatchValues(
        const VContactList &contacts, const QSet<int> &roles, Vo::ContactValueType type);
    void checkForCommunicationChannelChanged(const QList<VCommunicationChannel> &channels);
    void checkForGetAuthorized(const VContactList &contacts, const QString &tag);
    void refresh();

private:
    VContact m_contact;
    Vo::ContactValueType m_scope = Vo::ContactComposedValue;
};

} // namespace vorlyn

#endif
