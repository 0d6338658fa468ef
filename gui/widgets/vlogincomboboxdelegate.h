#ifndef VORLYN_VLOGINCOMBOBOXDELEGATE_H
#define VORLYN_VLOGINCOMBOBOXDELEGATE_H

#include "gui_export.h"

#include <QAbstractItemDelegate>
#include <QPointer>

namespace vorlyn {
class VLoginComboBox;
}

/*
 * Paints the rows of the login combo box's popup: the account's e-mail and id in one line,
 * 18 pixels high.
 */
class GUI_EXPORT VLoginComboBoxDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit VLoginComboBoxDelegate(vorlyn::VLoginComboBox *comboBox);
    ~VLoginComboBoxDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int popupWidth(const QStyleOptionViewItem &option) const;

    QPointer<vorlyn::VLoginComboBox> m_comboBox;
};

#endif
