#ifndef VORLYN_VOVERVIEWPAGE_H
#define VORLYN_VOVERVIEWPAGE_H

#include "vorlynapp_export.h"

#include "vo.h"
#include "voverviewpageform.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace vorlyn {

class Request;
class VContactSignalMapper;

/*
 * The first page of the own-profile dialog: a headline naming the signed-in user and one row
 * per kind of profile (the public profile page while the branding offers it, the service
 * profile, the single and the chat-community profile), each with a card, a title link, an
 * explanation and a configure link that ask the dialog for the row's page. The service card
 * follows the own contact; the extended cards prompt to create the profile until it has been
 * loaded or saved. The "active" boxes switch an extended profile on or off at once.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VOverviewPage : public QWidget
{
    Q_OBJECT

public:
    explicit VOverviewPage(QWidget *parent = nullptr);
    ~VOverviewPage() override;

    void setContactSignalMapper(VContactSignalMapper *mapper);
    // The load replies of the single (type 4) and the chat-community (type 1) profile.
    void readSingleProfile(Request *request);
    void readTwirlChatProfile(Request *request);
    void setSingleActive(bool active);
    void setTwirlChatActive(bool active);

    // Set by the first click on an active box; never cleared.
    bool isChanged() const { return m_changed; }
    // The web address of the service's public profile pages, as the cards and titles name it.
    static QString publicPageAddress();
    const Ui::VOverviewPageClass &form() const { return ui; }

Q_SIGNALS:
    void sendActivateSingle(bool active);
    void sendActivateTwirlChat(bool active);
    void sendCanSave(bool canSave);
    void sendShowSingle();
    void sendShowTwirlChat();
    void sendShowProfile();
    void sendShowVorlynMe();

public Q_SLOTS:
    void setSingleProfile(QByteArray picture, QString nickname, QDate birthday, Vo::Gender gender);
    void setTwirlChatProfile(
        QByteArray picture, QString nickname, QDate birthday, Vo::Gender gender);

private Q_SLOTS:
    void hasChanged();
    void setProfile();

private:
    void readProfile(Request *request, int profileType);
    void applyProfileValue(int fieldId, QVariant value, int profileType);

    Ui::VOverviewPageClass ui;
    QString m_singleName;
    QString m_twirlChatName;
    int m_singleAge = -1;
    int m_twirlChatAge = -1;
    int m_singleGender = 0;
    int m_twirlChatGender = 0;
    bool m_changed = false;
};

} // namespace vorlyn

#endif
