#include "vinputsmileyframe.h"

#include "vdebug.h"
#include "vdesktop.h"
#include "vdir.h"
#include "vinputsmiley.h"
#include "vpalette.h"
#include "vsmileystore.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QResource>
#include <QTimer>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

constexpr int VInputSmileyFrame_columns = 10;
constexpr int VInputSmileyFrame_pictureSide = 24;
constexpr int VInputSmileyFrame_cellSide = 26;
constexpr int VInputSmileyFrame_relayMs = 20;

} // namespace

VInputSmileyClass::VInputSmileyClass(QWidget *parent)
    : QFrame(parent)
    , m_label(new QLabel(this))
{
    setFrameStyle(QFrame::NoFrame);
    setMinimumHeight(24);
    setMaximumHeight(24);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 3, 3, 3);
    layout->setSpacing(2);
    layout->addWidget(m_label);
    QColor colour = VPalette::color(VPalette::UsersChoice);
    colour.setAlpha(100);
    VDesktop::setBackgroundColor(this, colour);
}

VInputSmileyClass::~VInputSmileyClass() = default;

void VInputSmileyClass::setText(const QString &text)
{
    m_Text = text;
    m_label->setText(text);
}

void VInputSmileyClass::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT clicked();
    QFrame::mousePressEvent(event);
}

VInputSmileyFrame::VInputSmileyFrame(QWidget *parent)
    : QWidget(parent)
    , m_header(new VInputSmileyClass(this))
    , m_gridContainer(new QWidget(this))
    , m_grid(new QGridLayout(m_gridContainer))
{
    m_grid->setSpacing(0);
    m_grid->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_gridContainer);
    m_header->setText(tr("No Name"));
    connect(m_header, &VInputSmileyClass::clicked, this, &VInputSmileyFrame::slotHideSmileysTimer);
}

VInputSmileyFrame::~VInputSmileyFrame() = default;

void VInputSmileyFrame::setTheme(const QString &theme)
{
    m_Theme = theme;
    if (theme == QLatin1String("default")) {
        VSmileyStore::shortcutTable().clear();
        m_sounds.clear();
    }
    init();
}

QString VInputSmileyFrame::title() const
{
    return m_header->text();
}

QList<VInputSmiley *> VInputSmileyFrame::smileys() const
{
    QList<VInputSmiley *> cells;
    for (int i = 0; i < m_grid->count(); ++i) {
        if (auto *cell = qobject_cast<VInputSmiley *>(m_grid->itemAt(i)->widget()))
            cells.append(cell);
    }
    return cells;
}

bool VInputSmileyFrame::parseTheme(const QByteArray &bytes, QString *title, QList<Record> *records)
{
    // The files are read one byte a character, whatever encoding they declare.
    QDomDocument document(QStringLiteral("smileys"));
    if (!document.setContent(QString::fromLatin1(bytes)))
        return false;
    title->clear();
    records->clear();
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull();
         node = node.nextSibling()) {
        const QString name = node.nodeName().toLower();
        const QDomElement element = node.toElement();
        if (name == QLatin1String("name"))
            *title = element.text();
        if (name == QLatin1String("author")) {
            const QString author = element.text();
            if (!author.isEmpty())
                *title += QLatin1String(" - ") + author;
        }
        if (name == QLatin1String("image")) {
            records->append({ element.attribute(QStringLiteral("id")),
                element.attribute(QStringLiteral("name")), element.attribute(QStringLiteral("tr")),
                element.attribute(QStringLiteral("shortcut")),
                element.attribute(QStringLiteral("shortcutex")),
                element.attribute(QStringLiteral("sound")) });
        }
    }
    return true;
}

void VInputSmileyFrame::init()
{
    if (m_Theme.isEmpty()) {
        VDEBUG("Chat") << "Smiley theme name is empty and cannot be loaded.";
        return;
    }
    if (m_Theme == QLatin1String("favorites"))
        initFavourites();
    else
        initTheme();
}

void VInputSmileyFrame::place(VInputSmiley *cell, int index)
{
    m_grid->addWidget(cell, index / VInputSmileyFrame_columns, index % VInputSmileyFrame_columns);
}

