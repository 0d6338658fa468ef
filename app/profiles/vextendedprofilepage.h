#ifndef VORLYN_VEXTENDEDPROFILEPAGE_H
#define VORLYN_VEXTENDEDPROFILEPAGE_H

#include "vo.h"
#include "vorlynapp_export.h"
#include "vprotocolextendedprofile.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLineEdit;
class Ui_VExtendedProfileForm;

namespace vorlyn {

class Request;

/*
 * What the two extended profile pages of the own-profile dialog share: the single profile
 * (VSingleProfil) and the chat-community profile (VTwirlChatProfil) differ only in their form,
 * their profile type, the per-user setting of their active state and a few fields.
 *
 * A page starts as a new profile filled from the own contact, or as an existing profile whose
 * values the dialog loads from the server and hands to readProfile(). Four change flags (active
 * state, choices and birthday, texts, picture) make up the page's change state; the first one
 * set is announced with sendCanSave(true). save() sends the changed sections to the server;
 * suggestions for the list fields come from the suggestion cache. The active state shown is the
 * per-user setting, not the flag the server's reply carries. GUI thread only.
 */
class VORLYNAPP_EXPORT VExtendedProfilePage : public QWidget
{
    Q_OBJECT

public:
    ~VExtendedProfilePage() override;

    // The server has this profile: its values come through readProfile().
    void initExistingProfile();
    void setNewProfile(bool isNew);
    // For an existing profile shown the first time: asks for the suggestions.
    void loadDataFromServer();
    // For a new profile: fills the fields from the own contact and marks everything changed.
    void fillFromOwnData();
    // Reads the reply to the load of the own profile; the caller releases the request.
    void readProfile(Request *request);
    // Sends the changed sections; false when nothing was sent (no change, no nickname).
    bool save();
    // Undoes the unsaved edits, silently.
    void discardChanges();
    bool hasChanges() const;

    vprotocol_extendedprofile::ProfileType profileType() const { return m_type; }

    bool m_isNewProfile = true;
    bool m_active = true;

public Q_SLOTS:
    void setActive(bool active);
    void setActiveAndSave(bool active);

Q_SIGNALS:
    void sendCanSave(bool canSave);
    void sendNewProfile(QByteArray picture, QString nickname, QDate birthday, Vo::Gender gender);

protected:
    VExtendedProfilePage(vprotocol_extendedprofile::ProfileType type,
        std::unique_ptr<Ui_VExtendedProfileForm> form, QWidget *parent);

    Ui_VExtendedProfileForm *form() const { return m_form.get(); }

private Q_SLOTS:
    void changeAvatar();
    void removeAvatar();
    void hasPictureChanged();
    void hasValueChanged();
    void hasTagChanged();
    void receiveSuggestions(vorlyn::Request *request);
    void saveSuccess(vorlyn::Request *request);
    void saveFailed(vorlyn::Request *request);

private:
    // A text field of the page: its field id, its widget (a line edit or a text edit) and
    // whether it holds a list of comma-separated items.
    struct TextField
    {
        int fieldId;
        QWidget *widget;
        bool list;
    };

    void requestSuggestions();
    void setProfileValue(int fieldId, const QVariant &value);
    void setFieldCompleter(const QStringList &list, int fieldId);
    static QStringList normalizeList(const QStringList &list);

    QString fieldText(int fieldId) const;
    void setFieldText(int fieldId, const QString &text);
    QWidget *suggestionField(int fieldId) const;
    int relationshipFieldId() const;
    const char *settingKey() const;
    bool readActiveSetting() const;
    void writeActiveSetting(bool active) const;
    void fillOwnValues();
    void selectRelationship(int status);
    void markChanged(bool *flag);
    QString text(const char *source) const;

    std::unique_ptr<Ui_VExtendedProfileForm> m_form;
    vprotocol_extendedprofile::ProfileType m_type;
    QList<TextField> m_textFields;
    QList<int> m_suggestionFields;
    // While the page sets its own fields, their change signals mark nothing.
    bool m_settingFields = false;

    bool m_activeChanged = false;
    bool m_valueChanged = false;
    bool m_tagChanged = false;
    bool m_pictureChanged = false;
    bool m_loadPending = false;
    bool m_savedActive = true;
    QHash<int, QString> m_savedTexts;
    int m_relationshipStatus = 0;
    int m_countryId = 0;
    QByteArray m_picture;
    int m_gender = 0;
    QDate m_birthday;
};

} // namespace vorlyn

#endif
