#include "vpiemenu.h"

#include "vcomponentlauncher.h"
#include "voperatingsystem.h"
#include "vpiemenu_slice.h"
#include "vpiemenuwidget.h"
#include "vsettings.h"
#include "vtooltip.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace {

struct VPieMenu_KnownSlice
{
    const char *picture;
    const char *toolTipPicture;
    const char *text;
    const char *video;
};

// Indexed by the known slice type; entry 0 is unused.
const VPieMenu_KnownSlice VPieMenu_knownSlices[8] = {
    { nullptr, nullptr, nullptr, nullptr },
    { ":/infocenter-32x32.png", ":/infocenter-32x32.png",
        QT_TRANSLATE_NOOP("vorlyn::VPieMenu",
            "<b>Info center</b><br>Log entries of everything you have done with this user."),
        nullptr },
    { ":/chat-32x32.png", ":/chat-32x32.png",
        QT_TRANSLATE_NOOP("vorlyn::VPieMenu", "<b>Chat</b><br>Chat with this user"),
        "rovedavov-chat" },
    { ":/adressbook-32x32.png", ":/adressbook-32x32.png",
        QT_TRANSLATE_NOOP("vorlyn::VPieMenu",
            "<b>Address book</b><br>View his public data.<br>You can change it if "
            "bewildering.<br>(e.g. his nickname)"),
        nullptr },
    { nullptr, ":/phone_vchat-32x32.png",
        QT_TRANSLATE_NOOP("vorlyn::VPieMenu",
            "<b>Call & Video chat</b><br>Call him via Phone, Voice over IP (VoIP) or Video chat"),
        nullptr },
    { ":/filetransfer-32x32.png", ":/filetransfer-32x32.png",
        QT_TRANSLATE_NOOP("vorlyn::VPieMenu", "<b>File transfer</b><br>Send him files"), nullptr },
    { ":/webfolder-32x32.png", ":/webfolder-32x32.png",
        QT_TRANSLATE_NOOP("vorlyn::VPieMenu",
            "<b>Web folder</b><br>Download (or upload) files from his public folders"),
        "rovedavov-webfolder1" },
    { ":/slideshow-32x32.png", ":/slideshow-32x32.png",
        QT_TRANSLATE_NOOP("vorlyn::VPieMenu", "<b>Slideshow</b><br>Send him pictures"),
        "rovedavov-slideshow" },
};

// The call and video chat icon of the program style's standard pixmaps.
constexpr QStyle::StandardPixmap VPieMenu_phoneStandardPixmap = QStyle::StandardPixmap(0xF0000086);

} // namespace

