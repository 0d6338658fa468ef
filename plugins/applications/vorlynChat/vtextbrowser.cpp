#include "vtextbrowser.h"

#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vdebug.h"
#include "vdir.h"
#include "vmessagebox.h"
#include "voperatingsystem.h"
#include "vsettings.h"
#include "vsmileystore.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMovie>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace vorlyn {

namespace {

const QLatin1String pictureMarker("img src=\"");
constexpr int placementDelayMs = 40;

// The index of the (n + 1)-th picture in the plain text of html, or -1.
int pictureIndexInPlainText(const QString &html, int n)
{
    QTextDocument document;
    document.setHtml(html);
    const QString plain = document.toPlainText();
    int found = -1;
    for (int i = 0; i <= n; ++i) {
        found = plain.indexOf(QChar::ObjectReplacementCharacter, found + 1);
        if (found < 0)
            return -1;
    }
    return found;
}

} // namespace

VTextBrowser::VTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QTextBrowser::highlighted, this, &VTextBrowser::slotLinkHighlighted);
    connect(this, &QTextEdit::copyAvailable, this, &VTextBrowser::slotCopyAvailable);
    connect(this, &QTextEdit::textChanged, this, &VTextBrowser::slotSelectionChanged);
    connect(
        this, qOverload<>(&VTextBrowser::resize), this, &VTextBrowser::slotMoveOutputWidgetsTimer);
    document()->setDefaultStyleSheet(
        QStringLiteral("a { text-decoration: underline; color: #336699 }"));
}

VTextBrowser::~VTextBrowser() = default;

void VTextBrowser::appendMessage(const QString &plain, const QString &rich)
{
    m_richForms.append(rich);
    m_plainForms.append(plain);
    createOverlays(plain);
    append(m_plain ? plain : rich);
}

void VTextBrowser::appendPictureEntry(
    const QString &shown, const QString &plain, const QString &rich)
{
    m_richForms.append(rich);
    m_plainForms.append(plain);
    append(shown);
}

void VTextBrowser::replaceMessage(int index, const QString &plain, const QString &rich)
{
    if (index < 0 || index >= messageCount()) {
        VDEBUG("Chat") << "No entry" << index << "to replace";
        return;
    }
    m_plainForms[index] = plain;
    m_richForms[index] = rich;
    showAllEntries();
}

void VTextBrowser::clearMessages()
{
    clear();
    m_plainForms.clear();
    m_richForms.clear();
    deleteOverlays();
}

void VTextBrowser::setPlain(bool on)
{
    if (on == m_plain)
        return;
    m_plain = on;
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    settings.setValue(QStringLiteral("plain"), on);
    settings.endGroup();

    // Both forms have the same plain text: the overlays keep their positions.
    clear();
    const QStringList &forms = m_plain ? m_plainForms : m_richForms;
    for (const QString &form : forms)
        append(form);
    document()->markContentsDirty(0, document()->characterCount());
    QTimer::singleShot(placementDelayMs, this, &VTextBrowser::slotMoveOutputWidgets);
}

void VTextBrowser::createOverlays(const QString &html)
{
    // The entry goes to the end of the document, wherever the user has put the text cursor.
    const int start = document()->characterCount() - 1;
    const bool wasEmpty = toPlainText().isEmpty();

    struct Animated
    {
        QString source;
        int index;
    };
    QList<Animated> animated;
    int from = 0;
    for (int k = 0;; ++k) {
        const int marker = html.indexOf(pictureMarker, from);
        if (marker < 0)
            break;
        const int begin = marker + pictureMarker.size();
        const int end = html.indexOf(QLatin1Char('"'), begin);
        const QString source = html.mid(begin, end < 0 ? -1 : end - begin);
        from = begin;
        QImageReader reader(source);
        if (reader.supportsAnimation())
            animated.append({ source, k });
    }

    bool created = false;
    for (const Animated &picture : animated) {
        const int index = pictureIndexInPlainText(html, picture.index);
        if (index < 0) {
            VDEBUG("Chat") << "Animated picture" << picture.index << "has no place in the text";
            continue;
        }
        m_overlayPositions.append(start + index + (wasEmpty ? 0 : 1));

        auto *movie = new QMovie(picture.source, QByteArray(), this);
        movie->setCacheMode(QMovie::CacheAll);
        auto *label = new QLabel(viewport(), Qt::WindowFlags());
        label->setAutoFillBackground(true);
        label->setMovie(movie);
        label->resize(QImageReader(picture.source).size());
        label->show();
        m_overlayLabels.append(label);
        movie->start();
        created = true;
    }
    if (created)
        QTimer::singleShot(placementDelayMs, this, &VTextBrowser::slotMoveOutputWidgets);
}

