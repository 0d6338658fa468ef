#include "multichatopen.h"

#include "vsexyback.h"
#include "vstatusbar.h"

#include <QDialogButtonBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlyn {

MultichatOpen::MultichatOpen(QWidget *parent)
    : QDialog(parent, Qt::WindowFlags())
{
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

    setWindowTitle(tr("Open Multi Chat"));
    txtTitle->setFontType(VFont::Bodytext);
    const QPixmap picture(QStringLiteral(":/multichat-128x128.png"));
    imgMultichat->setPixmap(picture);
    // Without the picture the form's 128 x 128 stays, so the layout does not collapse.
    if (!picture.isNull())
        imgMultichat->setFixedSize(picture.size());

    m_buttonBox = new QDialogButtonBox(statusBar);
    m_buttonBox->addButton(tr("Send Invitation"), QDialogButtonBox::AcceptRole);
    m_buttonBox->addButton(QDialogButtonBox::Close);
    statusBar->addWidget(m_buttonBox, 1);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &MultichatOpen::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &MultichatOpen::reject);

    setFixedSize(440, 230);
}

MultichatOpen::~MultichatOpen() = default;

} // namespace vorlyn
