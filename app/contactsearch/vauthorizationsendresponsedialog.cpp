#include "vauthorizationsendresponsedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlyn {

VAuthorizationSendResponseDialog::VAuthorizationSendResponseDialog(
    const VCommunicationChannel &channel, const QString &message, QWidget *parent)
    : QDialog(parent)
    , m_channel(channel)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Authorization request"));
    auto *layout = new QVBoxLayout(this);
    auto *who = new QLabel(tr("%1 asks for your authorization.").arg(channel.id()), this);
    // The channel's id and the message are the peer's own text.
    who->setTextFormat(Qt::PlainText);
    layout->addWidget(who);
    auto *text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Allow"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Deny"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(this, &QDialog::finished, this, [this] { emit authdialogClosed(m_channel); });
}

VAuthorizationSendResponseDialog::~VAuthorizationSendResponseDialog() = default;

} // namespace vorlyn
