#include "vorlynproductadview.h"

#include "vbutton.h"
#include "vlabel.h"
#include "vorlynproductad.h"
#include "vorlynproductadmessage.h"
#include "vsettings.h"
#include "vsexyback.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vorlyn {

VorlynProductAdView::VorlynProductAdView(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 6, 4, 6);
    outer->setSpacing(0);

    auto *back = new VSexyBack(this);
    back->setType(VStyle::VPE_PromotionPanelBack);
    outer->addWidget(back);

    auto *row = new QHBoxLayout(back);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(4);

    m_iconLabel = new QLabel(back);
    m_iconLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_textLabel = new VLabel(back);
    m_textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_textLabel->setTextFormat(Qt::RichText);
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setCursor(Qt::PointingHandCursor);
    connect(m_textLabel, &VLabel::clicked, this, &VorlynProductAdView::onExecuteAd);

    m_closeButton = new VButton(back);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/suppository_close_button.png")));
    connect(m_closeButton, &VButton::clicked, this, &VorlynProductAdView::onClose);

    row->addWidget(m_iconLabel);
    row->addWidget(m_textLabel);
    row->addWidget(m_closeButton);

    connect(VorlynProductAd::instance(), &VorlynProductAd::showNewAd, this,
        &VorlynProductAdView::onShowNewAd);
    onShowNewAd();
}

VorlynProductAdView::~VorlynProductAdView() = default;

void VorlynProductAdView::onShowNewAd()
{
    VorlynProductAd *rotator = VorlynProductAd::instance();
    bool visible = false;
    if (rotator->isActive()) {
        if (rotator->isNewAdDue()) {
            visible = true;
        } else {
            VorlynProductAdMessage *last = rotator->currentAd();
            visible = last && !last->text().isEmpty() && !closedByUser();
        }
    }
    if (!visible) {
        hide();
        return;
    }

    VorlynProductAdMessage *message = rotator->currentAd();
    if (!message) {
        hide();
        return;
    }
    const QIcon icon = message->icon();
    if (!icon.isNull())
        m_iconLabel->setPixmap(icon.pixmap(24, 24));
    m_iconLabel->setVisible(!icon.isNull());
    m_textLabel->setText(message->text());
    setClosedByUser(false);
    show();
}

void VorlynProductAdView::onExecuteAd()
{
    if (VorlynProductAdMessage *message = VorlynProductAd::instance()->currentAd())
        message->excute();
}

void VorlynProductAdView::onClose()
{
    hide();
    setClosedByUser(true);
}

bool VorlynProductAdView::closedByUser() const
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("productad"));
    return settings.value(QStringLiteral("closedbyuser"), false).toBool();
}

void VorlynProductAdView::setClosedByUser(bool closed)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("productad"));
    settings.setValue(QStringLiteral("closedbyuser"), closed);
}

} // namespace vorlyn
