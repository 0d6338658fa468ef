// The action panel of the main view on a real X server: the plug-in buttons built from test
// plug-ins with panels (installed beside a private copy of this program) and the branding, the
// number field with its country drop-down and its popup of "Call now" and "Send sms", and the
// requests that reach the component bus, with a real contact store for the called numbers.

#include "modaltestutil.h"
#include "referencedatafeed.h"
#include "skintestutil.h"
#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactfiltermenu.h"
#include "vcountrycombo.h"
#include "vdir.h"
#include "vmandatorconfig.h"
#include "vmessagebox.h"
#include "vpanel.h"
#include "vpanelwidget.h"
#include "vphoneparser.h"
#include "vpiemenu.h"
#include "vsettings.h"
#include "vsharedtext.h"
#include "vvoipcommunicationinterface.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace tst_vpanel {

const QString kPanelUser = QStringLiteral("4712");

// The call plug-in's call-state object; it holds the call lock while a test says so.
class CallState : public VVoipCommunicationInterface
{
public:
    bool locked = false;
    bool isCallActive() override { return locked; }
    bool hasActiveCall() override { return locked; }
    bool isBusyWithCall() override { return locked; }
    CallType currentCallType() override { return locked ? ctVoip : ctNone; }
    bool isVideoCallRunning() override { return false; }
    bool hangUpCall() override
    {
        locked = false;
        return true;
    }
    int speakerVolume() override { return 0; }
    void setSpeakerVolume(int) override { }
    int microphoneVolume() override { return 0; }
    void setMicrophoneVolume(int) override { }
    bool isSpeakerMuted() override { return false; }
    void muteSpeaker(bool) override { }
    bool isMicrophoneMuted() override { return false; }
    void muteMicrophone(bool) override { }
    void spareOperation1(int) override { }
    void spareOperation2(int) override { }
    void popupAudioDeviceControl(const QPoint &) override { }
    void popupAudioDeviceControl(QWidget *, const QPoint &) override { }
};

// A flag picture of one colour per country, so that a test can tell which flag is shown.
const QMap<QString, QColor> kFlags {
    { QStringLiteral("us"), QColor(10, 20, 200) },
    { QStringLiteral("ca"), QColor(220, 10, 10) },
    { QStringLiteral("de"), QColor(240, 200, 0) },
    { QStringLiteral("ru"), QColor(20, 160, 220) },
    { QStringLiteral("kz"), QColor(0, 170, 170) },
    { QStringLiteral("at"), QColor(170, 0, 60) },
    { QStringLiteral("vnl"), QColor(255, 103, 42) },
};

QColor shownColour(const QPixmap &picture)
{
    if (picture.isNull())
        return QColor();
    return picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2);
}

const QString kFullBranding = QStringLiteral("<vorlyn><mandator/></vorlyn>");
QString brandingWithout(const QString &functions)
{
    return QStringLiteral("<vorlyn><mandator><functions>%1</functions></mandator></vorlyn>")
        .arg(functions);
}
QString brandingWithPieMenu(int entries)
{
    QString items;
    for (int i = 0; i < entries; ++i) {
        items += QStringLiteral("<url link='https://example.org/%1'><name text='Entry %1'/>"
                                "<hint text='Hint %1'/></url>")
                     .arg(i);
    }
    return QStringLiteral("<vorlyn><mandator><decoration target='piemenu'>%1</decoration>"
                          "</mandator></vorlyn>")
        .arg(items);
}

} // namespace tst_vpanel

using namespace tst_vpanel;

class tst_VPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void formAsDesigned();
    void pluginButtons_data();
    void pluginButtons();
    void buttonColours();
    void buttonGap_data();
    void buttonGap();
    void buttonsAnnounceTheirPanels();
    void panelsOpenedThroughTheBus_data();
    void panelsOpenedThroughTheBus();
    void storeButtonOpensTheStore();
    void pieMenu_data();
    void pieMenu();
    void numberFieldVisibility_data();
    void numberFieldVisibility();
    void popupOffersWhatTheTextAllows_data();
    void popupOffersWhatTheTextAllows();
    void countryFollowsTheNumber_data();
    void countryFollowsTheNumber();
    void countryDropDownTakesOverFromThePopup();
    void focusAndReturnBringThePopupBack();
    void callOrSmsReachesTheBus_data();
    void callOrSmsReachesTheBus();
    void callNotPossibleDuringACall();
    void destroysWhatItMadeWithoutParent();

