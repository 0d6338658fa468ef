#include "vvoipexternaldialupsettingspage.h"

#include "request.h"
#include "vcommmain.h"
#include "vcontact.h"
#include "vcountriesmodel.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vorlynutilitiesgui.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"
#include "vserverdataresultset.h"
#include "vstyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSortFilterProxyModel>

namespace vorlyn {

namespace {

// The reference-data request's fields, which the protocol dictionary leaves unnamed.
constexpr int FieldViewName = 277;
constexpr int FieldViewFlags = 281;

const char *const CornerPicture = ":/voipsettings_externaldialup_corner.png";

const QString LargeOrange
    = QStringLiteral("<span style=\"font-size:x-large; font-weight:bold; color:#ffaa00;\">");

} // namespace

VVoipExternalDialupSettingsPage::VVoipExternalDialupSettingsPage(QWidget *parent)
    : VSettingsWidget(parent)
{
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("servicesettings.res"));
    setupUi(this);
    m_tabWidget->setTabText(0, title());
    m_tabWidget->setCurrentIndex(0);
    m_tab1->installEventFilter(this);
    setMyOwnFont(true);

    VFont::adapt(m_tab1, VFont::Tab_Bodytext);
    VFont::adapt(m_tab2, VFont::Tab_Bodytext);
    VFont::adapt(m_tab3, VFont::Tab_Bodytext);
    for (QWidget *widget : { static_cast<QWidget *>(m_activateCheckBox),
             static_cast<QWidget *>(m_tutorialLabel0), static_cast<QWidget *>(m_tipsLabel0),
             static_cast<QWidget *>(m_listLabel1), static_cast<QWidget *>(m_listLabel2) })
        VFont::adapt(widget, VFont::Tab_Headline);
    VFont::adapt(m_tipsLabel2, VFont::Big);

    const QPixmap corner(QString::fromLatin1(CornerPicture));
    m_cornerSpaceWidget->setFixedSize(corner.width() - 45, corner.height() - 35);

    connect(m_activateCheckBox, &QCheckBox::stateChanged, this,
        &VVoipExternalDialupSettingsPage::onActivateCheckBoxStateChanged, Qt::QueuedConnection);
    connect(m_countryComboBox, &QComboBox::currentIndexChanged, this,
        &VVoipExternalDialupSettingsPage::onCountryComboBoxCurrentIndexChanged,
        Qt::QueuedConnection);
    connect(m_tipsLabel3, &QLabel::linkActivated, this,
        &VVoipExternalDialupSettingsPage::onTipsLabelCellPhoneLinkActivated, Qt::QueuedConnection);
    connect(m_tipsLabel4, &QLabel::linkActivated, this,
        &VVoipExternalDialupSettingsPage::onTipsLabelIPhoneLinkActivated, Qt::QueuedConnection);
    connect(m_tipsLinkButton, &QAbstractButton::clicked, this,
        &VVoipExternalDialupSettingsPage::onTipsLinkButtonClicked, Qt::QueuedConnection);

    m_tutorialLabel0->setText(tr("Be contacted in vorlyn:"));
    m_pauseMarker = tr("<span style=\"font-weight:bold; color:#ffaa00;\">p</span>",
        "p is some kind of standard on cell phones, do not translate if you aren't 100% sure "
        "what you're doing.");

    m_tipsLabel3->setText(
        tr("That is how you obtain the %1 on your <a href=\"bull\">cell phone</a>")
            .arg(m_pauseMarker));
    m_tipsLabel4->setText(
        tr("That is how you obtain the %2 on your <a href=\"bull\">iPhone</a>").arg(m_pauseMarker));

    for (QLabel *tip : { m_tipsLabel0, m_tipsLabel1, m_tipsLabel2, m_tipsLabel3, m_tipsLabel4 })
        tip->hide();
    m_tipsLinkButton->setText(m_tipsLabel0->text());

