#include "vorlynutilitiesgui.h"

#include "vmimemap.h"

#include "vcommmain.h"
#include "vdebug.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "voperatingsystem.h"
#include "vstyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextBrowser>
#include <QTextEdit>

namespace {

// The MIME type that the program's table gives for an extension key (".zip").
QString VorlynUtilitiesGui_mimeTypeForKey(const QString &key)
{
    return vorlyn::VMimeMap::knownMimeTypes().getMimeType(key, vorlyn::VMimeMap::PreferStandard);
}

bool VorlynUtilitiesGui_isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

namespace vorlyn {

void VorlynUtilitiesGui::widgetVisible(QWidget *widget, bool visible)
{
    if (widget && widget->isVisible() != visible)
        widget->setVisible(visible);
}

void VorlynUtilitiesGui::widgetVisible(const QList<QWidget *> &widgets, bool visible)
{
    for (QWidget *widget : widgets)
        widgetVisible(widget, visible);
}

void VorlynUtilitiesGui::widgetEnable(QWidget *widget, bool enable)
{
    if (widget && widget->isEnabled() != enable)
        widget->setEnabled(enable);
}

void VorlynUtilitiesGui::widgetEnable(const QList<QWidget *> &widgets, bool enable)
{
    for (QWidget *widget : widgets)
        widgetEnable(widget, enable);
}

void VorlynUtilitiesGui::widgetMove(QWidget *widget, const QRect &rect, bool keepHeight)
{
    if (!widget)
        return;
    QRect target = rect;
    if (keepHeight)
        target.setHeight(widget->height());
    if (widget->geometry() != target)
        widget->setGeometry(target);
}

void VorlynUtilitiesGui::widgetText(QWidget *widget, const QString &text)
{
    if (!widget)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(widget); edit && edit->text() != text) {
        edit->setText(text);
        return;
    }
    if (auto *label = qobject_cast<VLabel *>(widget); label && label->text() != text) {
        label->setText(text);
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->text() != text) {
        label->setText(text);
        return;
    }
    if (auto *button = qobject_cast<VLinkButton *>(widget); button && button->text() != text) {
        button->setText(text);
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget); button && button->text() != text) {
        button->setText(text);
        return;
    }
    if (auto *browser = qobject_cast<QTextBrowser *>(widget);
        browser && browser->toPlainText() != text) {
        browser->setPlainText(text);
        return;
    }
    if (auto *edit = qobject_cast<QTextEdit *>(widget); edit && edit->toPlainText() != text)
        edit->setPlainText(text);
}

QVariant VorlynUtilitiesGui::widgetSaveState(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentIndex();
    if (auto *check = qobject_cast<QCheckBox *>(widget))
        return int(check->checkState());
    return QVariant();
}

void VorlynUtilitiesGui::widgetLoadState(QWidget *widget, const QVariant &state)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        const QString text = state.toString();
        if (edit->text() != text)
            edit->setText(text);
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        bool ok = false;
        const int index = state.toInt(&ok);
        if (ok && index >= -1 && index < combo->count() && index != combo->currentIndex())
            combo->setCurrentIndex(index);
        return;
    }
    if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        bool ok = false;
        const int value = state.toInt(&ok);
        if (ok && value >= 0 && value <= 2 && value != int(check->checkState()))
            check->setCheckState(Qt::CheckState(value));
    }
}

void VorlynUtilitiesGui::widgetTabulate(const QList<QWidget *> &widgets)
{
    QList<QWidget *> chain;
    for (QWidget *widget : widgets) {
        if (widget && widget->focusPolicy() != Qt::NoFocus)
            chain.append(widget);
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void VorlynUtilitiesGui::redrawEverything()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // A styled frame is painted by the window itself here (a frameless window with our own
    // frame), so repainting the widget repaints the frame as well: nothing to ask of the
    // window system first.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (!widget->isHidden())
            widget->update();
    }
}

QString VorlynUtilitiesGui::getFileMimeType(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return VorlynUtilitiesGui_mimeTypeForKey(QStringLiteral(".%1").arg(suffix));
}

void VorlynUtilitiesGui::loadImageFromUrl(
    const QUrl &url, QObject *receiver, const char *successSlot, const char *failureSlot)
{
    auto *loader = new VVorlynUtilitiesGui_ImageLoader(url);
    if (receiver) {
        if (successSlot)
            QObject::connect(loader, SIGNAL(atSucceeded(QImage, QUrl)), receiver, successSlot);
        if (failureSlot)
            QObject::connect(loader, SIGNAL(atFailed(QUrl)), receiver, failureSlot);
    }
    loader->load(url);
}