private:
    // Installs the test plug-ins of those file names (and only those) and loads them afresh.
    void loadPlugins(const QStringList &files);
    void makePanel(const QString &branding = kFullBranding);
    QList<QAction *> leftButtons() const;
    VPanelWidget *panelNamed(const QString &name) const;
    QStringList popupRows() const;
    void setNumber(const QString &text);

    QTemporaryDir m_flags;
    QString m_flagPack;
    std::unique_ptr<QWidget> m_window;
    VPanel *m_panel = nullptr;
};

void tst_VPanel::initTestCase()
{
    // The panel signal's argument, as a spy (or a queued connection) keeps it.
    qRegisterMetaType<VPanelWidget *>();
    QVERIFY(VBaseUserModel::initialize(kPanelUser));
    VBaseData::feedCountries({
        { 225, "US", "United States", "1", "1", "011" },
        { 38, "CA", "Canada", "1", "1", "011" },
        { 230, "DE", "Germany", "49", "0", "00" },
        { 182, "RU", "Russia", "7", "8", "810" },
        { 110, "KZ", "Kazakhstan", "7", "8", "810" },
        { 14, "AT", "Austria", "43", "0", "00" },
    });
    VBaseData::setCurrentCountry(230);

    // The flags of the country model, one colour each.
    QMap<QString, QByteArray> files;
    for (auto it = kFlags.cbegin(); it != kFlags.cend(); ++it) {
        QImage flag(16, 11, QImage::Format_RGB32);
        flag.fill(it.value());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(flag.save(&buffer, "PNG"));
        files.insert(it.key() + QStringLiteral(".png"), png);
    }
    m_flagPack = buildResourcePack(m_flags.path(), QStringLiteral("flags"), files);
    QVERIFY(!m_flagPack.isEmpty());
    QVERIFY(QResource::registerResource(m_flagPack));
}

void tst_VPanel::init()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.remove(QStringLiteral("generalsettings"));
}

void tst_VPanel::cleanup()
{
    m_window.reset();
    m_panel = nullptr;
    VMandatorConfig::instance()->unload();
}

void tst_VPanel::cleanupTestCase()
{
    VApplicationPluginLoader *loader = VApplicationPluginLoader::instance();
    loader->unLoadPlugins(true);
    delete loader;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QResource::unregisterResource(m_flagPack);
    VBaseUserModel::cleanup();
}

void tst_VPanel::loadPlugins(const QStringList &files)
{
    VApplicationPluginLoader *old = VApplicationPluginLoader::instance();
    old->unLoadPlugins(true);
    delete old;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString built = qEnvironmentVariable("TST_APP_PLUGIN_DIR");
    const QString folder = VDir::applicationsPluginPath();
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    for (const QString &file : files) {
        const QString name = QStringLiteral("lib%1.so").arg(file);
        QVERIFY(QFile::copy(built + QLatin1Char('/') + name, folder + QLatin1Char('/') + name));
        QVERIFY(QFile::copy(built + QLatin1Char('/') + name + QStringLiteral(".info"),
            folder + QLatin1Char('/') + name + QStringLiteral(".info")));
    }
    VApplicationPluginLoader::instance()->loadPlugins(true);
    QCOMPARE(VApplicationPluginLoader::instance()->panelWidgets().size(), files.size());
}

