#ifndef VORLYN_PARTNERMODELSTESTSUPPORT_H
#define VORLYN_PARTNERMODELSTESTSUPPORT_H

// A signed-in session at the local test service with a real store, and the service's partner
// profiles, for the partner-profile result models' tests.

#include "../partnersessiontestsupport.h"

#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommparameters.h"
#include "vtestextendedprofiles.h"
#include "vtestservice.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace partnermodelstest {

using namespace partnertest;

// The result roles of the search result view.
enum Role {
    FilterIdRole = 1030669,
    IdRole = 1030670,
    ValidRole = 1030671,
    NameRole = 1030673,
    LastLoginRole = 1030675,
    PictureRole = 1030676,
    AgeRole = 1030677,
    GenderRole = 1030678,
    StatusRole = 1030679,
    CanAddRole = 1030680,
    CanChatRole = 1030681,
    CanShowProfileRole = 1030682,
};

inline QByteArray pngBytes(int width, int height, QColor colour = Qt::darkGreen)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}


} // namespace partnermodelstest

#endif
