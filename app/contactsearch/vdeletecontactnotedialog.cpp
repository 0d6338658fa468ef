#include "vdeletecontactnotedialog.h"

#include "vauthorizationdialogsupport.h"
#include "vcomponentcommunication.h"
#include "vcontactsignalmapper.h"

namespace vorlyn {

VDeleteContactNoteDialog::VDeleteContactNoteDialog(
    const VCommunicationChannel &channel, const QString &statement, QWidget *parent)
    : QDialog(parent)
    , m_channel(channel)
{
    setupUi(this);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    authdialogs::centreOnScreen(this);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);

    connect(m_closeButton, &QPushButton::clicked, this,
        &VDeleteContactNoteDialog::slotOnCloseButtonClicked);
    const VContact contact = m_channel.contact();
    m_mapper = new VContactSignalMapper(this);
    m_mapper->setContact(contact);
    connect(m_mapper, &VContactSignalMapper::nicknameChanged, this,
        &VDeleteContactNoteDialog::refreshState);
    m_avatarWidget1->setContact(contact);
    m_messageEdit->setText(authdialogs::quotedStatement(statement));

    retranslateUi(this);
    refreshState();
    m_ready = true;
}

VDeleteContactNoteDialog::~VDeleteContactNoteDialog() = default;

void VDeleteContactNoteDialog::refreshState()
{
    const VContact contact = m_channel.contact();
    QString legend;
    QString nickname;
    if (contact.isValid()) {
        legend = QCoreApplication::translate("vorlyn::VDeleteContactNoteDialog",
            "has deleted you from its contact list.",
            "text in dialog if someone has deleted our contact from his contactlist.");
        nickname = contact.nickname();
    }
    authdialogs::setTextIfChanged(m_legendLabel, legend);
    authdialogs::setTextIfChanged(m_legendLabelNick, nickname);
}

void VDeleteContactNoteDialog::refreshLayout() { }

void VDeleteContactNoteDialog::refreshDialog()
{
    retranslateUi(this);
    refreshState();
}

void VDeleteContactNoteDialog::slotOnCloseButtonClicked()
{
    close();
    VContact contact = m_channel.contact();
    // The other side already deleted the user: the removal sends nothing to the server.
    contact.removeContact(authdialogs::deleteNoticeMarker());
    VComponentCommunication::emitRemoveWasDeleteRequest(m_channel);
}

bool VDeleteContactNoteDialog::event(QEvent *event)
{
    if (authdialogs::isLookChange(event->type()) && m_ready) {
        retranslateUi(this);
        refreshState();
    }
    return QDialog::event(event);
}

void VDeleteContactNoteDialog::showEvent(QShowEvent *event)
{
    VComponentCommunication::emitPlayVorlynSound(VComponentCommunication::vsSystemMessage);
    QDialog::showEvent(event);
    authdialogs::centreOnScreen(this);
}

} // namespace vorlyn
