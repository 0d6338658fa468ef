// Drops onto the chat window: tabs of other chat windows, tabs reordered in the own tab bar,
// contacts, HTML, pictures, text lines and local files.
#include "vchat.h"

#include "vchattab.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vdir.h"
#include "vfiledispenser.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vsettings.h"

#include <QDataStream>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>

namespace vorlyn {

namespace {

// The leading fields of a dragged tab's record: the source bar and the tab's own data.
struct DraggedTab
{
    QVariant buddyId;
    qint64 sourceBar = 0;
    qint32 index = -1;
    QVariant data;
};

bool readDraggedTab(const QMimeData *mime, DraggedTab *tab)
{
    QByteArray bytes = mime->data(VTabBar::mimeType());
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream >> tab->buddyId >> tab->sourceBar >> tab->index >> tab->data;
    return stream.status() == QDataStream::Ok;
}

// Dropped pictures go to a new file each in a folder only the user can enter, so no other
// user can put a link in their place and a later drop cannot overwrite one not yet sent.
QString saveDroppedImage(const QImage &image)
{
    const QString folder = VDir::tempPath(QStringLiteral("chatdrops"), true);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        VDEBUG("chat") << "No private folder for dropped pictures";
        return QString();
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTemporaryFile file(folder + QStringLiteral("/vchat-XXXXXX.jpg"));
    file.setAutoRemove(false);
    if (!file.open() || !image.save(&file, "JPEG", 100)) {
        VDEBUG("chat") << "Cannot save a dropped picture in" << folder;
        file.remove();
        return QString();
    }
    return file.fileName();
}

} // namespace

void VChat::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(VTabBar::mimeType())) {
        DraggedTab tab;
        if (readDraggedTab(mime, &tab) && tab.sourceBar == qint64(quintptr(m_tabBar))) {
            event->ignore();
            return;
        }
        // A tab moves: its own bar relies on the move to let the window veto the removal.
        event->acceptProposedAction();
        return;
    }
    // The window only reads what is dropped: the source keeps it.
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

void VChat::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(VTabBar::mimeType())) {
        DraggedTab tab;
        if (!readDraggedTab(mime, &tab) || tab.sourceBar == qint64(quintptr(m_tabBar))) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        loadDroppedTab(tab.data);
        return;
    }
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
    if (mime->hasFormat(VContactList::mimeType())) {
        dropContacts(mime, event->position().toPoint());
        return;
    }
    if (mime->hasHtml()) {
        VChatTab *tab = currentChatTab();
        if (!tab || !tab->inputWidget())
            return;
        QTextDocument document;
        document.setHtml(mime->html());
        tab->inputWidget()->textEdit()->insertText(document.toHtml());
        tab->inputWidget()->setFocusToTextEdit();
        return;
    }
    dropFiles(mime);
}

void VChat::loadDroppedTab(const QVariant &data)
{
    const QStringList parts = data.toString().split(QLatin1Char(','));
    if (parts.size() != 2)
        return;
    bool kindOk = false;
    bool idOk = false;
    const int kind = parts.at(0).toInt(&kindOk);
    const int id = parts.at(1).toInt(&idOk);
    if (!kindOk || !idOk)
        return;
    Q_EMIT sendLoadInChat(kind, id);
}

void VChat::dropContacts(const QMimeData *data, QPoint pos)
{
    const bool tabbed = [] {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        const bool on = settings.value(QStringLiteral("tabbedchat"), true).toBool();
        settings.endGroup();
        return on;
    }();
    VContactList contacts = VContactList::fromMimeData(data);
    VChatTab *tab = currentChatTab();
    const int kind = tab ? tab->chatKind() : -1;
    bool fit = kind == 0 || kind == 4;
    if (fit) {
        const VContactList members = kind == 4 ? tab->memberList() : VContactList();
        for (const VContact &contact : contacts) {
            if (kind == 0
                && (contact.defaultCommunicationChannel(Vo::VorlynRovedavov).id().isEmpty()
                    || contact == tab->contact())) {
                fit = false;
                break;
            }
            if (kind == 4 && members.contains(contact)) {
                fit = false;
                break;
            }
        }
    }
    if (fit) {
        if (tabbed) {
            m_droppedContacts = contacts;
            QMenu menu;
            menu.addAction(tr("Make MultiChat"), this, &VChat::contactsToMultiChat);
            menu.addAction(tr("Open Chat"), this, &VChat::contactsToChat);
            menu.exec(mapToGlobal(pos));
        } else {
            Q_EMIT sendContactsToMultiChat(contacts);
        }
        return;
    }
    if (tabbed)
        Q_EMIT sendOpenChat(contacts);
}

void VChat::dropFiles(const QMimeData *data)
{
    VChatTab *tab = currentChatTab();
    QStringList files;
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        const QString path = image.isNull() ? QString() : saveDroppedImage(image);
        if (!path.isEmpty()) {
            if (image.width() > 100 || image.height() > 100)
                files.append(path);
            else if (tab && tab->contact().hasTag(QStringLiteral("vorlyn")) && tab->inputWidget())
                tab->inputWidget()->textEdit()->insertSmiley(path, -1);
            else
                files.append(path);
        }
    }
    // Qt 6 reports URLs as text too: only real plain text counts as lines here.
    if (data->hasFormat(QStringLiteral("text/plain")))
        files += data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls())
            files.append(url.toLocalFile());
    }
    if (files.isEmpty() || !tab)
        return;
    if (tab->chatKind() == 4)
        VFileDispenser::instance().dispense(QStringLiteral("chat"), files, tab->memberList());
    else if (tab->chatKind() == 0 || tab->chatKind() == 1)
        VFileDispenser::instance().dispense(QStringLiteral("chat"), files, tab->contact());
}

void VChat::changeTabs(int position, bool fromThisBar, QVariant data, bool &move)
{
    move = false;
    if (!fromThisBar)
        return;
    int from = -1;
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i)->tabData() == data) {
            from = i;
            break;
        }
    }
    if (from < 0)
        return;
    const int target = qMax(0, position >= from ? position - 1 : position);
    if (VChatTab *current = chatTab(m_currentIndex))
        disconnect(current, &VChatTab::logHistory, this, &VChat::slotCardLogHistory);
    VChatTab *tab = m_tabs.takeAt(from);
    m_tabs.insert(target, tab);
    m_stack->removeWidget(tab);
    m_stack->insertWidget(target, tab);
    {
        // The bar selects pages again once the old entry is gone.
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->removeTab(position > from ? from : from + 1);
    }
    m_currentIndex = -1;
    m_tabBar->setCurrentIndex(target);
    slotChanged(target);
}

void VChat::contactsToMultiChat()
{
    Q_EMIT sendContactsToMultiChat(m_droppedContacts);
}

void VChat::contactsToChat()
{
    Q_EMIT sendOpenChat(m_droppedContacts);
}

} // namespace vorlyn
