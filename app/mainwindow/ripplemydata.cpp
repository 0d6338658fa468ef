#include "ripplemydata.h"

#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcontactsignalmapper.h"
#include "vfont.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QCoreApplication>
#include <QPushButton>

namespace vorlyn {

RippleMyData::RippleMyData(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    VStyle::induceSpecialStyling(frame, VStyle::VSpecialStylingType(1010));
    label->setFontType(
        VFont::VFontType(VFont::LittleBigger | VFont::Ripple | VFont::Bold | VFont::DarkGray));
    for (VLabel *text : { label_3, label_4, label_5 })
        text->setFontType(VFont::VFontType(VFont::Ripple | VFont::Medium | VFont::Gray));
    QPushButton *next = buttonBox->button(QDialogButtonBox::Save);
    next->setText(QCoreApplication::translate("RippleMyData", "Next"));
    VStyle::induceSpecialStyling(next, VStyle::VSpecialStylingType(1007));
    VFont::adapt(next, VFont::VFontType(VFont::Ripple | VFont::White));

    m_mapper = new VContactSignalMapper(this);
    m_mapper->setContact(VContact::currentUser());
    // Connecting hands the current names over at once.
    connect(m_mapper, &VContactSignalMapper::forenameChanged, m_FirstNameLineEdit,
        [this](const QString &text) { m_FirstNameLineEdit->setText(text); });
    connect(m_mapper, &VContactSignalMapper::surnameChanged, m_LastNameLineEdit,
        [this](const QString &text) { m_LastNameLineEdit->setText(text); });
    m_FirstNameLineEdit->setText(VContact::currentUser().forename());
    m_LastNameLineEdit->setText(VContact::currentUser().surname());

    connect(next, &QAbstractButton::clicked, this, &RippleMyData::save);
}

RippleMyData::~RippleMyData() = default;

void RippleMyData::setMailNoteVisible(bool visible)
{
    label_5->setVisible(visible);
}

void RippleMyData::save()
{
    VContact own = VContact::currentUser();
    own.setOwnUserWriteProtection(false);
    const struct
    {
        QLineEdit *edit;
        QString stored;
        int role;
    } names[] = { { m_FirstNameLineEdit, own.forename(), Vo::ForenameRole },
        { m_LastNameLineEdit, own.surname(), Vo::SurnameRole } };
    for (const auto &name : names) {
        const QString text = name.edit->text();
        if (text == name.stored)
            continue;
        if (text.isEmpty())
            own.removeValue(name.role);
        else
            own.setValue(text, name.role);
    }

    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("ripple"));
        settings.setValue(QStringLiteral("needconfirm"), false);
        settings.endGroup();
    }
    VComponentCommunication::emitRippleGoTo(0);
}

void RippleMyData::cancel()
{
    VComponentCommunication::emitGoBackToContactList();
}

} // namespace vorlyn
