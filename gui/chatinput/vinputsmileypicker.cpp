#include "vinputsmileypicker.h"

#include "vdesktop.h"
#include "vdir.h"
#include "vinputsmileyframe.h"
#include "vmenuitem.h"
#include "vmessagebox.h"
#include "vsmileystore.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

constexpr int VInputSmileyPicker_relayMs = 20;
constexpr int VInputSmileyPicker_areaHeight = 250;

} // namespace

VInputSmileyArea::VInputSmileyArea(QWidget *parent)
    : QScrollArea(parent)
    , m_column(nullptr)
    , m_defaultFrame(nullptr)
    , m_favouritesFrame(nullptr)
{
    setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    VDesktop::setBackgroundColor(content, QColor(QStringLiteral("#ffffff")));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QStringList themes = QDir(VDir::defaultSmileysPath(true))
                             .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The default frame always exists: the sound lookups ask it.
    m_defaultFrame = new VInputSmileyFrame(content);
    if (themes.removeAll(QStringLiteral("default")) > 0) {
        m_defaultFrame->setTheme(QStringLiteral("default"));
        connect(m_defaultFrame, &VInputSmileyFrame::clicked, this,
            &VInputSmileyArea::slotSmileyClicked);
        m_column->addWidget(m_defaultFrame);
    } else {
        m_defaultFrame->hide();
    }
    for (const QString &theme : std::as_const(themes)) {
        auto *frame = new VInputSmileyFrame(content);
        frame->setTheme(theme);
        connect(frame, &VInputSmileyFrame::clicked, this, &VInputSmileyArea::slotSmileyClicked);
        m_column->addWidget(frame);
    }
    m_favouritesFrame = new VInputSmileyFrame(content);
    connect(m_favouritesFrame, &VInputSmileyFrame::add, this, &VInputSmileyArea::add);
    connect(
        m_favouritesFrame, &VInputSmileyFrame::clicked, this, &VInputSmileyArea::slotSmileyClicked);
    connect(m_favouritesFrame, &VInputSmileyFrame::hid, this, &VInputSmileyArea::hid);
    m_column->addWidget(m_favouritesFrame);
    m_column->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    setWidget(content);
}

VInputSmileyArea::~VInputSmileyArea() = default;

QList<VInputSmileyFrame *> VInputSmileyArea::frames() const
{
    QList<VInputSmileyFrame *> list;
    for (int i = 0; i < m_column->count(); ++i) {
        auto *frame = qobject_cast<VInputSmileyFrame *>(m_column->itemAt(i)->widget());
        if (frame && frame != m_favouritesFrame)
            list.append(frame);
    }
    return list;
}

void VInputSmileyArea::reloadFavourites()
{
    if (m_favouritesFrame)
        m_favouritesFrame->setTheme(QStringLiteral("favorites"));
}

void VInputSmileyArea::slotSmileyClicked(const QString &res, const QString &theme)
{
    Q_EMIT clicked(res, theme);
}

