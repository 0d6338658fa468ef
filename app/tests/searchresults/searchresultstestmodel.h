#ifndef VORLYN_SEARCHRESULTSTESTMODEL_H
#define VORLYN_SEARCHRESULTSTESTMODEL_H

// A result model for the tests of the result view and its delegate: plain rows whose result
// roles the test sets, the search signals raised by the test, and the card actions recorded.

#include "vsearchcontactdialogprofileinfobase.h"
#include "vsearchcontactdialogview.h"

#include <QDateTime>
#include <QPixmap>
#include <QRect>
#include <QStandardItemModel>

namespace searchresultstest {

using namespace vorlyn;

class ResultModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit ResultModel(QObject *parent = nullptr)
        : QStandardItemModel(parent)
    { }

    // A valid row with a unique filter id (1000 + its row) and a name; every link offered.
    QStandardItem *addRow(const QString &name = QString())
    {
        auto *item = new QStandardItem;
        const int row = rowCount();
        item->setData(quint64(1000 + row), SearchResultFilterIdRole);
        item->setData(qint64(row), SearchResultIdRole);
        item->setData(true, SearchResultValidRole);
        item->setData(
            name.isEmpty() ? QStringLiteral("user %1").arg(row) : name, SearchResultNameRole);
        item->setData(true, SearchResultCanChatRole);
        item->setData(true, SearchResultCanShowProfileRole);
        item->setData(true, SearchResultCanAddRole);
        item->setData(8, SearchResultStatusRole);
        appendRow(item);
        return item;
    }
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            addRow();
    }

    void start() { Q_EMIT signalOnStarted(); }
    void found() { Q_EMIT signalOnSomethingFound(); }
    void succeed() { Q_EMIT signalOnSearchSucceeded(); }
    void fail() { Q_EMIT signalOnSearchFailed(); }
    void profile(VSearchContactDialogProfileInfoBase *info) { Q_EMIT signalOnProfile(info); }

    struct Call
    {
        QString slot;
        const QAbstractItemModel *model;
        int row;
        QRect rect;
    };
    QList<Call> m_calls;

Q_SIGNALS:
    void signalOnStarted();
    void signalOnSomethingFound();
    void signalOnSearchSucceeded();
    void signalOnSearchFailed();
    void signalOnProfile(VSearchContactDialogProfileInfoBase *info);

public Q_SLOTS:
    void slotOnProfile(const QModelIndex &index) { record(QStringLiteral("profile"), index); }
    void slotOnChat(const QModelIndex &index) { record(QStringLiteral("chat"), index); }
    void slotOnAdd(const QModelIndex &index) { record(QStringLiteral("add"), index); }
    void slotOnZoom(const QModelIndex &index, QRect rect)
    {
        record(QStringLiteral("zoom"), index, rect);
    }

private:
    void record(const QString &slot, const QModelIndex &index, QRect rect = QRect())
    {
        m_calls.append({ slot, index.model(), index.row(), rect });
    }
};

} // namespace searchresultstest

#endif