    // Cell phone tab: one line per phone maker; the key tokens become key pictures, also in
    // translated texts.
    m_cellPhoneTipLabel[0]->setText(
        tr("That is how you obtain the %1 on your <b>cell phone</b>").arg(m_pauseMarker));
    const char *keyComment = "do not translate |*|, |#| or |0| if you're not sure what you're "
                             "doing, they symbolize pictures";
    const QString makers[11] = {
        tr("%1Nokia%2 - press 3&times; the |*| - key", keyComment),
        tr("%1Samsung%2 - press and hold the key |*| until a %3 emerges", keyComment),
        tr("%1LG%2 - press and hold the key |#| until a %3 emerges", keyComment),
        tr("%1Motorola%2 - press and hold the key |*|", keyComment),
        tr("%1Alcatel%2 - press and hold the key |0| until a %3 emerges", keyComment),
        tr("%1Bosch%2 - press and hold the key |#|", keyComment),
        tr("%1Ericsson%2 - press and hold the key |0|", keyComment),
        tr("%1Phillips%2 - press and hold the key |*| until a %3 emerges", keyComment),
        tr("%1Sagem%2 - press and hold the key |0| until a , (comma) or a %3 emerges", keyComment),
        tr("%1Siemens%2 - press and hold the key |0| until a + (plus) emerges", keyComment),
        tr("%1Trium%2 - press 3&times; the |*| - key", keyComment),
    };
    const QString bigPause = tr("<span style=\"font-weight:bold;\">P</span>",
        "p is some kind of standard on cell phones, do not translate if you aren't 100% sure "
        "what you're doing.");
    const QString dot = QStringLiteral("<span style=\"font-weight:bold; color:#ffaa00;\">.</span>"
                                       "<span style=\"font-weight:bold;\">");
    for (int i = 0; i < 11; ++i) {
        QString line = makers[i];
        line = line.contains(QLatin1String("%3"))
            ? line.arg(dot, QStringLiteral("</span>"), bigPause)
            : line.arg(dot, QStringLiteral("</span>"));
        line.replace(QLatin1String("|*|"),
            QStringLiteral(
                "&nbsp;<img src=\":/voipsettings_externaldialup_key_asterisk.png\">&nbsp;"));
        line.replace(QLatin1String("|#|"),
            QStringLiteral(
                "&nbsp;<img src=\":/voipsettings_externaldialup_key_sharp.png\">&nbsp;"));
        line.replace(QLatin1String("|0|"),
            QStringLiteral("&nbsp;<img src=\":/voipsettings_externaldialup_key_zero.png\">&nbsp;"));
        m_cellPhoneTipLabel[i + 1]->setText(line);
    }

    m_iPhoneTipLabel[0]->setText(
        tr("That is how you obtain the %1 on your <b>iPhone</b>").arg(m_pauseMarker));
    m_iPhoneTipLabel[1]->setText(
        tr("Press the + * # key on the left bottom edge of the iPhone display, highlighted, in "
           "the picture, through the orange coloured frame."));
    m_iPhoneTipLabel[2]->setText(
        QStringLiteral("<img src=\":/voipsettings_externaldialup_iphonetip1.png\">"));
    m_iPhoneTipLabel[3]->setText(
        tr("After pressing the key the display changes like in the following picture."));
    m_iPhoneTipLabel[4]->setText(
        QStringLiteral("<img src=\":/voipsettings_externaldialup_iphonetip2.png\">"));
    m_iPhoneTipLabel[5]->setText(tr("To insert the %1, just press the Pause key. After that the "
                                    "key panel will be shown normal again.")
                                     .arg(m_pauseMarker));
    m_iPhoneTipLabel[6]->setText(tr("On the iPhone a <span style=\"font-weight:bold; "
                                    "color:#ffaa00;\">,</span> (comma) will be shown, where the "
                                    "%1 was inserted.")
                                     .arg(m_pauseMarker));
}

VVoipExternalDialupSettingsPage::~VVoipExternalDialupSettingsPage() = default;

QString VVoipExternalDialupSettingsPage::title()
{
    return tr("Dial-in");
}

VSettingsWidget::VSettingsPageId VVoipExternalDialupSettingsPage::id() const
{
    return VSettingsPageId(19);
}

bool VVoipExternalDialupSettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tab1 && event->type() == QEvent::Paint) {
        QPainter painter(m_tab1);
        const QPixmap corner(QString::fromLatin1(CornerPicture));
        VStyle::drawAlignedPixmap(
            &painter, m_tab1->rect().adjusted(0, -5, 37, 0), Qt::AlignRight | Qt::AlignTop, corner);
    }
    return QObject::eventFilter(watched, event);
}

