#include "vorlynproductad.h"

#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vdebug.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vorlynadinfobrowser.h"
#include "vorlynproductadmessageapp.h"
#include "vorlynproductadmessageweb.h"
#include "vorlynutilities.h"
#include "vsettings.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QTimerEvent>

namespace vorlyn {

namespace {

QPointer<VorlynProductAd> s_vorlynProductAd;
QMutex s_vorlynProductAdMutex;

const char s_productAdGroup[] = "productad";

// Settings pages of the settings dialog that messages open.
enum VorlynProductAdSettingsPage {
    MessengerAccountsPage = 12,
    SocialNetworkAccountsPage = 13,
    ExternalDialInPage = 19,
    CallForwardingPage = 21,
    CallDispatchPage = 22,
};

enum class VorlynProductAdKind { App, Web, Downloads };

// The source text and its translator comment (part of the translation key), or none.
struct VorlynProductAdText
{
    const char *source;
    const char *comment;
};

struct VorlynProductAdEntry
{
    int id;
    const char *icon;
    VorlynProductAdText text;
    VorlynProductAdKind kind;
    int action; // App: the action; Web: unused
    int argument; // App: page or payment destination, -1 for none
    const char *topic; // Web: the info panel topic
};

using K = VorlynProductAdKind;
using A = VorlynProductAdMessageApp;
using P = VComponentLauncher;

const VorlynProductAdEntry s_vorlynProductAdTable[] = {
    { 0, ":/piggybank-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Unlimited calls with our flatrates"), nullptr },
        K::App, A::OpenPayment, P::FlatRates, nullptr },
    { 1, ":/two-minutes-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "The first two minutes of each call are free"),
            nullptr },
        K::App, A::OpenPayment, P::Rates, nullptr },
    { 2, ":/forwarding-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Call forwarding means you can always be contacted"),
            nullptr },
        K::App, A::OpenSettingsPage, CallForwardingPage, nullptr },
    { 4, ":/voip-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Our best VoIP rates"), nullptr }, K::App,
        A::OpenPayment, P::Rates, nullptr },
    { 5, ":/voip-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Display your phone number when calling with VoIP"),
            nullptr },
        K::App, A::OpenSettingsPage, CallDispatchPage, nullptr },
    { 6, ":/mailbox-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Use the free answerphone service"), nullptr },
        K::Web, 0, -1, "voip" },
    { 7, ":/voip-24x24.png",
        { QT_TRANSLATE_NOOP(
              "VorlynProductAd", "Call at great rates with vorlyn, to landlines or mobiles"),
            nullptr },
        K::App, A::OpenPayment, P::Rates, nullptr },
    { 8, ":/voip-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Call friends for free"), nullptr }, K::Web, 0, -1,
        "voip" },
    { 9, ":/voip-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Be called on several numbers at once"), nullptr },
        K::App, A::OpenSettingsPage, CallForwardingPage, nullptr },
    { 10, ":/globe_blue-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Unlimited calls all over the world"), nullptr },
        K::App, A::OpenPayment, P::FlatRates, nullptr },
    { 11, ":/eu-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Unlimited calls to Europe"), nullptr }, K::App,
        A::OpenPayment, P::FlatRates, nullptr },
    { 12, ":/us-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Unlimited calls to USA / Canada"), nullptr },
        K::App, A::OpenPayment, P::FlatRates, nullptr },
    { 13, ":/gb-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Unlimited calls to UK / Republic of Ireland"),
            nullptr },
        K::App, A::OpenPayment, P::FlatRates, nullptr },
    { 14, ":/worldflag-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd",
              "Reduce your call costs - vorlyn offers a wide range of flatrates for individual "
              "countries"),
            nullptr },
        K::App, A::OpenPayment, P::FlatRates, nullptr },
    { 15, ":/de-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Unlimited calls to Germany"), nullptr }, K::App,
        A::OpenPayment, P::FlatRates, nullptr },
    { 16, ":/phone-24x24.png",
        { QT_TRANSLATE_NOOP(
              "VorlynProductAd", "In vorlyn, you can also be contacted from regular phones"),
            nullptr },
        K::App, A::OpenSettingsPage, ExternalDialInPage, nullptr },
    { 17, ":/voip-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Better than a standard telephone"), nullptr },
        K::Web, 0, -1, "voip" },
    { 18, ":/sms-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Simple, great value text messaging"), nullptr },
        K::Web, 0, -1, "sms" },
    { 19, ":/multisms-24x24.png",
        { QT_TRANSLATE_NOOP(
              "VorlynProductAd", "Use Multi SMS to send an SMS to several recipients"),
            nullptr },
        K::Web, 0, -1, "sms" },
    { 20, ":/payment-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Add credit and check your balance easily"),
            nullptr },
        K::App, A::OpenPayment, P::Default, nullptr },
    { 21, ":/twitter-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Automatic notifications - Twitter"), nullptr },
        K::App, A::OpenSettingsPage, SocialNetworkAccountsPage, nullptr },
    { 22, ":/facebook-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Automatic notifications - Facebook"), nullptr },
        K::App, A::OpenSettingsPage, SocialNetworkAccountsPage, nullptr },
    { 23, ":/twitter-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Use your Twitter account in vorlyn!"), nullptr },
        K::App, A::OpenSettingsPage, SocialNetworkAccountsPage, nullptr },
    { 24, ":/facebook-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Use your Facebook account in vorlyn!"), nullptr },
        K::App, A::OpenSettingsPage, SocialNetworkAccountsPage, nullptr },
    { 25, ":/webfolder-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd",
              "Free online storage space for your files. Share files with your friends."),
            nullptr },
        K::Web, 0, -1, "webfolder" },
    { 26, ":/multimessenger-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Use vorlyn as a Multi Rovedavov"), nullptr },
        K::App, A::OpenSettingsPage, MessengerAccountsPage, nullptr },
    { 27, ":/multi_chat_voice-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Audio Conference with up to 50 participants"),
            nullptr },
        K::Web, 0, -1, "multichatvoice" },
    { 28, ":/multimessage-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Send a message to several recipients"), nullptr },
        K::App, A::StartMultiMessage, -1, nullptr },
    { 29, ":/iphone-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Chat with friends while you're out and about"),
            nullptr },
        K::Downloads, A::OpenUrl, -1, nullptr },
    { 30, ":/vchat-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Video Chat in HD quality!"), nullptr }, K::Web, 0,
        -1, "videochatconference" },
    { 31, ":/voice_chat-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Video conference with up to 6 participants"),
            nullptr },
        K::Web, 0, -1, "videochatconference" },
    { 32, ":/voice_chat-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd", "Save on travel costs with vorlyn Video Conference"),
            nullptr },
        K::Web, 0, -1, "videochatconference" },
    { 33, ":/filetransfer-24x24.png",
        { QT_TRANSLATE_NOOP(
              "VorlynProductAd", "Send files to friends who don't use vorlyn Rovedavov"),
            nullptr },
        K::Web, 0, -1, "filetransfer" },
    { 34, ":/filter-24x24.png",
        { QT_TRANSLATE_NOOP("VorlynProductAd",
              "The multi-functional filter field the quickest way to access the function you want"),
            nullptr },
        K::App, A::NoAction, -1, nullptr },
    { 35, ":/widget-24x24.png",
        QT_TRANSLATE_NOOP3("VorlynProductAd",
            "The vorlyn Widget - put an interactive business card on community pages",
            "german: Das vorlyn Widget - deine interaktive Visitenkarte auf deinen "
            "Community-Seiten"),
        K::Web, 0, -1, "widget" },
    { 36, ":/widget-24x24.png",
        QT_TRANSLATE_NOOP3("VorlynProductAd",
            "The vorlyn Widget - the interactive signature in your emails",
            "german: Das vorlyn Widget - die interaktive Signatur in deinen E-Mails"),
        K::Web, 0, -1, "widget" },
    { 37, ":/board-24x24.png",
        QT_TRANSLATE_NOOP3("VorlynProductAd",
            "Choose the contacts, decide the topic and start your vorlyn Discussion",
            "german: Waehle die Kontakte aus, bestimme ein Thema und starte deine vorlyn "
            "Discussion"),
        K::Web, 0, -1, "discussion" },
};

} // namespace

