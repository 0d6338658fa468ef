#include "vmandatorconfig.h"

#include "vdebug.h"
#include "vmandatordecoration.h"
#include "vpiemenu.h"
#include "vtooltip.h"

#include <QAction>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocument>

namespace vorlyn {

namespace {

QPointer<VMandatorConfig> VMandatorConfig_instance;

const QString VMandatorConfig_documentName = QStringLiteral("vorlyn mandator desribing document");

// The six standard slices of a pie menu.
constexpr int VMandatorConfig_pieMenuSlices = 6;

// Splits a registry key path ("HKEY_CURRENT_USER\\Software\\x", "/" also separates) into its
// root and the segments below it; false when it names no key below a root. Any other root name
// stands for the machine's key and is not a segment.
bool VMandatorConfig_splitKeyPath(
    const QString &keyPath, VRegistryReader::RootKey *root, QStringList *segments)
{
    QString path = keyPath;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    if (!path.contains(QLatin1Char('\\')))
        return false;
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const qsizetype first = path.indexOf(QLatin1Char('\\'));
    if (first < 0)
        return false;
    const QString rootName = path.left(first).toUpper();
    *root = VRegistryReader::LocalMachine;
    if (rootName == QLatin1String("HKEY_CLASSES_ROOT"))
        *root = VRegistryReader::ClassesRoot;
    else if (rootName == QLatin1String("HKEY_CURRENT_USER"))
        *root = VRegistryReader::CurrentUser;
    else if (rootName == QLatin1String("HKEY_USERS"))
        *root = VRegistryReader::Users;
    *segments = path.mid(first + 1).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return true;
}

// The string value of a key, read the plain way: no version placeholders.
QString VMandatorConfig_plainRegistryValue(const QString &keyPath, const QString &valueName)
{
    VRegistryReader::RootKey root = VRegistryReader::LocalMachine;
    QStringList segments;
    if (valueName.isEmpty() || !VMandatorConfig_splitKeyPath(keyPath, &root, &segments))
        return QString();
    VRegistryReader::ValueType type = VRegistryReader::TypeNone;
    QByteArray data;
    const VRegistryReader &reader = VRegistryReader::current();
    const QString key = segments.join(QLatin1Char('\\'));
    if (!reader.hasKey(root, key) || !reader.queryValue(root, key, valueName, &type, &data))
        return QString();
    if (type != VRegistryReader::TypeString && type != VRegistryReader::TypeExpandString)
        return QString();
    return VRegistryReader::stringFromData(data);
}

// Hints come from the skin document and are plain text: a hint that would read as mark-up is
// turned into mark-up that shows it as written.
QString VMandatorConfig_plainToolTip(const QString &hint)
{
    return Qt::mightBeRichText(hint) ? Qt::convertFromPlainText(hint, Qt::WhiteSpaceNormal) : hint;
}

} // namespace

VMandatorConfig *VMandatorConfig::instance(QObject *parent)
{
    if (!VMandatorConfig_instance) {
        new VMandatorConfig(parent); // stores itself as the instance; lives until the end
        VMandatorConfig_instance->loadFromResource(QStringLiteral(":/customize.xml"));
    }
    return VMandatorConfig_instance;
}

VMandatorConfig::VMandatorConfig(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<vorlyn::VMandatorDecorationUrlItem *>("vorlyn::VMandatorDecorationUrlItem*");
    VMandatorConfig_instance = this;
}

VMandatorConfig::~VMandatorConfig()
{
    // The decorations delete their entries; both go before the Qt children are cleaned up.
    qDeleteAll(m_decorations);
    m_decorations.clear();
}

bool VMandatorConfig::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document(VMandatorConfig_documentName);
    if (!document.setContent(&file))
        return false;
    file.close();
    return load(document);
}

bool VMandatorConfig::load(const QString &text)
{
    QDomDocument document(VMandatorConfig_documentName);
    if (!document.setContent(text))
        return false;
    return load(document);
}

