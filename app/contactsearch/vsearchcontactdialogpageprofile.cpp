#include "vsearchcontactdialogpageprofile.h"

#include "vorlynutilitiesgui.h"
#include "vsearchcontactdialogprofileinfobase.h"

#include <QIcon>
#include <QShowEvent>

namespace vorlyn {

VSearchContactDialogPageProfile::VSearchContactDialogPageProfile(QWidget *parent)
    : VSearchContactDialogPageBase(parent)
{
    setupUi(this);
    connect(m_backLinkButton, &QAbstractButton::clicked, this,
        &VSearchContactDialogPageProfile::slotOnBackClicked, Qt::QueuedConnection);
    connect(m_chatLinkButton, &QAbstractButton::clicked, this,
        &VSearchContactDialogPageProfile::slotOnChatClicked, Qt::QueuedConnection);
    m_backLinkButton->setIcon(QIcon(QStringLiteral(":/arrow_backward-10x16.png")));
    refreshPage();
}

VSearchContactDialogPageProfile::~VSearchContactDialogPageProfile()
{
    // The profile widget draws from its info: it goes first. An info that a saved state still
    // holds belongs to that state; the history releases it.
    delete m_infoWidget.data();
    if (m_info && stateObjectReferences(m_info) <= 0)
        delete m_info.data();
}

void VSearchContactDialogPageProfile::openPage(const QVariant &parameters)
{
    takeOver(parameters);
}

void VSearchContactDialogPageProfile::restoreState(const QVariant &state)
{
    takeOver(state);
}

void VSearchContactDialogPageProfile::takeOver(const QVariant &address)
{
    delete m_infoWidget.data();

    VSearchContactDialogProfileInfoBase *info = address.isValid()
        ? searchDialogObjectFromVariant<VSearchContactDialogProfileInfoBase>(address)
        : nullptr;
    if (m_info && stateObjectReferences(m_info) <= 0 && m_info != info)
        delete m_info.data();
    m_info = info;

    if (m_info) {
        disconnect(m_info, &VSearchContactDialogProfileInfoBase::signalOnChanged, this,
            &VSearchContactDialogPageProfile::slotOnInfoChanged);
        connect(m_info, &VSearchContactDialogProfileInfoBase::signalOnChanged, this,
            &VSearchContactDialogPageProfile::slotOnInfoChanged, Qt::QueuedConnection);
        m_infoWidget = m_info->createWidget(m_infoDemonstratorContainer);
        if (m_infoWidget) {
            m_infoWidget->show();
            delete m_infoDemonstratorContainer->layout();
            auto *layout = new QGridLayout(m_infoDemonstratorContainer);
            layout->setContentsMargins(0, 0, 0, 5);
            layout->addWidget(m_infoWidget, 0, 0);
        }
    }
    refreshPage();
}

void VSearchContactDialogPageProfile::retranslatePage()
{
    refreshPage();
}

QVariant VSearchContactDialogPageProfile::saveState()
{
    if (m_info)
        retainStateObject(m_info);
    return searchDialogObjectToVariant(m_info);
}

void VSearchContactDialogPageProfile::releaseState(const QVariant &state)
{
    bool ok = false;
    const qulonglong address = state.toULongLong(&ok);
    auto *info = reinterpret_cast<VSearchContactDialogProfileInfoBase *>(quintptr(address));
    if (!ok || !address)
        return;
    releaseStateObject(info);
    if (stateObjectReferences(info) > 0)
        return;
    // Nothing holds the info any more: not even the page, which shows it no longer once its
    // last state is gone. Its widget goes with it, before the info it draws from.
    if (info == m_info) {
        m_info = nullptr;
        delete m_infoWidget.data();
    }
    delete info;
    refreshPage();
}

void VSearchContactDialogPageProfile::showEvent(QShowEvent *event)
{
    VSearchContactDialogPageBase::showEvent(event);
    refreshPage();
}

void VSearchContactDialogPageProfile::slotOnInfoChanged()
{
    refreshPage();
}

void VSearchContactDialogPageProfile::slotOnBackClicked()
{
    Q_EMIT signalOnSwitchBack();
}

void VSearchContactDialogPageProfile::slotOnChatClicked()
{
    if (m_info && m_info->hasAction())
        m_info->doAction();
}

void VSearchContactDialogPageProfile::refreshPage()
{
    VorlynUtilitiesGui::widgetText(m_backLinkButton, tr("Back to overview", "link in profilpage"));
    VorlynUtilitiesGui::widgetVisible(m_chatLinkButton, m_info && m_info->hasAction());
    if (m_info) {
        VorlynUtilitiesGui::widgetText(m_chatLinkButton, m_info->actionText());
        m_chatLinkButton->setIcon(QIcon(m_info->actionIcon()));
    }
    VorlynUtilitiesGui::widgetTabulate(
        { m_infoDemonstratorContainer, m_backLinkButton, m_chatLinkButton });
}

} // namespace vorlyn