void VTextBrowser::deleteOverlays()
{
    for (QLabel *label : std::as_const(m_overlayLabels)) {
        label->hide();
        // A movie without its label would go on decoding frames nobody sees.
        if (QMovie *movie = label->movie()) {
            movie->stop();
            movie->deleteLater();
        }
        delete label;
    }
    m_overlayLabels.clear();
    m_overlayPositions.clear();
}

void VTextBrowser::showAllEntries()
{
    deleteOverlays();
    clear();
    for (int i = 0; i < messageCount(); ++i) {
        createOverlays(m_plainForms.at(i));
        append(m_plain ? m_plainForms.at(i) : m_richForms.at(i));
    }
}

void VTextBrowser::slotMoveOutputWidgetsTimer()
{
    QTimer::singleShot(placementDelayMs, this, &VTextBrowser::slotMoveOutputWidgets);
}

void VTextBrowser::slotMoveOutputWidgets()
{
    const int last = document()->characterCount() - 1;
    for (int i = 0; i < m_overlayLabels.size(); ++i) {
        const int position = m_overlayPositions.value(i, -1);
        if (position < 0 || position > last)
            continue;
        QTextCursor cursor = textCursor();
        cursor.setPosition(position);
        if (cursor.isNull())
            continue;
        const QRect rect = cursorRect(cursor);
        QLabel *label = m_overlayLabels.at(i);
        label->move(rect.left(), rect.top() + rect.height() - label->height() - 4);
    }
}

void VTextBrowser::resizeEvent(QResizeEvent *event)
{
    Q_EMIT resize();
    QTextBrowser::resizeEvent(event);
}

