#include "vdesignsettingspageuserinfopanelwizard.h"

#include "vfont.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "vorlynmainview.h"
#include "vorlynuserinfopanel.h"
#include "vsettings.h"
#include "vskinuserinfopanel.h"
#include "vskinuserinfopanelsettingsback.h"
#include "vstyle.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyleOption>
#include <QVBoxLayout>

#include <cmath>

namespace vorlyn {

void Ui_VDesignSettingsPageUserInfoPanelWizardForm::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("VDesignSettingsPageUserInfoPanelWizardForm"));
    dialog->resize(549, 472);
    verticalLayout_2 = new QVBoxLayout(dialog);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(38, 14, 0, 0);
    m_label1 = new VLabel(dialog);
    m_label1->setObjectName(QStringLiteral("m_label1"));
    verticalLayout_2->addWidget(m_label1);
    m_label2 = new VLabel(dialog);
    m_label2->setObjectName(QStringLiteral("m_label2"));
    m_label2->setWordWrap(true);
    verticalLayout_2->addWidget(m_label2);

    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    const QMargins margins = verticalLayout->contentsMargins();
    verticalLayout->setContentsMargins(margins.left(), 32, 80, margins.bottom());
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_linkButton = new VLinkButton(dialog);
    m_linkButton->setObjectName(QStringLiteral("m_linkButton"));
    m_linkButton->setContentsMargins(2, 0, 0, 0);
    horizontalLayout->addWidget(m_linkButton, 0, Qt::AlignRight);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_2->addLayout(verticalLayout, 1);

    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 14, 0, 14);
    horizontalLayout_3->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_buttonBox = new QDialogButtonBox(dialog);
    m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    m_buttonBox->setMinimumHeight(30);
    horizontalLayout_3->addWidget(m_buttonBox);
    verticalLayout_2->addLayout(horizontalLayout_3);

    QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    retranslateUi(dialog);
}

void Ui_VDesignSettingsPageUserInfoPanelWizardForm::retranslateUi(QDialog *)
{
    m_label1->setText(QCoreApplication::translate(
        "VDesignSettingsPageUserInfoPanelWizardForm", "Choose an own background picture"));
    m_label2->setText(QCoreApplication::translate("VDesignSettingsPageUserInfoPanelWizardForm",
        "Move the clipping of the header in a way in which the view pleases you most.<br>In "
        "order to move, just click onto the header and hold the left mouse button pressed."));
}

namespace {

const QString SkinsFile = QStringLiteral("skins");
const QString GeometryKey = QStringLiteral("uip/wizardgeometry");

bool inEdge(const QPoint &p, QPointF from, QPointF to)
{
    return QRect(from.toPoint(), to.toPoint()).normalized().adjusted(-3, -3, 3, 3).contains(p);
}

bool inCorner(const QPoint &p, QPointF corner)
{
    return QRect(corner.toPoint() - QPoint(3, 3), QSize(7, 7)).contains(p);
}

QRectF pressRect(const QRect &rect)
{
    return QRectF(rect.x(), rect.y(), rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1);
}

// The drag of a zone (corner and edge codes of one rectangle, counted from its top-left).
void dragRect(QRectF &rect, int zone, qreal dx, qreal dy)
{
    switch (zone) {
    case 0: // interior
        rect.translate(dx, dy);
        break;
    case 1: // top-left
        rect.setTopLeft(rect.topLeft() + QPointF(dx, dy));
        break;
    case 2: // top
        rect.setTop(rect.top() + dy);
        break;
    case 3: // top-right
        rect.setWidth(rect.width() + dx);
        rect.setTop(rect.top() + dy);
        break;
    case 4: // right
        rect.setWidth(rect.width() + dx);
        break;
    case 5: // bottom-right
        rect.setWidth(rect.width() + dx);
        rect.setHeight(rect.height() + dy);
        break;
    case 6: // bottom
        rect.setHeight(rect.height() + dy);
        break;
    case 7: // bottom-left
        rect.setLeft(rect.left() + dx);
        rect.setHeight(rect.height() + dy);
        break;
    case 8: // left
        rect.setLeft(rect.left() + dx);
        break;
    }
}

} // namespace

