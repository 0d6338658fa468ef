#include "vvoipforwardingsettingspage.h"

#include "vvoipforwardingsettingspage_inputdialog.h"

#include "request.h"
#include "vcommmain.h"
#include "vfont.h"
#include "vmessagebox.h"
#include "vorlynutilities.h"
#include "vorlynutilitiesgui.h"
#include "vphoneinfo.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"
#include "vstyle.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>

namespace vorlyn {

namespace {

// The vertical gap between two target rows.
constexpr int RowGap = 6;

void setGeometryIfDifferent(QWidget *widget, const QRect &rect)
{
    if (widget->geometry() != rect)
        widget->setGeometry(rect);
}

// The mode a combo box shows: its current item's data, 0 without a current item.
int modeOf(const QComboBox *box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData(Qt::UserRole).toInt();
}

} // namespace

VVoipForwardingSettingsPage::VVoipForwardingSettingsPage(QWidget *parent)
    : VSettingsWidget(parent)
{
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("servicesettings.res"));
    setupUi(this);
    m_tabWidget->setTabText(0, title());

    setMyOwnFont(true);
    VFont::adapt(m_tab, VFont::Tab_Bodytext); // medium, grey
    VFont::adapt(m_numbersLabel1, VFont::Tab_Headline); // bold, medium, grey

    for (QWidget *widget :
        { static_cast<QWidget *>(m_scrollArea), m_scrollArea->viewport(), m_scrollAreaContents }) {
        widget->setAutoFillBackground(false);
    }

    m_addButton->setIcon(QIcon(QPixmap(QStringLiteral(":/add-16x16.png"))));
    m_addButton->setMinimumWidth(qMax(m_addButton->sizeHint().width(), 86));
    connect(m_addButton, &QPushButton::clicked, this,
        &VVoipForwardingSettingsPage::onAddButtonClicked, Qt::QueuedConnection);

    for (QComboBox *box : { m_comboBox1, m_comboBox2, m_comboBox3 }) {
        box->addItem(tr("none", "combobox entry, german: keine"), 0);
        box->addItem(tr("Numbers (see below)", "combobox entry, german: nummern (siehe unten)"), 1);
        box->addItem(tr("Voice-Mailbox", "combobox entry, german: Mailbox(?anrufbeantworter?)"), 2);
    }
    selectModes();
    updateAddButton();
}

VVoipForwardingSettingsPage::~VVoipForwardingSettingsPage() = default;

QString VVoipForwardingSettingsPage::title()
{
    return tr("Forwarding", "german: Weiterleitung");
}

VSettingsWidget::VSettingsPageId VVoipForwardingSettingsPage::id() const
{
    return VSettingsPageId(21);
}

std::optional<quint32> VVoipForwardingSettingsPage::parseVorlynId(const QString &text)
{
    // Digits only: no sign, no blanks, and a number that does not fit 32 bits is no id at all
    // (it must not wrap to another user's id).
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value < 10000 || value > 0xFFFFFFFFull)
        return std::nullopt;
    return quint32(value);
}

bool VVoipForwardingSettingsPage::canAdd(bool number, bool vorlynId) const
{
    int numbers = 0;
    int vorlynIds = 0;
    for (const QLineEdit *editor : m_editors) {
        if (qobject_cast<const VPhoneEdit *>(editor))
            ++numbers;
        else
            ++vorlynIds;
    }
    return (number && numbers < m_maxNumbers) || (vorlynId && vorlynIds < m_maxVorlynIds);
}

void VVoipForwardingSettingsPage::updateAddButton()
{
    VorlynUtilitiesGui::widgetEnable(m_addButton, canAdd(true, true));
}

void VVoipForwardingSettingsPage::selectModes()
{
    const int modes[] = { m_permanentMode, m_offlineMode, m_timeoutMode };
    QComboBox *boxes[] = { m_comboBox1, m_comboBox2, m_comboBox3 };
    for (int i = 0; i < 3; ++i)
        boxes[i]->setCurrentIndex(boxes[i]->findData(modes[i], Qt::UserRole));
}

