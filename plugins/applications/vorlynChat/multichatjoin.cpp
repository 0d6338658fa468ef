#include "multichatjoin.h"

#include "vsexyback.h"
#include "vsharedtext.h"
#include "vstatusbar.h"

#include <QDialogButtonBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlyn {

MultichatJoin::MultichatJoin(QWidget *parent)
    : QDialog(parent, Qt::WindowFlags())
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *back = new VSexyBack(this);
    back->setContentsMargins(15, 9, 9, 9);
    layout->addWidget(back);
    setupUi(back);
    auto *statusBar = new VStatusBar(this);
    statusBar->setLogoAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(statusBar);

    setWindowTitle(tr("Join Multi Chat"));
    txtJoin->setText(
        tr("has invited you to a Multi Chat session.\n\nDo you want to join to the chat?"));
    const QPixmap picture(QStringLiteral(":/multichat-128x128.png"));
    imgMultichat->setPixmap(picture);
    if (!picture.isNull())
        imgMultichat->setFixedSize(picture.size());

    m_buttonBox = new QDialogButtonBox(statusBar);
    m_buttonBox->addButton(VSharedText::join(), QDialogButtonBox::AcceptRole);
    m_buttonBox->addButton(VSharedText::decline(), QDialogButtonBox::RejectRole);
    statusBar->addWidget(m_buttonBox, 1);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &MultichatJoin::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &MultichatJoin::reject);

    // The nickname comes from another user: never read as mark-up.
    txtTitle->setTextFormat(Qt::PlainText);
    txtTitle->setFontType(VFont::Headline);
    txtJoin->setFontType(VFont::Bodytext);

    setFixedSize(440, 230);
}

MultichatJoin::~MultichatJoin() = default;

QString MultichatJoin::title() const
{
    return txtTitle->text();
}

void MultichatJoin::setTitle(const QString &title)
{
    txtTitle->setText(title);
}

void MultichatJoin::accept()
{
    Q_EMIT sendMultichatInformations(m_first, m_second, m_third);
    QDialog::accept();
}

void MultichatJoin::setNickname(const QString &nickname)
{
    txtTitle->setText(nickname);
}

} // namespace vorlyn
