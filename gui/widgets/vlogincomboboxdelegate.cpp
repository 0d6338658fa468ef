#include "vlogincomboboxdelegate.h"

#include "vlogincombobox.h"
#include "vloginuserdatamodel.h"
#include "vpalette.h"

#include <QAbstractItemView>
#include <QPainter>

VLoginComboBoxDelegate::VLoginComboBoxDelegate(vorlyn::VLoginComboBox *comboBox)
    : QAbstractItemDelegate(comboBox)
    , m_comboBox(comboBox)
{ }

VLoginComboBoxDelegate::~VLoginComboBoxDelegate() = default;

int VLoginComboBoxDelegate::popupWidth(const QStyleOptionViewItem &option) const
{
    if (m_comboBox && m_comboBox->view() && m_comboBox->view()->viewport())
        return m_comboBox->view()->viewport()->width();
    return option.rect.width();
}

QSize VLoginComboBoxDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(popupWidth(option), 18);
}

void VLoginComboBoxDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QRect row = option.rect;
    row.setWidth(popupWidth(option));
    if (option.state
        & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver)) {
        const QColor back
            = vorlyn::VPalette::lighter(vorlyn::VPalette::color(vorlyn::VPalette::WindowDark), 120);
        painter->setBackground(QBrush(back));
        painter->fillRect(row, back);
    }
    if (index.isValid() && m_comboBox) {
        const vorlyn::VLoginUserData data = m_comboBox->itemData(index.row(), Qt::UserRole)
                                                .value<vorlyn::VPrivateLoginUserData *>();
        const QRect textRect(4, row.top(), row.width(), row.height());
        const QString text = option.fontMetrics.elidedText(
            vorlyn::VLoginUserDataModel::toolTipText(data), Qt::ElideRight, textRect.width());
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter->restore();
}
