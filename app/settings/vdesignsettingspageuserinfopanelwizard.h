#ifndef VORLYN_VDESIGNSETTINGSPAGEUSERINFOPANELWIZARD_H
#define VORLYN_VDESIGNSETTINGSPAGEUSERINFOPANELWIZARD_H

#include "vorlynapp_export.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QDialogButtonBox;
class QHBoxLayout;
class QVBoxLayout;

namespace vorlyn {

class VLabel;
class VLinkButton;

// The dialog's form: texts, the link row and the button row around the picture work area.
class Ui_VDesignSettingsPageUserInfoPanelWizardForm
{
public:
    QVBoxLayout *verticalLayout_2 = nullptr;
    VLabel *m_label1 = nullptr;
    VLabel *m_label2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    VLinkButton *m_linkButton = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

/*
 * Fits a picture the user chose into the header: the user moves and resizes the picture and a
 * frame of the header's size over it; the frame previews the header, tiled where it reaches
 * beyond the picture. After Save the caller reads the scaling, offset and preferred colour of
 * the clipping. Save is refused while the picture is empty or the frame has no area. The
 * dialog stores only its window geometry, and only when closed from its window frame.
 */
class VORLYNAPP_EXPORT VDesignSettingsPageUserInfoPanelWizard
    : public QDialog
    , public Ui_VDesignSettingsPageUserInfoPanelWizardForm
{
    Q_OBJECT

public:
    enum HitZone {
        HitNothing = 0,
        HitPicture = 1,
        HitFrame = 2,
        HitPictureTopLeft = 3,
        HitPictureTop = 4,
        HitPictureTopRight = 5,
        HitPictureRight = 6,
        HitPictureBottomRight = 7,
        HitPictureBottom = 8,
        HitPictureBottomLeft = 9,
        HitPictureLeft = 10,
        HitFrameTopLeft = 11,
        HitFrameTop = 12,
        HitFrameTopRight = 13,
        HitFrameRight = 14,
        HitFrameBottomRight = 15,
        HitFrameBottom = 16,
        HitFrameBottomLeft = 17,
        HitFrameLeft = 18,
    };

    VDesignSettingsPageUserInfoPanelWizard(QPixmap picture, QWidget *parent);
    ~VDesignSettingsPageUserInfoPanelWizard() override;

    QPoint clippingOffset() const;
    QSizeF clippingScaling() const;
    QColor preferredColorOfClipping() const;

    // The state the dialog works on, for the settings page and the tests.
    QRectF pictureRect() const { return m_pictureRect; }
    QRectF clippingRect() const { return m_clippingRect; }
    void setPictureRect(const QRectF &rect);
    void setClippingRect(const QRectF &rect);
    QSize targetSize() const { return m_targetSize; }
    bool isFullSize() const { return m_fullSize; }
    int hitTest(const QPoint &point) const;
    bool isResultValid() const;

public Q_SLOTS:
    void onLinkButtonClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    static Qt::CursorShape cursorOf(int zone, bool pressed);
    void applyCursor(int zone, bool pressed);
    void centreFrameOnPicture();
    void updateSaveButton();
    static void drawOutline(QPainter &painter, const QRect &rect, const QColor &color);

    QPixmap m_picture;
    QRectF m_pictureRect;
    QRectF m_clippingRect;
    bool m_fullSize = false;
    bool m_mousePressed = false;
    QPoint m_pressPos;
    int m_pressHit = HitNothing;
    QRect m_pressPictureRect;
    QRect m_pressClippingRect;
    QPixmap m_scaledPictureCache;
    QPixmap m_panelSnapshot;
    QPixmap m_scaledSnapshotCache;
    QSize m_targetSize = QSize(269, 72);
};

} // namespace vorlyn

#endif
