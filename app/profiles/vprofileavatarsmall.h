#ifndef VORLYN_VPROFILEAVATARSMALL_H
#define VORLYN_VPROFILEAVATARSMALL_H

#include "vcontactavatar.h"
#include "vo.h"
#include "vorlynapp_export.h"

#include <QByteArray>

namespace vorlyn {

/*
 * The picture field of the profile forms. It shows a contact's picture, or a picture of its own
 * that the user chose, dropped or removed, or one that the form received from the server; the
 * form reads the picture to save back with pictureData(). It never writes the contact store.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VProfileAvatarSmall : public VContactAvatar
{
    Q_OBJECT

public:
    explicit VProfileAvatarSmall(QWidget *parent = nullptr);
    ~VProfileAvatarSmall() override;

    // Shows the contact's own picture again (VContactAvatar's member of that name is not
    // virtual: call this one on the derived type).
    void setContact(VContact contact);
    // Shows a picture given as encoded bytes; empty bytes show that there is no picture.
    void setPictureData(const QByteArray &bytes);
    // The picture to save: the own picture's bytes when there is one, else the contact's.
    QByteArray pictureData() const;
    bool isPictureEmpty() const;

public Q_SLOTS:
    // Sets the own picture; a null pixmap removes it.
    void setAvatar(QPixmap pixmap);
    // While an own picture is set: follows a change of the contact's published picture.
    void setAvatar(QPixmap pixmap, Vo::ContactValueType type);

Q_SIGNALS:
    // The user dropped a new picture.
    void changeAvatar();
    void hasAvatar(bool shown);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static QString firstImageFile(const QMimeData *data);

    VContact m_shownContact = VContact(-1);
    QByteArray m_pictureData;
    bool m_ownPicture = false;
};

} // namespace vorlyn

#endif
