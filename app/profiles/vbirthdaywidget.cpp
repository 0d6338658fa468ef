#include "vbirthdaywidget.h"

#include "vprofiletooltip.h"
#include "vstyle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>

namespace vorlyn {

VBirthdayWidget::VBirthdayWidget(QWidget *parent)
    : QWidget(parent)
    , m_dayBox(new QComboBox(this))
    , m_monthBox(new QComboBox(this))
    , m_yearBox(new QComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dayBox);
    layout->addWidget(m_monthBox);
    layout->addWidget(m_yearBox);

    m_dayBox->addItem(QString());
    for (int day = 1; day <= 31; ++day)
        m_dayBox->addItem(QString::number(day));
    m_monthBox->addItem(QString());
    const QLocale locale;
    for (int month = 1; month <= 12; ++month)
        m_monthBox->addItem(locale.monthName(month, QLocale::LongFormat));
    m_yearBox->addItem(QString());
    const int thisYear = QDate::currentDate().year();
    for (int year = thisYear; year >= thisYear - 100; --year)
        m_yearBox->addItem(QString::number(year));

    QPalette palette = m_dayBox->palette();
    palette.setBrush(QPalette::Text, QColor(51, 51, 51));
    for (QComboBox *box : { m_dayBox, m_monthBox, m_yearBox }) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        box->setPalette(palette);
        connect(box, &QComboBox::activated, this, &VBirthdayWidget::dateChanged);
    }
    connectBoxes();
}

VBirthdayWidget::~VBirthdayWidget() = default;

void VBirthdayWidget::connectBoxes()
{
    if (!m_boxConnections.isEmpty())
        return;
    m_boxConnections << connect(
        m_dayBox, &QComboBox::currentIndexChanged, this, &VBirthdayWidget::dayChanged);
    m_boxConnections << connect(
        m_monthBox, &QComboBox::currentIndexChanged, this, &VBirthdayWidget::monthChanged);
    // The year box's text of the new entry; also for a change between "no entry" and the blank
    // entry, which leaves the text as it was.
    m_boxConnections << connect(m_yearBox, &QComboBox::currentIndexChanged, this,
        [this](int index) { yearChanged(m_yearBox->itemText(index)); });
}

void VBirthdayWidget::disconnectBoxes()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_boxConnections))
        disconnect(connection);
    m_boxConnections.clear();
}

QDate VBirthdayWidget::boxesDate() const
{
    return QDate(
        m_yearBox->currentText().toInt(), m_monthBox->currentIndex(), m_dayBox->currentIndex());
}

void VBirthdayWidget::setDayCount(int days)
{
    while (m_dayBox->count() > days + 1)
        m_dayBox->removeItem(m_dayBox->count() - 1);
    for (int day = m_dayBox->count(); day <= days; ++day)
        m_dayBox->addItem(QString::number(day));
}

// Brings the day list to the days of the selected month and year. Called with the box
// connections cut. A selected day the month does not have leaves the day box without selection
// rather than moving it to another day.
void VBirthdayWidget::fitDaysToMonth()
{
    const QDate first(m_yearBox->currentText().toInt(), m_monthBox->currentIndex(), 1);
    if (!first.isValid())
        return;
    const int days = first.daysInMonth();
    if (m_dayBox->count() == days + 1)
        return;
    const int day = m_dayBox->currentIndex();
    setDayCount(days);
    m_dayBox->setCurrentIndex(day);
}

void VBirthdayWidget::setBirthday(QDate date)
{
    if (!date.isValid()) {
        m_dayBox->setCurrentIndex(0);
        m_monthBox->setCurrentIndex(0);
        m_yearBox->setCurrentIndex(0);
        return;
    }
    m_yearBox->setCurrentIndex(m_yearBox->findText(
        QString::number(date.year()), Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_monthBox->setCurrentIndex(date.month());
    m_dayBox->setCurrentIndex(date.day());
}

void VBirthdayWidget::setBirthday(QDate date, Vo::ContactValueType type)
{
    const QDate previousGlobal = m_globalDate;
    if (type == Vo::ContactGlobalValue)
        m_globalDate = date;
    const QDate shown = boxesDate();
    if (m_onlyGlobal) {
        setBirthday(date);
    } else if (type == Vo::ContactPrivateValue) {
        if (date.isValid())
            setBirthday(date);
    } else if (type == Vo::ContactGlobalValue) {
        // The earlier global date on screen is no private date: it is replaced too, so that it
        // is neither marked nor returned for saving as the user's own.
        if (shown == date || !shown.isValid() || shown == previousGlobal) {
            setBirthday(date);
            clearAttention();
        } else {
            // A private date on screen stays; its mark and tool tip now name this global date.
            checkAttention();
        }
    }
}

void VBirthdayWidget::showGlobalData()
{
    disconnectBoxes();
    setDayCount(m_globalDate.isValid() ? m_globalDate.daysInMonth() : 31);
    setBirthday(m_globalDate);
    clearAttention();
    connectBoxes();
}

void VBirthdayWidget::dayChanged(int index)
{
    if (index == 0 && !m_onlyGlobal)
        showGlobalData();
    else
        checkAttention();
}

void VBirthdayWidget::monthChanged(int index)
{
    if (index == 0 && !m_onlyGlobal) {
        showGlobalData();
        return;
    }
    disconnectBoxes();
    if (m_yearBox->currentIndex() != 0)
        fitDaysToMonth();
    connectBoxes();
    checkAttention();
}

void VBirthdayWidget::yearChanged(const QString &text)
{
    if (text.isEmpty() && !m_onlyGlobal) {
        showGlobalData();
        return;
    }
    disconnectBoxes();
    if (m_monthBox->currentIndex() == 2)
        fitDaysToMonth();
    connectBoxes();
    checkAttention();
}

void VBirthdayWidget::checkAttention()
{
    if (m_onlyGlobal)
        return;
    if (boxesDate() == m_globalDate)
        clearAttention();
    else
        updateAttention();
}

void VBirthdayWidget::clearAttention()
{
    for (QComboBox *box : { m_dayBox, m_monthBox, m_yearBox })
        VStyle::drawAttentionToWidget(box, false);
    setToolTip(QString());
}

void VBirthdayWidget::updateAttention()
{
    if (!m_attention)
        return;
    for (QComboBox *box : { m_dayBox, m_monthBox, m_yearBox })
        VStyle::drawAttentionToWidget(box, true);
    const QDate shown = boxesDate();
    if (!m_onlyGlobal && m_globalDate.isValid() && shown != m_globalDate)
        setToolTip(VProfileToolTip::originalData(
            tr("Originaldaten des Users:"), m_globalDate.toString(Qt::TextDate)));
    else if (shown != m_globalDate)
        setToolTip(tr("Die Originaldaten des Users sind leer."));
}

QDate VBirthdayWidget::birthday() const
{
    if (m_dayBox->currentIndex() == 0 || m_monthBox->currentIndex() == 0
        || m_yearBox->currentIndex() == 0)
        return QDate();
    const QDate shown = boxesDate();
    if (m_onlyGlobal || shown != m_globalDate)
        return shown;
    return QDate();
}

void VBirthdayWidget::reset()
{
    disconnectBoxes();
    m_dayBox->setCurrentIndex(0);
    m_monthBox->setCurrentIndex(0);
    m_yearBox->setCurrentIndex(0);
    connectBoxes();
    if (!m_onlyGlobal) {
        for (QComboBox *box : { m_dayBox, m_monthBox, m_yearBox })
            VStyle::drawAttentionToWidget(box, false);
    }
    setToolTip(QString());
}

} // namespace vorlyn
