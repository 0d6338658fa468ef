#ifndef VORLYN_VDEBUGMESSAGEMODEL_H
#define VORLYN_VDEBUGMESSAGEMODEL_H

#include "vcore_export.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

namespace vorlyn {

struct DebugMessage;

/*
 * Takes all debug output of the process: it installs itself as Qt's message handler, appends
 * every message to the XML debug log "vorlyn.log.xml" in the per-user logs folder (the previous
 * run's log becomes "vorlyn_last.log.xml") and, while the debug window has switched the model
 * functionality on, keeps the messages as rows of an eight-column table.
 *
 * Threads: the message handler runs in whatever thread writes a message; it only reads the
 * clock and emits atNewMessage under m_mutex. Parsing, the log file, the records and the timer
 * belong to the model's thread (the GUI thread), reached through the queued connection. The
 * model is made by instance() on the GUI thread and lives until the application object dies.
 */
class VCORE_EXPORT VDebugMessageModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    ~VDebugMessageModel() override;

    static VDebugMessageModel *instance();

    bool isModelFunctionalityEnabled() const;
    void setModelFunctionalityEnabled(bool enabled);
    QStringList moduleList() const;

    // How long new rows are collected before views are told of them (1500 ms); tests shorten it.
    void setDeferredInsertInterval(int msec);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    void moduleAdded(const QString &module);
    void atNewMessage(const QString &text, int type, int time);

public Q_SLOTS:
    void soonNewMessageEmited(const QString &text, int type, int time);
    void soonDeferredInsertTimerTimeout();

protected:
    static void messageHandler(
        QtMsgType type, const QMessageLogContext &context, const QString &text);

private:
    explicit VDebugMessageModel(QObject *parent);

    void writeLogLine(const DebugMessage &message, int time);
    static QString convertStringForXml(const QString &text);

    bool m_modelFunctionalityEnabled = false;
    QStringList m_moduleList;
    std::vector<std::unique_ptr<DebugMessage>> m_messages;
    int m_shownRows = 0;
    int m_nextId = 1;
    QElapsedTimer m_clock;
    QFile m_logFile;
    QTimer m_deferredInsertTimer;

    static QPointer<VDebugMessageModel> m_instance;
    // Guards s_handlerModel and s_previousHandler and serializes the message handler.
    static QMutex m_mutex;
    // The model the handler hands messages to; cleared under m_mutex before the model dies.
    static VDebugMessageModel *s_handlerModel;
    static QtMessageHandler s_previousHandler;
};

} // namespace vorlyn

#endif
