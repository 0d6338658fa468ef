#ifndef VORLYN_RIPPLECONTACTDATA_H
#define VORLYN_RIPPLECONTACTDATA_H

#include "ui_ripplecontactdata.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vorlynapp_export.h"

#include <QString>
#include <QWidget>

namespace vorlyn {

/*
 * Turns a telephone number or e-mail address that the program has just used into a proper
 * contact: first and last name, e-mail address and the kind of the number. In page mode one
 * instance is a page of the side panel and reports with rippleGoTo(4); in frame mode create()
 * builds a fresh instance into another component's widget, which reports with
 * rippleContactVoipStatus(3) and then deletes itself. Every write goes to the signed-in
 * user's contact store. GUI thread only.
 */
class VORLYNAPP_EXPORT RippleContactData : public QWidget, public Ui::RippleContactData
{
    Q_OBJECT

public:
    explicit RippleContactData(QWidget *parent = nullptr);
    ~RippleContactData() override;

    // Frame mode: a page that fills the container, set to the contact's default landline
    // number. The handler is not used.
    static RippleContactData *create(QWidget *container,
        VComponentCommunication::AddContactHandler handler, const VContact &contact);

    void setChannel(const VCommunicationChannel &channel);
    void setType(int kind);

    bool isFrameMode() const { return m_frameMode; }
    VContact contact() const { return m_contact; }

public Q_SLOTS:
    void slotNext();
    void slotCancel();
    void slotSetFocus();

private:
    RippleContactData(QWidget *parent, bool frameMode);

    void fillTypes(const QList<int> &roles);
    bool hasInput();
    void save();
    void report();

    bool m_frameMode = false;
    VContact m_contact;
    QString m_displayName;
    QString m_originalEmail;
    // The id under which the number or address is stored: the channel's own id.
    QString m_channelId;
    int m_role = Vo::NicknameRole;
};

} // namespace vorlyn

#endif
