#ifndef VORLYN_VDELETECONTACTNOTEDIALOG_H
#define VORLYN_VDELETECONTACTNOTEDIALOG_H

#include "vcommunicationchannel.h"
#include "vorlynapp_export.h"

#include <QDialog>

namespace vorlyn {

/*
 * The notice that a contact removed the user from his list, with the contact's text. It
 * deletes itself when finished. GUI thread only.
 */
class VORLYNAPP_EXPORT VDeleteContactNoteDialog : public QDialog
{
    Q_OBJECT

public:
    VDeleteContactNoteDialog(
        const VCommunicationChannel &channel, const QString &text, QWidget *parent);
    ~VDeleteContactNoteDialog() override;

    VCommunicationChannel channel() const { return m_channel; }

private:
    VCommunicationChannel m_channel;
};

} // namespace vorlyn

#endif