void VorlynUtilitiesGui::enableDragWidgetWithMouse(QWidget *widget, bool enable)
{
    if (!widget)
        return;
    if (enable)
        widget->installEventFilter(VVorlynUtilitiesGui_WidgetDragger::instance());
    else
        widget->removeEventFilter(VVorlynUtilitiesGui_WidgetDragger::instance());
}

} // namespace vorlyn

// ---- image loader ----

VVorlynUtilitiesGui_ImageLoader::VVorlynUtilitiesGui_ImageLoader(const QUrl &url)
    : m_url(url)
{ }

VVorlynUtilitiesGui_ImageLoader::~VVorlynUtilitiesGui_ImageLoader() = default;

void VVorlynUtilitiesGui_ImageLoader::fail()
{
    Q_EMIT atFailed(m_url);
    deleteLater();
}

void VVorlynUtilitiesGui_ImageLoader::load(const QUrl &url)
{
    // Only web addresses: a picture named by a peer or a server must not read local files or
    // reach other protocols.
    if (!VorlynUtilitiesGui_isWebUrl(url)) {
        VDEBUG("vorlynutilities") << "refused image address: " << url;
        fail();
        return;
    }
    m_currentUrl = url;
    auto *manager = new QNetworkAccessManager;
    vorlyn::VCommMain *comm = vorlyn::VCommMain::existingInstance();
    manager->setProxy(comm ? comm->usingProxy() : QNetworkProxy());
    connect(manager, &QNetworkAccessManager::finished, this,
        &VVorlynUtilitiesGui_ImageLoader::onNetworkAccessManagerFinished);

    QNetworkRequest request(m_currentUrl);
    // Redirects are followed here, hop by hop, each target checked and their number bounded.
    // (Qt 6.4's own redirect following sends requests twice and can end with an empty body.)
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    manager->get(request);
}

void VVorlynUtilitiesGui_ImageLoader::onNetworkAccessManagerFinished(QNetworkReply *reply)
{
    QNetworkAccessManager *manager = reply->manager();
    if (reply->error() != QNetworkReply::NoError) {
        VDEBUG("vorlynutilities") << "download image-file failed: " << m_currentUrl
                                  << " error = " << reply->error();
        fail();
    } else if (const QVariant target
               = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
               target.isValid()) {
        const QUrl next = m_currentUrl.resolved(target.toUrl());
        if (++m_redirects > MaximumRedirects) {
            VDEBUG("vorlynutilities") << "too many redirects: " << m_currentUrl;
            fail();
        } else {
            load(next); // refuses what is not http or https
        }
    } else {
        const QByteArray body = reply->readAll();
        QImage image;
        if (body.isEmpty()) {
            VDEBUG("vorlynutilities") << "empty data: " << m_currentUrl;
            fail();
        } else if (image.loadFromData(body)) {
            Q_EMIT atSucceeded(image, m_url);
            deleteLater();
        } else {
            VDEBUG("vorlynutilities") << "loading failed (unknown format): " << m_currentUrl;
            fail();
        }
    }
    reply->close();
    reply->deleteLater();
    if (manager)
        manager->deleteLater();
}

// ---- widget dragger ----

VVorlynUtilitiesGui_WidgetDragger *VVorlynUtilitiesGui_WidgetDragger::instance()
{
    static QPointer<VVorlynUtilitiesGui_WidgetDragger> dragger;
    if (!dragger)
        dragger = new VVorlynUtilitiesGui_WidgetDragger; // lives as long as the process
    return dragger;
}

void VVorlynUtilitiesGui_WidgetDragger::reset()
{
    m_dragging = false;
    m_offsetX = 0;
    m_offsetY = 0;
    m_widget.clear();
}

bool VVorlynUtilitiesGui_WidgetDragger::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_widget = widget;
        if (mouse->button() != Qt::LeftButton)
            break;
        const QPoint global = mouse->globalPosition().toPoint();
        const QPoint window = widget->window()->pos();
        m_dragging = true;
        m_offsetX = global.x() - window.x();
        m_offsetY = global.y() - window.y();
        widget->setMouseTracking(true);
        return true;
    }
    case QEvent::MouseMove: {
        if (widget != m_widget) {
            reset();
            break;
        }
        if (!m_dragging)
            break;
        if (!vorlyn::VOperatingSystem::isMouseButtonPressed(Qt::LeftButton)) {
            // The release happened where this widget could not see it.
            m_dragging = false;
            m_widget->setMouseTracking(false);
            return true;
        }
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint target = mouse->globalPosition().toPoint() - QPoint(m_offsetX, m_offsetY);
        QWidget *window = widget->window();
        if (window->pos() != target)
            window->move(target);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (widget != m_widget) {
            reset();
            break;
        }
        if (m_dragging) {
            m_dragging = false;
            m_widget->setMouseTracking(false);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