void VMandatorConfig::unload()
{
    qDeleteAll(m_decorations);
    m_decorations.clear();
    m_captions.clear();
    m_dimensions.clear();
    m_widget = m_discussion = m_webfolder = m_rss = m_mediaCenter = m_mail = true;
}

bool VMandatorConfig::load(QDomDocument &document)
{
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName().toLower() != QLatin1String("vorlyn"))
        return false;
    QDomElement mandator;
    for (QDomElement child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName().toLower() == QLatin1String("mandator")) {
            mandator = child;
            break;
        }
    }
    if (mandator.isNull())
        return false;

    unload();
    for (QDomElement section = mandator.firstChildElement(); !section.isNull();
         section = section.nextSiblingElement()) {
        const QString tag = section.tagName().toLower();
        if (tag == QLatin1String("captions")) {
            for (QDomElement caption = section.firstChildElement(QStringLiteral("caption"));
                 !caption.isNull();
                 caption = caption.nextSiblingElement(QStringLiteral("caption"))) {
                const QString key = caption.attribute(QStringLiteral("target")).toLower();
                if (!key.isEmpty())
                    m_captions.insert(key, caption.attribute(QStringLiteral("text")));
            }
        } else if (tag == QLatin1String("dimensions")) {
            for (QDomElement size = section.firstChildElement(QStringLiteral("size"));
                 !size.isNull(); size = size.nextSiblingElement(QStringLiteral("size")))
                insertElementAsDimension(size);
        } else if (tag == QLatin1String("functions")) {
            for (QDomElement function = section.firstChildElement(); !function.isNull();
                 function = function.nextSiblingElement()) {
                const QString name = function.tagName().toLower();
                const bool active = function.attribute(QStringLiteral("active")).toLower()
                    == QLatin1String("true");
                bool *switches[] = { &m_mail, &m_widget, &m_discussion, &m_webfolder, &m_rss,
                    &m_mediaCenter, &m_vorlynMe, &m_vorlynMeUrl, &m_vorlynTeam };
                static const char *const names[] = { "mail", "widget", "discussion", "webfolder",
                    "rss", "mediacenter", "vorlynme", "vorlynmeurl", "vorlynteam" };
                bool known = false;
                for (size_t i = 0; i < std::size(names); ++i) {
                    if (name == QLatin1String(names[i])) {
                        *switches[i] = active;
                        known = true;
                    }
                }
                if (!known)
                    VDEBUG("Mandator Config") << "Unknow function name" << name;
            }
        } else if (tag == QLatin1String("decoration")) {
            const QString target = section.attribute(QStringLiteral("target")).toLower();
            QList<VMandatorDecorationElement *> elements;
            for (QDomElement child = section.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement()) {
                const QString childTag = child.tagName().toLower();
                VMandatorDecorationUrlItem *item = nullptr;
                if (childTag == QLatin1String("url")) {
                    if (target == QLatin1String("registration"))
                        item = new VMandatorDecorationRegistrationItem(this, this);
                    else if (target == QLatin1String("mail"))
                        item = new VMandatorDecorationMailItem(this, this);
                    else
                        item = new VMandatorDecorationUrlItem(this, this);
                } else if (childTag == QLatin1String("application")) {
                    item = new VMandatorDecorationApplicationItem(this, this);
                } else {
                    VDEBUG("Mandator Config") << "Invalid decoration element" << child.tagName();
                    continue;
                }
                item->load(child);
                elements.append(item);
            }
            if (m_decorations.contains(target)) {
                VDEBUG("Mandator Config") << "Decoration " << target << "already exists!";
                delete m_decorations.take(target);
            }
            m_decorations.insert(target, new VMandatorDecoration(elements, this));
        } else {
            VDEBUG("Mandator Config") << "Unknow mandator tag" << tag;
        }
    }
    return true;
}

