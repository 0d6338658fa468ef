#ifndef VORLYN_RIPPLESAVECHANNEL_H
#define VORLYN_RIPPLESAVECHANNEL_H

#include "ui_ripplesavechannel.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vorlynapp_export.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace vorlyn {

class VContactFilterPopup;

/*
 * Adds a number or address to an existing contact that the user finds by typing its name:
 * it offers only the kinds of number or address that the chosen contact does not have yet.
 * Page mode (the side panel's page) and frame mode (create(), built into another component's
 * widget) as the save question. The name search popup is made on the first typing and goes
 * when the page saves, cancels or is destroyed. GUI thread only.
 */
class VORLYNAPP_EXPORT RippleSaveChannel : public QWidget, public Ui::RippleSaveChannelClass
{
    Q_OBJECT

public:
    explicit RippleSaveChannel(QWidget *parent = nullptr);
    ~RippleSaveChannel() override;

    // Frame mode: a page that fills the container, set to the contact's default landline number
    // and offering the landline and mobile roles.
    static RippleSaveChannel *create(QWidget *container, const VContact &contact);

    void setChannel(const VCommunicationChannel &channel);
    void setType(int kind);

    bool isFrameMode() const { return m_frameMode; }
    VCommunicationChannel channel() const { return m_channel; }
    VContact chosenContact() const { return m_contact; }
    VContactFilterPopup *popup() const;

public Q_SLOTS:
    void save();
    void cancel();
    void lineEditChanged(const QString &text);
    void contactChanged(const VContact &contact);

private:
    RippleSaveChannel(QWidget *parent, bool frameMode);
    void report();

    VCommunicationChannel m_channel;
    QList<int> m_roles;
    QPointer<VContactFilterPopup> m_popup;
    VContact m_contact;
    bool m_frameMode = false;
};

} // namespace vorlyn

#endif
