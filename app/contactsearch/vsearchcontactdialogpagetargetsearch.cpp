#include "vsearchcontactdialogpagetargetsearch.h"

#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactsearchrequest.h"
#include "vcountriesmodel.h"
#include "vdebug.h"
#include "vextendedprofiledefinition.h"
#include "vorlynutilitiesgui.h"
#include "vrovedavovmodel.h"
#include "vsearchcontactdialogtargetmodel.h"

#include <QKeyEvent>
#include <QSortFilterProxyModel>

namespace vorlyn {

VSearchContactDialogPageTargetSearch::VSearchContactDialogPageTargetSearch(QWidget *parent)
    : VSearchContactDialogPageBase(parent)
{
    setupUi(this);
    using Self = VSearchContactDialogPageTargetSearch;
    const auto queued = Qt::QueuedConnection;
    connect(m_labelRummageSearchPicture, &VLabel::clicked, this, &Self::slotOnRummageSearchClicked,
        queued);
    connect(m_labelRummageSearchText, &QLabel::linkActivated, this,
        &Self::slotOnRummageSearchClicked, queued);
    connect(m_startSearchButton1, &QAbstractButton::clicked, this,
        &Self::slotOnSimpleSearchButtonClicked, queued);
    connect(m_startSearchButton2, &QAbstractButton::clicked, this,
        &Self::slotOnExtendedSearchButtonClicked, queued);
    connect(m_createAccountButton, &QAbstractButton::clicked, this,
        &Self::slotOnCreateAccountButtonClicked, queued);
    connect(m_inviteFriendsButton, &QAbstractButton::clicked, this,
        &Self::slotOnInviteFriendsButtonClicked, queued);
    for (QLineEdit *edit : { m_nickEdit, m_forenameEdit, m_cityEdit, m_surnameEdit })
        connect(edit, &QLineEdit::textChanged, this, &Self::refreshPage, queued);
    for (QComboBox *combo : { m_genderCombo, m_countryCombo, m_ageCombo })
        connect(combo, &QComboBox::currentIndexChanged, this, &Self::refreshPage, queued);
    connect(m_rovedavovCombo, &QComboBox::currentIndexChanged, this, &Self::slotOnRovedavovChanged,
        queued);

    auto *rovedavovs = new VRovedavovModel(m_rovedavovCombo);
    rovedavovs->setShowSearchable(true);
    m_rovedavovCombo->setModel(rovedavovs);

    auto *countries = new QSortFilterProxyModel(m_countryCombo);
    countries->setSourceModel(new VCountriesModel(m_countryCombo, true, false));
    countries->setSortLocaleAware(true);
    countries->setDynamicSortFilter(true);
    countries->setSortRole(Qt::DisplayRole);
    countries->sort(0, Qt::AscendingOrder);
    m_countryCombo->setModel(countries);

    m_rovedavovCombo->setFixedHeight(20);
    retranslatePage();
    refreshPage();
}

VSearchContactDialogPageTargetSearch::~VSearchContactDialogPageTargetSearch() = default;

void VSearchContactDialogPageTargetSearch::retranslatePage()
{
    retranslateUi(this);
    m_ageCombo->clear();
    m_ageCombo->addItem(QString(), -1);
    for (const VExtendedProfileDefinition::Choice &choice :
        VExtendedProfileDefinition::ageChoices())
        m_ageCombo->addItem(choice.first, choice.second);
    m_genderCombo->clear();
    m_genderCombo->addItem(QString(), 0);
    m_genderCombo->addItem(VExtendedProfileDefinition::genderToString(2), 2);
    m_genderCombo->addItem(VExtendedProfileDefinition::genderToString(1), 1);
    refreshPage();
}

int VSearchContactDialogPageTargetSearch::currentType() const
{
    if (m_rovedavovCombo->currentIndex() < 0)
        return -1;
    bool ok = false;
    const int type = m_rovedavovCombo->currentData(Qt::UserRole).toInt(&ok);
    return ok ? type : -1;
}

void VSearchContactDialogPageTargetSearch::refreshPage()
{
    const int type = currentType();
    const bool possible = type == Vo::VorlynRovedavov || type == Vo::IcqRovedavov;
    VorlynUtilitiesGui::widgetEnable(
        { m_extendedSearchLabel, m_onlyOnlineCheck, m_onlyPictureCheck, m_forenameEdit, m_cityEdit,
            m_ageCombo, m_surnameEdit, m_genderCombo, m_ageLabel, m_forenameLabel, m_cityLabel,
            m_surnameLabel, m_genderLabel },
        possible);
    VorlynUtilitiesGui::widgetEnable(
        { m_countryCombo, m_countryLabel }, type == Vo::VorlynRovedavov);
    VorlynUtilitiesGui::widgetEnable(m_startSearchButton1,
        !m_nickEdit->text().isEmpty() && m_rovedavovCombo->currentIndex() >= 0);
    const bool anyExtended = !m_forenameEdit->text().isEmpty() || !m_cityEdit->text().isEmpty()
        || !m_surnameEdit->text().isEmpty() || m_ageCombo->currentIndex() > 0
        || m_countryCombo->currentIndex() > 0 || m_genderCombo->currentIndex() > 0;
    VorlynUtilitiesGui::widgetEnable(m_startSearchButton2, possible && anyExtended);
    VorlynUtilitiesGui::widgetText(
        m_startSearchButton1, possible ? tr("Start search") : tr("Add contact"));

    VorlynUtilitiesGui::widgetVisible(
        { m_extendedSearchLabel, m_onlyOnlineCheck, m_onlyPictureCheck, m_startSearchButton2,
            m_forenameEdit, m_cityEdit, m_ageCombo, m_surnameEdit, m_countryCombo, m_genderCombo,
            m_forenameLabel, m_cityLabel, m_ageLabel, m_surnameLabel, m_countryLabel, m_genderLabel,
            m_searchProfilesContainerWidget, m_separatorLine2 },
        !m_showNoAccountMessage);
    VorlynUtilitiesGui::widgetVisible(m_noAccountWidget, m_showNoAccountMessage);
    if (m_showNoAccountMessage) {
        const QString network
            = VCommunicationChannel::typeString(Vo::CommunicationChannelType(type));
        VorlynUtilitiesGui::widgetText(m_noAccountTextLabel,
            tr("<b>This search isn't possible at the moment</b><br><br>A search for "
               "%1-contacts is possible only if you have configured an %1-account.<br><br>State "
               "your %1-data and your friends will loaded into the contact list.<br><br>Or just "
               "simply invite your friends to also become a vorlyn-user - Invite friend.")
                .arg(network));
    }
}

bool VSearchContactDialogPageTargetSearch::hasRovedavovAccount(int type)
{
    if (type == Vo::VorlynRovedavov)
        return true;
    const VContact user = VContact::currentUser();
    if (!user.isValid())
        return false;
    return !user.communicationChannelList(Vo::CommunicationChannelType(type)).isEmpty();
}

void VSearchContactDialogPageTargetSearch::startSearch(
    const QList<VContactSearchRequest> &conditions, Vo::SearchOptions flags)
{
    VSearchContactDialogTargetModel *model = VSearchContactDialogTargetModel::create(nullptr);
    if (!model)
        return;
    model->startSearch(conditions, flags);
    Q_EMIT signalOnSwitchToPage(QStringLiteral("vorlyn::VSearchContactDialogPageTargetResult"),
        searchDialogObjectToVariant(model));
}

void VSearchContactDialogPageTargetSearch::slotOnSimpleSearchButtonClicked()
{
    const QString text = m_nickEdit->text();
    const int type = currentType();
    if (text.isEmpty() || m_rovedavovCombo->currentIndex() < 0 || type == -1)
        return;
    if (!hasRovedavovAccount(type)) {
        m_showNoAccountMessage = true;
        refreshPage();
        return;
    }
    if (type != Vo::VorlynRovedavov && type != Vo::IcqRovedavov) {
        addRovedavovContact(type, text);
        return;
    }
    const auto channel = Vo::CommunicationChannelType(type);
    const QList<VContactSearchRequest> conditions = { VContactSearchRequest(
        Vo::ContactModelRoles(0), BeginsWithComparator, text, QString(), channel) };
    Vo::SearchOptions flags = Vo::TargetSearch;
    if (m_onlyOnlineCheck->isChecked())
        flags |= Vo::OnlineOnlySearch;
    if (m_onlyPictureCheck->isChecked())
        flags |= Vo::PictureOnlySearch;
    startSearch(conditions, flags);
}

void VSearchContactDialogPageTargetSearch::addRovedavovContact(int type, QString id)
{
    const auto channel = Vo::CommunicationChannelType(type);
    if (channel == Vo::YahooRovedavov && id.contains(QLatin1Char('@')))
        id = id.left(id.indexOf(QLatin1Char('@')));
    VContact contact = VContact::contactOf(channel, id, QString());
    if (!contact.isValid()) {
        contact = VContact::createNewContact(QString(), QStringLiteral("all"));
        contact.setNickname(id);
        contact.addCommunicationChannel(channel, id, QStringLiteral("default"));
    }
    VComponentLauncher::emitOpenRequestAuthorizationDialog(contact);
    Q_EMIT atCloseSearchDialog();
}

void VSearchContactDialogPageTargetSearch::slotOnExtendedSearchButtonClicked()
{
    const int type = currentType();
    if (m_rovedavovCombo->currentIndex() < 0
        || (type != Vo::VorlynRovedavov && type != Vo::IcqRovedavov))
        return;
    if (!hasRovedavovAccount(type)) {
        m_showNoAccountMessage = true;
        refreshPage();
        return;
    }
    const auto channel = Vo::CommunicationChannelType(type);
    QList<VContactSearchRequest> conditions;
    const struct
    {
        QLineEdit *edit;
        Vo::ContactModelRoles role;
    } texts[] = { { m_forenameEdit, Vo::ForenameRole }, { m_surnameEdit, Vo::SurnameRole },
        { m_cityEdit, Vo::PrivateCityRole } };
    for (const auto &entry : texts) {
        if (!entry.edit->text().isEmpty())
            conditions.append(VContactSearchRequest(
                entry.role, BeginsWithComparator, entry.edit->text(), QString(), channel));
    }
    if (m_ageCombo->currentIndex() > 0) {
        const int ageClass = m_ageCombo->currentData().toInt();
        int first = -1;
        int last = -1;
        if (ageClass >= 0)
            VExtendedProfileDefinition::ageRange(ageClass, &first, &last);
        if (first >= 0 && last >= 0)
            conditions.append(
                VContactSearchRequest(Vo::AgeRole, BetweenComparator, first, last, channel));
        else if (first >= 0)
            conditions.append(VContactSearchRequest(
                Vo::AgeRole, GreaterOrEqualComparator, first, QVariant(), channel));
        else if (last >= 0)
            conditions.append(
                VContactSearchRequest(Vo::AgeRole, LessComparator, last, QVariant(), channel));
    }
    if (m_genderCombo->currentIndex() > 0)
        conditions.append(VContactSearchRequest(Vo::GenderRole, EqualComparator,
            m_genderCombo->currentIndex() == 1 ? 2 : 1, QString(), channel));
    if (m_countryCombo->currentIndex() > 0)
        conditions.append(VContactSearchRequest(Vo::PrivateCountryIdRole, EqualComparator,
            m_countryCombo->currentData(Qt::UserRole), QString(), channel));
    Vo::SearchOptions flags;
    if (m_onlyOnlineCheck->isChecked())
        flags |= Vo::OnlineOnlySearch;
    if (m_onlyPictureCheck->isChecked())
        flags |= Vo::PictureOnlySearch;
    startSearch(conditions, flags);
}

void VSearchContactDialogPageTargetSearch::slotOnRummageSearchClicked()
{
    Q_EMIT signalOnSwitchToPage(
        QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch"), QVariant());
}

void VSearchContactDialogPageTargetSearch::slotOnRovedavovChanged()
{
    m_showNoAccountMessage = false;
    refreshPage();
}

void VSearchContactDialogPageTargetSearch::slotOnCreateAccountButtonClicked()
{
    const int type = currentType();
    if (m_rovedavovCombo->currentIndex() < 0 || type == -1)
        return;
    VComponentLauncher::emitOpenAddImcommAccountDialog(
        parentWidget(), Vo::CommunicationChannelType(type), nullptr, nullptr);
    m_showNoAccountMessage = false;
    refreshPage();
}

void VSearchContactDialogPageTargetSearch::slotOnInviteFriendsButtonClicked()
{
    VComponentLauncher::emitOpenInvitefriendsDialog();
    m_showNoAccountMessage = false;
    refreshPage();
}

void VSearchContactDialogPageTargetSearch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        VSearchContactDialogPageBase::keyPressEvent(event);
        return;
    }
    if (QWidget *focus = focusWidget()) {
        for (QWidget *w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain()) {
            auto *button = qobject_cast<QPushButton *>(w);
            if (button && button->autoDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                break;
            }
        }
    }
    event->accept();
}