void VTextBrowser::slotSelectionChanged()
{
    m_hasText = !toPlainText().isEmpty();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void VTextBrowser::slotCopyAvailable(bool available)
{
    m_copyAvailable = available;
}

QMimeData *VTextBrowser::createMimeDataFromSelection() const
{
    if (m_copyable)
        return QTextBrowser::createMimeDataFromSelection();
    return new QMimeData;
}

void VTextBrowser::slotLinkHighlighted(const QUrl &url)
{
    QString text = url.toString();
    if (text.isEmpty()) {
        setToolTip(QString());
        QToolTip::hideText();
        return;
    }
    // QUrl writes scheme and host in lower case: prefixes match whatever their case.
    const auto firstPrefix = [&text](std::initializer_list<const char *> prefixes) {
        for (const char *prefix : prefixes) {
            if (text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
                return QString::fromLatin1(prefix);
        }
        return QString();
    };
    QString tooltip;
    if (!firstPrefix({ "http://", "https://", "ftp://", "ftps://", "sftp://" }).isEmpty())
        tooltip = tr("Open %1 in your web browser.").arg(url.host());
    const QString mail = firstPrefix({ "mailto:", "imap:", "news:" });
    if (!mail.isEmpty())
        tooltip = tr("Write e-mail to %1.").arg(text.remove(mail, Qt::CaseInsensitive));
    const QString phone = firstPrefix({ "sip:", "sips:" });
    if (!phone.isEmpty())
        tooltip = tr("Call %1 with vorlyn Phone.").arg(text.remove(phone, Qt::CaseInsensitive));
    setToolTip(tooltip);
}

void VTextBrowser::slotCopyAnchor()
{
    QGuiApplication::clipboard()->setText(anchorAt(m_contextPos));
}

bool VTextBrowser::pictureOfSelection(const QTextCursor &cursor, QString *picture, QString *link)
{
    if (!cursor.hasSelection())
        return false;
    const QString html = cursor.selection().toHtml();
    const QLatin1String startMark("<!--StartFragment-->");
    const int start = html.indexOf(startMark);
    const int end = html.indexOf(QLatin1String("<!--EndFragment-->"));
    if (start < 0 || end < start)
        return false;
    const QString part = html.mid(start + startMark.size(), end - start - startMark.size());

    const QLatin1String imageStart("<img src=\"");
    const QLatin1String slideshowStart("<a href=\"vorlyn://openslideshow#");
    if (part.startsWith(imageStart)) {
        const int end = part.indexOf(QLatin1Char('"'), imageStart.size());
        *picture = part.mid(imageStart.size(), end < 0 ? -1 : end - imageStart.size());
        link->clear();
    } else if (part.startsWith(slideshowStart, Qt::CaseInsensitive)) {
        const int end = part.indexOf(QLatin1Char('"'), slideshowStart.size());
        *link = part.mid(slideshowStart.size(), end < 0 ? -1 : end - slideshowStart.size());
        *picture = link->section(QLatin1Char('+'), 0, 0);
    } else {
        return false;
    }
    return !picture->isEmpty();
}

void VTextBrowser::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_pictureSaving) {
        m_contextPos = event->pos();
        showStandardMenu(event->globalPos());
        return;
    }

    QTextCursor left = cursorForPosition(event->pos());
    QTextCursor right = left;
    left.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    right.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    QString picture;
    QString link;
    if (!pictureOfSelection(left, &picture, &link))
        pictureOfSelection(right, &picture, &link);
    if (picture.isEmpty()) {
        m_contextPos = event->pos();
        showStandardMenu(event->globalPos());
        return;
    }

    QFile file(picture);
    if (!file.open(QIODevice::ReadOnly)) {
        VDEBUG("Chat") << "The picture under the mouse cannot be opened:" << file.errorString();
        return;
    }
    file.close();
    if (picture.startsWith(QLatin1String(":/"))) {
        m_contextPos = event->pos();
        showStandardMenu(event->globalPos());
        return;
    }

    const QString show = tr("Show");
    const QString addSmiley = tr("Add Smiley");
    const QString saveImage = tr("Save Image as...");
    const QString showInBrowser = tr("Show in file browser");
    QMenu menu;
    if (!link.isEmpty())
        menu.addAction(show);
    menu.addAction(addSmiley);
    menu.addAction(saveImage);
    if (!link.isEmpty())
        menu.addAction(showInBrowser);
    const QAction *chosen = menu.exec(event->globalPos());
    if (!chosen)
        return;
    const QString text = chosen->text();
    if (text == show) {
        const QStringList parts = link.split(QLatin1Char('+'));
        VContactList contacts;
        for (int i = 1; i < parts.size(); ++i)
            contacts.append(VContact(parts.at(i).toInt()));
        VComponentCommunication::emitActivateSingleScreenshoot(contacts, parts.constFirst());
    } else if (text == addSmiley) {
        addToSmileys(picture);
    } else if (text == saveImage) {
        saveAsJpeg(picture);
    } else if (text == showInBrowser) {
        VOperatingSystem::openFolderAndSelectFile(picture);
    }
}

