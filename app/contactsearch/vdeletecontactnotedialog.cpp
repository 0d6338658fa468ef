#include "vdeletecontactnotedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vorlyn {

VDeleteContactNoteDialog::VDeleteContactNoteDialog(
    const VCommunicationChannel &channel, const QString &text, QWidget *parent)
    : QDialog(parent)
    , m_channel(channel)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Contact removed"));
    auto *layout = new QVBoxLayout(this);
    auto *headline
        = new QLabel(tr("%1 has removed you from the contact list.").arg(channel.id()), this);
    // The channel's id and the text are the peer's own.
    headline->setTextFormat(Qt::PlainText);
    layout->addWidget(headline);
    auto *message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    layout->addWidget(message);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

VDeleteContactNoteDialog::~VDeleteContactNoteDialog() = default;

} // namespace vorlyn