void VInputSmileyFrame::initTheme()
{
    const QString folder = VDir::defaultSmileysPath(true) + QLatin1Char('/') + m_Theme;
    QFile file(folder + QStringLiteral("/smileys.xml"));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    QString title;
    QList<Record> records;
    if (!parseTheme(bytes, &title, &records))
        return;
    m_header->setText(title);
    QResource::registerResource(folder + QStringLiteral("/smileys.res"));

    QMap<QString, QString> &shortcuts = VSmileyStore::shortcutTable();
    int index = 0;
    for (const Record &record : std::as_const(records)) {
        const QStringList parts = record.shortcut.split(QLatin1Char(' '));
        for (const QString &part : parts)
            shortcuts.insert(part, record.name);
        if (!record.shortcutex.isEmpty()) {
            const QStringList more = record.shortcutex.split(QLatin1Char(' '));
            for (const QString &part : more)
                shortcuts.insert(part, record.name);
        }
        if (!record.sound.isEmpty())
            m_sounds.insert(record.name, record.sound);

        auto *cell = new VInputSmiley(m_gridContainer);
        cell->setPixmap(QPixmap::fromImage(
            QImage(record.name)
                .scaled(VInputSmileyFrame_pictureSide, VInputSmileyFrame_pictureSide,
                    Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        cell->setRes(record.name);
        cell->setToolTipHeader(record.tr);
        cell->setToolTip(record.shortcut);
        cell->setFixedSize(VInputSmileyFrame_cellSide, VInputSmileyFrame_cellSide);
        connect(cell, &VInputSmiley::clicked, this, &VInputSmileyFrame::slotSmileyTimer);
        place(cell, index++);
    }
}

void VInputSmileyFrame::initFavourites()
{
    m_header->setText(tr("My Emoticons"));
    const QString folder = VDir::smileysPath(true);
    const int listed
        = int(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted).size());
    const QStringList accepted = VSmileyStore::acceptedFavourites(folder);

    for (VInputSmiley *cell : std::as_const(m_favourites)) {
        m_grid->removeWidget(cell);
        delete cell;
    }
    m_favourites.clear();
    if (m_spacer) {
        m_grid->removeItem(m_spacer);
        delete m_spacer;
        m_spacer = nullptr;
    }

    int index = 0;
    for (const QString &name : accepted) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            VDEBUG("Chat") << "Image" << name << "is not readable";
            continue;
        }
        auto *cell = new VInputSmiley(m_gridContainer);
        const bool animated = QImageReader(&file).supportsAnimation();
        if (animated) {
            file.close();
            // The animation goes with its cell, so that a reload stops the old ones.
            auto *movie = new QMovie(path, QByteArray(), cell);
            movie->start();
            const QSize size = movie->currentImage().size().scaled(
                VInputSmileyFrame_pictureSide, VInputSmileyFrame_pictureSide, Qt::KeepAspectRatio);
            movie->stop();
            movie->setScaledSize(size);
            movie->start();
            cell->setMovie(movie);
        } else {
            file.seek(0);
            const QByteArray bytes = file.readAll();
            file.close();
            cell->setPixmap(
                QPixmap::fromImage(QImage::fromData(bytes).scaled(VInputSmileyFrame_pictureSide,
                    VInputSmileyFrame_pictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
        cell->setRes(path);
        cell->setFixedSize(VInputSmileyFrame_cellSide, VInputSmileyFrame_cellSide);
        connect(cell, &VInputSmiley::add, this, &VInputSmileyFrame::add);
        connect(cell, &VInputSmiley::clicked, this, &VInputSmileyFrame::slotSmileyTimer);
        connect(cell, &VInputSmiley::hid, this, &VInputSmileyFrame::hid);
        m_favourites.append(cell);
        place(cell, index++);
    }
    if (listed < VInputSmileyFrame_columns) {
        m_spacer = new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum);
        m_grid->addItem(
            m_spacer, index / VInputSmileyFrame_columns, index % VInputSmileyFrame_columns, 1, 1);
    }
}

void VInputSmileyFrame::slotHideSmileysTimer()
{
    QTimer::singleShot(VInputSmileyFrame_relayMs, this, &VInputSmileyFrame::slotHideSmileys);
}

void VInputSmileyFrame::slotHideSmileys()
{
    m_gridContainer->setVisible(m_gridContainer->isHidden());
}

void VInputSmileyFrame::slotSmileyTimer()
{
    m_clicked = qobject_cast<VInputSmiley *>(sender());
    if (m_clicked)
        QTimer::singleShot(VInputSmileyFrame_relayMs, this, &VInputSmileyFrame::slotSmiley);
}

void VInputSmileyFrame::slotSmiley()
{
    if (m_clicked)
        Q_EMIT clicked(m_clicked->res(), m_Theme);
}

} // namespace vorlyn
