#include "vcountrycombo.h"

#include "vcountry.h"
#include "vcountrysignalmapper.h"
#include "vlineedit.h"
#include "vphoneparser.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace vorlyn {

namespace {

constexpr Qt::MatchFlags VCountryCombo_Exact = Qt::MatchExactly | Qt::MatchCaseSensitive;

} // namespace

// ---------------------------------------------------------------------------------------------
// VCountryComboModel

VCountryComboModel::VCountryComboModel(QObject *parent, bool showVorlynLogo, bool showSmsOnly)
    : QAbstractListModel(parent)
    , m_showVorlynLogo(showVorlynLogo)
    , m_showSmsOnly(showSmsOnly)
{
    connect(VCountrySignalMapper::instance(), &VCountrySignalMapper::signalOnAllCountriesChanged,
        this, &VCountryComboModel::slotAllCountriesChanged);
    slotAllCountriesChanged();
}

VCountryComboModel::~VCountryComboModel() = default;

void VCountryComboModel::setShowVorlynLogo(bool on)
{
    if (on == m_showVorlynLogo)
        return;
    m_showVorlynLogo = on;
    slotAllCountriesChanged();
}

void VCountryComboModel::setShowSmsOnly(bool on)
{
    if (on == m_showSmsOnly)
        return;
    m_showSmsOnly = on;
    slotAllCountriesChanged();
}

void VCountryComboModel::slotAllCountriesChanged()
{
    beginResetModel();
    m_countryIds.clear();
    m_names.clear();
    QList<VCountry> countries = VCountry::all();
    // By name (by character code), each country once even where two share a name.
    std::stable_sort(countries.begin(), countries.end(), [](const VCountry &a, const VCountry &b) {
        const QString nameA = a.name(), nameB = b.name();
        return nameA != nameB ? nameA < nameB : a.id() < b.id();
    });
    if (m_showVorlynLogo)
        m_countryIds.append(-1);
    bool anyIso = false, anyCode = false, anyInternational = false, anyNational = false;
    bool anySms = false;
    for (const VCountry &country : std::as_const(countries)) {
        m_names.append(country.name());
        anyIso = anyIso || !country.isoCode().isEmpty();
        anyInternational = anyInternational || !country.internationalPrefix().isEmpty();
        anyNational = anyNational || !country.nationalPrefix().isEmpty();
        anySms = anySms || country.canSendSmsTo();
        if (country.countryCode().isEmpty())
            continue; // no dialling code: no row
        anyCode = true;
        // In SMS-only mode the list holds only the countries that SMS can be sent to.
        if (m_showSmsOnly && !country.canSendSmsTo())
            continue;
        m_countryIds.append(country.id());
    }
    endResetModel();
    const bool complete = !countries.isEmpty() && anyIso && anyCode && anyInternational
        && anyNational && (!m_showSmsOnly || anySms);
    if (complete)
        Q_EMIT ready();
}

int VCountryComboModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_countryIds.size());
}

QVariant VCountryComboModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= m_countryIds.size()
        || index.column() < 0)
        return QVariant();
    const int id = m_countryIds.at(index.row());
    if (id == -1) {
        switch (role) {
        case Qt::DisplayRole:
            return QString();
        case Qt::DecorationRole:
            return QPixmap(QStringLiteral(":/vnl.png"));
        case Qt::ToolTipRole:
            return tr("Free calls from vorlyn to vorlyn");
        case IdRole:
            return -1;
        case IsoRole:
            return QStringLiteral(" ");
        case SmsRole:
            return false;
        case DiallingCodeRole:
        case NationalPrefixRole:
            return QString();
        case InternationalPrefixRole:
            return QStringLiteral("+");
        case NameRole:
            return tr("vorlyn Networks, Inc.");
        default:
            break;
        }
    } else {
        const VCountry country(id);
        switch (role) {
        case Qt::DisplayRole:
        case IsoRole:
            return country.isoCode();
        case Qt::DecorationRole:
            return QPixmap(QStringLiteral(":/%1.png").arg(country.isoCode().toLower()));
        case Qt::ToolTipRole:
        case NameRole:
            return country.name();
        case IdRole:
            return id;
        case SmsRole:
            return country.canSendSmsTo();
        case DiallingCodeRole:
            return country.countryCode();
        case NationalPrefixRole:
            return country.nationalPrefix();
        case InternationalPrefixRole:
            return country.internationalPrefix();
        default:
            break;
        }
    }
    // Qt's own roles answer nothing, as item views expect; other roles of ours answer -1.
    return role >= Qt::UserRole ? QVariant(-1) : QVariant();
}

