#include "vprofileavatarsmall.h"

#include "vavatarpicture.h"
#include "vdebug.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace vorlyn {

VProfileAvatarSmall::VProfileAvatarSmall(QWidget *parent)
    : VContactAvatar(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

VProfileAvatarSmall::~VProfileAvatarSmall() = default;

void VProfileAvatarSmall::setContact(VContact contact)
{
    m_ownPicture = false;
    m_shownContact = contact;
    resetReplacementPictures();
    VContactAvatar::setContact(contact);
    if (contact.isValid() && contact.isCurrentUser())
        Q_EMIT hasAvatar(!contact.smallPicture().isNull());
}

void VProfileAvatarSmall::setAvatar(QPixmap pixmap)
{
    m_ownPicture = true;
    if (pixmap.isNull()) {
        m_pictureData.clear();
        setInvalidReplacementPictures();
    } else {
        const QByteArray bytes = VAvatarPicture::pixmapToByteArray(pixmap);
        const QPixmap small = VAvatarPicture::createSmallPixmap(bytes);
        const QPixmap middle
            = VAvatarPicture::pixmapByteArrayToPixmap(VAvatarPicture::createMiddlePixmap(bytes));
        m_pictureData = VAvatarPicture::createLargePixmap(bytes);
        const QPixmap large = VAvatarPicture::pixmapByteArrayToPixmap(m_pictureData);
        setReplacementPictures(small, middle, large);
    }
    Q_EMIT hasAvatar(!pixmap.isNull());
}

void VProfileAvatarSmall::setAvatar(QPixmap pixmap, Vo::ContactValueType type)
{
    Q_UNUSED(type)
    if (!m_ownPicture)
        return;
    if (pixmap.isNull()) {
        setInvalidReplacementPictures();
        return;
    }
    setReplacementPictures(m_shownContact.smallPicture(Vo::ContactGlobalValue),
        m_shownContact.middlePicture(Vo::ContactGlobalValue),
        m_shownContact.picture(Vo::ContactGlobalValue));
}

void VProfileAvatarSmall::setPictureData(const QByteArray &bytes)
{
    m_pictureData = bytes;
    if (bytes.isEmpty()) {
        setInvalidReplacementPictures();
        Q_EMIT hasAvatar(false);
        return;
    }
    setReplacementPictures(VAvatarPicture::createSmallPixmap(bytes),
        VAvatarPicture::pixmapByteArrayToPixmap(VAvatarPicture::createMiddlePixmap(bytes)),
        VAvatarPicture::pixmapByteArrayToPixmap(bytes));
    Q_EMIT hasAvatar(true);
}

QByteArray VProfileAvatarSmall::pictureData() const
{
    if (m_ownPicture)
        return m_pictureData;
    return VAvatarPicture::pixmapToByteArray(m_shownContact.picture());
}

bool VProfileAvatarSmall::isPictureEmpty() const
{
    if (m_ownPicture)
        return m_pictureData.isEmpty();
    return m_shownContact.smallPicture().isNull();
}

// The first dropped URL that names an existing local file in an image format Qt can tell.
QString VProfileAvatarSmall::firstImageFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString file = url.toLocalFile();
        if (QFileInfo(file).isFile() && !QImageReader::imageFormat(file).isEmpty())
            return file;
    }
    return QString();
}

void VProfileAvatarSmall::dragEnterEvent(QDragEnterEvent *event)
{
    if (!firstImageFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void VProfileAvatarSmall::dropEvent(QDropEvent *event)
{
    const QString file = firstImageFile(event->mimeData());
    if (file.isEmpty())
        return;
    const QPixmap picture(file);
    // A file that only looks like a picture would otherwise remove the picture.
    if (picture.isNull()) {
        VDEBUG("profiles") << "The dropped file cannot be read as a picture";
        return;
    }
    setAvatar(picture);
    event->acceptProposedAction();
    Q_EMIT changeAvatar();
    Q_EMIT hasAvatar(true);
}

} // namespace vorlyn
