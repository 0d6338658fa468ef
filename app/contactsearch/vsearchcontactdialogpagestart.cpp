#include "vsearchcontactdialogpagestart.h"

#include "vcontact.h"
#include "vsettings.h"

#include <QIcon>

namespace vorlyn {

namespace {
const char *const settingsFile = "settings";
const char *const settingsGroup = "searchdialog";
const char *const settingsKey = "startpage";
} // namespace

VSearchContactDialogPageStart::VSearchContactDialogPageStart(QWidget *parent)
    : VSearchContactDialogPageBase(parent)
{
    setupUi(this);
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(m_linkLabel1),
             static_cast<QAbstractButton *>(m_linkLabel2),
             static_cast<QAbstractButton *>(m_linkLabel3),
             static_cast<QAbstractButton *>(m_startButton1),
             static_cast<QAbstractButton *>(m_startButton2),
             static_cast<QAbstractButton *>(m_startButton3) }) {
        connect(button, &QAbstractButton::clicked, this,
            &VSearchContactDialogPageStart::slotOnSomeClicked, Qt::QueuedConnection);
    }
    m_startButton1->setIcon(QIcon(QStringLiteral(":/messengersuche-60x60.png")));
    m_startButton2->setIcon(QIcon(QStringLiteral(":/twirlchat-60x60.png")));
    m_startButton3->setIcon(QIcon(QStringLiteral(":/flirtchat-60x60.png")));
    m_linkLabel1->setLeftMargin(0);
    m_linkLabel2->setLeftMargin(0);
    m_linkLabel3->setLeftMargin(0);
    VFont::adapt(m_checkBoxDontShowAgain, VFont::Bodytext);
    retranslatePage();
}

VSearchContactDialogPageStart::~VSearchContactDialogPageStart()
{
    if (!m_opened || !VContact::currentUser().isValid())
        return;
    VSettings settings(QString::fromLatin1(settingsFile), UserScope);
    settings.beginGroup(QString::fromLatin1(settingsGroup));
    settings.setValue(QString::fromLatin1(settingsKey),
        m_checkBoxDontShowAgain->isChecked() ? m_choice : -1);
    settings.endGroup();
}

void VSearchContactDialogPageStart::openPage(const QVariant &parameters)
{
    Q_UNUSED(parameters);
    m_opened = true;
}

void VSearchContactDialogPageStart::retranslatePage()
{
    retranslateUi(this);
    const char *disambiguation = "text in button in startpage of searchdialog";
    m_startButton1->setText(tr("Rovedavov Search", disambiguation));
    m_startButton2->setText(tr("Twirl Chat Search", disambiguation));
    m_startButton3->setText(tr("Flirt Chat", disambiguation));
}

QVariant VSearchContactDialogPageStart::saveState()
{
    return QVariant(!m_checkBoxDontShowAgain->isChecked());
}

void VSearchContactDialogPageStart::restoreState(const QVariant &state)
{
    m_checkBoxDontShowAgain->setChecked(!state.toBool());
}

void VSearchContactDialogPageStart::releaseState(const QVariant &state)
{
    Q_UNUSED(state);
}

void VSearchContactDialogPageStart::switchToChoice(int choice)
{
    switch (choice) {
    case 1:
        Q_EMIT signalOnSwitchToPage(QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch"), 1);
        break;
    case 2:
        Q_EMIT signalOnSwitchToPage(QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch"), 4);
        break;
    default:
        Q_EMIT signalOnSwitchToPage(
            QStringLiteral("vorlyn::VSearchContactDialogPageTargetSearch"), QVariant());
        break;
    }
}

void VSearchContactDialogPageStart::slotOnSomeClicked()
{
    m_choice = 0;
    const QObject *source = sender();
    if (source == m_linkLabel2 || source == m_startButton2)
        m_choice = 1;
    else if (source == m_linkLabel3 || source == m_startButton3)
        m_choice = 2;
    switchToChoice(m_choice);
}

void VSearchContactDialogPageStart::selectInitialPage()
{
    if (VContact::currentUser().isValid()) {
        VSettings settings(QString::fromLatin1(settingsFile), UserScope);
        settings.beginGroup(QString::fromLatin1(settingsGroup));
        bool ok = false;
        const qint64 value
            = settings.value(QString::fromLatin1(settingsKey), -1).toLongLong(&ok);
        settings.endGroup();
        // A value that is no number counts as "show the start page", like any unknown one.
        if (ok && value >= 0 && value <= 2) {
            switchToChoice(int(value));
            return;
        }
    }
    Q_EMIT signalOnSwitchToPage(QStringLiteral("vorlyn::VSearchContactDialogPageStart"), QVariant());
}

} // namespace vorlyn
