#ifndef VORLYN_VFILECONTAINER_H
#define VORLYN_VFILECONTAINER_H

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>

class QAbstractItemView;
class QFileInfo;
class QMimeData;

namespace vorlyn {

class VFileContainer;

/*
 * One attached file. A file entry refers to an existing file and is complete when built; an
 * image entry holds a picture that is written as a JPEG file into the container's temporary
 * folder on the global thread pool. Owned by its container; GUI thread only.
 */
class VFileContainerItem : public QObject
{
    Q_OBJECT

public:
    enum State {
        Unchanged = 0,  // a file attached as it is
        Writing = 1,    // an image whose file is being written
        Written = 2,    // an image whose file has been written
        Failed = 5,     // an image whose file could not be written
    };

    VFileContainerItem(VFileContainer *container, const QFileInfo &file);
    VFileContainerItem(VFileContainer *container, const QPixmap &image);
    ~VFileContainerItem() override;

    QString name() const;
    qint64 size() const;
    QPixmap pixmap() const;
    QString filePath() const;
    int state() const;
    VFileContainer *container() const;

    // base, or base with "(n)" before its extension, so that no other entry has the name.
    QString uniqueName(const QString &base) const;
    // Takes the entry out of its container and deletes it; the file stays on disk.
    void remove();
    // Opens the file with the desktop's program for it.
    void open() const;

private Q_SLOTS:
    void soonImageProcessorJobDone(QVariant data, bool success);

private:
    void updateIcon();

    QPixmap m_icon;
    QString m_name;
    qint64 m_size = 0;
    int m_state = Unchanged;
    QPointer<VFileContainer> m_container;
    QString m_filePath;
};

/*
 * The files a user attaches to a message before it is sent: files picked in a file dialog, files
 * or pictures dropped on the attachment list, and screen shots. Pictures are written as JPEG
 * files into a private temporary folder of the container, which is deleted with the container.
 * Built on the attachment list view, whose child it becomes; when the view has no model yet the
 * container gives it a file delegate and a VFileContainerModel. GUI thread only.
 */
class VFileContainer : public QObject
{
    Q_OBJECT

public:
    explicit VFileContainer(QAbstractItemView *view);
    ~VFileContainer() override;

    QList<VFileContainerItem *> items() const;
    // True while an image entry is still being written.
    bool isWriting() const;
    // The private temporary folder (0700), created on first use; empty when it cannot be made.
    QString tempFolder();

Q_SIGNALS:
    void atChanged();

public Q_SLOTS:
    void addPictureViaScreenshoot();
    void addPicturesViaFileDialog();
    void addPicturesViaDragAndDrop(const QMimeData *data);

private Q_SLOTS:
    void soonScreenshotSucceeded(QPixmap pixmap);
    void soonScreenshotFailed();
    void soonDelegateRemoveButtonClicked(const QModelIndex &index);
    void soonDelegateOpenLinkClicked(const QModelIndex &index);

private:
    friend class VFileContainerItem;
    friend class VFileContainerModel;

    // Appends a file entry unless the file is missing, unreadable or already attached.
    bool addFile(const QFileInfo &file);
    VFileContainerItem *itemOfView(const QModelIndex &index) const;

    QList<VFileContainerItem *> m_items;
    QPointer<QAbstractItemView> m_view;
    QString m_tempFolder;
    bool m_screenshotPending = false;
};

} // namespace vorlyn

#endif
