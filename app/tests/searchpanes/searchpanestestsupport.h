#ifndef SEARCHPANESTESTSUPPORT_H
#define SEARCHPANESTESTSUPPORT_H

// A signed-in session at the local test service with a real store, for the tests of the
// partner-profile panes and categories; pictures and hand-built profile-data replies.

#include "../partnersessiontestsupport.h"

#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommparameters.h"
#include "vcontactavatarzoom.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"
#include "vtestextendedprofiles.h"
#include "vtestservice.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace searchpanestest {

using namespace partnertest;

inline QByteArray pngBytes(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QList<vorlyn::VContactAvatarZoom *> openPopups()
{
    QList<vorlyn::VContactAvatarZoom *> popups;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *popup = qobject_cast<vorlyn::VContactAvatarZoom *>(widget);
            popup && popup->isVisible())
            popups.append(popup);
    }
    return popups;
}

// A profile-data reply as the server writes it: id, type, online flag, last login, the
// picture when given, then field id and value pairs (numbers for 101, 114, 404, 503, 10001).
inline vorlyn::VProtocolMessage profileReply(
    qint64 id, bool online, const QByteArray &picture, const QList<QPair<uint, QVariant>> &fields)
{
    using vorlyn::VProtocolDef;
    vorlyn::VProtocolMessage message(VProtocolDef::APPL_EXPROFILES, 5);
    message.addArg(VProtocolDef::DT_INT64, 847, QVariant(qint64(id)));
    message.addArg(VProtocolDef::DT_UINT32, 841, QVariant(uint(4)));
    message.addArg(VProtocolDef::DT_UINT32, 827, QVariant(uint(online ? 1 : 0)));
    message.addArg(VProtocolDef::DT_TEXT, 848, QByteArray("2024-02-28 13:45"));
    if (!picture.isEmpty())
        message.addArg(VProtocolDef::DT_BINARY, 843, picture);
    for (const auto &[fieldId, value] : fields) {
        message.addArg(VProtocolDef::DT_UINT32, 844, QVariant(fieldId));
        if (value.metaType() == QMetaType::fromType<QString>())
            message.addArg(VProtocolDef::DT_TEXT, 845, value.toString().toUtf8());
        else
            message.addArg(VProtocolDef::DT_INT64, 846, QVariant(value.toLongLong()));
    }
    return message;
}


} // namespace searchpanestest

#endif