VPhoneEditModel::VPhoneEditModel(QObject *parent)
    : VCountryComboModel(parent, false, false)
{ }

VPhoneEditModel::~VPhoneEditModel() = default;

QVariant VPhoneEditModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.row() < rowCount())
        return QString();
    return VCountryComboModel::data(index, role);
}

// ---------------------------------------------------------------------------------------------
// VCountryComboView

VCountryComboView::VCountryComboView(QWidget *parent)
    : QListView(parent)
{
    setGeometry(0, 0, 220, 200);
    setMinimumSize(220, 200);
    setMaximumSize(220, 200);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
}

VCountryComboView::~VCountryComboView() = default;

QSize VCountryComboView::sizeHint() const
{
    return QSize(220, 200);
}

// ---------------------------------------------------------------------------------------------
// VCountryComboDelegate

VCountryComboDelegate::VCountryComboDelegate(QObject *parent, bool compact)
    : QItemDelegate(parent)
    , m_compact(compact)
{ }

VCountryComboDelegate::~VCountryComboDelegate() = default;

QSize VCountryComboDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_compact ? QSize(34, 14) : QSize(220, 14);
}

void VCountryComboDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text
        = index.data(m_compact ? VCountryComboModel::IsoRole : VCountryComboModel::NameRole)
              .toString();
    if (text.isEmpty())
        return;
    QString code;
    if (!m_compact) {
        code = index.data(VCountryComboModel::DiallingCodeRole).toString();
        if (!code.isEmpty())
            code.prepend(QLatin1Char('+'));
    }
    QPixmap flag = index.data(Qt::DecorationRole).value<QPixmap>();
    const QRect &rect = option.rect;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    QColor textColor = Qt::black;
    QColor codeColor(0x3F, 0x3F, 0x3F);
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        const QColor highlight = option.palette.color(QPalette::Highlight);
        const double brightness
            = 0.299 * highlight.red() + 0.587 * highlight.green() + 0.114 * highlight.blue();
        if (brightness <= 128) {
            textColor = Qt::white;
            codeColor = QColor(0xC0, 0xC0, 0xC0);
        }
        painter->fillRect(rect, option.palette.brush(QPalette::Highlight));
        if (!flag.isNull()) {
            QColor veil = highlight;
            veil.setAlphaF(0.5);
            QPainter flagPainter(&flag);
            flagPainter.setBrush(veil);
            flagPainter.drawRect(QRect(QPoint(0, 0), QPoint(flag.width() - 1, flag.height() - 1)));
        }
    }
    int y = rect.top() + (rect.height() - flag.height()) / 2;
    if (y <= 0)
        y = rect.top();
    if (m_compact) {
        painter->drawPixmap(rect.left(), y, flag);
        painter->setPen(textColor);
        painter->drawText(QRect(rect.left() + flag.width() + 3, rect.top(), 16, 12),
            Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        painter->setPen(textColor);
        painter->drawText(QRect(QPoint(2, rect.top()), QPoint(151, rect.top() + 11)),
            Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->setPen(codeColor);
        painter->drawText(QRect(QPoint(151, rect.top()), QPoint(180, rect.top() + 11)),
            Qt::AlignRight | Qt::AlignVCenter, code);
        painter->drawPixmap(183, y, flag);
    }
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// VCountryCombo

VCountryCombo::VCountryCombo(QWidget *parent)
    : QComboBox(parent)
    , m_model(nullptr)
    , m_view(nullptr)
    , m_parser(new VPhoneParser(this))
{
    setIconSize(QSize(16, 11));
    setEditable(false);
    setModelColumn(0);
    connect(this, &QComboBox::currentIndexChanged, this, &VCountryCombo::slotCurrentIndexChanged);
    m_model = new VCountryComboModel(this, true, false);
    connect(m_model, &VCountryComboModel::ready, this, &VCountryCombo::slotReinitialize);
    // Rebuilding the list is no choice of the user's.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
        [this] { m_modelResetting = true; });
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_modelResetting = false; });
    m_model->setShowVorlynLogo(false);
    m_view = new VCountryComboView(this);
    m_view->setModel(m_model);
    setView(m_view);
    setItemDelegate(new VCountryComboDelegate(this, false));
    slotReinitialize();
}

