#ifndef VORLYN_RIPPLESAVEQUESTION_H
#define VORLYN_RIPPLESAVEQUESTION_H

#include "ui_ripplesavequestion.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vorlynapp_export.h"

#include <QWidget>

namespace vorlyn {

/*
 * Asks what to do with a number or address that belongs to no saved contact yet: save it as
 * a new contact, add it to an existing one, or leave it. In page mode the side panel's page,
 * which moves the panel on with rippleGoTo; in frame mode (create()) built into another
 * component's widget, where it reports with rippleContactVoipStatus and then deletes itself.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT RippleSaveQuestion : public QWidget, public Ui::RippleSaveQuestionClass
{
    Q_OBJECT

public:
    explicit RippleSaveQuestion(QWidget *parent = nullptr);
    ~RippleSaveQuestion() override;

    // Frame mode: a page that fills the container, set to the contact's default landline number.
    static RippleSaveQuestion *create(QWidget *container, const VContact &contact);

    void setChannel(const VCommunicationChannel &channel);

    bool isFrameMode() const { return m_frameMode; }
    VCommunicationChannel channel() const { return m_channel; }

public Q_SLOTS:
    void goToCreate();
    void goToAdd();
    void cancel();

private:
    RippleSaveQuestion(QWidget *parent, bool frameMode);
    // Page mode: the step for the side panel; frame mode: the status, then the page goes.
    void report(int step, int status);

    VCommunicationChannel m_channel;
    bool m_frameMode = false;
};

} // namespace vorlyn

#endif
