#ifndef VORLYN_VCONTACTAVATARPICTURESIGNALER_H
#define VORLYN_VCONTACTAVATARPICTURESIGNALER_H

#include "gui_export.h"

#include <QObject>
#include <QPixmap>

namespace vorlyn {

/*
 * A relay for a large contact picture that its owner has to fetch first (a search result, a
 * user of a social network). A zoom popup opened on the signaler asks for the picture
 * (signalOnPictureNeeded) and takes it when the owner hands it over with signalize(). GUI
 * thread only.
 */
class GUI_EXPORT VContactAvatarPictureSignaler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public Q_SLOTS:
    void signalize(QPixmap picture) { Q_EMIT signalOnLargePictureChanged(picture); }
    void pictureNeeded() { Q_EMIT signalOnPictureNeeded(); }

Q_SIGNALS:
    void signalOnLargePictureChanged(QPixmap picture);
    void signalOnPictureNeeded();
};

} // namespace vorlyn

#endif
