#include "vpanel.h"

#include "vapplicationpluginloader.h"
#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactfiltermenu.h"
#include "vcountry.h"
#include "vcountrycombo.h"
#include "vdebug.h"
#include "vfont.h"
#include "vknownphonenumbers.h"
#include "vmandatorconfig.h"
#include "vmessagebox.h"
#include "vpanelwidget.h"
#include "vphoneinfo.h"
#include "vphoneparser.h"
#include "vpiemenu.h"
#include "vsettings.h"
#include "vsharedtext.h"
#include "vstyle.h"
#include "vtooltip.h"
#include "vvoipcommunicationinterface.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace vorlyn {

namespace {

// The panel ids that only some brandings show.
constexpr int kMediaCenterPanel = 1;
constexpr int kCallPanel = 2;
constexpr int kFeedReaderPanel = 3;

// Visibility flags of the number field's popup: a SIP address offers only the call.
constexpr int kSipAddress = 4;
constexpr int kTelephoneNumber = 2;

// The room of the tool bar that the gap between the plug-in buttons may take.
constexpr int kToolBarRoom = 192;
constexpr int kMinimumGap = 3;
constexpr int kMaximumGap = 8;

constexpr int kIdRole = Qt::UserRole;
constexpr int kIsoRole = Qt::UserRole + 1;
constexpr int kCallingCodeRole = Qt::UserRole + 3;

const QColor kContactListColor(255, 103, 42);
const QColor kCallPanelColor(62, 187, 0);
const QColor kPanelColor(62, 128, 187);

bool isSipAddress(const QString &text)
{
    return text.toLower().startsWith(QLatin1String("sip:"));
}

// The back of a plug-in button in the colour of the button, with the gloss laid over it.
QPixmap pluginButtonPicture(const QColor &color)
{
    QPixmap picture(QStringLiteral(":/pluginpanel_button_back.png"));
    VStyle::colorizeGrayscalePicture(picture, color, QPainter::CompositionMode_HardLight);
    VStyle::insertPictureIntoPicture(
        QPixmap(QStringLiteral(":/pluginpanel_button_reflex.png")), picture, QPoint(0, 0));
    return picture;
}

bool panelIsShown(VPanelWidget *panel)
{
    if (!panel)
        return false;
    const VMandatorConfig *branding = VMandatorConfig::instance(nullptr);
    const int id = panel->panelId();
    if (id == kMediaCenterPanel && !branding->isMediaCenterActive())
        return false;
    if (id == kFeedReaderPanel && !branding->isRssActive())
        return false;
    return true;
}

} // namespace

VPanel::VPanel(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    connect(VComponentCommunication::instance(), &VComponentCommunication::openPanel, this,
        &VPanel::onOpenPanel);

    m_sexy->setType(VStyle::VPE_PanelHeader);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);

    tbPluginButtons->setDrawBackground(false);
    tbPluginButtons->setHoverLook(VToolBar::ShadowHoverLook);
    tbPluginButtons->setShadowLook(VToolBar::NoShadowLook);
    tbPluginButtons->setBestIconSize(true);
    tbPluginButtons->setToolButtonGap(4);

    m_storeButton = new QPushButton(this);
    m_storeButton->setIcon(QIcon(QStringLiteral(":/cl_buy_icon_white-16x16.png")));
    m_storeButton->setText(VSharedText::vorlynStore());
    m_storeButton->setCursor(Qt::PointingHandCursor);
    m_storeButton->setMinimumWidth(91);
    VFont::adapt(m_storeButton, VFont::VFontType(VFont::Frutiger | VFont::Small | VFont::White));
    VStyle::induceSpecialStyling(m_storeButton, VStyle::VSpecialStylingType(1029));
    connect(m_storeButton, &QPushButton::clicked, this, &VPanel::onOpenVorlynStore);
    tbPluginButtons->addWidget(m_storeButton, VToolBar::RightPart);

    VLineEdit *field = vlePhoneNumberField;
    field->setTextColor(Qt::black);
    field->setDefaultTextColor(Qt::black);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setDefaultText(tr("Enter a phone number to call or send a sms"));
    field->setToolTip(VToolTip::compose(tr("Enter a phone number and then select call or send sms"),
        QStringLiteral(":/voip-16x16.png")));
    field->setFocus(Qt::OtherFocusReason);
    field->showEraseButton(true);
    field->setMinimumHeight(20);
    VStyle::induceSpecialStyling(field, VStyle::VSpecialStylingType(1001));
    VFont::adapt(field, VFont::VFontType(VFont::Bodytext_small));
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &VPanel::onNumberFieldTextChanged);
    connect(field, &VLineEdit::onDropDownSelected, this, &VPanel::onCountryDropDownSelected);
    connect(field, &VLineEdit::onDropDownPopupShow, this, &VPanel::onDropDownPopupShow);
    connect(field, &VLineEdit::onDropDownPopupHide, this, &VPanel::onDropDownPopupHide);

    m_countryModel = new VCountryComboModel(this, true, false);
    m_viewDelegate = new VCountryComboDelegate(this, false);
    m_fieldDelegate = new VCountryComboDelegate(this, true);
    m_countryView = new VCountryComboView(nullptr);
    m_countryView->setItemDelegate(m_viewDelegate);
    m_countryView->setModel(m_countryModel);
    m_phoneParser = new VPhoneParser(this);

    m_actionMenu = new VContactFilterMenu(nullptr);
    m_callAction = m_actionMenu->addAction(
        QIcon(QStringLiteral(":/voip-24x24.png")), tr("Call now"), kSipAddress | kTelephoneNumber);
    m_smsAction = m_actionMenu->addAction(
        QIcon(QStringLiteral(":/sms-16x16.png")), tr("Send sms"), kTelephoneNumber);
    connect(m_actionMenu, &VContactFilterMenu::triggered, this, &VPanel::onActionTriggered);

    field->setDropDown(
        m_countryModel, m_fieldDelegate, m_countryView, VLineEdit::DropDownLeft, false);

    const VCountry country = VCountry::current();
    m_phoneParser->setCountryCode(country.countryCode());
    m_phoneParser->setIntPrefix(country.internationalPrefix());
    m_phoneParser->setNatPrefix(country.nationalPrefix());
    field->setDropDownIndex(dropDownRowOf(country.isoCode(), kIsoRole));

    connect(VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged, this,
        &VPanel::updateNumberFieldVisibility);
    createPluginButtons();
    updateNumberFieldVisibility();
}