void VVoipExternalDialupSettingsPage::load()
{
    // Both requests go once per page object; the dialog loads again after every close.
    if (m_requestsSent)
        return;
    m_requestsSent = true;

    auto *view = new VProtocolMessage(
        VProtocolDef::APPL_BASEDATA, VProtocolDef::CMD_CL_BD_GETBASICDATA_CPP);
    view->addArg(VProtocolDef::DT_TEXT, FieldViewName, QByteArray("DIALINS"));
    view->addArg(VProtocolDef::DT_UINT16, FieldViewFlags, 0u);
    VCommMain::instance().sendMessage(view, nullptr, this, SLOT(onGetBasicDataSucceeded(Request *)),
        SLOT(onGetBasicDataFailed(Request *)), nullptr, Qt::AutoConnection);

    auto *read
        = new VProtocolMessage(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_GETUSERDATA);
    read->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, 1u);
    read->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELD,
        uint(VProtocolDef::DF_DIALINFORBIDDEN));
    VCommMain::instance().sendMessage(read, nullptr, this, SLOT(onGetUserDataSucceeded(Request *)),
        SLOT(onGetUserDataFailed(Request *)), nullptr, Qt::AutoConnection);
}

void VVoipExternalDialupSettingsPage::onGetBasicDataSucceeded(Request *request)
{
    VServerDataResultSet table;
    if (!table.load(request->responseMessage())) {
        VCommMain::instance().freeRequest(request);
        return;
    }
    VCommMain::instance().freeRequest(request);

    const QString languageCountry = VLanguage::current().countryIsoCode().toLower();
    const QString currentCountry = VCountry::current().isoCode().toLower();

    m_dialInNumbers.clear();
    m_dialInNumber.clear();
    VCountry selected = VCountry::current();
    for (table.first(); table.neof(); table.next()) {
        const QString code = table.value(QStringLiteral("COUNTRYCODE"), true).toLower();
        const QString number = table.value(QStringLiteral("NUMBER"), true);
        const VCountry country = VCountry::fromIsoCode(code);
        m_dialInNumbers.insert(country.id(), number);
        if (code == currentCountry) {
            m_dialInNumber = number;
            selected = country;
        } else if (code == languageCountry && m_dialInNumber.isEmpty()) {
            m_dialInNumber = number;
            selected = country;
        }
    }

    QList<VCountry> countries;
    for (auto it = m_dialInNumbers.cbegin(); it != m_dialInNumbers.cend(); ++it)
        countries.append(VCountry(it.key()));
    // The combo box deletes its own first model when it gets another one.
    const QPointer<QAbstractItemModel> old = m_countryComboBox->model();
    auto *proxy = new QSortFilterProxyModel(m_countryComboBox);
    proxy->setSourceModel(new VCountriesModel(countries, false, m_countryComboBox));
    proxy->setSortLocaleAware(true);
    proxy->setDynamicSortFilter(true);
    proxy->setSortRole(Qt::DisplayRole);
    proxy->sort(0, Qt::AscendingOrder);
    m_countryComboBox->setModel(proxy);
    // A second answer replaces the models of the first.
    if (auto *oldProxy = qobject_cast<QSortFilterProxyModel *>(old.data())) {
        if (oldProxy->parent() == m_countryComboBox) {
            QAbstractItemModel *oldSource = oldProxy->sourceModel();
            oldProxy->deleteLater();
            if (oldSource && oldSource->parent() == m_countryComboBox)
                oldSource->deleteLater();
        }
    }

    m_countryComboBox->setCurrentIndex(
        m_countryComboBox->findData(selected.id(), Qt::UserRole, Qt::MatchExactly));
    refreshPage();
}

void VVoipExternalDialupSettingsPage::onGetUserDataSucceeded(Request *request)
{
    if (VProtocolMessage *reply = request->responseMessage()) {
        if (reply->hasNextArg(VProtocolDef::DF_USERDATAFIELDCOUNT, VProtocolDef::DT_UINT16)) {
            const uint count
                = reply->nextArg(VProtocolDef::DF_USERDATAFIELDCOUNT, VProtocolDef::DT_UINT16)
                      .toUInt();
            if (count >= 1
                && reply->hasNextArg(VProtocolDef::DF_DIALINFORBIDDEN, VProtocolDef::DT_UINT8))
                m_dialInForbidden
                    = reply->nextArg(VProtocolDef::DF_DIALINFORBIDDEN, VProtocolDef::DT_UINT8)
                          .toUInt()
                    != 0;
        }
    }
    VCommMain::instance().freeRequest(request);
    refreshPage();
}

void VVoipExternalDialupSettingsPage::onCountryComboBoxCurrentIndexChanged()
{
    const int row = m_countryComboBox->currentIndex();
    if (row < 0)
        return;
    const int country = m_countryComboBox->itemData(row, Qt::UserRole).toInt();
    m_dialInNumber = m_dialInNumbers.value(country, m_dialInNumber);
    refreshPage();
}