void VVoipForwardingSettingsPage::addRow(bool isVorlynId, const QString &text)
{
    const QPixmap iconPixmap(isVorlynId ? QStringLiteral(":/vorlyn-24x24.png")
                                        : QStringLiteral(":/phone-green-16x16.png"));
    auto *icon = new QLabel(m_scrollAreaContents);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(iconPixmap);
    icon->setFixedSize(iconPixmap.size());

    QLineEdit *editor
        = isVorlynId ? new QLineEdit(m_scrollAreaContents) : new VPhoneEdit(m_scrollAreaContents);
    VStyle::induceSpecialStyling(editor, VStyle::VSpecialStylingType(1001));
    editor->setText(text);

    const QPixmap killPixmap(QStringLiteral(":/delete-16.png"));
    auto *kill = new QPushButton(m_scrollAreaContents);
    VStyle::induceSpecialStyling(kill, VStyle::VSpecialStylingType(1014));
    kill->setCursor(Qt::PointingHandCursor);
    kill->setIcon(QIcon(killPixmap));
    kill->setFixedSize(killPixmap.size());
    connect(kill, &QPushButton::clicked, this, &VVoipForwardingSettingsPage::onKillButtonClicked);

    m_iconLabels.append(icon);
    m_editors.append(editor);
    m_killButtons.append(kill);
    layoutRows();
    icon->show();
    editor->show();
    kill->show();
}

void VVoipForwardingSettingsPage::layoutRows()
{
    int rowHeight = 16;
    for (const QLineEdit *editor : std::as_const(m_editors))
        rowHeight = qMax(rowHeight, editor->sizeHint().height());

    int y = 3;
    for (int row = 0; row < m_editors.size(); ++row) {
        if (row < m_iconLabels.size()) {
            QLabel *icon = m_iconLabels.at(row);
            const QSize size = icon->size();
            setGeometryIfDifferent(icon,
                QRect(QPoint(32 - size.width() / 2, y + (rowHeight - size.height()) / 2), size));
        }
        setGeometryIfDifferent(m_editors.at(row), QRect(54, y, 200, rowHeight));
        if (row < m_killButtons.size()) {
            QPushButton *kill = m_killButtons.at(row);
            const QSize size = kill->size();
            setGeometryIfDifferent(
                kill, QRect(QPoint(264, y + (rowHeight - size.height()) / 2), size));
        }
        y += rowHeight + RowGap;
    }
    if (m_scrollAreaContents->size() != QSize(400, y))
        m_scrollAreaContents->resize(400, y);
}

void VVoipForwardingSettingsPage::resizeEvent(QResizeEvent *event)
{
    VSettingsWidget::resizeEvent(event);
    layoutRows();
}

void VVoipForwardingSettingsPage::load()
{
    // Fetched once per page object; the dialog loads again after every close.
    if (m_loaded)
        return;
    m_loaded = true;
    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_GETPHONEREDIRECTS);
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(onGetPhoneRedirectsSucceeded(Request *)), SLOT(onGetPhoneRedirectsFailed(Request *)),
        nullptr, Qt::AutoConnection);
}

void VVoipForwardingSettingsPage::onGetPhoneRedirectsSucceeded(Request *request)
{
    VProtocolMessage *reply = request->responseMessage();
    if (reply) {
        if (reply->hasNextArg(VProtocolDef::DF_PHONEREDIRECTACTIVE, VProtocolDef::DT_UINT8))
            reply->nextArg(VProtocolDef::DF_PHONEREDIRECTACTIVE, VProtocolDef::DT_UINT8);
        auto readMode = [reply](int field, int &mode) {
            if (reply->hasNextArg(field, VProtocolDef::DT_UINT8))
                mode = reply->nextArg(field, VProtocolDef::DT_UINT8).toInt();
        };
        readMode(VProtocolDef::DF_REDIRECTPERMANENT, m_permanentMode);
        readMode(VProtocolDef::DF_REDIRECTOFFLINE, m_offlineMode);
        readMode(VProtocolDef::DF_REDIRECTTIMEOUT, m_timeoutMode);

        auto readCount = [reply](int field) {
            return reply->hasNextArg(field, VProtocolDef::DT_UINT16)
                ? reply->nextArg(field, VProtocolDef::DT_UINT16).toUInt()
                : 0u;
        };
        m_vorlynIds.clear();
        const uint idCount = readCount(VProtocolDef::DF_REDIRECTVORLYNIDSCOUNT);
        for (uint i = 0; i < idCount; ++i) {
            if (reply->hasNextArg(VProtocolDef::DF_REDIRECTVORLYNID, VProtocolDef::DT_UINT32))
                m_vorlynIds.insert(
                    reply->nextArg(VProtocolDef::DF_REDIRECTVORLYNID, VProtocolDef::DT_UINT32)
                        .toUInt());
        }
        m_numbers.clear();
        const uint numberCount = readCount(VProtocolDef::DF_REDIRECTNUMBERSCOUNT);
        for (uint i = 0; i < numberCount; ++i) {
            if (reply->hasNextArg(VProtocolDef::DF_REDIRECTNUMBER, VProtocolDef::DT_TEXT))
                m_numbers.insert(QString::fromUtf8(
                    reply->nextArg(VProtocolDef::DF_REDIRECTNUMBER, VProtocolDef::DT_TEXT)
                        .toByteArray()));
        }
    }
    VCommMain::instance().freeRequest(request);
    if (!reply)
        return;

    // Rows in a stable order: the sets hold none of their own.
    QList<quint32> ids(m_vorlynIds.cbegin(), m_vorlynIds.cend());
    std::sort(ids.begin(), ids.end());
    for (const quint32 id : std::as_const(ids))
        addRow(true, VorlynUtilities::intToStr(id));
    QStringList numbers(m_numbers.cbegin(), m_numbers.cend());
    numbers.sort();
    for (const QString &number : std::as_const(numbers))
        addRow(false, number);
    selectModes();
    updateAddButton();
}

