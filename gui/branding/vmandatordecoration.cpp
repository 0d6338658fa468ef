#include "vmandatordecoration.h"

#include "vmandatorconfig.h"

#include <QDomElement>

namespace vorlyn {

VMandatorDecorationElement::VMandatorDecorationElement(VMandatorConfig *config, QObject *parent)
    : QObject(parent)
    , m_config(config)
{ }

VMandatorDecorationElement::~VMandatorDecorationElement() = default;

VMandatorDecorationUrlItem::VMandatorDecorationUrlItem(VMandatorConfig *config, QObject *parent)
    : VMandatorDecorationElement(config, parent)
{ }

bool VMandatorDecorationUrlItem::load(const QDomElement &element)
{
    m_url = element.attribute(QStringLiteral("link"));
    bool hadChild = false;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        hadChild = true;
        const QString tag = child.tagName().toLower();
        if (tag == QLatin1String("name")) {
            m_name = child.attribute(QStringLiteral("text"));
        } else if (tag == QLatin1String("hint")) {
            m_hint = child.attribute(QStringLiteral("text"));
        } else if (tag == QLatin1String("browser")) {
            m_openSystemBrowser
                = child.attribute(QStringLiteral("systembrowser"), QStringLiteral("false"))
                      .toLower()
                == QLatin1String("true");
            m_browserHeight = child.attribute(QStringLiteral("height")).toInt();
            m_browserWidth = child.attribute(QStringLiteral("width")).toInt();
        } else if (tag == QLatin1String("picture")) {
            m_iconSource = child.attribute(QStringLiteral("source")).toLower();
            bool ok = false;
            const int hoffset = child.attribute(QStringLiteral("hoffset")).toInt(&ok);
            if (ok && hoffset != 0)
                m_iconOffsetX = hoffset;
            else if (child.hasAttribute(QStringLiteral("offset")))
                m_iconOffsetX = child.attribute(QStringLiteral("offset")).toInt();
            else
                m_iconOffsetX = 0;
            m_iconOffsetY = child.attribute(QStringLiteral("voffset")).toInt();
        } else {
            loadExtElements(child);
        }
    }
    return hadChild;
}

void VMandatorDecorationUrlItem::loadExtElements(const QDomElement &element)
{
    Q_UNUSED(element)
}

void VMandatorDecorationUrlItem::open()
{
    if (m_config)
        m_config->emitOpenUrl(this);
}

VMandatorDecorationApplicationItem::VMandatorDecorationApplicationItem(
    VMandatorConfig *config, QObject *parent)
    : VMandatorDecorationUrlItem(config, parent)
{ }

bool VMandatorDecorationApplicationItem::load(const QDomElement &element)
{
    m_applicationUrl = element.attribute(QStringLiteral("file")).toLower();
    m_runParameter = element.attribute(QStringLiteral("parameter")).toLower();
    return VMandatorDecorationUrlItem::load(element);
}

void VMandatorDecorationApplicationItem::loadExtElements(const QDomElement &element)
{
    if (element.tagName().toLower() != QLatin1String("registry"))
        return;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName().toLower();
        if (tag == QLatin1String("key"))
            m_registryKey = child.attribute(QStringLiteral("value"));
        else if (tag == QLatin1String("pathkey"))
            m_registryPathKey = child.attribute(QStringLiteral("value"));
    }
}

void VMandatorDecorationApplicationItem::open()
{
    if (m_config)
        m_config->emitOpenApplication(this);
}

VMandatorDecorationRegistrationItem::VMandatorDecorationRegistrationItem(
    VMandatorConfig *config, QObject *parent)
    : VMandatorDecorationUrlItem(config, parent)
{ }

void VMandatorDecorationRegistrationItem::open()
{
    if (m_config)
        m_config->emitOpenRegistration(this);
}

VMandatorDecorationMailItem::VMandatorDecorationMailItem(VMandatorConfig *config, QObject *parent)
    : VMandatorDecorationUrlItem(config, parent)
{ }

void VMandatorDecorationMailItem::loadExtElements(const QDomElement &element)
{
    if (element.tagName().toLower() == QLatin1String("vorlynmail"))
        m_ownMail = element.attribute(QStringLiteral("active"), QStringLiteral("true")).toLower()
            == QLatin1String("true");
}

void VMandatorDecorationMailItem::open()
{
    if (m_config)
        m_config->emitOpenMail(this);
}

VMandatorDecoration::VMandatorDecoration(
    const QList<VMandatorDecorationElement *> &elements, QObject *parent)
    : QObject(parent)
    , m_elements(elements)
{ }

VMandatorDecoration::~VMandatorDecoration()
{
    qDeleteAll(m_elements);
}

} // namespace vorlyn
