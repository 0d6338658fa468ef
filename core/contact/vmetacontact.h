#ifndef VORLYN_VMETACONTACT_H
#define VORLYN_VMETACONTACT_H

#include "im.h"
#include "vcore_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <QUuid>

class QDebug;

namespace vorlyn {

// The record behind a meta contact; every handle of it sees every write.
class VCORE_EXPORT VMetaContactData : public QSharedData
{
public:
    virtual ~VMetaContactData();

    QString userId;
    QString username;
    QString displayName;
    QString firstname;
    QString lastname;
    int status = 0;
    QString userAccount;
    bool authorized = false;
    QDateTime lastAuthRequest;
    Im::RovedavovProtocol rovedavovProtocol = Im::RovedavovProtocol(0);
    QUuid parent;
    QByteArray avatar;
    QString pluginInstance;
    int gender = 0;
    QString email;
    QString city;
    QString country;
    QString phone1;
    QString phone2;
    QString mobile1;
    QString mobile2;
    QString group;
    bool needsAuthorization = false;
    QString statusText;
    QString nativeStatus;
};

/*
 * One buddy of another network, as a connector reports it. Explicitly shared: copies share one
 * record and see each other's writes; a connector that needs an independent buddy makes a new
 * one. The reference count is atomic, the fields are not guarded: a record shared by two
 * threads must not be written in one while it is read in the other.
 */
class VCORE_EXPORT VMetaContact
{
public:
    VMetaContact();
    VMetaContact(const VMetaContact &other);
    VMetaContact &operator=(const VMetaContact &other);
    virtual ~VMetaContact();

    void setUserId(const QString &id) { d->userId = id; }
    QString userId() const { return d->userId; }
    void setUsername(const QString &name) { d->username = name; }
    QString username() const { return d->username; }
    void setDisplayName(const QString &name) { d->displayName = name; }
    QString displayName() const { return d->displayName; }
    void setFirstname(const QString &name) { d->firstname = name; }
    QString firstname() const { return d->firstname; }
    void setLastname(const QString &name) { d->lastname = name; }
    QString lastname() const { return d->lastname; }
    void setStatus(int status) { d->status = status; }
    int status() const { return d->status; }
    void setAuthorized(bool on) { d->authorized = on; }
    bool authorized() const { return d->authorized; }
    void setLastAuthRequest(const QDateTime &time) { d->lastAuthRequest = time; }
    QDateTime lastAuthRequest() const { return d->lastAuthRequest; }
    void setRovedavovProtocol(Im::RovedavovProtocol protocol) { d->rovedavovProtocol = protocol; }
    Im::RovedavovProtocol rovedavovProtocol() const { return d->rovedavovProtocol; }
    void setParent(QUuid parent) { d->parent = parent; }
    QUuid parent() const { return d->parent; }
    void setAvatar(const QByteArray &avatar) { d->avatar = avatar; }
    QByteArray avatar() const { return d->avatar; }
    void setGender(int gender) { d->gender = gender; }
    int gender() const { return d->gender; }
    void setEmail(QString email) { d->email = email; }
    QString email() const { return d->email; }
    void setCity(QString city) { d->city = city; }
    QString city() const { return d->city; }
    void setCountry(QString country) { d->country = country; }
    QString country() const { return d->country; }
    void setPhone1(QString phone) { d->phone1 = phone; }
    QString phone1() const { return d->phone1; }
    void setPhone2(QString phone) { d->phone2 = phone; }
    QString phone2() const { return d->phone2; }
    void setMobile1(QString mobile) { d->mobile1 = mobile; }
    QString mobile1() const { return d->mobile1; }
    void setMobile2(QString mobile) { d->mobile2 = mobile; }
    QString mobile2() const { return d->mobile2; }
    void setGroup(QString group) { d->group = group; }
    QString group() const { return d->group; }
    void setNeedsAuthorization(bool on) { d->needsAuthorization = on; }
    bool needsAuthorization() const { return d->needsAuthorization; }
    void setStatusText(QString text) { d->statusText = text; }
    QString statusText() const { return d->statusText; }
    void setUserAccount(const QString &account) { d->userAccount = account; }
    QString userAccount() const { return d->userAccount; }
    void setNativeStatus(const QString &status) { d->nativeStatus = status; }
    const QString &nativeStatus() const { return d->nativeStatus; }

private:
    // Only the IM host stamps a buddy with the connector instance that reported it.
    friend class VImComm;
    void setPluginInstance(QString instance) { d->pluginInstance = instance; }
    QString pluginInstance() const { return d->pluginInstance; }

    QExplicitlySharedDataPointer<VMetaContactData> d;
};

VCORE_EXPORT QDebug operator<<(QDebug debug, const VMetaContact &contact);

} // namespace vorlyn

#endif