VCountryCombo::~VCountryCombo() = default;

void VCountryCombo::selectByCombo(int row)
{
    if (row == currentIndex())
        return;
    m_indexChangeByCombo = true;
    setCurrentIndex(row);
}

void VCountryCombo::setParserCountry(int countryId)
{
    const VCountry country(countryId);
    m_parser->setCountryCode(country.countryCode());
    m_parser->setIntPrefix(country.internationalPrefix());
    m_parser->setNatPrefix(country.nationalPrefix());
}

void VCountryCombo::setSmsOnly(bool on)
{
    if (on == m_smsOnly)
        return;
    m_smsOnly = on;
    m_model->setShowSmsOnly(on);
    m_model->setShowVorlynLogo(false);
}

void VCountryCombo::slotReinitialize()
{
    // The user's own contact record is not consulted: the current country decides.
    const VCountry current = VCountry::current();
    const int currentRow
        = findData(current.isoCode(), VCountryComboModel::IsoRole, VCountryCombo_Exact);
    if (m_selectedCountryId == -1 && currentRow != -1) {
        m_selectedIndex = currentRow;
        selectByCombo(currentRow);
        m_selectedCountryId = current.id();
        m_parser->setIntPrefixUser(current.internationalPrefix());
        setParserCountry(current.id());
    }
    if (m_selectedCountryId != -1 && m_selectedIndex == -1)
        m_selectedIndex = findData(m_selectedCountryId, VCountryComboModel::IdRole);
    if (m_selectedIndex == -1)
        return;
    selectByCombo(m_selectedIndex);
    const int id = itemData(m_selectedIndex, VCountryComboModel::IdRole).toInt();
    m_parser->setIntPrefixUser(VCountry(id).internationalPrefix());
    setParserCountry(id);
}

void VCountryCombo::slotModelReady()
{
    if (m_selectedIndex != -1 && m_selectedIndex != currentIndex())
        setCurrentIndex(m_selectedIndex);
}

void VCountryCombo::storeLastSelectedItem(
    const QString &settingsName, const QString &key, VSettingsScope scope)
{
    m_storeLastSelected = true;
    m_settingsName = settingsName;
    m_settingsKey = key;
    m_settingsScope = scope;
    m_settings = std::make_unique<VSettings>(settingsName, scope);
    checkSettings();
}

void VCountryCombo::checkSettings()
{
    if (!m_settings || !m_settings->contains(m_settingsKey))
        return;
    m_selectedCountryId = m_settings->value(m_settingsKey).toInt();
    m_selectedIndex = findData(m_selectedCountryId, VCountryComboModel::IdRole);
    if (m_selectedIndex == -1)
        return;
    selectByCombo(m_selectedIndex);
    m_parser->setIntPrefixUser(VCountry(m_selectedCountryId).internationalPrefix());
    setParserCountry(m_selectedCountryId);
}

