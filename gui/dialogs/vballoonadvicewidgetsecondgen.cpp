#include "vballoonadvicewidgetsecondgen.h"

#include "vballoonadvice.h"
#include "vbutton.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vfadereventfilter.h"
#include "vfont.h"
#include "vlabel.h"
#include "voperatingsystem.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QLabel>
#include <QMetaMethod>
#include <QTimeLine>
#include <QTimerEvent>

namespace {

constexpr char s_vBalloonAdviceIdProperty[] = "adviceid";
constexpr int s_vBalloonAdvicePollInterval = 500;
constexpr int s_vBalloonAdviceFrameStyle = 1024;

int vBalloonAdviceSystemIdleTime()
{
    return vorlyn::VOperatingSystem::idleTime();
}

} // namespace

int (*VBalloonAdviceWidgetSecondGen::s_idleTime)() = &vBalloonAdviceSystemIdleTime;

VBalloonAdviceWidgetSecondGen::VBalloonAdviceWidgetSecondGen(
    vorlyn::VProtocolDef::Application application)
    : QFrame(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_application(application)
{
    vorlyn::VOperatingSystem::hideWindowFromTaskBar(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::NoFocus);
    setMinimumHeight(90);
    setMinimumWidth(330);
    setMaximumWidth(330);
    resize(330, 90);
    vorlyn::VStyle::induceSpecialStyling(
        this, vorlyn::VStyle::VSpecialStylingType(s_vBalloonAdviceFrameStyle));

    m_closeButton = new VButton(this);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/suppository_close_button.png")));
    m_closeButton->setIconSize(QSize(13, 13));
    m_closeButton->setMinimumHeight(13);
    m_closeButton->resize(13, 13);
    connect(m_closeButton, &VButton::clicked, this,
        &VBalloonAdviceWidgetSecondGen::soonCloseButtonClicked);

    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pictureLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pictureLabel->setMinimumSize(52, 52);
    m_pictureLabel->resize(52, 52);

    updateWidgetsPositions();

    vorlyn::VComponentCommunication *bus = vorlyn::VComponentCommunication::instance();
    connect(bus, &vorlyn::VComponentCommunication::signOut, this, &QObject::deleteLater);
    connect(bus, &vorlyn::VComponentCommunication::atSettingsChanged, this,
        &VBalloonAdviceWidgetSecondGen::onAtSettingsChanged);
    m_autoCloseTimer.setSingleShot(true);
    connect(&m_autoCloseTimer, &QTimer::timeout, this, &VBalloonAdviceWidgetSecondGen::closeLater);
    VFaderEventFilter::installEventFilter(this, 1000);
}

VBalloonAdviceWidgetSecondGen::~VBalloonAdviceWidgetSecondGen()
{
    m_autoCloseTimer.stop();
    if (m_autoClosePollTimerId != -1) {
        killTimer(m_autoClosePollTimerId);
        m_autoClosePollTimerId = -1;
    }
    Q_EMIT aboutToBeDestroyed();
    for (VBalloonAdvice *advice : std::as_const(m_advices))
        advice->deleteLater();
}

bool VBalloonAdviceWidgetSecondGen::autoCloseEnabled()
{
    vorlyn::VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    return settings.value(QStringLiteral("balloonadviceautoclose"), false).toBool();
}

void VBalloonAdviceWidgetSecondGen::refreshRow(VBalloonAdvice *advice)
{
    const auto row = m_rows.value(advice);
    if (!row.first || !row.second)
        return;
    // An advice without a count keeps an empty count column.
    row.first->setText(advice->showCount() ? QString::number(advice->count()) : QString());
    row.first->setCursor(advice->showCount() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row.second->setText(advice->text());
}

void VBalloonAdviceWidgetSecondGen::addAdvice(VBalloonAdvice *advice, bool relayout)
{
    if (!advice)
        return;
    if (m_advices.contains(advice)) {
        if (relayout)
            updateAdvices();
        return;
    }
    m_advices.append(advice);
    m_advicesById.insert(advice->messageId(), advice);

    auto *countLabel = new vorlyn::VLabel(this);
    countLabel->setProperty(s_vBalloonAdviceIdProperty, advice->messageId());
    countLabel->setTextFormat(Qt::PlainText);
    countLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    countLabel->setFontType(vorlyn::VFont::Orange | vorlyn::VFont::Bold | vorlyn::VFont::Underlined
        | vorlyn::VFont::LittleBigger);
    connect(
        countLabel, &vorlyn::VLabel::clicked, this, &VBalloonAdviceWidgetSecondGen::activateAdvice);

    // The text comes from servers and peers: shown as it is, never as mark-up.
    auto *textLabel = new vorlyn::VLabel(this);
    textLabel->setProperty(s_vBalloonAdviceIdProperty, advice->messageId());
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLabel->enableElide(false);
    textLabel->setWordWrap(true);
    textLabel->setCursor(Qt::PointingHandCursor);
    textLabel->setFontType(vorlyn::VFont::DarkGray | vorlyn::VFont::LittleBigger);
    connect(
        textLabel, &vorlyn::VLabel::clicked, this, &VBalloonAdviceWidgetSecondGen::activateAdvice);
    textLabel->hide();

    m_rows.insert(advice, qMakePair(countLabel, textLabel));
    refreshRow(advice);
    countLabel->resize(countLabel->sizeHint());
    textLabel->resize(textLabel->sizeHint());

    if (m_pictureLabel->pixmap().isNull()) {
        QPixmap picture = advice->applicationPixmap();
        if (!picture.isNull()) {
            picture = picture.scaled(52, 52, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            vorlyn::VStyle::blendColorInPixmap(picture, Qt::white, 0.5);
            m_pictureLabel->setPixmap(picture);
        }
    }

    if (relayout)
        updateWidgetsPositions();

    if (!isVisible()) {
        if (vorlyn::VContact::currentUser().isValid() && autoCloseEnabled()
            && m_autoClosePollTimerId == -1)
            m_autoClosePollTimerId = startTimer(s_vBalloonAdvicePollInterval);
        vorlyn::VComponentCommunication::emitPlayVorlynSound(
            vorlyn::VComponentCommunication::vsBalloon);
        show();
    }
    m_autoCloseTimer.stop();
}

void VBalloonAdviceWidgetSecondGen::updateAdvices()
{
    for (VBalloonAdvice *advice : std::as_const(m_advices))
        refreshRow(advice);
    updateGeometry();
    // Changed texts may need other row heights.
    updateWidgetsPositions();
}

void VBalloonAdviceWidgetSecondGen::updateWidgetsPositions()
{
    const int w = width();
    const QSize closeSize = m_closeButton->sizeHint();
    m_closeButton->setGeometry(
        QRect(QPoint(w - 5 - closeSize.width(), 6), QPoint(w - 6, closeSize.height() + 5)));

    if (!m_advices.isEmpty()) {
        int countWidth = 22;
        for (VBalloonAdvice *advice : std::as_const(m_advices))
            countWidth = qMax(countWidth, m_rows.value(advice).first->sizeHint().width());
        const int textX = countWidth + 72;
        const int textWidth = w - textX - 10;

        QList<int> rowHeights;
        int total = 16;
        for (VBalloonAdvice *advice : std::as_const(m_advices)) {
            const auto row = m_rows.value(advice);
            int countHeight = row.first->heightForWidth(countWidth);
            if (countHeight == -1)
                countHeight = row.first->sizeHint().height();
            int textHeight = row.second->heightForWidth(textWidth);
            if (textHeight == -1)
                textHeight = row.second->sizeHint().height();
            const int rowHeight = qMax(qMax(countHeight, textHeight), 15);
            rowHeights.append(rowHeight);
            total += rowHeight + 3;
        }
        if (total > 68)
            setGeometry(x(), y(), w, total + 25);

        int top = m_advices.size() > 3 ? 30 : (height() - 1 - total - 24) / 2 + 33;
        for (qsizetype i = 0; i < m_advices.size(); ++i) {
            const auto row = m_rows.value(m_advices.at(i));
            const int rowHeight = rowHeights.at(i);
            row.first->setGeometry(
                QRect(QPoint(68, top), QPoint(countWidth + 67, top + rowHeight - 1)));
            row.second->setGeometry(QRect(QPoint(textX, top), QPoint(w - 11, top + rowHeight - 1)));
            row.first->show();
            row.second->show();
            top += rowHeight + 3;
        }
    }

    m_pictureLabel->setGeometry(10, (height() - 1 - 76) / 2 + 25, 52, 52);
    update();
}

void VBalloonAdviceWidgetSecondGen::moveDown(int y)
{
    delete m_moveAnimation.data();
    auto *animation = new QTimeLine(500, this);
    animation->setEasingCurve(QEasingCurve::OutSine);
    animation->setFrameRange(this->y(), y);
    animation->setProperty("toposition", y);
    connect(animation, &QTimeLine::finished, animation, &QObject::deleteLater);
    connect(
        animation, &QTimeLine::frameChanged, this, &VBalloonAdviceWidgetSecondGen::nextMoveStep);
    m_moveAnimation = animation;
    animation->start();
}

void VBalloonAdviceWidgetSecondGen::nextMoveStep(int frame)
{
    if (!m_moveAnimation)
        return;
    const int target = m_moveAnimation->property("toposition").toInt();
    if (y() < target)
        move(x(), qMin(frame, target));
    else
        m_moveAnimation->stop();
}

void VBalloonAdviceWidgetSecondGen::activateAdvice()
{
    const QObject *label = sender();
    if (!label)
        return;
    const QVariant id = label->property(s_vBalloonAdviceIdProperty);
    if (!id.isValid())
        return;
    VBalloonAdvice *advice = m_advicesById.value(id.toInt());
    if (!advice)
        return;
    QPointer<VBalloonAdviceWidgetSecondGen> self(this);
    advice->activate();
    if (!self)
        return;
    removeAdvice(advice);
    m_autoCloseTimer.stop();
}

void VBalloonAdviceWidgetSecondGen::removeAdvice(VBalloonAdvice *advice)
{
    if (!advice || !m_rows.contains(advice))
        return;
    const auto row = m_rows.take(advice);
    row.first->hide();
    row.second->hide();
    row.first->deleteLater();
    row.second->deleteLater();
    for (auto it = m_advicesById.begin(); it != m_advicesById.end();) {
        if (it.value() == advice)
            it = m_advicesById.erase(it);
        else
            ++it;
    }
    m_advices.removeAll(advice);
    advice->deleteLater();
    if (m_advices.isEmpty())
        close();
    else
        updateWidgetsPositions();
}

void VBalloonAdviceWidgetSecondGen::removeAdviceById(int messageId)
{
    if (VBalloonAdvice *advice = m_advicesById.value(messageId))
        removeAdvice(advice);
}

void VBalloonAdviceWidgetSecondGen::soonCloseButtonClicked()
{
    // Through the manager, so that advices arriving during the fade-out get a new balloon.
    if (isSignalConnected(QMetaMethod::fromSignal(&VBalloonAdviceWidgetSecondGen::closeRequested)))
        Q_EMIT closeRequested();
    else
        close();
}

void VBalloonAdviceWidgetSecondGen::closeLater()
{
    Q_EMIT closeLaterRequested();
}

void VBalloonAdviceWidgetSecondGen::onAtSettingsChanged()
{
    if (!vorlyn::VContact::currentUser().isValid())
        return;
    if (!autoCloseEnabled()) {
        if (m_autoClosePollTimerId != -1) {
            killTimer(m_autoClosePollTimerId);
            m_autoClosePollTimerId = -1;
        }
        m_autoCloseTimer.stop();
    } else if (m_autoClosePollTimerId == -1) {
        m_autoClosePollTimerId = startTimer(s_vBalloonAdvicePollInterval);
    }
}

void VBalloonAdviceWidgetSecondGen::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_autoClosePollTimerId) {
        QFrame::timerEvent(event);
        return;
    }
    if (s_idleTime() != 0 || m_autoCloseTimer.isActive()
        || !vorlyn::VContact::currentUser().isValid())
        return;
    vorlyn::VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    const int seconds = settings.value(QStringLiteral("balloonadviceautoclosetime"), 8).toInt();
    m_autoCloseTimer.start(seconds * 1000);
}
