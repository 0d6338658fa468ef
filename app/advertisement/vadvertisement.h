#ifndef VORLYN_VADVERTISEMENT_H
#define VORLYN_VADVERTISEMENT_H

#include "vorlynapp_export.h"

#include <QMap>
#include <QObject>

namespace vorlyn {

class Request;
class VAdvertisementData;

/*
 * The main program's advertisement manager. At every login it asks the service which
 * advertisement each of the three slots shows (1 the contact-list banner, 2 the chat line, 3
 * the start screen), keeps one VAdvertisementData per slot and reports what arrives: the start
 * screen's address, number and data at once, the contact-list banner once its page and picture
 * are loaded. The chat line is recorded, not loaded.
 *
 * A process-wide object without parent, made on first use; GUI thread only.
 */
class VORLYNAPP_EXPORT VAdvertisement : public QObject
{
    Q_OBJECT

public:
    static VAdvertisement *instance();
    ~VAdvertisement() override;

    bool isEnabled() const { return m_enabled; }
    // The records by slot; the manager owns them.
    QMap<int, VAdvertisementData *> advertisements() const { return m_records; }
    VAdvertisementData *advertisement(int slot) const { return m_records.value(slot); }

    QString startScreenUrl() const;
    int startScreenValue() const;
    QString startScreenData() const;

public Q_SLOTS:
    void onLogin();
    void onLogout();

Q_SIGNALS:
    void onContactListAdChanged();
    void onStartScreenAdChanged(const QString &url, int id, const QString &data);

private Q_SLOTS:
    void soonGetUrlsAndInfosSucceeded(vorlyn::Request *request);
    void soonGetUrlsAndInfosFailed(vorlyn::Request *request);
    void soonDataChanged();

private:
    VAdvertisement();

    void readReply(const Request *request);
    void clearRecords();

    bool m_enabled = false;
    bool m_received = false;
    bool m_requestPending = false;
    QMap<int, VAdvertisementData *> m_records;
};

} // namespace vorlyn

#endif