void VCountryCombo::showDefaultText()
{
    if (!m_numberEdit || m_defaultText.isEmpty())
        return;
    const QString name = itemData(currentIndex(), VCountryComboModel::NameRole).toString();
    const QString hint = m_defaultText.arg(name);
    m_numberEdit->setPlaceholderText(hint);
    m_numberEdit->setToolTip(hint);
    m_numberEdit->update();
}

void VCountryCombo::setNumberEdit(VLineEdit *edit)
{
    if (m_numberEdit)
        disconnect(m_numberEdit, nullptr, this, nullptr);
    m_numberEdit = edit;
    if (!edit)
        return;
    connect(edit, &QLineEdit::textChanged, this, &VCountryCombo::setReferenceText);
    showDefaultText();
}

void VCountryCombo::slotCurrentIndexChanged(int index)
{
    const bool byCombo = m_indexChangeByCombo || m_modelResetting;
    const int id = index == -1 ? -1 : itemData(index, VCountryComboModel::IdRole).toInt();
    if (!byCombo && m_storeLastSelected && index != -1 && id != -1) {
        VSettings settings(m_settingsName, m_settingsScope);
        settings.setValue(m_settingsKey, id);
        settings.sync();
        m_selectedIndex = index;
        m_selectedCountryId = id;
        m_parser->setIntPrefixUser(m_parser->intPrefix());
        setParserCountry(id);
    }
    m_lastChangeByCombo = m_indexChangeByCombo;
    m_indexChangeByCombo = false;
    if (index == -1)
        return;
    if (id == -1) {
        if (m_numberEdit) {
            m_numberEdit->setPlaceholderText(tr("vorlyn Id or sip address"));
            m_numberEdit->setToolTip(
                tr("Make a free call from vorlyn to vorlyn\nor to any accessible sip address"));
            m_numberEdit->update();
        }
        m_parser->setCountryCode(QString());
        m_parser->setIntPrefix(QString());
        m_parser->setNatPrefix(QString());
    } else {
        showDefaultText();
        setParserCountry(id);
    }
    if (m_numberEdit && !m_numberEdit->text().isEmpty())
        setReferenceText(m_numberEdit->text());
}

void VCountryCombo::setReferenceText(const QString &text)
{
    QString reference = text;
    if (m_numberEdit && m_numberEdit->hasSelectedText())
        reference = text.mid(m_numberEdit->selectionStart(), m_numberEdit->selectedText().size());
    if (reference.isEmpty()) {
        // Back to the chosen country after an automatic change.
        if (m_lastChangeByCombo) {
            if (m_selectedIndex != currentIndex())
                setCurrentIndex(m_selectedIndex);
            setParserCountry(m_selectedCountryId);
            m_numberValid = false;
            Q_EMIT numberValid(false);
        }
        return;
    }
    m_phoneInfo = m_parser->parse(text);
    if (m_phoneInfo.valid() != m_numberValid) {
        m_numberValid = m_phoneInfo.valid();
        Q_EMIT numberValid(m_numberValid);
    }
    if (m_smsOnly && m_phoneInfo.type() != VPhoneInfo::PtPhone) {
        if (m_numberValid) {
            m_numberValid = false;
            Q_EMIT numberValid(false);
        }
        return;
    }
    if (m_phoneInfo.countryValid()) {
        const QString code = m_phoneInfo.countryCode();
        int row;
        if (code == QLatin1String("1"))
            row = findData(QStringLiteral("US"), VCountryComboModel::IsoRole, VCountryCombo_Exact);
        else if (code == QLatin1String("7"))
            row = findData(QStringLiteral("RU"), VCountryComboModel::IsoRole, VCountryCombo_Exact);
        else
            row = findData(code, VCountryComboModel::DiallingCodeRole, VCountryCombo_Exact);
        // Row 0 is never chosen this way.
        if (row > 0 && row != currentIndex())
            selectByCombo(row);
    } else if (m_lastChangeByCombo && m_selectedIndex != currentIndex()) {
        setCurrentIndex(m_selectedIndex);
    }
}

} // namespace vorlyn