void tst_VPanel::makePanel(const QString &branding)
{
    VMandatorConfig::instance()->unload();
    QVERIFY(VMandatorConfig::instance()->load(branding));
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addStretch();
    m_panel = new VPanel;
    layout->addWidget(m_panel);
    m_window->setGeometry(200, 200, 320, 400);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

QList<QAction *> tst_VPanel::leftButtons() const
{
    QList<QAction *> buttons;
    for (QAction *action : m_panel->tbPluginButtons->actions(VToolBar::LeftPart)) {
        if (!action->isSeparator())
            buttons.append(action);
    }
    return buttons;
}

VPanelWidget *tst_VPanel::panelNamed(const QString &name) const
{
    for (const QPointer<VPanelWidget> &panel :
        VApplicationPluginLoader::instance()->panelWidgets()) {
        if (panel && panel->title() == name)
            return panel;
    }
    return nullptr;
}

QStringList tst_VPanel::popupRows() const
{
    QStringList rows;
    const QAbstractItemModel *model = m_panel->m_actionMenu->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

void tst_VPanel::setNumber(const QString &text)
{
    m_panel->vlePhoneNumberField->setFocus();
    m_panel->vlePhoneNumberField->setText(text);
}

void tst_VPanel::formAsDesigned()
{
    loadPlugins({});
    makePanel();
    QCOMPARE(m_panel->objectName(), QStringLiteral("VPanel"));
    QCOMPARE(m_panel->windowTitle(), QString());
    VLineEdit *field = m_panel->vlePhoneNumberField;
    QCOMPARE(field->minimumHeight(), 20);
    QCOMPARE(field->maximumHeight(), 20);
    QVERIFY(field->eraseButton());
    QCOMPARE(field->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(field->defaultText(), QStringLiteral("Enter a phone number to call or send a sms"));
    QVERIFY(field->toolTip().contains(
        QStringLiteral("Enter a phone number and then select call or send sms")));
    QCOMPARE(m_panel->tbPluginButtons->height(), 33);
    QCOMPARE(m_panel->tbPluginButtons->preferredHeight(), 33);
    QVERIFY(!m_panel->tbPluginButtons->drawBackground());
    QCOMPARE(m_panel->tbPluginButtons->hoverLook(), VToolBar::ShadowHoverLook);
    QCOMPARE(m_panel->tbPluginButtons->shadowLook(), VToolBar::NoShadowLook);
    QVERIFY(m_panel->tbPluginButtons->bestIconSize());
    QCOMPARE(m_panel->verticalLayout->contentsMargins(), QMargins(4, 14, 6, 0));
    QCOMPARE(m_panel->verticalLayout_2->contentsMargins(), QMargins(3, 0, 1, 0));
    QCOMPARE(m_panel->m_sexy->type(), VStyle::VPE_PanelHeader);

    QPushButton *store = m_panel->m_storeButton;
    QCOMPARE(store->text(), VSharedText::vorlynStore());
    QCOMPARE(store->minimumWidth(), 91);
    QCOMPARE(store->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!store->icon().isNull());
    const QList<QAction *> right = m_panel->tbPluginButtons->actions(VToolBar::RightPart);
    QCOMPARE(right.size(), 1);
    QCOMPARE(m_panel->tbPluginButtons->widgetForAction(right.first()), store);

    // The popup's entries: "Call now" for numbers and SIP addresses, "Send sms" for numbers.
    QCOMPARE(m_panel->m_callAction->text(), QStringLiteral("Call now"));
    QCOMPARE(qobject_cast<VContactFilterMenuAction *>(m_panel->m_callAction)->visibilityFlags(), 6);
    QCOMPARE(m_panel->m_smsAction->text(), QStringLiteral("Send sms"));
    QCOMPARE(qobject_cast<VContactFilterMenuAction *>(m_panel->m_smsAction)->visibilityFlags(), 2);
    QVERIFY(!m_panel->m_callAction->icon().isNull());

    // The drop-down starts at the current country.
    QModelIndex chosen;
    QVERIFY(field->currentDropDownIndex(&chosen) >= 0);
    QCOMPARE(chosen.data(Qt::UserRole + 1).toString(), QStringLiteral("DE"));
}

void tst_VPanel::pluginButtons_data()
{
    QTest::addColumn<QStringList>("plugins");
    QTest::addColumn<QString>("branding");
    QTest::addColumn<QStringList>("buttons"); // the panels' titles, after the contact list

    const QStringList all { QStringLiteral("vorlynChat"), QStringLiteral("vorlynInfoCenter"),
        QStringLiteral("vorlynMail"), QStringLiteral("vorlynRss"), QStringLiteral("vorlynSms"),
        QStringLiteral("voip") };
    // The call panel first whatever its place; then by place; panels of equal place in load
    // (folder) order.
    QTest::newRow("every panel") << all << kFullBranding
                                 << QStringList { "Call", "Feeds", "Media", "Chat", "Mail", "sms" };
    QTest::newRow("branding without media centre")
        << all << brandingWithout(QStringLiteral("<mediacenter active='false'/>"))
        << QStringList { "Call", "Feeds", "Chat", "Mail", "sms" };
    QTest::newRow("branding without feed reader")
        << all << brandingWithout(QStringLiteral("<rss active='false'/>"))
        << QStringList { "Call", "Media", "Chat", "Mail", "sms" };
    QTest::newRow("branding without either")
        << all
        << brandingWithout(QStringLiteral("<rss active='false'/><mediacenter active='false'/>"))
        << QStringList { "Call", "Chat", "Mail", "sms" };
    QTest::newRow("no call panel")
        << QStringList { QStringLiteral("vorlynSms"), QStringLiteral("vorlynRss") } << kFullBranding
        << QStringList { "Feeds", "sms" };
    QTest::newRow("no panels") << QStringList() << kFullBranding << QStringList();
}

void tst_VPanel::pluginButtons()
{
    QFETCH(QStringList, plugins);
    QFETCH(QString, branding);
    QFETCH(QStringList, buttons);

    loadPlugins(plugins);
    makePanel(branding);
    const QList<QAction *> actions = m_panel->tbPluginButtons->actions(VToolBar::LeftPart);
    QVERIFY(actions.size() >= 2);
    // The contact list button and a separator lead.
    QVERIFY(actions.at(0)->data().value<void *>() == nullptr);
    QVERIFY(actions.at(0)->toolTip().contains(QStringLiteral("Show contact list")));
    QVERIFY(actions.at(1)->isSeparator());

    QStringList shown;
    for (QAction *action : actions.mid(2)) {
        auto *panel = static_cast<VPanelWidget *>(action->data().value<void *>());
        QVERIFY(panel);
        shown << panel->title();
        QVERIFY(action->text().isEmpty());
        QVERIFY2(action->toolTip().contains(panel->title() + QStringLiteral(" panel")),
            qPrintable(action->toolTip()));
        if (panel->panelId() >= 0)
            QCOMPARE(m_panel->m_panels.value(panel->panelId()).data(), panel);
    }
    QCOMPARE(shown, buttons);
}

void tst_VPanel::buttonColours()
{
    loadPlugins({ QStringLiteral("vorlynChat"), QStringLiteral("voip") });
    makePanel();
    const QList<QAction *> buttons = leftButtons();
    QCOMPARE(buttons.size(), 3);
    // A point of the coloured back that neither the gloss nor the panel's own picture covers.
    auto colourOf = [](QAction *action) {
        const QPixmap picture = action->icon().pixmap(QSize(28, 28));
        return picture.toImage().pixelColor(4, 22);
    };
    const QColor contactList = colourOf(buttons.at(0));
    const QColor call = colourOf(buttons.at(1));
    const QColor other = colourOf(buttons.at(2));
    QVERIFY2(contactList.red() > contactList.green() && contactList.green() > contactList.blue(),
        qPrintable(contactList.name()));
    QVERIFY2(call.green() > call.red() && call.green() > call.blue(), qPrintable(call.name()));
    QVERIFY2(other.blue() > other.red() && other.blue() > other.green(), qPrintable(other.name()));
}

void tst_VPanel::buttonGap_data()
{
    QTest::addColumn<QStringList>("plugins");
    QTest::addColumn<QString>("branding");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    QTest::newRow("many panels") << QStringList { "vorlynChat", "vorlynInfoCenter", "vorlynMail",
        "vorlynRss", "vorlynSms", "voip" }
                                 << kFullBranding << 3 << 3;
    QTest::newRow("one panel") << QStringList { "voip" } << kFullBranding << 4 << 8;
    QTest::newRow("no panels") << QStringList() << kFullBranding << 3 << 3;
    QTest::newRow("no panels but the pie menu")
        << QStringList() << brandingWithPieMenu(3) << 4 << 8;
    QTest::newRow("hidden panels do not count")
        << QStringList { "vorlynInfoCenter", "vorlynRss" }
        << brandingWithout(QStringLiteral("<rss active='false'/><mediacenter active='false'/>"))
        << 3 << 3;
}

void tst_VPanel::buttonGap()
{
    QFETCH(QStringList, plugins);
    QFETCH(QString, branding);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    loadPlugins(plugins);
    makePanel(branding);
    const int gap = m_panel->tbPluginButtons->toolButtonGap();
    QVERIFY2(gap >= lowest && gap <= highest, qPrintable(QString::number(gap)));
}

void tst_VPanel::buttonsAnnounceTheirPanels()
{
    loadPlugins({ QStringLiteral("vorlynChat"), QStringLiteral("voip") });
    makePanel();
    QSignalSpy panels(m_panel, &VPanel::atShowPanelWidget);
    QSignalSpy contactList(m_panel, &VPanel::atShowContactList);
    const QList<QAction *> buttons = leftButtons();

    buttons.at(1)->trigger();
    QCOMPARE(panels.count(), 1);
    QCOMPARE(panels.first().at(0).value<VPanelWidget *>(), panelNamed(QStringLiteral("Call")));
    QCOMPARE(panels.first().at(1).toBool(), true);
    QCOMPARE(contactList.count(), 0);

    buttons.at(0)->trigger();
    QCOMPARE(contactList.count(), 1);
    QCOMPARE(panels.count(), 1);

    // Through the tool bar's own button, as the user clicks it.
    QWidget *chatButton = m_panel->tbPluginButtons->widgetForAction(buttons.at(2));
    QVERIFY(chatButton);
    QTest::mouseClick(chatButton, Qt::LeftButton);
    QCOMPARE(panels.count(), 2);
    QCOMPARE(panels.last().at(0).value<VPanelWidget *>(), panelNamed(QStringLiteral("Chat")));
}

void tst_VPanel::panelsOpenedThroughTheBus_data()
{
    QTest::addColumn<QString>("branding");
    QTest::addColumn<int>("panelId");
    QTest::addColumn<QString>("opened"); // empty: nothing
    QTest::newRow("call panel") << kFullBranding << 2 << "Call";
    QTest::newRow("feed reader") << kFullBranding << 3 << "Feeds";
    QTest::newRow("feed reader the branding hides")
        << brandingWithout(QStringLiteral("<rss active='false'/>")) << 3 << "";
    QTest::newRow("panel no plug-in has") << kFullBranding << 4 << "";
    QTest::newRow("unknown") << kFullBranding << -1 << "";
}

void tst_VPanel::panelsOpenedThroughTheBus()
{
    QFETCH(QString, branding);
    QFETCH(int, panelId);
    QFETCH(QString, opened);

    loadPlugins({ QStringLiteral("vorlynRss"), QStringLiteral("voip") });
    makePanel(branding);
    QSignalSpy panels(m_panel, &VPanel::atShowPanelWidget);
    VComponentCommunication::emitOpenPanel(VComponentCommunication::VVorlynPanel(panelId), true);
    QCOMPARE(panels.count(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty()) {
        QCOMPARE(panels.first().at(0).value<VPanelWidget *>(), panelNamed(opened));
        QCOMPARE(panels.first().at(1).toBool(), false);
    }
}

void tst_VPanel::storeButtonOpensTheStore()
{
    loadPlugins({});
    makePanel();
    QSignalSpy payment(VComponentLauncher::instance(), &VComponentLauncher::openPayment);
    QTest::mouseClick(m_panel->m_storeButton, Qt::LeftButton);
    QCOMPARE(payment.count(), 1);
    QCOMPARE(payment.first().first().toInt(), int(VComponentLauncher::Store));
}

void tst_VPanel::pieMenu_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("directActions");
    QTest::addColumn<bool>("pieButton");
    QTest::newRow("no entries") << 0 << 0 << false;
    QTest::newRow("one entry") << 1 << 1 << false;
    QTest::newRow("two entries") << 2 << 0 << true;
    QTest::newRow("five entries") << 5 << 0 << true;
}

void tst_VPanel::pieMenu()
{
    QFETCH(int, entries);
    QFETCH(int, directActions);
    QFETCH(bool, pieButton);

    loadPlugins({ QStringLiteral("voip") });
    makePanel(brandingWithPieMenu(entries));
    // After the contact list button and the call panel's button.
    const QList<QAction *> extra = leftButtons().mid(2);
    QCOMPARE(extra.size(), directActions + (pieButton ? 1 : 0));
    if (directActions > 0)
        QCOMPARE(extra.first()->text(), QStringLiteral("Entry 0"));
    if (!pieButton) {
        QVERIFY(!m_panel->m_pieMenu);
        return;
    }
    QAction *button = extra.last();
    QVERIFY(button->toolTip().contains(QStringLiteral("Extended functions")));
    QVERIFY(!m_panel->m_pieMenu);
    button->trigger();
    QVERIFY(m_panel->m_pieMenu);
    QPointer<VPieMenu> first = m_panel->m_pieMenu;
    QTRY_VERIFY_WITH_TIMEOUT(first->isVisible(), 30000);
    // A second click while it is open changes nothing.
    button->trigger();
    QCOMPARE(m_panel->m_pieMenu, first);
    QVERIFY(first->isVisible());
}

void tst_VPanel::numberFieldVisibility_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("visible");
    QTest::newRow("not set") << QVariant() << true;
    QTest::newRow("shown") << QVariant(true) << true;
    QTest::newRow("hidden") << QVariant(false) << false;
}

void tst_VPanel::numberFieldVisibility()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, visible);

    auto store = [](const QVariant &value) {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("generalsettings"));
        if (value.isValid())
            settings.setValue(QStringLiteral("isnumberfieldvisible"), value);
        else
            settings.remove(QStringLiteral("isnumberfieldvisible"));
    };
    store(stored);
    loadPlugins({});
    makePanel();
    QCOMPARE(m_panel->vlePhoneNumberField->isVisible(), visible);
    QCOMPARE(m_panel->m_phoneContainerWidget->isVisible(), visible);
    QCOMPARE(m_panel->verticalLayout->contentsMargins(), QMargins(4, visible ? 14 : 8, 6, 0));

    // The settings dialog stores the other value and tells the bus.
    store(!visible);
    VComponentCommunication::emitSettingsChanged();
    QCOMPARE(m_panel->vlePhoneNumberField->isVisible(), !visible);
    QCOMPARE(m_panel->m_phoneContainerWidget->isVisible(), !visible);
    QCOMPARE(m_panel->verticalLayout->contentsMargins(), QMargins(4, visible ? 8 : 14, 6, 0));
}

