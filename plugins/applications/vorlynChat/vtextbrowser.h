#ifndef VORLYN_VTEXTBROWSER_H
#define VORLYN_VTEXTBROWSER_H

#include <QList>
#include <QPoint>
#include <QStringList>
#include <QTextBrowser>

class QLabel;
class QMovie;
class tst_VTextBrowser;

namespace vorlyn {

/*
 * The read-only view of a conversation. Every entry (one line of the conversation) is kept in a
 * plain form (without the senders' font styling) and a rich form, so the whole conversation can
 * be shown again in either form. Animated pictures play in labels laid over the pictures of the
 * text; the view explains where a hovered link leads, offers its own context menu and, over a
 * picture, adding it to the user's smileys or saving it as JPEG. GUI thread only.
 */
class VTextBrowser : public QTextBrowser
{
    Q_OBJECT
    Q_PROPERTY(bool copyable READ isCopyable WRITE setCopyable)
    Q_PROPERTY(bool saveableImages READ isSaveableImages WRITE setSaveableImages)

public:
    explicit VTextBrowser(QWidget *parent = nullptr);
    ~VTextBrowser() override;

    // The signal resize() hides QWidget's overloads otherwise.
    using QWidget::resize;

    void appendMessage(const QString &plain, const QString &rich);
    void appendPictureEntry(const QString &shown, const QString &plain, const QString &rich);
    // index must denote an entry (0 <= index < messageCount()).
    void replaceMessage(int index, const QString &plain, const QString &rich);
    int messageCount() const { return int(m_richForms.size()); }
    void clearMessages();

    bool isPlain() const { return m_plain; }
    void setPlain(bool on);
    bool isCorrectionEnabled() const { return m_correction; }
    void setCorrectionEnabled(bool on) { m_correction = on; }

    bool isCopyable() const { return m_copyable; }
    void setCopyable(bool on) { m_copyable = on; }
    bool isSaveableImages() const { return m_pictureSaving; }
    void setSaveableImages(bool on) { m_pictureSaving = on; }

Q_SIGNALS:
    void resize();
    void sendChangeLastMessage();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private Q_SLOTS:
    void slotLinkHighlighted(const QUrl &url);
    void slotCopyAvailable(bool available);
    void slotSelectionChanged();
    void slotCopyAnchor();
    void slotMoveOutputWidgetsTimer();
    void slotMoveOutputWidgets();

private:
    friend class ::tst_VTextBrowser;

    void createOverlays(const QString &html);
    void deleteOverlays();
    void showAllEntries();
    void showStandardMenu(const QPoint &globalPos);
    // The picture under the selection of one character, and the slide-show link it belongs to.
    static bool pictureOfSelection(const QTextCursor &cursor, QString *picture, QString *link);
    void addToSmileys(const QString &picture);
    void saveAsJpeg(const QString &picture);

    bool m_copyable = true;
    bool m_pictureSaving = false;
    bool m_copyAvailable = false;
    bool m_hasText = false;
    QPoint m_contextPos;
    bool m_correction = false;
    QList<int> m_overlayPositions;
    QList<QLabel *> m_overlayLabels;
    bool m_plain = false;
    QStringList m_plainForms;
    QStringList m_richForms;
};

} // namespace vorlyn

#endif
