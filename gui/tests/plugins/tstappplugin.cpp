// An application plug-in for the loader's tests. Every copy of it is linked with its own
// identity (tstapppluginidentity.cpp) and records its life in the shared event list.
#include "tstapppluginevents.h"
#include "vapplicationplugininterface.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <memory>

extern const unsigned short tstAppPluginId;
extern const char tstAppPluginName[];
extern const int tstAppPanelId;
extern const int tstAppPanelIndex;

namespace {

QString tstAppPluginOwnName()
{
    return QString::fromUtf8(tstAppPluginName);
}

class TstAppSettingsPage : public vorlyn::VSettingsWidget
{
public:
    TstAppSettingsPage() { setObjectName(tstAppPluginOwnName() + QStringLiteral("/settings")); }
    QString title() override { return tstAppPluginOwnName(); }
    void load() override { }
    void save() override { }
};

class TstAppPanel : public vorlyn::VPanelWidget
{
public:
    TstAppPanel()
        : vorlyn::VPanelWidget(nullptr)
    {
        setObjectName(tstAppPluginOwnName() + QStringLiteral("/panel"));
    }
    QString title() override { return tstAppPluginOwnName(); }
    QString description() override { return tstAppPluginOwnName() + QStringLiteral(" panel"); }
    // A white square in the middle of a clear picture: the host lays it over the button's
    // coloured back.
    QPixmap buttonPixmap() override
    {
        QPixmap picture(20, 20);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.fillRect(QRect(6, 6, 8, 8), Qt::white);
        return picture;
    }
    int index() const override { return tstAppPanelIndex; }
    int panelId() override { return tstAppPanelId; }
    int layoutHint() override { return 0; }
    int preferredSize() override { return 0; }
};

std::unique_ptr<QWidget> tstAppNamedWidget(const QString &role)
{
    auto widget = std::make_unique<QLabel>(tstAppPluginOwnName());
    widget->setObjectName(tstAppPluginOwnName() + QLatin1Char('/') + role);
    return widget;
}

class TstAppPlugin : public QObject, public vorlyn::VApplicationPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VApplicationPluginInterface_iid)
    Q_INTERFACES(vorlyn::VApplicationPluginInterface)

public:
    TstAppPlugin()
        : m_settings(std::make_unique<TstAppSettingsPage>())
        , m_panel(std::make_unique<TstAppPanel>())
        , m_ripple(tstAppNamedWidget(QStringLiteral("ripple")))
        , m_tab(tstAppNamedWidget(QStringLiteral("tab")))
    {
        tstAppPluginRecord(QStringLiteral("created:") + name());
    }
    ~TstAppPlugin() override { tstAppPluginRecord(QStringLiteral("destroyed:") + name()); }

    void unload() override { tstAppPluginRecord(QStringLiteral("unload:") + name()); }
    quint16 id() override { return tstAppPluginId; }
    QString name() override { return tstAppPluginOwnName(); }
    QPixmap icon() override { return QPixmap(); }
    QList<QPointer<vorlyn::VPanelWidget>> panelWidgets() override { return { m_panel.get() }; }
    QList<QPointer<vorlyn::VSettingsWidget>> settingsWidgets() override
    {
        return { m_settings.get() };
    }
    QList<QPointer<QWidget>> rippleWidgets() override { return { m_ripple.get() }; }
    QList<QPointer<QWidget>> tabWidgets() override { return { m_tab.get() }; }

private:
    std::unique_ptr<TstAppSettingsPage> m_settings;
    std::unique_ptr<TstAppPanel> m_panel;
    std::unique_ptr<QWidget> m_ripple;
    std::unique_ptr<QWidget> m_tab;
};

} // namespace

#include "tstappplugin.moc"