void VSearchContactDialogPageTargetSearch::showEvent(QShowEvent *event)
{
    VSearchContactDialogPageBase::showEvent(event);
    refreshPage();
}

namespace {
// The widgets of the saved state, by key, in the order they are restored.
QList<QPair<QString, QWidget *>> stateWidgetList(Ui_VSearchContactDialogPageTargetSearchForm *form)
{
    return { { QStringLiteral("nickedit"), form->m_nickEdit },
        { QStringLiteral("messengercombo"), form->m_rovedavovCombo },
        { QStringLiteral("forenameedit"), form->m_forenameEdit },
        { QStringLiteral("cityedit"), form->m_cityEdit },
        { QStringLiteral("agecombo"), form->m_ageCombo },
        { QStringLiteral("surnameedit"), form->m_surnameEdit },
        { QStringLiteral("countrycombo"), form->m_countryCombo },
        { QStringLiteral("gendercombo"), form->m_genderCombo },
        { QStringLiteral("onlyonlinecheck"), form->m_onlyOnlineCheck },
        { QStringLiteral("onlypicturecheck"), form->m_onlyPictureCheck } };
}
} // namespace

QVariant VSearchContactDialogPageTargetSearch::saveState()
{
    QVariantMap state;
    for (const auto &entry : stateWidgetList(this))
        state.insert(entry.first, VorlynUtilitiesGui::widgetSaveState(entry.second));
    state.insert(QStringLiteral("shownoaccountmessage"), m_showNoAccountMessage);
    return state;
}

void VSearchContactDialogPageTargetSearch::restoreState(const QVariant &state)
{
    if (state.metaType().id() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = state.toMap();
    for (const auto &entry : stateWidgetList(this)) {
        if (map.contains(entry.first))
            VorlynUtilitiesGui::widgetLoadState(entry.second, map.value(entry.first));
    }
    if (map.contains(QStringLiteral("shownoaccountmessage")))
        m_showNoAccountMessage = map.value(QStringLiteral("shownoaccountmessage")).toBool();
    refreshPage();
}

void VSearchContactDialogPageTargetSearch::releaseState(const QVariant &state)
{
    Q_UNUSED(state);
}

void VSearchContactDialogPageTargetSearch::openPage(const QVariant &parameters)
{
    if (parameters.metaType().id() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = parameters.toMap();
    const QString text = map.value(QStringLiteral("searchtext")).toString();
    const bool immediately = map.value(QStringLiteral("searchimmediately")).toBool();
    if (!text.isEmpty())
        m_nickEdit->setText(text);
    if (immediately)
        slotOnSimpleSearchButtonClicked();
}

} // namespace vorlyn
