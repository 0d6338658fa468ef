#include "vstackedwidget.h"

#include "voperatingsystem.h"
#include "vorlynutilities.h"
#include "vstyle.h"

#include <QPainter>
#include <QThread>

#include <algorithm>

VStackedWidget::VStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
{ }

VStackedWidget::~VStackedWidget() = default;

void VStackedWidget::setCurrentWidget(QWidget *widget)
{
    const int index = indexOf(widget);
    if (index < 0) {
        qWarning("VStackedWidget::setCurrentWidget: Widget %p not contained in stack",
            static_cast<void *>(widget));
        return;
    }
    setCurrentIndex(index);
}

bool VStackedWidget::renderPage(QWidget *page, QPixmap &picture, bool showForRendering)
{
    QWidget::RenderFlags flags = QWidget::DrawChildren;
    if (page->autoFillBackground() || page->testAttribute(Qt::WA_OpaquePaintEvent))
        flags |= QWidget::DrawWindowBackground;
    const QSize minimum = page->minimumSize();
    const QSize maximum = page->maximumSize();
    page->setFixedSize(size());
    if (showForRendering)
        page->show();
    page->render(&picture, QPoint(), QRegion(), flags);
    page->hide();
    page->setMinimumSize(minimum);
    page->setMaximumSize(maximum);
    return true;
}

void VStackedWidget::setCurrentIndex(int index)
{
    QWidget *current = currentWidget();
    QWidget *next = widget(index);
    if (m_style == NoSwitchAnimation || !current || !next || next == current) {
        QStackedWidget::setCurrentIndex(index);
        return;
    }
    m_oldPicture = QPixmap(size());
    m_newPicture = QPixmap(size());
    if (m_oldPicture.isNull() || m_newPicture.isNull()) {
        m_oldPicture = QPixmap();
        m_newPicture = QPixmap();
        QStackedWidget::setCurrentIndex(index);
        return;
    }
    m_oldPicture.fill(Qt::transparent);
    m_newPicture.fill(Qt::transparent);
    renderPage(current, m_oldPicture, false);
    renderPage(next, m_newPicture, true);

    const bool earlier = index < currentIndex();
    if (m_style == VerticalSwitchAnimation)
        m_movement = earlier ? 5 : 6;
    else if (m_style == HorizontalFromLeftSwitchAnimation)
        m_movement = 3;
    else if (m_style == HorizontalFromRightSwitchAnimation)
        m_movement = 4;
    else
        m_movement = earlier ? 3 : 4;

    // Raise the priorities for the animation; both are put back below, whatever happens.
    QThread *thread = QThread::currentThread();
    const QThread::Priority threadPriority = thread->priority();
    const QThread::Priority processPriority = vorlyn::VOperatingSystem::processPriority();
    thread->setPriority(QThread::HighestPriority);
    vorlyn::VOperatingSystem::changeProcessPriority(QThread::HighestPriority);

    m_animating = true;
    m_clock.start();
    while (m_clock.elapsed() < qint64(m_duration)) {
        repaint();
        vorlyn::VorlynUtilities::msleep(20);
    }
    repaint();
    QStackedWidget::setCurrentIndex(index);
    m_animating = false;
    m_oldPicture = QPixmap();
    m_newPicture = QPixmap();

    thread->setPriority(
        threadPriority == QThread::InheritPriority ? QThread::NormalPriority : threadPriority);
    vorlyn::VOperatingSystem::changeProcessPriority(processPriority);
}

void VStackedWidget::picturePositions(
    int movement, QRect r, double p, QPoint *oldPos, QPoint *newPos)
{
    const int w = r.width();
    const int h = r.height();
    switch (movement) {
    case 3:
        *oldPos = QPoint(r.left() + int(w * p), r.top());
        *newPos = QPoint(oldPos->x() - w + 1, r.top());
        break;
    case 4:
        *newPos = QPoint(r.left() + int(w * (1.0 - p)), r.top());
        *oldPos = QPoint(newPos->x() - w + 1, r.top());
        break;
    case 5:
        *oldPos = QPoint(r.left(), r.top() + int(h * p));
        *newPos = QPoint(r.left(), oldPos->y() - h + 1);
        break;
    case 6:
    default:
        *newPos = QPoint(r.left(), r.top() + int(h * (1.0 - p)));
        *oldPos = QPoint(r.left(), newPos->y() - h + 1);
        break;
    }
}

void VStackedWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_animating)
        return;
    double p = m_duration == 0 ? 1.0 : double(m_clock.elapsed()) / double(m_duration);
    p = std::clamp(p, 0.0, 1.0);
    QPoint oldPos;
    QPoint newPos;
    picturePositions(m_movement, rect(), p, &oldPos, &newPos);
    QPainter painter(this);
    vorlyn::VStyle::drawPixmapClipped(painter, m_oldPicture, oldPos, rect());
    vorlyn::VStyle::drawPixmapClipped(painter, m_newPicture, newPos, rect());
}