void tst_VPanel::popupOffersWhatTheTextAllows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows"); // empty: no popup

    const QStringList both { "Call now", "Send sms" };
    const QStringList callOnly { "Call now" };
    QTest::newRow("four digits") << "0301" << QStringList();
    QTest::newRow("four characters of an address") << "sip:" << QStringList();
    QTest::newRow("sip address, five characters") << "sip:a" << callOnly;
    QTest::newRow("sip address in capitals") << "SIP:A" << callOnly;
    QTest::newRow("sip address mixed case") << "Sip:ann@example.org" << callOnly;
    QTest::newRow("national number") << "030 1234567" << both;
    QTest::newRow("international number") << "+49 30 1234567" << both;
    QTest::newRow("plain text") << "hello there" << QStringList();
}

void tst_VPanel::popupOffersWhatTheTextAllows()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);

    loadPlugins({});
    makePanel();
    setNumber(text);
    VContactFilterMenu *menu = m_panel->m_actionMenu;
    QCOMPARE(menu->isVisible(), !rows.isEmpty());
    QCOMPARE(m_panel->m_menuShown, !rows.isEmpty());
    if (rows.isEmpty())
        return;
    QCOMPARE(popupRows(), rows);
    // Above the field, and the typing goes on in the field.
    const QPoint fieldTop = m_panel->vlePhoneNumberField->mapToGlobal(QPoint(0, 0));
    QCOMPARE(menu->geometry().bottom() + 1 + 2, fieldTop.y());
    QCOMPARE(menu->geometry().left(), fieldTop.x());
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->vlePhoneNumberField->hasFocus(), 30000);

    // Shortened below five characters, the text takes the popup away.
    setNumber(text.left(4));
    QVERIFY(!menu->isVisible());
    QVERIFY(!m_panel->m_menuShown);
}