void VVoipExternalDialupSettingsPage::refreshPage()
{
    const QString id = VContact::currentUserVorlynId();
    QString spacedId;
    for (const QChar c : id) {
        spacedId += c;
        spacedId += QLatin1Char(' ');
    }
    spacedId.chop(1);

    // The number is the server's text: it is shown as it stands, never read as markup.
    const QString number = m_dialInNumber.toHtmlEscaped();
    const QString shownId = id.toHtmlEscaped();

    VorlynUtilitiesGui::widgetText(m_tutorialLabel1,
        tr("There are phone numbers referred to different countries. This way, one can save money "
           "when calling abroad. The person who would like to call you just needs to enter one of "
           "the following numbers."));
    VorlynUtilitiesGui::widgetText(
        m_tutorialLabel12, LargeOrange + number + QStringLiteral("</span>"));
    VorlynUtilitiesGui::widgetText(m_tutorialLabel2,
        tr("The system asks for your vorlyn-ID.<br>Your friend needs to enter the following "
           "number:  %1")
            .arg(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") + LargeOrange
                + spacedId.toHtmlEscaped() + QStringLiteral("</span>")));
    VorlynUtilitiesGui::widgetText(m_tutorialLabel3,
        tr("<b>3.</b> To get connected, your friend simply has to press the %1#%2-key")
            .arg(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") + LargeOrange,
                QStringLiteral("</span>")));

    // The country row lines up with the step texts behind "3. ", once.
    const QMargins margins = m_comboBoxLayout->contentsMargins();
    const int indent
        = QFontMetrics(m_tutorialLabel0->font()).horizontalAdvance(QStringLiteral("3. "));
    if (layoutDirection() == Qt::RightToLeft) {
        if (margins.right() == 0)
            m_comboBoxLayout->setContentsMargins(
                margins.left(), margins.top(), indent, margins.bottom());
    } else if (margins.left() == 0) {
        m_comboBoxLayout->setContentsMargins(
            indent, margins.top(), margins.right(), margins.bottom());
    }

    VorlynUtilitiesGui::widgetText(m_tipsLabel2,
        number + m_pauseMarker + shownId
            + QStringLiteral("<span style=\"font-weight:bold; color:#ffaa00;\">#</span>"));

    if (!m_activationChanged && m_activateCheckBox->isChecked() == m_dialInForbidden) {
        const bool blocked = m_activateCheckBox->blockSignals(true);
        m_activateCheckBox->setChecked(!m_dialInForbidden);
        m_activateCheckBox->blockSignals(blocked);
    }
    VorlynUtilitiesGui::widgetEnable(m_activateCheckBox, !m_dialInNumber.isEmpty());
}

void VVoipExternalDialupSettingsPage::onActivateCheckBoxStateChanged()
{
    m_activationChanged = true;
}

void VVoipExternalDialupSettingsPage::save()
{
    if (!m_activationChanged)
        return;
    // Sent only when the box and the last known server state disagree.
    if (m_activateCheckBox->isChecked() != m_dialInForbidden)
        return;
    m_dialInForbidden = !m_activateCheckBox->isChecked();
    auto *message
        = new VProtocolMessage(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_SAVEUSERDATA);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, 1u);
    message->addArg(
        VProtocolDef::DT_UINT8, VProtocolDef::DF_DIALINFORBIDDEN, uint(m_dialInForbidden));
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(onSaveUserDataSucceeded(Request *)), SLOT(onSaveUserDataFailed(Request *)), nullptr,
        Qt::AutoConnection);
}

void VVoipExternalDialupSettingsPage::onTipsLinkButtonClicked()
{
    m_tipsLinkButton->hide();
    m_expansionWidget->hide();
    for (QLabel *tip : { m_tipsLabel0, m_tipsLabel1, m_tipsLabel2, m_tipsLabel3, m_tipsLabel4 })
        tip->show();
    m_tutorialLayout->setSpacing(7);
}

void VVoipExternalDialupSettingsPage::onTipsLabelCellPhoneLinkActivated()
{
    m_tabWidget->setCurrentIndex(1);
}

void VVoipExternalDialupSettingsPage::onTipsLabelIPhoneLinkActivated()
{
    m_tabWidget->setCurrentIndex(2);
}

void VVoipExternalDialupSettingsPage::onGetBasicDataFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
}

void VVoipExternalDialupSettingsPage::onGetUserDataFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
}

void VVoipExternalDialupSettingsPage::onSaveUserDataSucceeded(Request *request)
{
    VCommMain::instance().freeRequest(request);
}

void VVoipExternalDialupSettingsPage::onSaveUserDataFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
}

} // namespace vorlyn
