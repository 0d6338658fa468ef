#ifndef VORLYN_VLANGUAGESMODEL_H
#define VORLYN_VLANGUAGESMODEL_H

#include "vcore_export.h"

#include <QAbstractListModel>
#include <QSet>

namespace vorlyn {

/*
 * Flat list of the known languages for the language choosers: each row's LCID in the user role,
 * its own or its display name in the display role; optionally an empty first row for no choice,
 * and optionally only the languages for which translation files exist. Rows follow the order of
 * the language name table, unsorted. GUI thread only.
 */
class VCORE_EXPORT VLanguagesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VLanguagesModel(QObject *parent = nullptr, bool showNoneOfItItem = false,
        bool showNativeName = true, bool showOnlyTranslatable = false);
    ~VLanguagesModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    bool showNoneOfItItem() const { return m_showNoneOfItItem; }
    bool showNativeName() const { return m_showNativeName; }
    bool showOnlyTranslatable() const { return m_showOnlyTranslatable; }
    void setShowNoneOfItItem(bool show);
    void setShowNativeName(bool show);
    void setShowOnlyTranslatable(bool only);

private Q_SLOTS:
    void slotOnAllLanguagesChanged();

private:
    void fillTranslatable();

    bool m_showNoneOfItItem;
    bool m_showNativeName;
    bool m_showOnlyTranslatable;
    QSet<unsigned int> m_translatable;
};

} // namespace vorlyn

#endif