void tst_VPanel::countryFollowsTheNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("country"); // the chosen row's ISO code
    QTest::addColumn<QString>("flag"); // the left icon's flag; empty: none

    QTest::newRow("+1 is the United States, not Canada") << "+1 212 5551234"
                                                         << "US"
                                                         << "us";
    QTest::newRow("001 is the United States") << "001 212 5551234"
                                              << "US"
                                              << "us";
    QTest::newRow("+7 is Russia, not Kazakhstan") << "+7 495 1234567"
                                                  << "RU"
                                                  << "ru";
    QTest::newRow("other calling code") << "+43 1 2345678"
                                        << "AT"
                                        << "at";
    QTest::newRow("national number") << "030 1234567"
                                     << "DE"
                                     << "";
    QTest::newRow("sip address") << "sip:ann@example.org"
                                 << " "
                                 << "vnl";
    QTest::newRow("no number") << "hello"
                               << "DE"
                               << "";
}

void tst_VPanel::countryFollowsTheNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, country);
    QFETCH(QString, flag);

    loadPlugins({});
    makePanel();
    setNumber(text);
    QModelIndex chosen;
    QVERIFY(m_panel->vlePhoneNumberField->currentDropDownIndex(&chosen) >= 0);
    QCOMPARE(chosen.data(Qt::UserRole + 1).toString(), country);
    const QPixmap icon = m_panel->vlePhoneNumberField->leftIcon();
    if (flag.isEmpty())
        QVERIFY(icon.isNull());
    else
        QCOMPARE(shownColour(icon), kFlags.value(flag));
}

