#ifndef VORLYN_PROFILEDATATESTUTIL_H
#define VORLYN_PROFILEDATATESTUTIL_H

// Shared helpers of the own profile data tests: reference tables, a fresh real contact store
// for the signed-in user, and a collector that answers every message box.

#include "../ownrecordtestsupport.h"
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

using namespace ownrecordtest;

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
