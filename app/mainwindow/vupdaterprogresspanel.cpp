#include "vupdaterprogresspanel.h"

#include "vbutton.h"
#include "vcomponentcommunication.h"
#include "vlabel.h"

#include <QHBoxLayout>

namespace vorlyn {

VUpdaterProgressPanel::VUpdaterProgressPanel(QWidget *parent)
    : VSexyBack(parent)
{
    setType(VStyle::VPE_UpdaterProgressPanelBack);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);

    auto *icon = new VLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/news-16x16.png")));
    icon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(icon);

    // Replaced by the first progress report before the bar shows.
    m_label = new VLabel(true, this);
    m_label->setText(QStringLiteral("Downlaod update (67%)"));
    m_label->setFontType(VFont::Bodytext);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_label);

    m_pauseButton = new VButton(this);
    m_pauseButton->setIcon(QIcon(QStringLiteral(":/pause-download-14x14.png")));
    connect(m_pauseButton, &VButton::clicked, VComponentCommunication::instance(),
        &VComponentCommunication::pauseUpdater);
    layout->addWidget(m_pauseButton);

    m_stopButton = new VButton(this);
    m_stopButton->setIcon(QIcon(QStringLiteral(":/stop-download-14x14.png")));
    connect(m_stopButton, &VButton::clicked, this, &VUpdaterProgressPanel::onCancelUpdater);
    layout->addWidget(m_stopButton);

    setMinimumHeight(sizeHint().height() + 8);

    VComponentCommunication *bus = VComponentCommunication::instance();
    connect(bus, &VComponentCommunication::updateProgress, this,
        &VUpdaterProgressPanel::onUpdaterProgress);
    connect(bus, &VComponentCommunication::removeUpdaterProgress, this,
        &VUpdaterProgressPanel::deleteLater);
    hide();
}

VUpdaterProgressPanel::~VUpdaterProgressPanel() = default;

void VUpdaterProgressPanel::onUpdaterProgress(int percent)
{
    if (percent == 100)
        deleteLater();
    else if (isHidden())
        show();
    if (m_label)
        m_label->setText(tr("Download update %1%").arg(percent));
}

void VUpdaterProgressPanel::onCancelUpdater()
{
    VComponentCommunication::emitStopUpdater();
    deleteLater();
}

} // namespace vorlyn