void tst_VPanel::countryDropDownTakesOverFromThePopup()
{
    loadPlugins({});
    makePanel();
    VLineEdit *field = m_panel->vlePhoneNumberField;
    VContactFilterMenu *menu = m_panel->m_actionMenu;
    setNumber(QStringLiteral("030 1234567"));
    QVERIFY(menu->isVisible());

    // Opening the country list hides the popup; closing it brings the popup back.
    field->showDropDownPopup(false);
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->m_countryView->isVisible(), 30000);
    QVERIFY(!menu->isVisible());
    QVERIFY(m_panel->m_menuShown);
    field->hideDropDownPopup();
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 30000);

    // Picking another country reads a national number against that country.
    const int austria = field->findDataInDropDown(
        QStringLiteral("AT"), Qt::UserRole + 1, int(Qt::MatchExactly | Qt::MatchCaseSensitive));
    emit field->onDropDownSelected(m_panel->m_countryModel->index(austria, 0));
    QModelIndex chosen;
    field->currentDropDownIndex(&chosen);
    QCOMPARE(chosen.data(Qt::UserRole + 1).toString(), QStringLiteral("AT"));
    QCOMPARE(m_panel->m_phoneParser->countryCode(), QStringLiteral("43"));
}

void tst_VPanel::focusAndReturnBringThePopupBack()
{
    loadPlugins({});
    makePanel();
    VLineEdit *field = m_panel->vlePhoneNumberField;
    VContactFilterMenu *menu = m_panel->m_actionMenu;
    setNumber(QStringLiteral("+49 30 1234567"));
    QVERIFY(menu->isVisible());
    menu->hide();

    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(menu->isVisible());
    menu->hide();

    // Focus leaves and comes back.
    m_window->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(!field->hasFocus(), 30000);
    QVERIFY(!menu->isVisible());
    field->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 30000);
}