VPanel::~VPanel()
{
    // Neither has a parent of its own making: the popup may have become the field's child.
    // The guards are cleared first: closing a popup gives the field its focus back, and the
    // field's focus handler must not reach a popup that is half destroyed.
    QWidget *countryView = m_countryView.data();
    VContactFilterMenu *actionMenu = m_actionMenu.data();
    m_countryView.clear();
    m_actionMenu.clear();
    vlePhoneNumberField->removeEventFilter(this);
    delete countryView;
    delete actionMenu;
}

int VPanel::dropDownRowOf(const QString &value, int role)
{
    return vlePhoneNumberField->findDataInDropDown(
        value, role, int(Qt::MatchExactly | Qt::MatchCaseSensitive));
}

bool VPanel::countryViewVisible() const
{
    return m_countryView && m_countryView->isVisible();
}

void VPanel::createPluginButtons()
{
    QList<QPointer<VPanelWidget>> panels = VApplicationPluginLoader::instance()->panelWidgets();
    std::stable_sort(panels.begin(), panels.end(),
        [](const QPointer<VPanelWidget> &a, const QPointer<VPanelWidget> &b) {
            if (!a || !b)
                return !a && b;
            const bool aCall = a->panelId() == kCallPanel;
            const bool bCall = b->panelId() == kCallPanel;
            if (aCall != bCall)
                return aCall;
            return a->index() < b->index();
        });
    QList<VPanelWidget *> shown;
    for (const QPointer<VPanelWidget> &panel : std::as_const(panels)) {
        if (panelIsShown(panel))
            shown.append(panel);
    }

    VMandatorConfig *branding = VMandatorConfig::instance(nullptr);
    const bool pieMenu = branding->isMandatorPiemenuActivated();

    // The gap between the buttons: what the buttons, the logo and the store button leave of
    // the tool bar's room, shared out among the buttons.
    int count = int(shown.size());
    int widths = 0;
    for (VPanelWidget *panel : std::as_const(shown))
        widths += panel->buttonPixmap(QSize(20, 20)).width();
    if (pieMenu) {
        ++count;
        QString icon = QStringLiteral(":/piemenu-panel.png");
        if (QPixmap(icon).isNull())
            icon = QStringLiteral(":/piemenu-30x30.png");
        widths += QIcon(icon).actualSize(QSize(32, 32), QIcon::Normal, QIcon::Off).width();
    }
    const int remainder = kToolBarRoom - QPixmap(QStringLiteral(":/panel-logo.png")).width()
        - widths - m_storeButton->sizeHint().width();
    const int gap = remainder <= 0 || count == 0
        ? kMinimumGap
        : std::clamp(remainder / count, kMinimumGap, kMaximumGap);
    tbPluginButtons->setToolButtonGap(gap);

    QPixmap contactList = pluginButtonPicture(kContactListColor);
    VStyle::insertPictureIntoPicture(
        QPixmap(QStringLiteral(":/pluginpanel_button_contactlist.png")), contactList, QPoint(0, 0));
    QAction *back = tbPluginButtons->addAction(QIcon(contactList), QString(), VToolBar::LeftPart);
    connect(back, &QAction::triggered, this, &VPanel::soonPluginButtonClicked);
    back->setToolTip(VToolTip::compose(
        //: tooltip of button in plugin panel, inside the main window, for showing contactlist again
        tr("Show contact list"), contactList));
    back->setData(QVariant::fromValue(static_cast<void *>(nullptr)));
    tbPluginButtons->addSeparator(VToolBar::LeftPart);

    for (VPanelWidget *panel : std::as_const(shown)) {
        const int id = panel->panelId();
        QPixmap picture = pluginButtonPicture(id == kCallPanel ? kCallPanelColor : kPanelColor);
        VStyle::insertPictureIntoPicture(
            panel->buttonPixmap(picture.size()), picture, QPoint(0, 0));
        QAction *action = tbPluginButtons->addAction(QIcon(picture), QString(), VToolBar::LeftPart);
        connect(action, &QAction::triggered, this, &VPanel::soonPluginButtonClicked);
        action->setToolTip(VToolTip::compose(panel->description(), picture));
        action->setData(QVariant::fromValue(static_cast<void *>(panel)));
        m_panels.insert(id, panel);
    }

    if (pieMenu) {
        if (branding->piemenuActionCount() < 2) {
            tbPluginButtons->addActions(branding->piemenuActions(this), VToolBar::LeftPart);
        } else {
            QAction *action = tbPluginButtons->addAction(
                QIcon(QStringLiteral(":/piemenu-panel.png")), QString(), VToolBar::LeftPart);
            connect(action, &QAction::triggered, this, &VPanel::soonPieMenueButtonClicked);
            action->setToolTip(
                VToolTip::compose(tr("Extended functions"), QStringLiteral(":/piemenu-panel.png")));
        }
    }
}