void VMandatorConfig::insertElementAsDimension(QDomElement &element)
{
    QString name = element.attribute(QStringLiteral("name"));
    if (name.isEmpty())
        name = element.attribute(QStringLiteral("target"));
    if (name.isEmpty())
        return;
    QString value = element.attribute(QStringLiteral("value"));
    if (value.isEmpty()) {
        value = element.attribute(QStringLiteral("height"));
        if (!value.isEmpty())
            name += QLatin1String("height");
    }
    if (value.isEmpty()) {
        value = element.attribute(QStringLiteral("width"));
        if (!value.isEmpty())
            name += QLatin1String("width");
    }
    if (value.isEmpty())
        return;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok, 0);
    // Stored under the lower-case key that dimension() looks up, so that a name written with
    // capitals is found too.
    if (ok)
        m_dimensions.insert(name.toLower(), int(number));
}

bool VMandatorConfig::isMandatorRegistrationActivated() const
{
    return m_decorations.contains(QStringLiteral("registration"));
}

bool VMandatorConfig::isMandatorMailActivated() const
{
    return m_decorations.contains(QStringLiteral("mail"));
}

bool VMandatorConfig::isMandatorSearchActivated() const
{
    return m_decorations.contains(QStringLiteral("search"));
}

bool VMandatorConfig::isMandatorPiemenuActivated() const
{
    return m_decorations.contains(QStringLiteral("piemenu"));
}

bool VMandatorConfig::isMandatorHelpMenuActivated() const
{
    return m_decorations.contains(QStringLiteral("helpmenu"));
}

QString VMandatorConfig::caption(const QString &key, const QString &defaultText) const
{
    return m_captions.value(key.toLower(), defaultText);
}

int VMandatorConfig::dimension(const QString &key, int defaultValue) const
{
    return m_dimensions.value(key.toLower(), defaultValue);
}

int VMandatorConfig::piemenuActionCount() const
{
    const VMandatorDecoration *decoration = m_decorations.value(QStringLiteral("piemenu"));
    return decoration ? int(decoration->elements().size()) : 0;
}

QList<QAction *> VMandatorConfig::piemenuActions(QObject *parent) const
{
    QList<QAction *> actions;
    const VMandatorDecoration *decoration = m_decorations.value(QStringLiteral("piemenu"));
    if (!decoration)
        return actions;
    const QList<VMandatorDecorationElement *> elements = decoration->elements();
    for (VMandatorDecorationElement *element : elements) {
        auto *item = qobject_cast<VMandatorDecorationUrlItem *>(element);
        if (!item)
            continue;
        auto *action = new QAction(QIcon(item->icon()), item->name(), parent);
        action->setData(QVariant::fromValue(item));
        // The hint escaped inside a span: the composer takes it as mark-up and leaves it as it
        // is, where escaped text without a tag would be escaped a second time.
        action->setToolTip(item->iconSource().isEmpty()
                ? VMandatorConfig_plainToolTip(item->hint())
                : VToolTip::compose(
                    QStringLiteral("<span>%1</span>").arg(item->hint().toHtmlEscaped()),
                    item->iconSource()));
        connect(action, &QAction::triggered, item, &VMandatorDecorationUrlItem::open);
        // The action may outlive its entry (unload() deletes the entries): keep no dangling
        // pointer in its data.
        connect(item, &QObject::destroyed, action, [action]() {
            action->setData(QVariant::fromValue<VMandatorDecorationUrlItem *>(nullptr));
        });
        actions.append(action);
    }
    return actions;
}

VMandatorDecoration *VMandatorConfig::decoration(const QString &target) const
{
    return m_decorations.value(target.toLower());
}

