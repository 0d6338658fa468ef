#ifndef VORLYN_VMANDATORCONFIG_H
#define VORLYN_VMANDATORCONFIG_H

#include "gui_export.h"
#include "vregistryreader.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QStringList>

class QAction;
class QDomDocument;
class QDomElement;
class QMenu;

namespace vorlyn {

class VPieMenu;
class VMandatorDecoration;
class VMandatorDecorationUrlItem;
class VMandatorDecorationApplicationItem;

/*
 * The branding configuration: the "mandator" section of the skin document ":/customize.xml"
 * with captions, dimensions, function switches and decorations (extra menu entries). A
 * process-wide object, created and read on first use. GUI thread only, not locked.
 */
class GUI_EXPORT VMandatorConfig : public QObject
{
    Q_OBJECT

public:
    static VMandatorConfig *instance(QObject *parent = nullptr);
    ~VMandatorConfig() override;

    bool loadFromResource(const QString &path) { return loadFromFile(path); }
    bool loadFromFile(const QString &path);
    bool load(const QString &text);
    void unload();

    bool isWidgetActive() const { return m_widget; }
    bool isDiscussionActive() const { return m_discussion; }
    bool isWebfolderActive() const { return m_webfolder; }
    bool isRssActive() const { return m_rss; }
    bool isMediaCenterActive() const { return m_mediaCenter; }
    bool isMailActive() const { return m_mail; }
    bool isVorlynMeActivated() const { return m_vorlynMe; }
    bool isVorlynMeUrlActivated() const { return m_vorlynMeUrl; }
    bool isVorlynTeamRovedavov() const { return m_vorlynTeam; }

    bool isMandatorRegistrationActivated() const;
    bool isMandatorMailActivated() const;
    bool isMandatorSearchActivated() const;
    bool isMandatorPiemenuActivated() const;
    bool isMandatorHelpMenuActivated() const;

    QString caption(const QString &key, const QString &defaultText) const;
    int dimension(const QString &key, int defaultValue) const;
    int piemenuActionCount() const;
    // New actions for the pie-menu entries, owned through the parent. Each action's data is its
    // entry (a VMandatorDecorationUrlItem*); it turns into a null pointer when the entry is
    // deleted by a later unload() or load.
    QList<QAction *> piemenuActions(QObject *parent) const;
    VMandatorDecoration *decoration(const QString &target) const;

    void customizeSearchMenu(QMenu *menu);
    void customizeHelpMenu(QMenu *menu);
    // Puts the pie-menu entries into the slices from the first on and removes the remaining ones
    // of the six standard slices.
    void customizePiemenu(VPieMenu *menu);

public Q_SLOTS:
    void openRegistry();
    void openMail();

Q_SIGNALS:
    void openUrl(QString name, QString url, bool systemBrowser, QSize windowSize);
    void openApplication(QString name, QString program, QStringList parameters, QString url,
        bool systemBrowser, QSize windowSize);
    void openRegistration(QString name, QString url, bool systemBrowser, QSize windowSize);
    void openMail(QString name, QString url, bool systemBrowser, QSize windowSize);

protected:
    friend class VMandatorDecorationUrlItem;
    friend class VMandatorDecorationApplicationItem;
    friend class VMandatorDecorationRegistrationItem;
    friend class VMandatorDecorationMailItem;

    explicit VMandatorConfig(QObject *parent);

    void emitOpenUrl(VMandatorDecorationUrlItem *item);
    void emitOpenApplication(VMandatorDecorationApplicationItem *item);
    void emitOpenRegistration(VMandatorDecorationUrlItem *item);
    void emitOpenMail(VMandatorDecorationUrlItem *item);

    // Addresses of the branding open only with the schemes "http", "https", "mailto" and the
    // program's own "vorlyn", or with none (the opener puts the web scheme in front).
    static bool isLinkAllowed(const QString &link);
    static quint64 getVersionFromKeyName(const QString &keyName, const QString &pattern);
    // The string value of an installed program's registry key, such as its folder. The key path
    // starts with a root name and may hold segments with "%version%", which stand for the
    // subkey with the highest version whose value names an existing folder. Empty when not found.
    static QString determineRegistryValue(const QString &keyPath, const QString &valueName);
    static QString determineRegistryValue(VRegistryReader::RootKey root, const QString &key,
        QStringList path, const QString &valueName);

private:
    bool load(QDomDocument &document);
    void insertElementAsDimension(QDomElement &element);
    void customizeMenu(const QString &target, QMenu *menu);
    void openAll(const QString &target);

    QMap<QString, VMandatorDecoration *> m_decorations;
    QMap<QString, QString> m_captions;
    QMap<QString, int> m_dimensions;
    bool m_widget = true;
    bool m_discussion = true;
    bool m_webfolder = true;
    bool m_rss = true;
    bool m_mediaCenter = true;
    bool m_mail = true;
    bool m_vorlynMe = true;
    bool m_vorlynMeUrl = true;
    bool m_vorlynTeam = false;
};

} // namespace vorlyn

#endif
