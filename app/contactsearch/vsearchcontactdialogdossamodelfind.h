#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSAMODELFIND_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSAMODELFIND_H

#include "vsearchcontactdialogdossamodelbase.h"

#include <QDate>
#include <QMap>
#include <QStringList>

namespace vorlyn {

/*
 * The result list of a partner-profile search: the profiles of one kind that match the
 * criteria, best match first. It asks the server for at most ten rows at a time, only for rows
 * that the view asks for, and keeps a placeholder in every row of a request on its way so that
 * no row is asked for twice. The list is complete when a reply brings fewer rows than asked
 * for, or a row below the lowest accepted match. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaModelFind
    : public VSearchContactDialogDossaModelBase
{
    Q_OBJECT

public:
    explicit VSearchContactDialogDossaModelFind(QObject *parent = nullptr);
    ~VSearchContactDialogDossaModelFind() override;

    // Called once, right after construction, by the category the search runs in. Text
    // criteria map a field id to the entered text, choice criteria to the chosen choice id;
    // an age bound below 0 is no bound.
    void setCriteria(VSearchContactDialogDossaCategory *category, bool onlineOnly,
        bool withPictureOnly, const QStringList &keywords,
        const QMap<quint32, QString> &textCriteria, const QMap<quint32, quint32> &choiceCriteria,
        int minAge, int maxAge);
    // The same for a profile type without a category object.
    void setCriteria(int profileType, bool onlineOnly, bool withPictureOnly,
        const QStringList &keywords, const QMap<quint32, QString> &textCriteria,
        const QMap<quint32, quint32> &choiceCriteria, int minAge, int maxAge);

    void fetchRow(int row) override;
    int rowCountHint(bool estimate) const override;

    // The final number of results, -1 while the list is open.
    int totalCount() const { return m_totalCount; }
    // The lowest match value still accepted.
    quint32 minimumMatch() const { return m_minimumMatch; }

    // The date the age bounds count from; an invalid date (the default) is the clock's today.
    static void setToday(const QDate &today);

private Q_SLOTS:
    void slotOnFindProfilesSucceeded(Request *request);
    void slotOnFindProfilesFailed(Request *request);

private:
    void appendNullRowsUpTo(int row);
    quint32 matchOfChoicesAndAge() const;

    bool m_onlineOnly = false;
    bool m_withPictureOnly = false;
    QStringList m_keywords;
    QMap<quint32, QString> m_textCriteria;
    QMap<quint32, quint32> m_choiceCriteria;
    int m_minAge = -1;
    int m_maxAge = -1;
    int m_totalCount = -1;
    int m_receivedCount = 0;
    quint32 m_minimumMatch = 0;

    static QDate s_today;
};

} // namespace vorlyn

#endif
