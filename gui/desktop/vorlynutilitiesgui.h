#ifndef VORLYN_VORLYNUTILITIESGUI_H
#define VORLYN_VORLYNUTILITIESGUI_H

#include "gui_export.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QVariant>

class QNetworkReply;
class QWidget;

namespace vorlyn {

/*
 * Static widget helpers for the windows and dialogs of the whole program. They change a widget
 * only when its state differs from the wanted one and accept null widgets. GUI thread only.
 */
class GUI_EXPORT VorlynUtilitiesGui
{
public:
    static void widgetVisible(QWidget *widget, bool visible);
    static void widgetVisible(const QList<QWidget *> &widgets, bool visible);
    static void widgetEnable(QWidget *widget, bool enable);
    static void widgetEnable(const QList<QWidget *> &widgets, bool enable);
    // With keepHeight the widget keeps its height; the rectangle's top edge is used.
    static void widgetMove(QWidget *widget, const QRect &rect, bool keepHeight);
    static void widgetText(QWidget *widget, const QString &text);

    // A line edit's text, a combo box's current index, a check box's check state (as int);
    // invalid for other widgets. widgetLoadState puts such a value back, ignoring values the
    // widget cannot take.
    static QVariant widgetSaveState(QWidget *widget);
    static void widgetLoadState(QWidget *widget, const QVariant &state);

    // Chains the tab order of the widgets that take focus, in list order.
    static void widgetTabulate(const QList<QWidget *> &widgets);

    // Repaints every top-level widget that is not hidden.
    static void redrawEverything();

    // The MIME type for the file name's suffix; a null string for an unknown suffix.
    static QString getFileMimeType(const QString &fileName);

    // Downloads an image in the background (http and https only). The receiver's slots are
    // given as SLOT() texts and may be null: successSlot gets (QImage, QUrl), failureSlot (QUrl),
    // with the URL given here. An unusable URL fails before this returns.
    static void loadImageFromUrl(
        const QUrl &url, QObject *receiver, const char *successSlot, const char *failureSlot);

    // Installs (or removes) the one shared event filter that lets the user move the widget's
    // window by pressing and dragging on the widget with the left mouse button.
    static void enableDragWidgetWithMouse(QWidget *widget, bool enable);

private:
    VorlynUtilitiesGui() = delete;
    VorlynUtilitiesGui(const VorlynUtilitiesGui &) = delete;
    VorlynUtilitiesGui &operator=(const VorlynUtilitiesGui &) = delete;
};

} // namespace vorlyn

/*
 * One background image download. Made without parent; reports exactly once, with the URL it
 * was made for, and then deletes itself. Redirects are followed to http and https only, at most
 * MaximumRedirects hops.
 */
class GUI_EXPORT VVorlynUtilitiesGui_ImageLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaximumRedirects = 8;

    explicit VVorlynUtilitiesGui_ImageLoader(const QUrl &url);
    ~VVorlynUtilitiesGui_ImageLoader() override;

    void load(const QUrl &url);

Q_SIGNALS:
    void atSucceeded(QImage image, QUrl url);
    void atFailed(QUrl url);

private Q_SLOTS:
    void onNetworkAccessManagerFinished(QNetworkReply *reply);

private:
    void fail();

    QUrl m_url;
    QUrl m_currentUrl;
    int m_redirects = 0;
};

/*
 * The event filter that moves a window while the left mouse button drags on one of its watched
 * widgets. One instance serves the whole process.
 */
class GUI_EXPORT VVorlynUtilitiesGui_WidgetDragger : public QObject
{
    Q_OBJECT

public:
    static VVorlynUtilitiesGui_WidgetDragger *instance();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VVorlynUtilitiesGui_WidgetDragger() = default;
    void reset();

    QPointer<QWidget> m_widget;
    bool m_dragging = false;
    int m_offsetX = 0;
    int m_offsetY = 0;
};

#endif
