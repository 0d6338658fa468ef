#ifndef VORLYN_VCONTACTAVATARZOOM_H
#define VORLYN_VCONTACTAVATARZOOM_H

#include "gui_export.h"
#include "vcontact.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

class QMovie;
class tst_VContactAvatar;

namespace vorlyn {

class VContactAvatarPictureSignaler;
class VContactSignalMapper;

/*
 * The enlarged picture of a contact: a frameless popup that fades in over the clicked picture,
 * shows the contact's full picture (or a large picture that arrives later through a picture
 * signaler, with a loading animation until then), and fades out and closes at the next click
 * or when it loses the focus. A closed popup deletes itself. GUI thread only.
 */
class GUI_EXPORT VContactAvatarZoom : public QWidget
{
    Q_OBJECT

public:
    VContactAvatarZoom(VContact contact, QRect origin, QWidget *parent, QPixmap picture,
        VContactAvatarPictureSignaler *signaler);
    ~VContactAvatarZoom() override;

    static void draw(VContact contact, QPainter *painter, QRect rect, QPixmap picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private Q_SLOTS:
    void slotOnContactChanged();
    void slotOnFadingTimerTicked();
    void slotOnReplacementPictureChanged(QPixmap picture);

private:
    friend class ::tst_VContactAvatar;

    void startFading(bool in);
    void endLoading(const QSize &pictureSize);
    void align();

    bool m_fadingIn = true;
    VContact m_contact;
    VContactSignalMapper *m_signalMapper;
    QRect m_origin;
    bool m_loading = false;
    QMovie *m_movie = nullptr;
    QPixmap m_picture;
    QElapsedTimer m_fadeClock;
};

} // namespace vorlyn

#endif