void VTextBrowser::showStandardMenu(const QPoint &globalPos)
{
    auto menu = std::make_unique<QMenu>();
    QAction *copyAction = menu->addAction(tr("&Copy"), QKeySequence::Copy, this, &QTextEdit::copy);
    copyAction->setEnabled(m_copyAvailable);
    QAction *anchorAction
        = menu->addAction(tr("Copy &Link Location"), this, &VTextBrowser::slotCopyAnchor);
    anchorAction->setEnabled(!anchorAt(m_contextPos).isEmpty());
    menu->addSeparator();
    QAction *selectAction
        = menu->addAction(tr("&Select All"), QKeySequence::SelectAll, this, &QTextEdit::selectAll);
    selectAction->setEnabled(m_hasText);
    if (m_correction) {
        menu->addAction(
            tr("Change your last &message"), this, &VTextBrowser::sendChangeLastMessage);
    }
    menu->exec(globalPos);
}

void VTextBrowser::addToSmileys(const QString &picture)
{
    const QString smileys = VDir::smileysPath(true);
    QImage image;
    if (image.load(picture, "gif")) {
        // GIF pictures keep their animation: the file itself is stored.
        VSmileyStore::saveInFavourites(picture, smileys);
        return;
    }
    const char *format = nullptr;
    for (const char *candidate : { "mng", "bmp", "jpg", "png", "ppm", "xbm" }) {
        if (image.load(picture, candidate)) {
            format = candidate;
            break;
        }
    }
    if (!format) {
        VSmileyStore::saveInFavourites(picture, smileys);
        return;
    }

    if (image.width() > VSmileyStore::maxSide)
        image = image.scaledToWidth(VSmileyStore::maxSide, Qt::SmoothTransformation);
    if (image.height() > VSmileyStore::maxSide)
        image = image.scaledToHeight(VSmileyStore::maxSide, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format) || encoded.isEmpty()) {
        // Some formats (MNG) are read only: the picture is stored as it came.
        VDEBUG("Chat") << "The picture cannot be encoded as" << format << "- stored as it is";
        VSmileyStore::saveInFavourites(picture, smileys);
        return;
    }
    if (VSmileyStore::isTooBig(encoded.size())) {
        QWidget *grandparent = parentWidget() ? parentWidget()->parentWidget() : nullptr;
        VMessageBox::information(grandparent, tr("Vorlyn"),
            tr("The selected pixmap is bigger than 100kb and will not be selected."),
            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // The scaled copy only passes through a private folder, which goes with it.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        VDEBUG("Chat") << "No private temporary folder:" << folder.errorString();
        return;
    }
    QTemporaryFile copy(folder.filePath(QStringLiteral("smiley-XXXXXX")));
    if (!copy.open() || copy.write(encoded) != encoded.size() || !copy.flush()) {
        VDEBUG("Chat") << "The scaled picture cannot be written:" << copy.errorString();
        return;
    }
    VSmileyStore::saveInFavourites(copy.fileName(), smileys);
}

void VTextBrowser::saveAsJpeg(const QString &picture)
{
    VSettings core(QStringLiteral("core"), ProgramScope);
    core.beginGroup(QStringLiteral("lastpath"));
    const QString last = core.value(QStringLiteral("smiley"), VDir::myPicturesPath()).toString();
    QString name = QFileDialog::getSaveFileName(this, tr("Save Smiley as..."),
        last + QLatin1Char('/') + QFileInfo(picture).fileName(),
        tr("Joint Photographic Experts Group") + QLatin1String(" (*.jpeg *.jpg)"));
    if (name.isEmpty()) {
        core.endGroup();
        return;
    }
    if (!name.endsWith(QLatin1String(".jpg")) && !name.endsWith(QLatin1String(".jpeg")))
        name += QLatin1String(".jpg");
    core.setValue(QStringLiteral("smiley"), QFileInfo(name).absolutePath());
    core.endGroup();

    QImage image;
    if (!image.load(picture)) {
        VDEBUG("Chat") << "The picture cannot be read, nothing saved";
        return;
    }
    if (!image.save(name, "jpg", 100))
        VDEBUG("Chat") << "The picture cannot be written as JPEG";
}

} // namespace vorlyn