namespace vorlyn {

QMap<int, VPieMenu_Slice *> VPieMenu::s_defaultSlices;
bool VPieMenu::s_quickSelect = false;
unsigned int VPieMenu::s_animationSpeed = 300;
bool VPieMenu::s_justInitialized = false;

VPieMenu::VPieMenu(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (!s_justInitialized)
        loadSettings();
    if (s_defaultSlices.isEmpty()) {
        for (int type = InfoCenterSlice; type <= WebFolderSlice; ++type)
            s_defaultSlices.insert(type - 1, createKnownSlice(VPieMenuKnownSlicesType(type)));
    }
}

VPieMenu::~VPieMenu()
{
    // Deleted while its pop-up is open: the pop-down never reaches this object, so the raised
    // priorities are put back here.
    if (m_visible)
        restorePriorities();
    qDeleteAll(m_overrides);
}

void VPieMenu::restorePriorities()
{
    QThread::currentThread()->setPriority(m_savedThreadPriority == QThread::InheritPriority
            ? QThread::NormalPriority
            : m_savedThreadPriority);
    VOperatingSystem::changeProcessPriority(m_savedProcessPriority);
}

VPieMenu_Slice *VPieMenu::createKnownSlice(VPieMenuKnownSlicesType type)
{
    auto *slice = new VPieMenu_Slice;
    if (type < InfoCenterSlice || type > SlideshowSlice)
        return slice;
    const VPieMenu_KnownSlice &known = VPieMenu_knownSlices[type];
    slice->type = type;
    if (known.picture) {
        slice->picture = QPixmap(QString::fromLatin1(known.picture));
    } else if (QStyle *style = QApplication::style()) {
        slice->picture = style->standardIcon(VPieMenu_phoneStandardPixmap).pixmap(32, 32);
    }
    const QString text
        = QCoreApplication::translate("vorlyn::VPieMenu", known.text, "tooltip text in piemenu");
    const QString picture = QString::fromLatin1(known.toolTipPicture);
    slice->text = known.video
        ? VToolTip::composeVideoToolTip(text, picture, QString::fromLatin1(known.video))
        : VToolTip::compose(text, picture);
    return slice;
}

void VPieMenu::executeKnownSliceCommand(VPieMenuKnownSlicesType type, VContact contact)
{
    if (!contact.isValid())
        return;
    // The pie menu never does a feature's work: it asks the feature launcher, and the plug-in
    // that owns the feature answers.
    switch (type) {
    case InfoCenterSlice:
        VComponentLauncher::emitOpenInfoCenter(contact, VComponentLauncher::ChatHistory);
        break;
    case ChatSlice:
        VComponentLauncher::emitOpenChat(contact);
        break;
    case AddressBookSlice:
        VComponentLauncher::emitOpenAdressManager(contact);
        break;
    case PhoneSlice:
        VComponentLauncher::emitOpenPhone(contact, false);
        break;
    case FileTransferSlice:
        VComponentLauncher::emitOpenFt(contact);
        break;
    case WebFolderSlice:
        VComponentLauncher::emitOpenWebfolder(contact);
        break;
    case SlideshowSlice:
        VComponentLauncher::emitOpenSlideshow(contact);
        break;
    case NoKnownSlice:
        break;
    }
}

void VPieMenu::popup(QWidget *widget, QRect rect)
{
    QThread *thread = QThread::currentThread();
    m_savedThreadPriority = thread->priority();
    thread->setPriority(QThread::HighestPriority);
    m_savedProcessPriority = VOperatingSystem::processPriority();
    VOperatingSystem::changeProcessPriority(QThread::HighestPriority);

    m_visible = true;
    auto *window = new VPieMenuWidget;
    const int count = int(s_defaultSlices.size());
    for (int i = 0; i < count; ++i) {
        const VPieMenu_Slice *slice = m_overrides.value(i, s_defaultSlices.value(i));
        window->addSlice(slice->picture, slice->text, !m_removed.contains(i), slice->offset);
    }
    connect(window, &VPieMenuWidget::signalOnSliceClicked, this, &VPieMenu::soonSliceClicked,
        Qt::QueuedConnection);
    connect(window, &QObject::destroyed, this, &VPieMenu::soonPoppedDown, Qt::QueuedConnection);
    window->popup(widget, rect);
}

void VPieMenu::soonSliceClicked(int position)
{
    if (m_removed.contains(position))
        return;
    if (VPieMenu_Slice *slice = m_overrides.value(position)) {
        if (slice->type == NoKnownSlice) {
            Q_EMIT slice->signalOnClicked();
            return;
        }
        executeKnownSliceCommand(VPieMenuKnownSlicesType(slice->type), m_contact);
        return;
    }
    if (const VPieMenu_Slice *slice = s_defaultSlices.value(position))
        executeKnownSliceCommand(VPieMenuKnownSlicesType(slice->type), m_contact);
}

void VPieMenu::soonPoppedDown()
{
    restorePriorities();
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
    else
        m_visible = false;
}

void VPieMenu::replaceSlice(int position, QPixmap picture, QPoint offset, QObject *receiver,
    const char *member, QString text)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    delete m_overrides.take(position);
    auto *slice = new VPieMenu_Slice;
    slice->picture = picture;
    slice->text = text;
    slice->offset = offset;
    slice->type = NoKnownSlice;
    if (receiver && member)
        connect(slice, SIGNAL(signalOnClicked()), receiver, member);
    m_overrides.insert(position, slice);
    m_removed.remove(position);
}

void VPieMenu::replaceSlice(VPieMenuKnownSlicesType which, VPieMenuKnownSlicesType by,
    QObject *receiver, const char *member)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    int position = -1;
    for (auto it = s_defaultSlices.cbegin(); it != s_defaultSlices.cend(); ++it) {
        if (it.value()->type == which) {
            position = it.key();
            break;
        }
    }
    if (position < 0)
        return;
    delete m_overrides.take(position);
    VPieMenu_Slice *slice = createKnownSlice(by);
    if (receiver && member) {
        slice->type = NoKnownSlice;
        connect(slice, SIGNAL(signalOnClicked()), receiver, member);
    }
    m_overrides.insert(position, slice);
    m_removed.remove(position);
}

void VPieMenu::removeSlice(int position)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_removed.insert(position);
}

void VPieMenu::loadSettings()
{
    s_justInitialized = true;
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("piemenu"));
    s_quickSelect = settings.value(QStringLiteral("quickselect"), false).toBool();
    const quint64 speed
        = quint64(settings.value(QStringLiteral("animationspeed"), 300).toLongLong());
    s_animationSpeed = speed > 18000 ? 300 : unsigned(speed);
    settings.endGroup();
}

void VPieMenu::saveSettings()
{
    if (!VContact::currentUser().isValid())
        return;
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("piemenu"));
    settings.setValue(QStringLiteral("quickselect"), s_quickSelect);
    settings.setValue(QStringLiteral("animationspeed"), s_animationSpeed);
    settings.endGroup();
}

} // namespace vorlyn