VInputSmileyAreaReal::VInputSmileyAreaReal(QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_area(new VInputSmileyArea(this))
    , m_addEntry(new VMenuItem(this))
{
    setFrameStyle(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area->setMinimumSize(0, VInputSmileyPicker_areaHeight);
    m_area->setMaximumSize(QWIDGETSIZE_MAX, VInputSmileyPicker_areaHeight);
    layout->addWidget(m_area);
    m_addEntry->setText(tr("Add an Emoticon... (F9)"));
    layout->addWidget(m_addEntry);
    connect(m_area, &VInputSmileyArea::add, this, &VInputSmileyAreaReal::slotMoreTimer);
    connect(m_area, &VInputSmileyArea::clicked, this, &VInputSmileyAreaReal::slotSmileyClicked);
    connect(m_area, &VInputSmileyArea::hid, this, &QWidget::close);
    connect(m_addEntry, &VMenuItem::clicked, this, &VInputSmileyAreaReal::slotMoreTimer);
}

VInputSmileyAreaReal::~VInputSmileyAreaReal() = default;

void VInputSmileyAreaReal::setMoreSmileys(bool on)
{
    m_IsMoreSmileys = on;
    m_addEntry->setVisible(on);
}

void VInputSmileyAreaReal::hideEvent(QHideEvent *event)
{
    Q_EMIT hid();
    QFrame::hideEvent(event);
}

void VInputSmileyAreaReal::slotSmileyClicked(const QString &res, const QString &theme)
{
    Q_EMIT clicked(res, theme);
    close();
}

void VInputSmileyAreaReal::slotMoreTimer()
{
    QTimer::singleShot(VInputSmileyPicker_relayMs, this, &VInputSmileyAreaReal::slotMore);
}

void VInputSmileyAreaReal::slotMore()
{
    Q_EMIT clicked(QStringLiteral("more"), QStringLiteral("default"));
    close();
}

VInputSmileyPicker::VInputSmileyPicker(QWidget *parent)
    : QToolButton(parent)
    , m_popup(nullptr)
{
    setCheckable(true);
    connect(this, &QAbstractButton::clicked, this, &VInputSmileyPicker::slotSmileys);
    m_popup = new VInputSmileyAreaReal(this);
    m_popup->setMoreSmileys(true);
    connect(m_popup, &VInputSmileyAreaReal::hid, this, &VInputSmileyPicker::slotPopupClosed);
    connect(m_popup, &VInputSmileyAreaReal::clicked, this, &VInputSmileyPicker::slotSmileyClicked);
}

VInputSmileyPicker::~VInputSmileyPicker() = default;

void VInputSmileyPicker::addSmiley()
{
    slotSmileyClicked(QStringLiteral("more"), QString());
}

void VInputSmileyPicker::enableFavorites(bool on)
{
    m_popup->setMoreSmileys(on);
    m_popup->area()->favouritesFrame()->setVisible(on);
}

bool VInputSmileyPicker::isEnableFavorites() const
{
    return m_popup->isMoreSmileys();
}

QString VInputSmileyPicker::smileyFromShortcut(const QString &shortcut) const
{
    return VSmileyStore::shortcutTable().value(shortcut);
}

QString VInputSmileyPicker::soundFromImage(const QString &image) const
{
    return m_popup->area()->defaultFrame()->soundFromImage(image);
}

QMap<QString, QString> VInputSmileyPicker::smileyMap() const
{
    return VSmileyStore::shortcutTable();
}

void VInputSmileyPicker::slotSmileysTimer()
{
    QTimer::singleShot(VInputSmileyPicker_relayMs, this, &VInputSmileyPicker::slotSmileys);
}

void VInputSmileyPicker::slotSmileys()
{
    if (!isChecked()) {
        m_popup->hide();
        return;
    }
    QPoint p = mapToGlobal(rect().bottomLeft());
    p.setX(qMax(0, p.x()));
    p.setY(qMax(0, p.y()));
    // The favourites are read before the popup is measured, and the popup takes its size
    // now: the size it shows with is the one that must fit on the screen.
    m_popup->area()->reloadFavourites();
    m_popup->adjustSize();
    const QSize hint = m_popup->size();
    QScreen *screen = QGuiApplication::screenAt(p);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen ? screen->geometry() : QRect();
    // Right-aligned with the button when it would leave the screen, above it near the bottom.
    if (geometry.width() < p.x() + hint.width())
        p.rx() += width() - hint.width();
    if (geometry.height() < p.y() + hint.height() + 2)
        p.ry() += 2 - height() - hint.height();
    m_popup->move(p);
    m_popup->show();
}

void VInputSmileyPicker::slotPopupClosed()
{
    setChecked(false);
    repaint();
    if (QWidget *top = window())
        top->activateWindow();
}

void VInputSmileyPicker::slotSmileyClicked(const QString &res, const QString &theme)
{
    Q_UNUSED(theme);
    if (res == QLatin1String("more"))
        addFromFile();
    else
        Q_EMIT smiley(res);
}

QString VInputSmileyPicker::saveInFavourites(QString path)
{
    return VSmileyStore::saveInFavourites(path, VDir::smileysPath(true));
}

QString VInputSmileyPicker::fileDialogFilter() const
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const QByteArray &format : formats)
        patterns.append(QStringLiteral("*.%1").arg(QString::fromLatin1(format)));
    QStringList entries;
    entries.append(tr("All Supported Types") + QStringLiteral(" (")
        + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    for (const QByteArray &raw : formats) {
        const QString format = QString::fromLatin1(raw);
        // A format of a pair whose entry is there already adds nothing.
        if (entries.mid(1).join(QStringLiteral(";;")).contains(format))
            continue;
        QString entry;
        if (format == QLatin1String("bmp"))
            entry = tr("Windows Bitmap") + QStringLiteral(" (*.bmp)");
        else if (format == QLatin1String("gif"))
            entry = tr("Graphic Interchange Format") + QStringLiteral(" (*.gif)");
        else if (format == QLatin1String("svg"))
            entry = tr("Scaleable Vector Graphics") + QStringLiteral(" (*.svg)");
        else if (format == QLatin1String("jpeg") || format == QLatin1String("jpg"))
            entry = tr("Joint Photographic Experts Group") + QStringLiteral(" (*.jpeg *.jpg)");
        else if (format == QLatin1String("mng"))
            entry = tr("Multiple-image Network Graphics") + QStringLiteral(" (*.mng)");
        else if (format == QLatin1String("png"))
            entry = tr("Portable Network Graphics") + QStringLiteral(" (*.png)");
        else if (format == QLatin1String("pbm") || format == QLatin1String("ppm"))
            entry = tr("Portable Bitmap") + QStringLiteral(" (*.pbm *.ppm)");
        else if (format == QLatin1String("pgm"))
            entry = tr("Portable Graymap") + QStringLiteral(" (*.pgm)");
        else if (format == QLatin1String("xbm") || format == QLatin1String("xpm"))
            entry = tr("X11 Bitmap") + QStringLiteral(" (*.xbm *.xpm)");
        else if (format == QLatin1String("ico"))
            entry = tr("Icon Image File Format") + QStringLiteral(" (*.ico)");
        else if (format == QLatin1String("jp2") || format == QLatin1String("j2k"))
            entry = tr("JPEG 2000") + QStringLiteral(" (*.jp2 *.j2k)");
        else if (format == QLatin1String("tif") || format == QLatin1String("tiff"))
            entry = tr("Tagged Image File Format") + QStringLiteral(" (*.tif *.tiff)");
        else
            entry = tr("Unknown Format") + QStringLiteral(" (*.%1)").arg(format);
        entries.append(entry);
    }
    return entries.join(QStringLiteral(";;"));
}

void VInputSmileyPicker::addFromFile()
{
    const QString file = QFileDialog::getOpenFileName(
        parentWidget(), tr("Choose Smiley"), VDir::myPicturesPath(), fileDialogFilter());
    if (file.isEmpty())
        return;
    QString stored;
    const VSmileyStore::AddResult result
        = VSmileyStore::addFromFile(file, VDir::smileysPath(true), &stored);
    QString refusal;
    if (result == VSmileyStore::TooLarge)
        refusal = tr("The selected pixmap is bigger than 200x200 pixel.");
    else if (result == VSmileyStore::TooBig)
        refusal = tr("The selected pixmap is bigger than 100kb and will not be selected.");
    if (!refusal.isEmpty()) {
        QWidget *owner = parentWidget() ? parentWidget()->parentWidget() : nullptr;
        VMessageBox::information(owner, tr("Vorlyn"), refusal, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (result == VSmileyStore::Added)
        Q_EMIT smiley(stored);
}

} // namespace vorlyn
