// An application plug-in that hands out settings pages for the settings window's tests. Its
// build says where the pages go: TSTSETTINGS_PAGES lists "group:index" pairs, one page each; a
// third part "d" makes the page refuse Save, "h" hides Save and Cancel while it is shown.
// Every page keeps one text in the user's "settings" file, under "tstsettingspages/<page>".
#include "vapplicationplugininterface.h"
#include "vsettings.h"
#include "vsettingswidget.h"

#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

class TstSettingsPage : public vorlyn::VSettingsWidget
{
public:
    TstSettingsPage(int number, int group, int index, const QString &buttons)
        : m_number(number)
        , m_group(group)
        , m_index(index)
        , m_buttons(buttons)
    {
        setObjectName(QStringLiteral("tstsettings%1").arg(number));
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(QStringLiteral("edit"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
    }

    VSettingsGroupId group() override { return VSettingsGroupId(m_group); }
    int index() override { return m_index; }
    QString title() override { return QStringLiteral("Plug-in page %1").arg(m_number); }
    VSettingsPageId id() const override { return VSettingsPageId(100 + m_number); }
    bool enableSaveButton() const override { return m_buttons != QLatin1String("d"); }
    bool isCancelButtonVisible() const override { return m_buttons != QLatin1String("h"); }
    bool isSaveButtonVisible() const override { return m_buttons != QLatin1String("h"); }
    void load() override
    {
        vorlyn::VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        m_edit->setText(settings.value(key()).toString());
    }
    void save() override
    {
        vorlyn::VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        settings.setValue(key(), m_edit->text());
    }

private:
    QString key() const { return QStringLiteral("tstsettingspages/") + objectName(); }

    int m_number;
    int m_group;
    int m_index;
    QString m_buttons;
    QLineEdit *m_edit;
};

class TstSettingsPlugin : public QObject, public vorlyn::VApplicationPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VApplicationPluginInterface_iid)
    Q_INTERFACES(vorlyn::VApplicationPluginInterface)

public:
    TstSettingsPlugin()
    {
        const QStringList places = QStringLiteral(TSTSETTINGS_PAGES).split(QLatin1Char(','));
        int number = 0;
        for (const QString &place : places) {
            const QStringList parts = place.split(QLatin1Char(':'));
            m_pages.append(new TstSettingsPage(
                number++, parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2)));
        }
    }
    // The pages may have gone already (a test destroys one); the others have no parent when
    // the settings window is gone.
    ~TstSettingsPlugin() override { qDeleteAll(m_pages); }

    void unload() override { }
    quint16 id() override { return TSTSETTINGS_ID; }
    QString name() override { return QStringLiteral("Settings pages"); }
    QPixmap icon() override { return QPixmap(); }
    QList<QPointer<vorlyn::VPanelWidget>> panelWidgets() override { return {}; }
    QList<QPointer<vorlyn::VSettingsWidget>> settingsWidgets() override
    {
        QList<QPointer<vorlyn::VSettingsWidget>> pages;
        for (const QPointer<vorlyn::VSettingsWidget> &page : std::as_const(m_pages))
            pages.append(page);
        return pages;
    }
    QList<QPointer<QWidget>> rippleWidgets() override { return {}; }

private:
    QList<QPointer<vorlyn::VSettingsWidget>> m_pages;
};

} // namespace

#include "tstsettingsplugin.moc"