void VMandatorConfig::customizeMenu(const QString &target, QMenu *menu)
{
    const VMandatorDecoration *decoration = m_decorations.value(target);
    if (!decoration || !menu)
        return;
    const QList<VMandatorDecorationElement *> elements = decoration->elements();
    for (VMandatorDecorationElement *element : elements) {
        auto *item = qobject_cast<VMandatorDecorationUrlItem *>(element);
        if (!item)
            continue;
        QAction *action = menu->addAction(item->name());
        connect(action, &QAction::triggered, item, &VMandatorDecorationUrlItem::open);
        action->setIcon(QIcon(item->icon()));
    }
}

void VMandatorConfig::customizeSearchMenu(QMenu *menu)
{
    customizeMenu(QStringLiteral("search"), menu);
}

void VMandatorConfig::customizeHelpMenu(QMenu *menu)
{
    customizeMenu(QStringLiteral("helpmenu"), menu);
}

void VMandatorConfig::customizePiemenu(VPieMenu *menu)
{
    const VMandatorDecoration *decoration = m_decorations.value(QStringLiteral("piemenu"));
    if (!decoration || !menu)
        return;
    const QList<VMandatorDecorationElement *> elements = decoration->elements();
    for (int i = 0; i < int(elements.size()); ++i) {
        auto *item = qobject_cast<VMandatorDecorationUrlItem *>(elements.at(i));
        if (!item)
            continue;
        // The slice's connection goes with the entry when the entry is deleted.
        menu->replaceSlice(i, item->icon(), item->iconOffset(), item, SLOT(open()),
            VMandatorConfig_plainToolTip(item->hint()));
    }
    for (int j = int(elements.size()); j < VMandatorConfig_pieMenuSlices; ++j)
        menu->removeSlice(j);
}

void VMandatorConfig::openAll(const QString &target)
{
    const VMandatorDecoration *decoration = m_decorations.value(target);
    if (!decoration)
        return;
    const QList<VMandatorDecorationElement *> elements = decoration->elements();
    for (VMandatorDecorationElement *element : elements) {
        if (auto *item = qobject_cast<VMandatorDecorationUrlItem *>(element))
            item->open();
    }
}

void VMandatorConfig::openRegistry()
{
    openAll(QStringLiteral("registration"));
}

void VMandatorConfig::openMail()
{
    openAll(QStringLiteral("mail"));
}

