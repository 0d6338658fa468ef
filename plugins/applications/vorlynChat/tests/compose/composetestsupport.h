#ifndef VORLYN_COMPOSETESTSUPPORT_H
#define VORLYN_COMPOSETESTSUPPORT_H

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace vorlyn::composetest {

// A mail program registered for "mailto" links in the test's own XDG folders: a script that
// appends every link it is started with, one a line, to a record file. The program's hand-over
// reaches it through the real xdg-open.
class RecordingMailHandler
{
public:
    bool install()
    {
        m_record = QDir::tempPath() + QStringLiteral("/mailhandler.record");
        const QString script = QDir::tempPath() + QStringLiteral("/recordingmailclient.sh");
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + QFile::encodeName(m_record)
            + "\"\n");
        file.close();
        if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        const QString applications =
            QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        QDir().mkpath(applications);
        QFile desktop(applications + QStringLiteral("/vorlyntestmail.desktop"));
        if (!desktop.open(QIODevice::WriteOnly))
            return false;
        desktop.write("[Desktop Entry]\nType=Application\nName=Mail\nExec="
            + QFile::encodeName(script) + " %u\nMimeType=x-scheme-handler/mailto;\n");
        desktop.close();
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QDir().mkpath(config);
        QFile list(config + QStringLiteral("/mimeapps.list"));
        if (!list.open(QIODevice::WriteOnly))
            return false;
        list.write("[Default Applications]\nx-scheme-handler/mailto=vorlyntestmail.desktop\n");
        // xdg-open hands scheme links to the registered handler only when a display is named.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("DISPLAY", ":97");
        clear();
        return true;
    }

    void clear() { QFile::remove(m_record); }

    // The links the handler was started with, in order.
    QStringList links() const
    {
        QFile file(m_record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList result;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                result.append(QString::fromUtf8(line));
        }
        return result;
    }

    // Waits for the n-th link; then a little longer, so that a link too many shows as well.
    bool waitForLinks(int count)
    {
        if (!QTest::qWaitFor([this, count] { return links().size() >= count; }, 15000))
            return false;
        QTest::qWait(300);
        return links().size() == count;
    }

private:
    QString m_record;
};

// The address, subject and body of a "mailto:" link.
struct MailLink
{
    QString address;
    QString subject;
    QString body;
};

inline MailLink parseMailLink(const QString &link)
{
    const QUrl url(link);
    const QUrlQuery query(url);
    return {url.path(QUrl::FullyDecoded),
        query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
        query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)};
}

} // namespace vorlyn::composetest

#endif
