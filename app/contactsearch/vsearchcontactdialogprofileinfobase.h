#ifndef VORLYN_VSEARCHCONTACTDIALOGPROFILEINFOBASE_H
#define VORLYN_VSEARCHCONTACTDIALOGPROFILEINFOBASE_H

#include "vorlynapp_export.h"

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <initializer_list>
#include <utility>

class QWidget;

namespace vorlyn {

class VContactAvatar;
class VContactAvatarPictureSignaler;

/*
 * One hit of a contact search, opened: its display texts, its pictures and the one action that
 * can be taken on it. The models create infos without a parent and hand them over with their
 * signalOnProfile(); the search dialog's profile page keeps and deletes them. The key of a text
 * is a number whose meaning the subclass fixes (a contact role for a service user, a field id
 * for a partner profile). A pane made by createWidget() only points at its info and never
 * deletes it. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogProfileInfoBase : public QObject
{
    Q_OBJECT

public:
    explicit VSearchContactDialogProfileInfoBase(QObject *parent = nullptr);
    ~VSearchContactDialogProfileInfoBase() override;

    QMap<int, QString> infos() const { return m_infos; }
    QPixmap picture() const { return m_picture; }
    QPixmap largePicture() const { return m_largePicture; }
    // Created by the subclass when a normal picture exists; the zoom view asks it for the
    // large picture.
    VContactAvatarPictureSignaler *signaler() const { return m_signaler; }

    // What every pane does with its info: the avatar shows the pictures of info (or none for a
    // null info) and zooms through its signaler; each field shows the text of its key.
    static void showPictures(VContactAvatar *avatar, const VSearchContactDialogProfileInfoBase *info);
    static void showTexts(const VSearchContactDialogProfileInfoBase *info,
        std::initializer_list<std::pair<QWidget *, int>> fields);

public Q_SLOTS:
    // Whether the command of actionText() can be run on the hit now.
    virtual bool hasAction() const;
    // Runs the command (ask for authorization, open a chat ...).
    virtual void doAction();
    virtual QPixmap actionIcon() const;
    virtual QString actionText() const;
    // A new pane that shows this info, as a child of parent; null when there is none (the
    // base makes none).
    virtual QWidget *createWidget(QWidget *parent);

Q_SIGNALS:
    // The texts or pictures changed.
    void signalOnChanged();

protected:
    QMap<int, QString> m_infos;
    QPixmap m_picture;
    QPixmap m_largePicture;
    VContactAvatarPictureSignaler *m_signaler = nullptr;
};

} // namespace vorlyn

#endif
