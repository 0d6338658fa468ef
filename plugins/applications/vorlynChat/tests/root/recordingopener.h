#ifndef VORLYN_CHAT_TESTS_RECORDINGOPENER_H
#define VORLYN_CHAT_TESTS_RECORDINGOPENER_H

// The desktop's opener for tests: an xdg-open put first on PATH that writes each call's
// arguments as one line into a record, so that no link of a test reaches the real desktop.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

class RecordingOpener
{
public:
    // False when the opener cannot be written.
    bool install()
    {
        if (!m_bin.isValid())
            return false;
        QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
        if (!opener.open(QIODevice::WriteOnly)
            || opener.write("#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/opened\"\n") < 0)
            return false;
        opener.close();
        if (!opener.setPermissions(
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
        return true;
    }
    // The calls so far, one line of arguments each.
    QStringList opened() const
    {
        QFile record(recordPath());
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void clear() const { QFile::remove(recordPath()); }

private:
    QString recordPath() const { return m_bin.filePath(QStringLiteral("opened")); }

    QTemporaryDir m_bin;
};

#endif
