#ifndef VORLYN_VCONTACTAVATAR_H
#define VORLYN_VCONTACTAVATAR_H

#include "gui_export.h"
#include "vcontact.h"
#include "vcontactavatarpicturesignaler.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QAction;
class QMimeData;
class tst_VContactAvatar;

namespace vorlyn {

class VContactSignalMapper;

/*
 * The picture of a contact wherever the program shows one. It follows the contact's picture in
 * the store, falls back to replacement pictures and the built-in default pictures, draws an
 * optional frame, zooms the picture into a popup at a click, lets the user change or remove the
 * picture (context menu, dropped image file) and shows the contact tooltip. The drawing is the
 * static draw(), which delegates call to paint a contact picture without a widget. GUI thread
 * only.
 */
class GUI_EXPORT VContactAvatar : public QWidget
{
    Q_OBJECT

public:
    enum VContactAvatarType { avtStandard = 0, avtShadow = 1, avtToolBar = 2 };
    Q_ENUM(VContactAvatarType)

    explicit VContactAvatar(QWidget *parent = nullptr);
    ~VContactAvatar() override;

    void setContact(VContact contact);
    VContact contact() const;

    void setReplacementPictures(QPixmap small, QPixmap middle, QPixmap large);
    void resetReplacementPictures();
    void setInvalidReplacementPictures();

    void setSignaler(VContactAvatarPictureSignaler *signaler);
    VContactAvatarPictureSignaler *signaler() const { return m_signaler; }

    void setType(VContactAvatarType type);
    VContactAvatarType type() const { return m_type; }
    void setFramed(bool framed);
    bool framed() const { return m_framed; }
    void setFrameGage(int gage);
    int frameGage() const { return m_frameGage; }
    void setStretchPicture(bool stretch);
    bool stretchPicture() const { return m_stretchPicture; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    void center();
    void setZoomAtClick(bool on);
    bool zoomAtClick() const { return m_zoomAtClick; }

    static void draw(VContact contact, QPainter *painter, QRect rect, bool stretchPicture,
        bool framed, bool zoomMark, int frameGage, bool rounded, Qt::Alignment alignment,
        QPixmap small, QPixmap middle, QPixmap large, VContactAvatarType type, bool enabled);
    static void zoom(VContact contact, QWidget *widget, QRect rect, QPixmap picture,
        VContactAvatarPictureSignaler *signaler, int timeoutMs);

Q_SIGNALS:
    void signalOnClicked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void slotOnContactChanged();
    void showContextMenu(const QPoint &pos);
    void changeAvatarFromFile();
    void removeAvatar();

private:
    friend class ::tst_VContactAvatar;

    bool hasSomethingToZoom() const;
    bool isMouseInside() const;
    void refreshCursor();
    QRect zoomRect() const;
    QString firstDroppedImage(const QMimeData *data) const;
    void storePictureFromFile(const QString &fileName);

    VContact m_contact = VContact(-1);
    VContactAvatarType m_type = avtStandard;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_framed = true;
    int m_frameGage = 2;
    bool m_stretchPicture = false;
    bool m_zoomAtClick = true;
    QPointer<VContactAvatarPictureSignaler> m_signaler;
    bool m_pressed = false;
    bool m_hovered = false;
    VContactSignalMapper *m_signalMapper;
    bool m_frameGageSet = false;
    QPixmap m_smallReplacement;
    QPixmap m_middleReplacement;
    QPixmap m_largeReplacement;
    VContact m_parkedContact = VContact(-1);
    QAction *m_changeAction;
    QAction *m_removeAction;
};

} // namespace vorlyn

#endif
