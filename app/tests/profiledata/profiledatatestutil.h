#ifndef VORLYN_PROFILEDATATESTUTIL_H
#define VORLYN_PROFILEDATATESTUTIL_H

// Shared helpers of the own profile data tests: reference tables, a fresh real contact store
// for the signed-in user, and a collector that answers every message box.

#include "referencedatafeed.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdir.h"
#include "vmessagebox.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace profiledatatest {

constexpr quint32 OwnUserId = 100001;
constexpr int Germany = 230;
constexpr int Switzerland = 40;
constexpr int Austria = 14;
constexpr unsigned German = 1031;
constexpr unsigned English = 1033;
constexpr unsigned French = 1036;

inline void feedReferenceData()
{
    vorlyn::VBaseData::feedCountries({
        { Germany, "DE", "Germany", "49", "0", "00" },
        { Switzerland, "CH", "Switzerland", "41", "0", "00" },
        { Austria, "AT", "Austria", "43", "0", "00" },
    });
    vorlyn::VBaseData::provideLanguages({ { German, QStringLiteral("German") },
        { English, QStringLiteral("English") }, { French, QStringLiteral("French") } });
}

inline QString storeFile()
{
    return vorlyn::VDir::userdbDataPath(true) + QLatin1Char('/') + QString::number(OwnUserId)
        + QStringLiteral(".userdb");
}

// Closes the store, removes its file and opens a fresh one for the own user.
inline bool openFreshStore()
{
    vorlyn::VBaseUserModel::cleanup();
    QFile::remove(storeFile());
    return vorlyn::VBaseUserModel::initialize(QString::number(OwnUserId));
}

// The own record, writable (the plain handle refuses writes to it).
inline vorlyn::VContact ownRecord()
{
    vorlyn::VContact own = vorlyn::VContact::currentUser();
    own.setOwnUserWriteProtection(false);
    return own;
}

// A channel of the own record with a profile role, as the profile forms write them.
inline vorlyn::VCommunicationChannel channelOf(
    vorlyn::Vo::CommunicationChannelType type, const QString &id, int role)
{
    vorlyn::VCommunicationChannel channel;
    channel.setContact(ownRecord());
    channel.setType(type);
    channel.setId(id);
    channel.setRole(vorlyn::Vo::ContactModelRoles(role));
    channel.setStatus(vorlyn::Vo::ChannelBusy);
    return channel;
}

inline bool writePicture(const QString &path, QColor color)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path);
}

inline QByteArray pngBytes(QColor color)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers every message box while it lives with its default button, and keeps what each
// showed as "headline|text" (the title when there is no headline: the box joins them).
class BoxCollector
{
public:
    BoxCollector()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *box = qobject_cast<vorlyn::VMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_last)
                return;
            m_last = box;
            titles.append(box->title());
            texts.append(box->text());
            box->done(box->defaultButton() == QMessageBox::NoButton ? QMessageBox::Ok
                                                                    : box->defaultButton());
        });
        m_poll.start();
    }

    QStringList titles;
    QStringList texts;

private:
    QTimer m_poll;
    QPointer<vorlyn::VMessageBox> m_last;
};

} // namespace profiledatatest

#endif
