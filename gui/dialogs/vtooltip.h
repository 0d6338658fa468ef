#ifndef VORLYN_VTOOLTIP_H
#define VORLYN_VTOOLTIP_H

#include "gui_export.h"

#include <QBasicTimer>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QAction;
class tst_VToolTip;
class tst_VToolTipComposer;

namespace vorlyn {

class VContact;
class VToolTipLinkActivatedConnectionMiddleMan;

/*
 * The program's own tooltip window: a borderless rich-text label that shows one tooltip at a
 * time and, unlike the platform's tooltip, stays open while the mouse moves onto it, so that
 * links can be clicked and text selected. Links open through a checked opener (web and mail
 * links and the program's own ones) or reach a receiver registered for the widget.
 *
 * The class also composes the mark-up of the program's tooltips: small HTML tables that put a
 * picture beside each text and stack rows with thin separator lines between them; the bracket
 * tags "[---]", "[gap=", "[img=", "[pitch=", "[margin=" and "[skipvideo]" shape the layout. A
 * text that holds a "<" anywhere is taken as HTML: callers escape outside text (nicknames,
 * status texts, server texts) before they pass it.
 *
 * GUI thread only: the window, the registries and the composer's caches are unguarded.
 */
class GUI_EXPORT VToolTip : public QLabel
{
    Q_OBJECT

public:
    // The kinds of the standard tooltips of features.
    enum VToolTipStandardType {
        stTutorialLink = 0,
        stSlideshow = 1,
        stScreenshot = 2,
        stDiscussion = 3,
        stChat = 4,
        stWebfolder = 5,
        stWidget = 6,
        stAddContact = 7,
        stContactPage = 8,
        stMultiChat = 9,
        stDesktopSharing = 10
    };

    ~VToolTip() override;

    // The window. pos is the global cursor position; w and rect say what keeps the tip open.
    static void showText(const QPoint &pos, const QString &text, QWidget *w, const QRect &rect,
        Qt::TextInteractionFlags flags = Qt::NoTextInteraction, bool openExternalLinks = true,
        QObject *receiver = nullptr, QString slot = QString());
    static void showText(const QPoint &pos, const QString &text, QWidget *w = nullptr,
        Qt::TextInteractionFlags flags = Qt::NoTextInteraction, bool openExternalLinks = true,
        QObject *receiver = nullptr, QString slot = QString());
    static void hideText();
    static bool isVisible();
    static QString text();
    static QPalette palette();
    static void setPalette(const QPalette &palette);
    static QFont font();
    static void setFont(const QFont &font);

    // Routes the tooltips that hold a link through this window when linksAlwaysAccessible is
    // set, and answers the bus's request for contact tooltips.
    static void init(bool linksAlwaysAccessible);

    static Qt::TextInteractionFlags textInteractionFlags(QObject *o);
    static void setTextInteractionFlags(QWidget *w, Qt::TextInteractionFlags f);
    static void setTextInteractionFlags(QAction *a, Qt::TextInteractionFlags f);
    // slot is a signature with its method-kind digit, as SLOT() and SIGNAL() write it.
    static void connectLinkActivated(QWidget *w, QObject *receiver, QString slot);
    static void disconnectLinkActivated(QWidget *w, QObject *receiver, QString slot);
    static void connectLinkActivated(QAction *a, QObject *receiver, QString slot);
    static void disconnectLinkActivated(QAction *a, QObject *receiver, QString slot);

    // The mark-up.
    static QString compose(QString text, QString picture);
    static QString compose(QString text1, QString picture1, QString text2, QString picture2);
    static QString compose(QString text, QPixmap pixmap);
    static QString compose(QString text, QImage image);
    // The tooltip of a contact: its picture beside the text, or beside its nickname, full name,
    // status text and status when the text is empty. An invalid contact gives the text as it is.
    static QString compose(const VContact &contact, QString text);
    static QString composeVideoToolTip(QString text, QString picture, QString videoId);
    // The standard tooltip of a feature; an empty text for an unknown kind.
    static QString standard(VToolTipStandardType type);

    // The address of the service's tutorial pages that the video links lead to.
    static QString tutorialPage();
    static void setTutorialPage(const QString &address);

    bool eventFilter(QObject *o, QEvent *e) override;

protected:
    void timerEvent(QTimerEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private Q_SLOTS:
    void slotOpenLink(const QString &link);

private:
    friend class ::tst_VToolTip;
    friend class ::tst_VToolTipComposer;
    friend class VToolTipEventFilter;

    VToolTip(const QString &text, QWidget *parent);

    void reuseTip(const QString &text);
    void setTipRect(QWidget *w, const QRect &rect);
    void placeTip(const QPoint &pos, QWidget *w);
    void setCurrentTextInteractionFlags(
        Qt::TextInteractionFlags flags, bool openExternalLinks, QObject *receiver, QString slot);
    bool tipChanged(
        const QPoint &pos, const QString &text, QWidget *w, Qt::TextInteractionFlags flags) const;
    void restartHideTimer();
    void hideTip();
    void hideTipImmediately();
    bool isOutsidePreservationArea(QPoint globalPos, bool strict) const;
    void startHideTimer(int interval);

    static QScreen *screenFor(const QPoint &pos, QWidget *w);
    static void setTextInteractionFlags(QObject *o, Qt::TextInteractionFlags f);
    static void setLinkActivated(QObject *o, bool connect, QObject *receiver, QString slot);
    static void cleanupTextInteractions();
    static bool isOpenableLink(const QUrl &url);
    static QString composinus(QString picture1, int gap1, QString text1, QString picture2, int gap2,
        QString text2, QString picture3, int gap3, QString text3, bool separators, int lineHeight,
        int pitch, QSize size);

    QBasicTimer m_hideTimer;
    QPointer<QWidget> m_tipWidget;
    QRect m_tipRect;
    QPoint m_placementCursorPos;
    int m_currentFlags = 0;
    bool m_openExternalLinks = false;
    // The interval the hide timer was last started with, before any test scaling.
    int m_hideTimerInterval = 0;

    static VToolTip *s_instance;
    static bool s_linksAreAlwaysAccessible;
    static QHash<QObject *, Qt::TextInteractionFlags> s_textInteractions;
    static QHash<QObject *, QPointer<QObject>> s_deathTollCounter;
    static QHash<QObject *, VToolTipLinkActivatedConnectionMiddleMan *> s_linkActivatedConnections;
    // Divides every hide-timer interval; tests raise it so that a hide does not take long.
    static int s_timerDivisor;
};

/*
 * Relays the link clicks of the tooltip window to every receiver connected for one object.
 * One per object with link receivers; owned by VToolTip's registry. GUI thread only.
 */
class GUI_EXPORT VToolTipLinkActivatedConnectionMiddleMan : public QObject
{
    Q_OBJECT

public:
    VToolTipLinkActivatedConnectionMiddleMan() = default;

    bool hasReceivers() const;

Q_SIGNALS:
    void linkActivated(const QString &link);
};

} // namespace vorlyn

#endif