void VPanel::soonPluginButtonClicked()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    auto *panel = static_cast<VPanelWidget *>(action->data().value<void *>());
    if (!panel) {
        emit atShowContactList();
        return;
    }
    // The button of a panel whose plug-in has gone since does nothing.
    for (const QPointer<VPanelWidget> &known : std::as_const(m_panels)) {
        if (known && known.data() == panel) {
            emit atShowPanelWidget(panel, true);
            return;
        }
    }
    VDEBUG("VPanel") << "The panel of this button is gone";
}

void VPanel::soonPieMenueButtonClicked()
{
    if (!m_pieMenu) {
        m_pieMenu = new VPieMenu(this);
        VMandatorConfig::instance(nullptr)->customizePiemenu(m_pieMenu);
    }
    if (m_pieMenu->isVisible())
        return;
    auto *action = qobject_cast<QAction *>(sender());
    QWidget *button = action ? tbPluginButtons->widgetForAction(action) : nullptr;
    if (!button)
        return;
    m_pieMenu->popup(nullptr, QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
}

void VPanel::onOpenPanel(VComponentCommunication::VVorlynPanel id)
{
    VDEBUG("VPanel") << "open panel " << int(id);
    const QPointer<VPanelWidget> panel = m_panels.value(int(id));
    if (panel)
        emit atShowPanelWidget(panel, false);
}

void VPanel::onOpenVorlynStore()
{
    VComponentLauncher::emitOpenPayment(VComponentLauncher::Store);
}

void VPanel::onNumberFieldTextChanged(const QString &text)
{
    VCountry country = VCountry::current();
    if (m_countryView && m_countryView->currentIndex().isValid())
        country = VCountry(m_countryView->currentIndex().data(kIdRole).toInt());
    followNumberWithCountryDropDown(text, country);
    updateMenu();
}

void VPanel::onCountryDropDownSelected(const QModelIndex &index)
{
    followNumberWithCountryDropDown(
        vlePhoneNumberField->text(), VCountry(index.data(kIdRole).toInt()));
}

void VPanel::onDropDownPopupShow()
{
    if (m_actionMenu && m_actionMenu->isVisible())
        m_actionMenu->hide();
}

void VPanel::onDropDownPopupHide()
{
    QCoreApplication::processEvents();
    if (m_menuShown)
        QTimer::singleShot(10, this, &VPanel::updateMenu);
}

void VPanel::followNumberWithCountryDropDown(const QString &text, const VCountry &country)
{
    VLineEdit *field = vlePhoneNumberField;
    const int countryRow = dropDownRowOf(country.isoCode(), kIsoRole);
    m_phoneParser->setCountryCode(country.countryCode());
    m_phoneParser->setIntPrefix(country.internationalPrefix());
    m_phoneParser->setNatPrefix(country.nationalPrefix());
    const VPhoneInfo info = m_phoneParser->parse(text);
    const int type = int(info.type());

    if (type == 2 || type == 3 || (!info.valid() && !info.countryValid())) {
        if (isSipAddress(text) || type == 3) {
            // The service's own row stands for SIP addresses.
            const QModelIndex logo = m_countryModel->index(0, 0);
            field->setDropDownIndex(logo);
            field->setLeftIcon(logo.data(Qt::DecorationRole).value<QPixmap>());
        } else if (!country.isoCode().isEmpty()) {
            field->setDropDownIndex(countryRow);
        } else if (m_countryView && m_countryView->currentIndex().isValid()) {
            field->setDropDownIndex(m_countryView->currentIndex());
        }
        return;
    }

    // A telephone number. Several countries share the calling codes 1 and 7; the number
    // belongs to the largest of them unless the user picks another.
    const QString code = info.countryCode();
    int row = countryRow;
    if (code == QLatin1String("1"))
        row = dropDownRowOf(QStringLiteral("US"), kIsoRole);
    else if (code == QLatin1String("7"))
        row = dropDownRowOf(QStringLiteral("RU"), kIsoRole);
    else if (!code.isEmpty())
        row = dropDownRowOf(code, kCallingCodeRole);

    const bool international
        = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1String("00"));
    if (international) {
        const QModelIndex index = m_countryModel->index(row, 0);
        field->setDropDownIndex(index);
        field->setLeftIcon(index.data(Qt::DecorationRole).value<QPixmap>());
    } else {
        field->setDropDownIndex(row);
    }
}