void VVoipForwardingSettingsPage::onGetPhoneRedirectsFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
}

void VVoipForwardingSettingsPage::onSetPhoneRedirectsSucceeded(Request *request)
{
    VCommMain::instance().freeRequest(request);
}

void VVoipForwardingSettingsPage::onSetPhoneRedirectsFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
}

void VVoipForwardingSettingsPage::onAddButtonClicked()
{
    VVoipForwardingSettingsPage_InputDialog dialog(this);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return;
    addRow(dialog.isVorlynId(), dialog.targetText());
    updateAddButton();
}

void VVoipForwardingSettingsPage::onKillButtonClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const qsizetype index = m_killButtons.indexOf(button);
    if (index >= 0) {
        if (index < m_iconLabels.size())
            delete m_iconLabels.takeAt(index);
        if (index < m_editors.size())
            delete m_editors.takeAt(index);
        // The button is the sender of the signal being delivered: destroyed later.
        m_killButtons.takeAt(index)->deleteLater();
        button->hide();
    }
    layoutRows();
    updateAddButton();
}

void VVoipForwardingSettingsPage::save()
{
    const int permanent = modeOf(m_comboBox1);
    const int offline = modeOf(m_comboBox2);
    const int timeout = modeOf(m_comboBox3);

    QSet<QString> numbers;
    QSet<quint32> vorlynIds;
    QList<QString> numberOrder;
    QList<quint32> idOrder;
    for (QLineEdit *editor : std::as_const(m_editors)) {
        if (auto *phone = qobject_cast<VPhoneEdit *>(editor)) {
            const VPhoneInfo info = phone->info();
            if (info.valid()) {
                if (!numbers.contains(info.parsedNumber()))
                    numberOrder.append(info.parsedNumber());
                numbers.insert(info.parsedNumber());
                continue;
            }
        } else if (const std::optional<quint32> id = parseVorlynId(editor->text())) {
            if (!vorlynIds.contains(*id))
                idOrder.append(*id);
            vorlynIds.insert(*id);
            continue;
        }
        // The message box shows rich text: the typed text is shown as it stands.
        VMessageBox::information(nullptr, QString(),
            tr("\"%1\" isn't a valid entry.").arg(editor->text().toHtmlEscaped()), QMessageBox::Ok,
            QMessageBox::Ok);
    }

    if (permanent == m_permanentMode && offline == m_offlineMode && timeout == m_timeoutMode
        && numbers == m_numbers && vorlynIds == m_vorlynIds)
        return;

    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_SETPHONEREDIRECTS);
    const bool active = permanent != 0 || offline != 0 || timeout != 0;
    message->addArg(VProtocolDef::DT_UINT8, VProtocolDef::DF_PHONEREDIRECTACTIVE, uint(active));
    message->addArg(VProtocolDef::DT_UINT8, VProtocolDef::DF_REDIRECTPERMANENT, uint(permanent));
    message->addArg(VProtocolDef::DT_UINT8, VProtocolDef::DF_REDIRECTOFFLINE, uint(offline));
    message->addArg(VProtocolDef::DT_UINT8, VProtocolDef::DF_REDIRECTTIMEOUT, uint(timeout));
    message->addArg(
        VProtocolDef::DT_UINT16, VProtocolDef::DF_REDIRECTVORLYNIDSCOUNT, uint(idOrder.size()));
    for (const quint32 id : std::as_const(idOrder))
        message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_REDIRECTVORLYNID, id);
    message->addArg(
        VProtocolDef::DT_UINT16, VProtocolDef::DF_REDIRECTNUMBERSCOUNT, uint(numberOrder.size()));
    for (const QString &number : std::as_const(numberOrder))
        message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_REDIRECTNUMBER, number.toUtf8());
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(onSetPhoneRedirectsSucceeded(Request *)), SLOT(onSetPhoneRedirectsFailed(Request *)),
        nullptr, Qt::AutoConnection);
}

} // namespace vorlyn
