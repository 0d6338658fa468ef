#include "rippleinformation.h"

#include "vcomponentcommunication.h"
#include "vfont.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QPushButton>

namespace vorlyn {

RippleInformation::RippleInformation(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    VStyle::induceSpecialStyling(frame, VStyle::VSpecialStylingType(1010));
    const VFont::VFontType text(VFont::Ripple | VFont::Medium | VFont::Gray);
    vlabel->setFontType(text);
    VFont::adapt(checkBox, text);
    QPushButton *ok = buttonBox->button(QDialogButtonBox::Ok);
    VStyle::induceSpecialStyling(ok, VStyle::VSpecialStylingType(1007));
    VFont::adapt(ok, VFont::VFontType(VFont::Ripple | VFont::White));

    m_autoClose.setSingleShot(true);
    m_autoClose.setInterval(10000);
    connect(&m_autoClose, &QTimer::timeout, this, &RippleInformation::okClicked);
    connect(ok, &QAbstractButton::clicked, this, &RippleInformation::okClicked);
    connect(checkBox, &QAbstractButton::clicked, this, &RippleInformation::setShowAgain);
}

RippleInformation::~RippleInformation() = default;

void RippleInformation::startAutoClose()
{
    m_closeArmed = true;
    m_autoClose.start();
}

void RippleInformation::okClicked()
{
    if (!m_closeArmed)
        return;
    m_closeArmed = false;
    m_autoClose.stop();
    VComponentCommunication::emitGoBackToContactList();
}

void RippleInformation::setShowAgain(bool noMore)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("ripple"));
    settings.setValue(QStringLiteral("nochatinfo"), noMore);
    settings.endGroup();
}

} // namespace vorlyn