VorlynProductAd *VorlynProductAd::instance(QObject *parent)
{
    QMutexLocker locker(&s_vorlynProductAdMutex);
    if (!s_vorlynProductAd)
        s_vorlynProductAd = new VorlynProductAd(parent);
    return s_vorlynProductAd;
}

QUrl VorlynProductAd::webSiteAddress()
{
    return QUrl(QStringLiteral("https://www.vorlyn.net"));
}

VorlynProductAd::VorlynProductAd(QObject *parent)
    : QObject(parent)
{
    s_vorlynProductAd = this;
    buildMessages();

    VComponentCommunication *bus = VComponentCommunication::instance();
    connect(bus, &VComponentCommunication::signIn, this, &VorlynProductAd::onSignIn);
    connect(bus, &VComponentCommunication::signOut, this, &VorlynProductAd::onSignOut);
    connect(bus, &VComponentCommunication::atAdvertiseVorlynProduct, this,
        &VorlynProductAd::onComponentCommunicationAdvertiseVorlynProduct);
}

VorlynProductAd::~VorlynProductAd()
{
    if (s_vorlynProductAd == this)
        s_vorlynProductAd = nullptr;
    onSignOut();
}

void VorlynProductAd::buildMessages()
{
    const QString open
        = VFont::htmlFontTag(VFont::VFontType(VFont::Gray) | VFont::Bold | VFont::Underlined, true);
    const QString close = VFont::htmlFontTag(VFont::VFontType(VFont::Default), false);
    const QString language = VLanguage::current().langIsoCode();
    for (const VorlynProductAdEntry &entry : s_vorlynProductAdTable) {
        const QString text = QStringLiteral("%1%2%3").arg(open,
            QCoreApplication::translate("VorlynProductAd", entry.text.source, entry.text.comment),
            close);
        const QIcon icon(QString::fromLatin1(entry.icon));
        VorlynProductAdMessage *message = nullptr;
        switch (entry.kind) {
        case K::App:
            message = new VorlynProductAdMessageApp(entry.id, text, entry.action,
                entry.argument < 0 ? QVariant() : QVariant(entry.argument), icon, this);
            break;
        case K::Web:
            message = new VorlynProductAdMessageWeb(entry.id, text,
                VorlynProductAdMessageWeb::infoPanelUrl(QString::fromLatin1(entry.topic)), icon,
                this);
            break;
        case K::Downloads: {
            QUrl downloads = webSiteAddress();
            downloads.setPath(QStringLiteral("/%1/downloads/index").arg(language));
            message = new VorlynProductAdMessageApp(
                entry.id, text, entry.action, QVariant(downloads), icon, this);
            break;
        }
        }
        m_messages.append(message);
    }
}