VDesignSettingsPageUserInfoPanelWizard::VDesignSettingsPageUserInfoPanelWizard(
    QPixmap picture, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint)
    , m_picture(picture)
{
    setupUi(this);

    VorlynMainView *mainView = VorlynMainView::instance();
    VorlynUserInfoPanel *panel = mainView ? mainView->userInfoPanel() : nullptr;
    if (panel) {
        m_targetSize.setWidth(panel->width());
        if (m_targetSize.width() > 0) {
            m_panelSnapshot = QPixmap(m_targetSize);
            m_panelSnapshot.fill(Qt::transparent);
            const VStyle::VStylePrimitiveElement type = panel->type();
            panel->setType(VStyle::VPE_Nothing);
            panel->render(&m_panelSnapshot, QPoint(0, 0),
                QRegion(0, 0, m_targetSize.width(), m_targetSize.height()),
                QWidget::DrawChildren);
            panel->setType(type);
        }
    }

    setSizeGripEnabled(true);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(tr("Own picture", "window title"));
    setMouseTracking(true);

    VFont::adapt(m_label1, VFont::VFontType(VFont::Bold | VFont::Big));
    m_label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label2->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_linkButton->setText(tr("Switch to original size"));
    connect(m_linkButton, &QAbstractButton::clicked, this,
        &VDesignSettingsPageUserInfoPanelWizard::onLinkButtonClicked);

    const QByteArray geometry =
        VSettings(SkinsFile, vorlyn::UserScope).value(GeometryKey).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        resize(566, 493);
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.x() + area.width() / 2 - width() / 2,
                area.y() + area.height() / 2 - height() / 2);
        }
    }
    updateSaveButton();
}

VDesignSettingsPageUserInfoPanelWizard::~VDesignSettingsPageUserInfoPanelWizard() = default;

void VDesignSettingsPageUserInfoPanelWizard::setPictureRect(const QRectF &rect)
{
    m_pictureRect = rect;
    updateSaveButton();
    update();
}

void VDesignSettingsPageUserInfoPanelWizard::setClippingRect(const QRectF &rect)
{
    m_clippingRect = rect;
    updateSaveButton();
    update();
}

bool VDesignSettingsPageUserInfoPanelWizard::isResultValid() const
{
    // The results divide by the picture's pixel size and by the frame's size.
    return !m_picture.isNull() && m_picture.width() > 0 && m_picture.height() > 0
        && m_clippingRect.width() >= 1 && m_clippingRect.height() >= 1
        && m_pictureRect.width() > 0 && m_pictureRect.height() > 0;
}

void VDesignSettingsPageUserInfoPanelWizard::updateSaveButton()
{
    if (QPushButton *save = m_buttonBox->button(QDialogButtonBox::Save))
        save->setEnabled(isResultValid());
}

QSizeF VDesignSettingsPageUserInfoPanelWizard::clippingScaling() const
{
    if (!isResultValid())
        return QSizeF();
    const float width = float(m_pictureRect.width()) / float(m_picture.width())
        * (float(m_targetSize.width()) / float(m_clippingRect.width()));
    const float height = float(m_pictureRect.height()) / float(m_picture.height())
        * (float(m_targetSize.height()) / float(m_clippingRect.height()));
    return QSizeF(width, height);
}

QPoint VDesignSettingsPageUserInfoPanelWizard::clippingOffset() const
{
    if (!isResultValid())
        return QPoint();
    const float x = float(m_targetSize.width()) / float(m_clippingRect.width())
        * float(m_clippingRect.x() - m_pictureRect.x());
    const float y = float(m_targetSize.height()) / float(m_clippingRect.height())
        * float(m_clippingRect.y() - m_pictureRect.y());
    return QPoint(int(std::trunc(x)), int(std::trunc(y)));
}

QColor VDesignSettingsPageUserInfoPanelWizard::preferredColorOfClipping() const
{
    if (!isResultValid())
        return QColor();
    const QPixmap clipping = VSkinUserInfoPanel::createClippingOfScaledAndTiledPixmap(
        QSize(269, 72), m_picture, clippingOffset(), clippingScaling(), false, false, true);
    return VSkinUserInfoPanelSettingsBack::assessPrefferedColorFromPicture(clipping);
}

