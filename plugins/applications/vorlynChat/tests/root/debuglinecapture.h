#ifndef VORLYN_CHAT_TESTS_DEBUGLINECAPTURE_H
#define VORLYN_CHAT_TESTS_DEBUGLINECAPTURE_H

// Collects the debug lines of every thread while it lives, in place of the message handler that
// was installed before. The connection's own threads (login, STUN test) write debug lines too, so
// the list is guarded.

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

class DebugLineCapture
{
public:
    DebugLineCapture()
    {
        {
            QMutexLocker locker(&mutex());
            current() = this;
        }
        m_previous = qInstallMessageHandler(&DebugLineCapture::take);
    }
    ~DebugLineCapture()
    {
        qInstallMessageHandler(m_previous);
        QMutexLocker locker(&mutex());
        current() = nullptr;
    }
    DebugLineCapture(const DebugLineCapture &) = delete;
    DebugLineCapture &operator=(const DebugLineCapture &) = delete;

    QStringList lines() const
    {
        QMutexLocker locker(&mutex());
        return m_lines;
    }
    bool anyContains(const QString &text) const
    {
        QMutexLocker locker(&mutex());
        for (const QString &line : m_lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

private:
    static void take(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        QMutexLocker locker(&mutex());
        if (current())
            current()->m_lines.append(text);
    }
    static QMutex &mutex()
    {
        static QMutex guard;
        return guard;
    }
    static DebugLineCapture *&current()
    {
        static DebugLineCapture *capture = nullptr;
        return capture;
    }

    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

#endif