void VorlynProductAd::setWaitingTimes(qint64 seconds, qint64 fastAdSeconds)
{
    m_waitingTime = seconds;
    m_fastAdWaitingTime = fastAdSeconds;
}

QDateTime VorlynProductAd::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void VorlynProductAd::onSignIn(const QString &)
{
    m_signedIn = true;
    QTimer::singleShot(m_initializeDelay, this, &VorlynProductAd::initialize);
}

void VorlynProductAd::initialize()
{
    if (m_timerId != -1 || !m_signedIn)
        return;
    loadState();
    if (isActive() && !checkForAd())
        emit showNewAd(); // the strip shows the last drawn message again
    m_timerId = startTimer(m_checkInterval);
}

void VorlynProductAd::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        QObject::timerEvent(event);
        return;
    }
    if (isActive())
        checkForAd();
}

bool VorlynProductAd::checkForAd()
{
    const qint64 waitingTime = VorlynUtilities::hasStartParameter(QStringLiteral("--fastad"))
        ? m_fastAdWaitingTime
        : m_waitingTime;
    // A last draw "in the future" (a clock set back) counts as too recent.
    if (m_lastDisplayAt.isValid() && m_lastDisplayAt.secsTo(now()) < waitingTime)
        return false;
    if (m_newAdDue)
        return false;
    m_newAdDue = true;
    emit showNewAd();
    return true;
}

VorlynProductAdMessage *VorlynProductAd::currentAd()
{
    if (!m_newAdDue)
        return m_lastDisplayedAd == -1 ? nullptr : findMessage(m_lastDisplayedAd);

    m_newAdDue = false;
    if (m_pool.isEmpty())
        m_pool = m_messages;
    if (m_pool.isEmpty())
        return nullptr;
    const qsizetype n = m_pool.size();
    const qsizetype index = n == 1 ? 0 : qsizetype(QRandomGenerator::global()->bounded(quint64(n)));
    VorlynProductAdMessage *message = m_pool.takeAt(index);
    m_lastDisplayedAd = message->id();
    m_lastDisplayAt = now();
    saveState();
    return message;
}

VorlynProductAdMessage *VorlynProductAd::findMessage(int id) const
{
    for (VorlynProductAdMessage *message : m_messages) {
        if (message->id() == id)
            return message;
    }
    return nullptr;
}

void VorlynProductAd::saveState()
{
    QStringList pool;
    for (const VorlynProductAdMessage *message : std::as_const(m_pool))
        pool << QString::number(message->id());
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QLatin1String(s_productAdGroup));
    settings.setValue(QStringLiteral("adpool"), pool);
    settings.setValue(QStringLiteral("lastdisplayat"), m_lastDisplayAt);
    settings.setValue(QStringLiteral("lastdisplaydad"), m_lastDisplayedAd);
}

void VorlynProductAd::loadState()
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QLatin1String(s_productAdGroup));
    const QStringList pool = settings.value(QStringLiteral("adpool")).toStringList();
    m_lastDisplayAt = settings.value(QStringLiteral("lastdisplayat")).toDateTime();
    m_lastDisplayedAd = settings.value(QStringLiteral("lastdisplaydad"), -1).toInt();

    m_pool.clear();
    if (pool.isEmpty()) {
        m_pool = m_messages;
        return;
    }
    for (const QString &text : pool) {
        bool ok = false;
        const int id = text.toInt(&ok);
        VorlynProductAdMessage *message = ok ? findMessage(id) : nullptr;
        if (message)
            m_pool.append(message);
        else
            VDEBUG("productad") << "unknown advertisement in the pool:" << text;
    }
}

void VorlynProductAd::onSignOut()
{
    m_signedIn = false;
    if (m_timerId != -1) {
        saveState();
        killTimer(m_timerId);
        m_lastDisplayedAd = -1;
        m_timerId = -1;
        m_newAdDue = false;
    }
    VorlynAdInfoBrowser::closeShared();
}

void VorlynProductAd::onComponentCommunicationAdvertiseVorlynProduct(qint32 id)
{
    if (VorlynProductAdMessage *message = findMessage(id))
        message->excute();
}

bool VorlynProductAd::isActive() const
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("generalsettings"));
    return settings.value(QStringLiteral("isvorlynproductadactive"), true).toBool();
}

} // namespace vorlyn
