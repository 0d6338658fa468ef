#include "vfilecontainer.h"

#include "vchatsendhelpers.h"
#include "vdebug.h"
#include "vdir.h"
#include "vfilecontainermodel.h"
#include "vfiledelegate.h"
#include "vfileiconprovider.h"
#include "vharddiskjockeydeletedirectory.h"
#include "vimageprocessor.h"
#include "vscreenshooter.h"

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QUuid>

namespace vorlyn {

namespace {

QPixmap fileIcon(const QFileInfo &file)
{
    const QPixmap pixmap =
        VFileIconProvider().icon(file).pixmap(16, 16, QIcon::Normal, QIcon::Off);
    if (pixmap.isNull())
        return QPixmap(QStringLiteral(":/file-16x16.png"));
    return pixmap;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// VFileContainerItem

VFileContainerItem::VFileContainerItem(VFileContainer *container, const QFileInfo &file)
    : m_container(container)
{
    m_name = uniqueName(file.fileName());
    m_filePath = file.absoluteFilePath();
    m_size = file.size();
    m_icon = fileIcon(file);
}

VFileContainerItem::VFileContainerItem(VFileContainer *container, const QPixmap &image)
    : m_container(container)
{
    m_state = Writing;
    //: template name for screenshot-file, the extension is sacred, don't change
    m_name = uniqueName(tr("screenshot.jpg"));
    m_size = qint64(image.width()) * qint64(image.height()) * 4;

    // Without a private folder the picture is not written anywhere else: the entry fails.
    const QString folder = container ? container->tempFolder() : QString();
    if (folder.isEmpty() || image.isNull()) {
        m_state = Failed;
        m_icon = fileIcon(QFileInfo(m_name));
        return;
    }
    m_filePath = folder + QLatin1Char('/') + m_name;
    m_icon = fileIcon(QFileInfo(m_filePath));

    auto *job = new VImageProcessorJob(
        QVariant(quint64(reinterpret_cast<quintptr>(this))), -50);
    connect(job, &VImageProcessorJob::atJobDone, this,
        &VFileContainerItem::soonImageProcessorJobDone, Qt::QueuedConnection);
    job->appendStep(new VImageProcessorStepTakeOver(image, true));
    job->appendStep(new VImageProcessorStepSaveToFile(m_filePath, 100));
    job->start();
}

VFileContainerItem::~VFileContainerItem() = default;

QString VFileContainerItem::name() const
{
    return m_name;
}

qint64 VFileContainerItem::size() const
{
    return m_size;
}

QPixmap VFileContainerItem::pixmap() const
{
    return m_icon;
}

QString VFileContainerItem::filePath() const
{
    return m_filePath;
}

int VFileContainerItem::state() const
{
    return m_state;
}

VFileContainer *VFileContainerItem::container() const
{
    return m_container;
}

QString VFileContainerItem::uniqueName(const QString &base) const
{
    if (!m_container)
        return base;
    const auto clashes = [this](const QString &candidate) {
        for (const VFileContainerItem *other : std::as_const(m_container->m_items)) {
            if (other != this && other->m_name == candidate)
                return true;
        }
        return false;
    };
    QString candidate = base;
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    for (int counter = 2; clashes(candidate); ++counter) {
        if (dot < 0)
            candidate = QStringLiteral("%1(%2)").arg(base).arg(counter);
        else
            candidate = QStringLiteral("%1(%2).%3")
                            .arg(base.left(dot))
                            .arg(counter)
                            .arg(base.mid(dot + 1));
    }
    return candidate;
}

void VFileContainerItem::remove()
{
    VFileContainer *container = m_container;
    if (!container || container->m_items.removeAll(this) == 0)
        return;
    emit container->atChanged();
    delete this;
}

void VFileContainerItem::open() const
{
    if (!m_filePath.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_filePath));
}

void VFileContainerItem::soonImageProcessorJobDone(QVariant, bool success)
{
    if (success) {
        m_state = Written;
        const QFileInfo written(m_filePath);
        m_icon = fileIcon(written);
        m_size = written.size();
    } else {
        m_state = Failed;
        VDEBUG("chat") << "Cannot write the picture" << m_filePath;
    }
    if (m_container)
        emit m_container->atChanged();
}

// ---------------------------------------------------------------------------------------------
// VFileContainer

VFileContainer::VFileContainer(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
{
    if (view && !view->model()) {
        auto *delegate = new VFileDelegate(view);
        connect(delegate, &VFileDelegate::atRemoveButtonClicked, this,
            &VFileContainer::soonDelegateRemoveButtonClicked, Qt::QueuedConnection);
        connect(delegate, &VFileDelegate::atOpenLinkClicked, this,
            &VFileContainer::soonDelegateOpenLinkClicked, Qt::QueuedConnection);
        view->setItemDelegate(delegate);
        view->setModel(new VFileContainerModel(this, view));
    }
}

VFileContainer::~VFileContainer()
{
    while (!m_items.isEmpty())
        delete m_items.takeFirst();
    if (!m_tempFolder.isEmpty()) {
        auto *job = new VHardDiskJockeyDeleteDirectory(m_tempFolder, QVariant(), -107);
        job->start();
    }
}

QList<VFileContainerItem *> VFileContainer::items() const
{
    return m_items;
}

bool VFileContainer::isWriting() const
{
    for (const VFileContainerItem *item : m_items) {
        if (item->state() == VFileContainerItem::Writing)
            return true;
    }
    return false;
}

QString VFileContainer::tempFolder()
{
    if (!m_tempFolder.isEmpty())
        return m_tempFolder;
    const QString name = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const QString path = VDir::tempPath(name, true);
    if (!path.isEmpty() && QDir(path).exists()) {
        // The pictures are the user's own: nobody else may list or read them.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_tempFolder = path;
    } else {
        VDEBUG("chat") << "Cannot create a temporary folder for attachments";
    }
    return m_tempFolder;
}

void VFileContainer::addPictureViaScreenshoot()
{
    if (m_screenshotPending)
        return;
    m_screenshotPending = true;
    VScreenShooter::shootUserCutted(10000, true, this, SLOT(soonScreenshotSucceeded(QPixmap)),
        SLOT(soonScreenshotFailed()));
}

void VFileContainer::addPicturesViaFileDialog()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        nullptr, tr("Select files to send"), vUploadPath(), tr("All files (*)"));
    if (files.isEmpty())
        return;
    vSetUploadPath(QFileInfo(files.first()).absolutePath());
    bool added = false;
    for (const QString &file : files)
        added = addFile(QFileInfo(file)) || added;
    if (added)
        emit atChanged();
}

void VFileContainer::addPicturesViaDragAndDrop(const QMimeData *data)
{
    if (!data)
        return;
    if (data->hasUrls()) {
        bool added = false;
        const QList<QUrl> urls = data->urls();
        for (const QUrl &url : urls) {
            if (url.isLocalFile())
                added = addFile(QFileInfo(url.toLocalFile())) || added;
        }
        if (added) {
            emit atChanged();
            return;
        }
    }
    if (data->hasImage()) {
        const QPixmap pixmap = QPixmap::fromImage(qvariant_cast<QImage>(data->imageData()));
        m_items.append(new VFileContainerItem(this, pixmap));
        emit atChanged();
    }
}

void VFileContainer::soonScreenshotSucceeded(QPixmap pixmap)
{
    m_screenshotPending = false;
    m_items.append(new VFileContainerItem(this, pixmap));
    emit atChanged();
}

void VFileContainer::soonScreenshotFailed()
{
    m_screenshotPending = false;
}

void VFileContainer::soonDelegateRemoveButtonClicked(const QModelIndex &index)
{
    if (VFileContainerItem *item = itemOfView(index))
        item->remove();
}

void VFileContainer::soonDelegateOpenLinkClicked(const QModelIndex &index)
{
    if (VFileContainerItem *item = itemOfView(index))
        item->open();
}

bool VFileContainer::addFile(const QFileInfo &file)
{
    if (!file.exists() || !file.isReadable())
        return false;
    for (const VFileContainerItem *item : std::as_const(m_items)) {
        if (QFileInfo(item->filePath()) == file)
            return false;
    }
    m_items.append(new VFileContainerItem(this, file));
    return true;
}

VFileContainerItem *VFileContainer::itemOfView(const QModelIndex &index) const
{
    if (!m_view)
        return nullptr;
    auto *model = qobject_cast<VFileContainerModel *>(m_view->model());
    return model ? model->itemAt(index) : nullptr;
}

} // namespace vorlyn
