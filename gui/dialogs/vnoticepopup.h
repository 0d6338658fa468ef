#ifndef VORLYN_VNOTICEPOPUP_H
#define VORLYN_VNOTICEPOPUP_H

#include "gui_export.h"
#include "vcontact.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vorlyn {
class VLabel;
}

// The widgets of the notice: picture and bold title, the explaining text and a hidden button.
class Ui_VNoticeClass
{
public:
    QVBoxLayout *vboxLayout = nullptr;
    QHBoxLayout *hboxLayout = nullptr;
    QLabel *m_PictureLabel = nullptr;
    vorlyn::VLabel *m_TitleLabel = nullptr;
    vorlyn::VLabel *m_InformationLabel = nullptr;
    QHBoxLayout *hboxLayout1 = nullptr;
    QPushButton *m_InvitePushButton = nullptr;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

/*
 * A speech-bubble popup that explains on the spot why something cannot be done: a picture, a
 * bold title and a wrapped text on the bubble picture, centred on a point of the screen. It
 * fades in when shown, closes (fading out) on a click and deletes itself. The texts are shown
 * as plain text. GUI thread only.
 */
class GUI_EXPORT VNotice : public QWidget
{
    Q_OBJECT

public:
    VNotice(QPoint position, QPixmap picture, QString title, QString information,
        vorlyn::VContact contact, QWidget *parent = nullptr);
    ~VNotice() override;

public Q_SLOTS:
    void authorization();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Ui_VNoticeClass m_ui;
    QPixmap m_bubble;
    vorlyn::VContact m_contact;
};

#endif