void tst_VPanel::callOrSmsReachesTheBus_data()
{
    QTest::addColumn<bool>("call");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("knownAs"); // a contact that has the number already; empty: none
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("channelType");

    QTest::newRow("call a new number") << true << "030 1234567"
                                       << ""
                                       << "+49301234567" << int(Vo::LandlinePhone);
    QTest::newRow("sms to a new number") << false << "+43 664 1234567"
                                         << ""
                                         << "+436641234567" << int(Vo::MobilePhone);
    QTest::newRow("call a contact's mobile number") << true << "0170 7654321"
                                                    << "Berta"
                                                    << "+491707654321" << int(Vo::MobilePhone);
}

void tst_VPanel::callOrSmsReachesTheBus()
{
    QFETCH(bool, call);
    QFETCH(QString, text);
    QFETCH(QString, knownAs);
    QFETCH(QString, number);
    QFETCH(int, channelType);

    if (!knownAs.isEmpty()) {
        const VContact contact = VContact::createNewContact(knownAs, QString());
        VCommunicationChannel mobile;
        mobile.setContact(contact);
        mobile.setId(number);
        mobile.setType(Vo::MobilePhone);
        QVERIFY(contact.addOrUpdateCommunicationChannel(mobile));
    }
    loadPlugins({});
    makePanel();
    QSignalSpy phone(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone));
    QSignalSpy sms(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openSms));
    setNumber(text);
    QVERIFY(m_panel->m_actionMenu->isVisible());
    (call ? m_panel->m_callAction : m_panel->m_smsAction)->trigger();

    QSignalSpy &used = call ? phone : sms;
    QCOMPARE(used.count(), 1);
    QCOMPARE((call ? sms : phone).count(), 0);
    const auto channel = used.first().first().value<VCommunicationChannel>();
    QVERIFY(channel.isValid());
    QCOMPARE(channel.id(), number);
    QCOMPARE(int(channel.type()), channelType);
    const VContact contact = channel.contact();
    QCOMPARE(contact.nickname(), knownAs.isEmpty() ? number : knownAs);
    QVERIFY(m_panel->vlePhoneNumberField->text().isEmpty());
    QVERIFY(!m_panel->m_actionMenu->isVisible());
    QVERIFY(!m_panel->m_menuShown);
}

