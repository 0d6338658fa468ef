#ifndef VORLYN_VCOMMUNICATIONCHANNELMODEL_H
#define VORLYN_VCOMMUNICATIONCHANNELMODEL_H

#include "vcommunicationchannel.h"

#include <QAbstractListModel>

namespace vorlyn {

/*
 * The channels of one contact in one column, filtered by type and scope, for a list or combo
 * box in which the user picks or types an address; optionally one message row after them.
 * Refreshes whenever the store reports a channel change. GUI thread.
 */
class VCORE_EXPORT VCommunicationChannelModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Mode { AllChannelsMode = 0, PrimaryChannelsMode = 1, SecondaryChannelsMode = 2 };
    Q_ENUM(Mode)

    explicit VCommunicationChannelModel(QObject *parent = nullptr);

    void setContact(const VContact &contact);
    void setFilterList(QList<Vo::CommunicationChannelType> types);
    void setFilter(Vo::CommunicationChannelType type);
    void setScope(Vo::CommunicationChannelScope scope);
    // Take effect with the next refresh.
    void setMode(Mode mode);
    void setMessage(const QString &message);

    Mode mode() const { return m_mode; }
    VContact contact() const { return m_contact; }
    Vo::CommunicationChannelScope scope() const { return m_scope; }
    QList<Vo::CommunicationChannelType> filterList() const { return m_filterList; }
    // The channel of a channel row; a default channel for any other row.
    VCommunicationChannel channelForIndex(const QModelIndex &index) const;

    void updateModel();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

public slots:
    void communicationChannelChanged();

signals:
    void sendNewId(const QVariant &id);

private:
    Mode m_mode = AllChannelsMode;
    QString m_message;
    VContact m_contact;
    QList<VCommunicationChannel> m_channels;
    QList<Vo::CommunicationChannelType> m_filterList;
    Vo::CommunicationChannelScope m_scope = Vo::DefaultChannelScope;
    // The row count the views were last told of: the message row and a changed mode are
    // announced with the next refresh.
    int m_announcedRows = 0;
};

} // namespace vorlyn

#endif
