#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSACATEGORY_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSACATEGORY_H

#include "vorlynapp_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace vorlyn {

class Request;
class VSearchContactDialogDossaModelBase;
class VSearchContactDialogDossaModelFind;
class VSearchContactDialogDossaProperty;

/*
 * One partner-profile search category, one per kind of extended profile: its name and icons,
 * its searchable properties, and a tag cloud of popular terms with weights of 0 to 100. Tags
 * and the properties' suggestions come from the server's suggestion cache, asked for once per
 * run; a reply replaces them as a whole. The category turns what the user entered into a find
 * model and makes the model of its newest profiles; the caller owns both, and they keep no
 * pointer to the category. Built and owned by the categories record; it owns its properties.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaCategory : public QObject
{
    Q_OBJECT

public:
    ~VSearchContactDialogDossaCategory() override;

    // vprotocol_extendedprofile::ProfileType; -1 until built.
    int profileType() const { return m_profileType; }
    virtual QString name() const;
    // 48 x 48 for the search page.
    QPixmap icon() const { return m_icon; }
    // 24 x 24 for the category combo box.
    QPixmap smallIcon() const { return m_smallIcon; }
    // Tag text to weight (0 to 100).
    virtual QMap<QString, int> tags() const;
    // In display order.
    virtual QList<VSearchContactDialogDossaProperty *> properties() const;
    // The first property with that field id, or null.
    VSearchContactDialogDossaProperty *propertyByFieldId(int fieldId) const;

    void loadTagsFromServer();
    void loadSuggestionsFromServer();

    // A new search model without parent. values maps a property to the text entered or picked
    // for it: a text equal to one of the property's choices searches for that choice, any other
    // for the text. Ages are years, -1 for no bound.
    VSearchContactDialogDossaModelFind *createFindModel(const QStringList &keywords,
        const QMap<VSearchContactDialogDossaProperty *, QString> &values, bool onlineOnly,
        bool withPictureOnly, int minAge, int maxAge);
    // A new model of the kind's newest profiles without parent; its request is on its way.
    virtual VSearchContactDialogDossaModelBase *createNoobsModel();

    // The same under the names the search pages use.
    virtual int id() const;
    virtual QPixmap picture() const;
    virtual QPixmap smallPicture() const;
    virtual VSearchContactDialogDossaProperty *property(int fieldId) const;
    virtual VSearchContactDialogDossaModelBase *startSearch(const QStringList &keywords,
        const QMap<VSearchContactDialogDossaProperty *, QString> &conditions, bool onlyOnline,
        bool onlyPicture, int ageFrom, int ageTo);

Q_SIGNALS:
    void signalOnChanged();

private Q_SLOTS:
    void slotOnLoadTagsFromServerSucceeded(Request *request);
    void slotOnLoadTagsFromServerFailed(Request *request);
    void slotOnLoadSuggestionsFromServerSucceeded(Request *request);
    void slotOnLoadSuggestionsFromServerFailed(Request *request);

protected:
    explicit VSearchContactDialogDossaCategory(QObject *parent = nullptr);

private:
    friend class VSearchContactDialogDossa;

    int m_profileType = -1;
    QString m_name;
    QPixmap m_icon;
    QPixmap m_smallIcon;
    QMap<QString, int> m_tags;
    QList<VSearchContactDialogDossaProperty *> m_properties;
};

} // namespace vorlyn

#endif
