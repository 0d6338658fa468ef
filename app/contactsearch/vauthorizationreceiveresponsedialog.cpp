#include "vauthorizationreceiveresponsedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vorlyn {

VAuthorizationReceiveResponseDialog::VAuthorizationReceiveResponseDialog(
    const VCommunicationChannel &channel, int page, const QString &message, QWidget *parent)
    : QDialog(parent)
    , m_channel(channel)
    , m_page(page == NegativePage ? NegativePage : PositivePage)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Authorization"));
    auto *layout = new QVBoxLayout(this);
    auto *headline = new QLabel(m_page == PositivePage
            ? tr("%1 has granted your authorization request.").arg(channel.id())
            : tr("%1 has refused your authorization request.").arg(channel.id()),
        this);
    // The channel's id and the message are the peer's own text.
    headline->setTextFormat(Qt::PlainText);
    layout->addWidget(headline);
    if (m_page == NegativePage) {
        auto *text = new QLabel(message, this);
        text->setObjectName(QStringLiteral("message"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        layout->addWidget(text);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    connect(this, &QDialog::finished, this, [this] { emit authdialogClosed(m_channel); });
}

VAuthorizationReceiveResponseDialog::~VAuthorizationReceiveResponseDialog() = default;

} // namespace vorlyn