void tst_VPanel::callNotPossibleDuringACall()
{
    CallState calls;
    loadPlugins({});
    makePanel();
    QSignalSpy phone(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone));
    setNumber(QStringLiteral("030 7777777"));

    calls.locked = true;
    QString title;
    QString text;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        title = box->title();
        text = box->text();
        box->close();
    });
    m_panel->m_callAction->trigger();
    QCOMPARE(title, QStringLiteral("Call not possible"));
    QCOMPARE(text, QStringLiteral("You are already in a call."));
    QCOMPARE(phone.count(), 0);
    QCOMPARE(m_panel->vlePhoneNumberField->text(), QStringLiteral("030 7777777"));

    // Once the call is over, the call goes out.
    calls.locked = false;
    m_panel->m_callAction->trigger();
    QCOMPARE(phone.count(), 1);
}

void tst_VPanel::destroysWhatItMadeWithoutParent()
{
    loadPlugins({});
    makePanel();
    setNumber(QStringLiteral("030 1234567"));
    QPointer<VContactFilterMenu> menu = m_panel->m_actionMenu.data();
    QPointer<VCountryComboView> view = m_panel->m_countryView.data();
    QVERIFY(menu && menu->isVisible());
    QVERIFY(view);
    delete m_panel;
    m_panel = nullptr;
    QVERIFY(menu.isNull());
    QVERIFY(view.isNull());
}

QTEST_MAIN(tst_VPanel)
#include "tst_vpanel.moc"