void VDesignSettingsPageUserInfoPanelWizard::centreFrameOnPicture()
{
    const int pw = int(m_pictureRect.width());
    const int ph = int(m_pictureRect.height());
    m_clippingRect = QRectF(m_pictureRect.x() + pw / 2 - (m_targetSize.width() - 1) / 2,
        m_pictureRect.y() + ph / 2 - (m_targetSize.height() - 1) / 2, m_targetSize.width(),
        m_targetSize.height());
}

void VDesignSettingsPageUserInfoPanelWizard::onLinkButtonClicked()
{
    m_fullSize = !m_fullSize;
    m_linkButton->setText(m_fullSize ? tr("Switch to fitted size") : tr("Switch to original size"));
    const bool laidOut = m_pictureRect.width() > 0 && m_pictureRect.height() > 0;
    if (m_fullSize && laidOut) {
        const QPointF centre = m_pictureRect.center();
        m_pictureRect.setSize(m_picture.size());
        m_pictureRect.moveCenter(centre);
        updateSaveButton();
        update();
        return;
    }
    if (m_fullSize) {
        const QRect r = rect();
        m_pictureRect = QRectF(QPointF(0, 0), QSizeF(m_picture.size()));
        m_pictureRect.moveCenter(QPointF((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2));
    } else {
        const QRect link = m_linkButton->geometry();
        const QRect buttons = m_buttonBox->geometry();
        const int top = link.bottom() + 4;
        m_pictureRect =
            QRectF(82, top, link.right() - 82, (buttons.top() - 14) - top);
    }
    centreFrameOnPicture();
    updateSaveButton();
    update();
}

int VDesignSettingsPageUserInfoPanelWizard::hitTest(const QPoint &p) const
{
    int zone = HitNothing;
    const QRectF &pr = m_pictureRect;
    const QRectF &fr = m_clippingRect;
    if (pr.contains(p))
        zone = HitPicture;
    if (fr.contains(p))
        zone = HitFrame;
    const struct
    {
        const QRectF *rect;
        int top, bottom, left, right;
    } edges[] = { { &pr, HitPictureTop, HitPictureBottom, HitPictureLeft, HitPictureRight },
        { &fr, HitFrameTop, HitFrameBottom, HitFrameLeft, HitFrameRight } };
    for (const auto &e : edges) {
        const QRectF &r = *e.rect;
        if (inEdge(p, r.topLeft(), r.topRight()))
            zone = e.top;
        if (inEdge(p, r.bottomLeft(), r.bottomRight()))
            zone = e.bottom;
        if (inEdge(p, r.topLeft(), r.bottomLeft()))
            zone = e.left;
        if (inEdge(p, r.topRight(), r.bottomRight()))
            zone = e.right;
    }
    const struct
    {
        const QRectF *rect;
        int topLeft, topRight, bottomLeft, bottomRight;
    } corners[] = { { &pr, HitPictureTopLeft, HitPictureTopRight, HitPictureBottomLeft,
                        HitPictureBottomRight },
        { &fr, HitFrameTopLeft, HitFrameTopRight, HitFrameBottomLeft, HitFrameBottomRight } };
    for (const auto &c : corners) {
        const QRectF &r = *c.rect;
        if (inCorner(p, r.topLeft()))
            zone = c.topLeft;
        if (inCorner(p, r.topRight()))
            zone = c.topRight;
        if (inCorner(p, r.bottomLeft()))
            zone = c.bottomLeft;
        if (inCorner(p, r.bottomRight()))
            zone = c.bottomRight;
    }
    return zone;
}

Qt::CursorShape VDesignSettingsPageUserInfoPanelWizard::cursorOf(int zone, bool pressed)
{
    switch (zone) {
    case HitPicture:
    case HitFrame:
        return pressed ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    case HitPictureTopLeft:
    case HitPictureBottomRight:
    case HitFrameTopLeft:
    case HitFrameBottomRight:
        return Qt::SizeFDiagCursor;
    case HitPictureTopRight:
    case HitPictureBottomLeft:
    case HitFrameTopRight:
    case HitFrameBottomLeft:
        return Qt::SizeBDiagCursor;
    case HitPictureTop:
    case HitPictureBottom:
    case HitFrameTop:
    case HitFrameBottom:
        return Qt::SizeVerCursor;
    case HitPictureLeft:
    case HitPictureRight:
    case HitFrameLeft:
    case HitFrameRight:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void VDesignSettingsPageUserInfoPanelWizard::applyCursor(int zone, bool pressed)
{
    const Qt::CursorShape shape = cursorOf(zone, pressed);
    if (cursor().shape() != shape)
        setCursor(shape);
}

void VDesignSettingsPageUserInfoPanelWizard::mousePressEvent(QMouseEvent *event)
{
    m_mousePressed = true;
    m_pressPos = event->position().toPoint();
    m_pressHit = hitTest(m_pressPos);
    m_pressPictureRect = m_pictureRect.toRect();
    m_pressClippingRect = m_clippingRect.toRect();
    applyCursor(m_pressHit, true);
    QDialog::mousePressEvent(event);
    event->accept();
}

void VDesignSettingsPageUserInfoPanelWizard::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    applyCursor(m_mousePressed ? m_pressHit : hitTest(pos), m_mousePressed);
    QDialog::mouseMoveEvent(event);
    event->accept();
    if (!m_mousePressed)
        return;
    const QPoint delta = pos - m_pressPos;
    if (delta.isNull())
        return;

    const QRectF oldPicture = m_pictureRect;
    const QRectF oldFrame = m_clippingRect;
    m_pictureRect = pressRect(m_pressPictureRect);
    m_clippingRect = pressRect(m_pressClippingRect);
    const int hit = m_pressHit;
    if (hit == HitPicture)
        dragRect(m_pictureRect, 0, delta.x(), delta.y());
    else if (hit == HitFrame)
        dragRect(m_clippingRect, 0, delta.x(), delta.y());
    else if (hit >= HitPictureTopLeft && hit <= HitPictureLeft)
        dragRect(m_pictureRect, hit - HitPictureTopLeft + 1, delta.x(), delta.y());
    else if (hit >= HitFrameTopLeft && hit <= HitFrameLeft)
        dragRect(m_clippingRect, hit - HitFrameTopLeft + 1, delta.x(), delta.y());
    m_pictureRect = m_pictureRect.normalized();
    m_clippingRect = m_clippingRect.normalized();
    updateSaveButton();

    QRegion dirty;
    for (const QRectF &r : { oldPicture, m_pictureRect, oldFrame, m_clippingRect })
        dirty += r.toRect().adjusted(-3, -3, 3, 3);
    update(dirty);
}

void VDesignSettingsPageUserInfoPanelWizard::mouseReleaseEvent(QMouseEvent *event)
{
    m_mousePressed = false;
    applyCursor(hitTest(event->position().toPoint()), false);
    QDialog::mouseReleaseEvent(event);
    event->accept();
    update(m_clippingRect.toRect().adjusted(-3, -3, 3, 3));
}

void VDesignSettingsPageUserInfoPanelWizard::mouseDoubleClickEvent(QMouseEvent *event)
{
    QDialog::mouseDoubleClickEvent(event);
    event->accept();
    const int zone = hitTest(event->position().toPoint());
    if (zone == HitPicture) {
        onLinkButtonClicked();
    } else if (zone == HitFrame) {
        const QRect old = m_clippingRect.toRect();
        if (m_clippingRect == m_pictureRect)
            centreFrameOnPicture();
        else
            m_clippingRect = m_pictureRect;
        updateSaveButton();
        update(QRegion(old.adjusted(-3, -3, 3, 3))
            + m_clippingRect.toRect().adjusted(-3, -3, 3, 3));
    }
}

void VDesignSettingsPageUserInfoPanelWizard::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const QRect r = rect();
    const QPointF dialogCentre((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    if (m_pictureRect.width() > 0 && m_pictureRect.height() > 0) {
        const QSize delta = event->oldSize().isValid() ? event->size() - event->oldSize() : QSize();
        const QPointF frameOffset = m_clippingRect.center() - m_pictureRect.center();
        if (m_fullSize) {
            if (std::abs(delta.width()) < 100 && std::abs(delta.height()) < 100)
                m_pictureRect.moveCenter(dialogCentre + QPointF(delta.width(), delta.height()));
        } else if (m_pictureRect.width() + delta.width() > 0
            && m_pictureRect.height() + delta.height() > 0) {
            m_pictureRect.setWidth(m_pictureRect.width() + delta.width());
            m_pictureRect.setHeight(m_pictureRect.height() + delta.height());
        }
        m_clippingRect.moveCenter(m_pictureRect.center() + frameOffset);
    } else {
        m_fullSize = true;
        onLinkButtonClicked();
    }
    if (!m_pictureRect.intersects(QRectF(r)))
        m_pictureRect.moveCenter(dialogCentre);
    if (!m_clippingRect.intersects(QRectF(r)))
        m_clippingRect.moveCenter(QRectF(r).center());
    updateSaveButton();
    update();
}

void VDesignSettingsPageUserInfoPanelWizard::closeEvent(QCloseEvent *event)
{
    {
        VSettings settings(SkinsFile, vorlyn::UserScope);
        settings.setValue(GeometryKey, saveGeometry());
    }
    QDialog::closeEvent(event);
}

void VDesignSettingsPageUserInfoPanelWizard::drawOutline(
    QPainter &painter, const QRect &rect, const QColor &color)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 1));
    painter.drawRect(QRect(QPoint(rect.left() - 1, rect.top() - 1), rect.bottomRight()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right() + 2;
    const int b = rect.bottom() + 2;
    const int mx = l + (r - l + 1) / 2 - 3;
    const int my = t + (b - t + 1) / 2 - 3;
    const QPoint corners[] = { { l - 3, t - 3 }, { l - 3, b - 3 }, { r - 3, t - 3 },
        { r - 3, b - 3 }, { mx, t - 3 }, { mx, b - 3 }, { l - 3, my }, { r - 3, my } };
    for (const QPoint &corner : corners)
        painter.drawRect(QRect(corner, QSize(5, 5)));
    painter.restore();
}

void VDesignSettingsPageUserInfoPanelWizard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();

    QStyleOption option;
    option.initFrom(this);
    option.rect = exposed;
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Mini;
    style()->drawPrimitive(
        QStyle::PrimitiveElement(VStyle::VPE_NormalBack), &option, &painter, this);

    const QRect picture = m_pictureRect.toRect();
    const QRect frame = m_clippingRect.toRect();
    const bool pictureVisible = exposed.intersects(picture.adjusted(-3, -3, 3, 3));
    const bool frameVisible = exposed.intersects(frame.adjusted(-3, -3, 3, 3));

    if (pictureVisible && !m_picture.isNull()) {
        painter.drawPixmap(m_pictureRect, m_picture, QRectF(m_picture.rect()));
        painter.save();
        QPainterPath pictureArea;
        pictureArea.addRect(m_pictureRect);
        QPainterPath frameArea;
        frameArea.addRect(m_clippingRect);
        painter.setClipPath((pictureArea - frameArea) + (frameArea - pictureArea));
        painter.fillRect(m_pictureRect, QColor(255, 0, 0, 128));
        painter.restore();
    }
    if (frameVisible && !m_picture.isNull() && !m_pictureRect.contains(m_clippingRect)
        && m_picture.width() > 0 && m_picture.height() > 0) {
        const QPoint offset(int(m_clippingRect.x() - m_pictureRect.x()),
            int(m_clippingRect.y() - m_pictureRect.y()));
        const QSizeF scaling(m_pictureRect.width() / m_picture.width(),
            m_pictureRect.height() / m_picture.height());
        VSkinUserInfoPanel::drawScaledAndTiledPixmap(&painter, frame, m_picture, offset, scaling,
            !m_mousePressed, &m_scaledPictureCache);
    }
    if (pictureVisible)
        drawOutline(painter, picture, Qt::red);
    if (frameVisible) {
        if (!m_panelSnapshot.isNull()) {
            if (m_scaledSnapshotCache.size() == frame.size()) {
                painter.drawPixmap(frame.topLeft(), m_scaledSnapshotCache);
            } else if (!m_mousePressed && !frame.isEmpty()) {
                m_scaledSnapshotCache = m_panelSnapshot.scaled(
                    frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                painter.drawPixmap(frame.topLeft(), m_scaledSnapshotCache);
            } else {
                painter.drawPixmap(frame,
                    m_scaledSnapshotCache.isNull() ? m_panelSnapshot : m_scaledSnapshotCache);
            }
        }
        drawOutline(painter, frame, Qt::red);
    }
}

} // namespace vorlyn