bool VMandatorConfig::isLinkAllowed(const QString &link)
{
    static const QRegularExpression schemePattern(
        QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression portPattern(
        QStringLiteral("^[0-9]+(/.*)?$"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = schemePattern.match(link.trimmed());
    if (!match.hasMatch())
        return true; // no scheme: the opener makes it a web address
    const QString scheme = match.captured(1).toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto") || scheme == QLatin1String("vorlyn"))
        return true;
    // "host:8080/path" names a port, not a scheme.
    return portPattern.match(match.captured(2)).hasMatch();
}

void VMandatorConfig::emitOpenUrl(VMandatorDecorationUrlItem *item)
{
    if (!isLinkAllowed(item->url())) {
        VDEBUG("Mandator Config") << "Refusing to open a branding link that is no web address";
        return;
    }
    Q_EMIT openUrl(item->name(), item->url(), item->openSystemBrowser(), item->browserWindowSize());
}

void VMandatorConfig::emitOpenRegistration(VMandatorDecorationUrlItem *item)
{
    if (!isLinkAllowed(item->url())) {
        VDEBUG("Mandator Config") << "Refusing to open a branding link that is no web address";
        return;
    }
    Q_EMIT openRegistration(
        item->name(), item->url(), item->openSystemBrowser(), item->browserWindowSize());
}

void VMandatorConfig::emitOpenMail(VMandatorDecorationUrlItem *item)
{
    if (!isLinkAllowed(item->url())) {
        VDEBUG("Mandator Config") << "Refusing to open a branding link that is no web address";
        return;
    }
    Q_EMIT openMail(
        item->name(), item->url(), item->openSystemBrowser(), item->browserWindowSize());
}

void VMandatorConfig::emitOpenApplication(VMandatorDecorationApplicationItem *item)
{
    if (!isLinkAllowed(item->url())) {
        VDEBUG("Mandator Config") << "Refusing to open a branding link that is no web address";
        return;
    }
    QString folder = determineRegistryValue(item->registryKey(), item->registryPathKey());
    if (folder.isEmpty())
        folder = VMandatorConfig_plainRegistryValue(item->registryKey(), item->registryPathKey());
    QString program;
    QStringList parameters;
    if (!folder.isEmpty()) {
        program = item->applicationUrl().toLower();
        program.replace(QLatin1String("%programmdir%"), folder);
        program.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        parameters = item->runParameter().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    Q_EMIT openApplication(item->name(), program, parameters, item->url(),
        item->openSystemBrowser(), item->browserWindowSize());
}

QString VMandatorConfig::determineRegistryValue(const QString &keyPath, const QString &valueName)
{
    VRegistryReader::RootKey root = VRegistryReader::LocalMachine;
    QStringList segments;
    if (!VMandatorConfig_splitKeyPath(keyPath, &root, &segments))
        return QString();
    return determineRegistryValue(root, QString(), segments, valueName);
}

QString VMandatorConfig::determineRegistryValue(
    VRegistryReader::RootKey root, const QString &key, QStringList path, const QString &valueName)
{
    const VRegistryReader &reader = VRegistryReader::current();
    if (path.isEmpty()) {
        VRegistryReader::ValueType type = VRegistryReader::TypeNone;
        QByteArray data;
        if (!reader.queryValue(root, key, valueName, &type, &data))
            return QString();
        if (type != VRegistryReader::TypeString && type != VRegistryReader::TypeExpandString)
            return QString();
        return VRegistryReader::stringFromData(data);
    }
    const QString segment = path.takeFirst();
    const auto subKey = [&key](const QString &name) {
        return key.isEmpty() ? name : key + QLatin1Char('\\') + name;
    };
    if (segment.contains(QLatin1String("%version%"), Qt::CaseInsensitive)) {
        QMap<quint64, QString> versions;
        const QStringList names = reader.subKeyNames(root, key);
        for (const QString &name : names) {
            if (name.size() > 255)
                break; // longer names cannot be read: the enumeration ends there
            const quint64 version = getVersionFromKeyName(name, segment);
            if (version != 0)
                versions.insert(version, name);
        }
        QString candidate;
        for (auto it = versions.cend(); it != versions.cbegin();) {
            --it; // from the highest version down
            const QString result = determineRegistryValue(root, subKey(*it), path, valueName);
            if (result.isEmpty())
                continue;
            if (QFileInfo(result).isDir())
                return result;
            if (candidate.isEmpty())
                candidate = result;
        }
        return candidate;
    }
    if (!reader.hasKey(root, subKey(segment)))
        return QString();
    return determineRegistryValue(root, subKey(segment), path, valueName);
}

quint64 VMandatorConfig::getVersionFromKeyName(const QString &keyName, const QString &pattern)
{
    const QString name = keyName.toLower();
    const QString lowerPattern = pattern.toLower();
    const qsizetype position = lowerPattern.indexOf(QLatin1String("%version%"));
    if (position < 0)
        return 0;
    const qsizetype length = name.size() - lowerPattern.size() + 9;
    const QString version = length > 0 ? name.mid(position, length) : QString();
    QStringList parts;
    if (version.contains(QLatin1Char('.')))
        parts = version.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    else if (version.contains(QLatin1Char('_')))
        parts = version.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    else
        parts << version;
    while (parts.size() > 4)
        parts.removeLast();
    quint64 result = 0;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString part = parts.at(k).simplified();
        bool ok = false;
        qint16 number = part.toShort(&ok, 10);
        if (!ok)
            number = part.toShort(&ok, 16);
        if (ok)
            result += quint64(qint64(number)) << (48 - 16 * k);
    }
    return result;
}

} // namespace vorlyn
