#include "vlanguagesmodel.h"

#include "vlanguage.h"
#include "vlanguage_p.h"
#include "vlanguagesignalmapper.h"

#include <QStringList>

namespace vorlyn {

VLanguagesModel::VLanguagesModel(
    QObject *parent, bool showNoneOfItItem, bool showNativeName, bool showOnlyTranslatable)
    : QAbstractListModel(parent)
    , m_showNoneOfItItem(showNoneOfItItem)
    , m_showNativeName(showNativeName)
    , m_showOnlyTranslatable(false)
{
    if (showOnlyTranslatable)
        setShowOnlyTranslatable(true);
    connect(VLanguageSignalMapper::instance(), &VLanguageSignalMapper::signalOnAllLanguagesChanged,
        this, &VLanguagesModel::slotOnAllLanguagesChanged);
}

VLanguagesModel::~VLanguagesModel() = default;

int VLanguagesModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent);
    const qsizetype languages
        = m_showOnlyTranslatable ? m_translatable.size() : VLanguage::s_languagesNameHash.size();
    return int(languages) + (m_showNoneOfItItem ? 1 : 0);
}

QVariant VLanguagesModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::UserRole) {
        int row = index.row();
        if (m_showNoneOfItItem) {
            if (row == 0)
                return QVariant();
            --row;
        }
        if (row < 0)
            return QVariant();
        const QHash<unsigned int, QString> &names = VLanguage::s_languagesNameHash;
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            if (m_showOnlyTranslatable && !m_translatable.contains(it.key()))
                continue;
            if (row-- == 0)
                return it.key();
        }
        // The name table may have lost languages since the translatable set was filled.
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        bool ok = false;
        const qulonglong lcid = data(index, Qt::UserRole).toULongLong(&ok);
        if (!ok || lcid == 0)
            return QVariant();
        const VLanguage language(static_cast<unsigned int>(lcid));
        return m_showNativeName ? language.nativeName() : language.name();
    }
    return QVariant();
}

void VLanguagesModel::setShowNoneOfItItem(bool show)
{
    if (show == m_showNoneOfItItem)
        return;
    if (show) {
        beginInsertRows(QModelIndex(), 0, 0);
        m_showNoneOfItItem = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), 0, 0);
        m_showNoneOfItItem = false;
        endRemoveRows();
    }
    beginResetModel();
    endResetModel();
}

void VLanguagesModel::setShowNativeName(bool show)
{
    if (show == m_showNativeName)
        return;
    beginResetModel();
    m_showNativeName = show;
    endResetModel();
}

void VLanguagesModel::setShowOnlyTranslatable(bool only)
{
    if (only == m_showOnlyTranslatable)
        return;
    if (m_translatable.isEmpty())
        fillTranslatable();
    // The filter changes which languages the rows hold, not only how many there are: announcing
    // the difference in count as rows inserted or removed at the top would tell views and
    // proxies that the other rows kept their data. A reset says what happened.
    beginResetModel();
    m_showOnlyTranslatable = only;
    endResetModel();
}

void VLanguagesModel::slotOnAllLanguagesChanged()
{
    beginResetModel();
    endResetModel();
}

void VLanguagesModel::fillTranslatable()
{
    // A language counts when any module has a file for its locale or its language.
    QStringList codes;
    for (const QString &fileName : vlanguageTranslationFiles()) {
        QString module, locale, language;
        if (!vlanguageSplitTranslationFile(fileName, &module, &locale, &language))
            continue;
        const QString doubled = language + QLatin1Char('_') + language;
        for (const QString &code : { locale, language, doubled }) {
            if (!codes.contains(code))
                codes.append(code);
        }
    }
    const unsigned int none = static_cast<unsigned int>(-1);
    for (QString code : std::as_const(codes)) {
        code.replace(QLatin1Char('_'), QLatin1Char('-'));
        const unsigned int lcid = VLanguage::translateIsoToLcid(code.toLower(), none, true);
        if (lcid != none && VLanguage::s_languagesNameHash.contains(lcid))
            m_translatable.insert(lcid);
    }
}

} // namespace vorlyn
