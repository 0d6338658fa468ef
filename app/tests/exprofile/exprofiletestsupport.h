#ifndef VORLYN_EXPROFILETESTSUPPORT_H
#define VORLYN_EXPROFILETESTSUPPORT_H

// Shared helpers of the extended-profile tests: a fresh real contact store for the signed-in
// user and a one-line form of each argument of a message.

#include "vbaseusermodel.h"
#include "vdir.h"
#include "vprotocolmessage.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace exprofiletest {

constexpr quint32 OwnUserId = 100001;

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

// A square picture as PNG bytes.
inline QByteArray pngBytes(int size = 4, QColor color = Qt::red)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// "type/field=value": numbers in decimal, the picture (field 843) in hex, other bytes as UTF-8.
inline QString describeArg(int type, int field, const QVariant &value)
{
    QString text;
    if (type == 32 || type == 33) {
        const QByteArray bytes = value.toByteArray();
        text = field == 843 ? QString::fromLatin1(bytes.toHex()) : QString::fromUtf8(bytes);
    } else {
        text = QString::number(value.toLongLong());
    }
    return QStringLiteral("%1/%2=%3").arg(type).arg(field).arg(text);
}

inline QStringList describeArgs(const vorlyn::VProtocolMessage &message)
{
    QStringList lines;
    for (const vorlyn::vprotocol::ProtocolArg &arg : message.args())
        lines.append(describeArg(arg.type(), arg.field(), arg.variant()));
    return lines;
}

} // namespace exprofiletest

#endif