void VPanel::updateMenu()
{
    if (!m_actionMenu)
        return;
    VLineEdit *field = vlePhoneNumberField;
    const QString text = field->text();
    const VPhoneInfo info = m_phoneParser->parse(text);
    const bool sip = isSipAddress(text);
    const bool wanted = text.size() >= 5 && (info.valid() || sip);
    if (!wanted) {
        if (m_actionMenu->isVisible())
            m_actionMenu->hide();
        m_menuShown = false;
        return;
    }

    if (countryViewVisible()) {
        field->hideDropDownPopup();
        m_menuShown = false;
    }
    if (sip)
        m_actionMenu->setVisibilityFlag(VContactFilterMenu::VisibilityFlag(kSipAddress));
    else if (info.valid())
        m_actionMenu->setVisibilityFlag(VContactFilterMenu::VisibilityFlag(kTelephoneNumber));
    if (!countryViewVisible() && !m_actionMenu->isVisible()) {
        m_menuShown = true;
        m_actionMenu->popupOnWidget(field, QPoint(0, 0), false);
    }
}

void VPanel::onActionTriggered(QAction *action)
{
    if (m_actionMenu && m_actionMenu->isVisible())
        m_actionMenu->hide();
    m_menuShown = false;

    // Without the call plug-in there is no call state, and no call can be running.
    VVoipCommunicationInterface *calls = VVoipCommunicationInterface::instance(nullptr);
    if (calls && calls->isCallActive()) {
        VMessageBox::information(this, tr("Call not possible"), tr("You are already in a call."),
            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }

    const bool call = action == m_callAction;
    const VPhoneInfo info = m_phoneParser->parse(vlePhoneNumberField->text());
    const QString number = info.parsedNumber();
    const VContact contact = VKnownPhonenumbers::instance()->contactOf(
        number, call ? Vo::LandlinePhone : Vo::MobilePhone);
    if (!contact.isValid())
        VDEBUG("VPanel") << "Contact is invalid!";

    VCommunicationChannel channel;
    if (info.valid() || info.countryValid()) {
        channel = contact.communicationChannel(Vo::LandlinePhone, number);
        if (!channel.isValid())
            channel = contact.communicationChannel(Vo::MobilePhone, number);
    }
    if (!channel.isValid())
        VDEBUG("VPanel") << "Channel is invalid!";

    if (call)
        VComponentLauncher::emitOpenPhone(channel);
    else
        VComponentLauncher::emitOpenSms(channel);
    vlePhoneNumberField->clear();
}

void VPanel::updateNumberFieldVisibility()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("generalsettings"));
    const bool visible = settings.value(QStringLiteral("isnumberfieldvisible"), true).toBool();
    if (!visible) {
        if (m_actionMenu)
            m_actionMenu->hide();
        vlePhoneNumberField->hideDropDownPopup();
        vlePhoneNumberField->hide();
        m_phoneContainerWidget->hide();
    }
    QMargins margins = verticalLayout->contentsMargins();
    margins.setTop(visible ? 14 : 8);
    verticalLayout->setContentsMargins(margins);
    vlePhoneNumberField->setVisible(visible);
    m_phoneContainerWidget->setVisible(visible);
}

bool VPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vlePhoneNumberField) {
        if (event->type() == QEvent::FocusIn) {
            if (!countryViewVisible())
                updateMenu();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !countryViewVisible()
                && !(m_actionMenu && m_actionMenu->isVisible()))
                updateMenu();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorlyn
