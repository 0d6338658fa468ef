#include "voverviewprofile.h"

#include "vcontact.h"
#include "vcontactavatar.h"
#include "vfont.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace vorlyn {

namespace {

const int WidePicture = 100;

// Draws one elided text line at the top of the remaining text area and answers its height.
int drawLine(QPainter &painter, const QRect &area, int y, const QString &text)
{
    const QFontMetrics metrics(painter.font());
    const QRect line(QPoint(area.left(), y), QPoint(area.right(), y + metrics.height() - 1));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        metrics.elidedText(text, Qt::ElideRight, line.width()));
    return metrics.height();
}

} // namespace

VOverviewProfile::VOverviewProfile(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(184, 96);
    setMouseTracking(true);
}

VOverviewProfile::~VOverviewProfile() = default;

void VOverviewProfile::setProfileData(
    QPixmap picture, QPixmap largePicture, QString name, QString text, int age, int gender)
{
    m_picture = picture;
    m_largePicture = largePicture;
    m_name = name;
    m_text = text;
    m_age = age;
    m_gender = gender;
    m_prompt = QString();
    m_promptRect = QRect();
    setCursor(Qt::ArrowCursor);
    update();
}

void VOverviewProfile::setPrompt(QPixmap picture, QString text)
{
    m_picture = picture;
    m_prompt = text;
    update();
}

void VOverviewProfile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        if (isPromptMode()) {
            Q_EMIT clicked();
        } else if (m_pictureRect.contains(pos) && !m_picture.isNull()) {
            VContactAvatar::zoom(VContact(), this, m_pictureRect, m_largePicture, nullptr, -1);
            update();
        } else if (m_cardRect.contains(pos)) {
            setCursor(Qt::ArrowCursor);
            Q_EMIT clicked();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void VOverviewProfile::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!isPromptMode()) {
        const bool hovered = m_pictureRect.contains(pos) && !m_picture.isNull();
        if (hovered != m_pictureHovered) {
            m_pictureHovered = hovered;
            update();
        }
    }
    setCursor(m_cardRect.contains(pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void VOverviewProfile::enterEvent(QEnterEvent *event)
{
    if (isPromptMode()) {
        m_hovered = true;
        update();
    }
    QWidget::enterEvent(event);
}

void VOverviewProfile::leaveEvent(QEvent *event)
{
    if (isPromptMode()) {
        m_hovered = false;
        update();
    }
    QWidget::leaveEvent(event);
}

void VOverviewProfile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    const QRect f(QPoint(r.left() + 6, r.top() + 4), QPoint(r.right() - 6, r.bottom() - 4));
    painter.fillRect(
        QRect(QPoint(f.left() + 1, f.top() + 1), QPoint(f.right() - 1, f.bottom() - 1)), Qt::white);

    // The frame: straight edges stopping short of the corners, each corner rounded by two short
    // segments and softened by three lighter points.
    painter.setPen(QColor(153, 153, 153));
    painter.drawLine(f.left() + 4, f.top(), f.right() - 4, f.top());
    painter.drawLine(f.left() + 4, f.bottom(), f.right() - 4, f.bottom());
    painter.drawLine(f.left(), f.top() + 4, f.left(), f.bottom() - 4);
    painter.drawLine(f.right(), f.top() + 4, f.right(), f.bottom() - 4);
    painter.drawLine(f.left() + 2, f.top() + 1, f.left() + 3, f.top() + 1);
    painter.drawLine(f.left() + 1, f.top() + 2, f.left() + 1, f.top() + 3);
    painter.drawLine(f.right() - 2, f.top() + 1, f.right() - 3, f.top() + 1);
    painter.drawLine(f.right() - 1, f.top() + 2, f.right() - 1, f.top() + 3);
    painter.drawLine(f.left() + 2, f.bottom() - 1, f.left() + 3, f.bottom() - 1);
    painter.drawLine(f.left() + 1, f.bottom() - 2, f.left() + 1, f.bottom() - 3);
    painter.drawLine(f.right() - 2, f.bottom() - 1, f.right() - 3, f.bottom() - 1);
    painter.drawLine(f.right() - 1, f.bottom() - 2, f.right() - 1, f.bottom() - 3);
    painter.setPen(QColor(193, 193, 193));
    painter.drawPoint(f.left() + 3, f.top());
    painter.drawPoint(f.left(), f.top() + 3);
    painter.drawPoint(f.left() + 1, f.top() + 1);
    painter.drawPoint(f.right() - 3, f.top());
    painter.drawPoint(f.right(), f.top() + 3);
    painter.drawPoint(f.right() - 1, f.top() + 1);
    painter.drawPoint(f.left() + 3, f.bottom());
    painter.drawPoint(f.left(), f.bottom() - 3);
    painter.drawPoint(f.left() + 1, f.bottom() - 1);
    painter.drawPoint(f.right() - 3, f.bottom());
    painter.drawPoint(f.right(), f.bottom() - 3);
    painter.drawPoint(f.right() - 1, f.bottom() - 1);

    const QRect inner(QPoint(f.left() + 2, f.top() + 2), QPoint(f.right() - 2, f.bottom() - 2));
    m_cardRect = inner;
    const QRect textArea(QPoint(inner.left() + 66, inner.top() + 5), inner.bottomRight());
    int y = textArea.top();

    const bool widePicture = m_picture.width() > WidePicture;
    if (widePicture) {
        m_pictureRect
            = QRect(QPoint(inner.left() + (inner.width() - m_picture.width()) / 2, inner.top() + 4),
                m_picture.size());
        painter.drawPixmap(m_pictureRect.topLeft(), m_picture);
    } else {
        m_pictureRect = QRect(
            QPoint(inner.left() + 4, inner.top() + 5), QPoint(inner.left() + 55, inner.top() + 56));
        VContactAvatar::draw(VContact(), &painter, m_pictureRect.adjusted(0, 0, 10, 10), false,
            true, m_pictureHovered, 2, true, Qt::AlignLeft | Qt::AlignTop, m_picture, QPixmap(),
            QPixmap(), VContactAvatar::avtStandard, true);
    }

    if (!isPromptMode()) {
        if (!m_name.isEmpty()) {
            VFont::adapt(&painter, VFont::VFontType(VFont::Bold | VFont::Big | VFont::DarkGray));
            y += drawLine(painter, textArea, y, m_name) + 1;
        }
        VFont::adapt(&painter, VFont::VFontType(VFont::Bodytext));
        if (!m_text.isEmpty())
            y += drawLine(painter, textArea, y, m_text) + 1;
        QPoint iconPosition(textArea.left(), y);
        if (m_age > 0 && m_age < 200) {
            const QString age
                = QCoreApplication::translate("vorlyn::VOverviewProfile", "%n year(s)",
                    "age of user in years, please interpret 0 years as not set by user, and please "
                    "distinguish between singular, dual and plural",
                    m_age);
            drawLine(painter, textArea, y, age);
            iconPosition.setX(
                textArea.left() + QFontMetrics(painter.font()).horizontalAdvance(age) + 3);
        }
        if (m_gender == 1)
            painter.drawPixmap(iconPosition, QPixmap(QStringLiteral(":/male-10x10.png")));
        else if (m_gender == 2)
            painter.drawPixmap(iconPosition, QPixmap(QStringLiteral(":/female-10x10.png")));
    } else if (!widePicture) {
        VFont::adapt(&painter, VFont::VFontType(m_hovered ? VFont::Link_hover : VFont::Link));
        m_promptRect = painter.boundingRect(textArea, Qt::AlignLeft | Qt::AlignVCenter, m_prompt);
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, m_prompt);
    }
}

} // namespace vorlyn
