#ifndef VORLYN_VMANDATORDECORATION_H
#define VORLYN_VMANDATORDECORATION_H

#include "gui_export.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSize>

class QDomElement;

namespace vorlyn {

class VMandatorConfig;

/*
 * One entry of a branding decoration (a menu entry that opens an address, a program, the
 * partner's registration or mail). The configuration is the entry's Qt parent; opening asks the
 * configuration to raise the matching signal. GUI thread only.
 */
class GUI_EXPORT VMandatorDecorationElement : public QObject
{
    Q_OBJECT

public:
    VMandatorDecorationElement(VMandatorConfig *config, QObject *parent);
    ~VMandatorDecorationElement() override;

    virtual bool load(const QDomElement &element) = 0;

protected:
    VMandatorConfig *m_config;
};

class GUI_EXPORT VMandatorDecorationUrlItem : public VMandatorDecorationElement
{
    Q_OBJECT

public:
    VMandatorDecorationUrlItem(VMandatorConfig *config, QObject *parent);

    bool load(const QDomElement &element) override;

    QString name() const { return m_name; }
    QString hint() const { return m_hint; }
    QString url() const { return m_url; }
    bool openSystemBrowser() const { return m_openSystemBrowser; }
    QSize browserWindowSize() const { return QSize(m_browserWidth, m_browserHeight); }
    QString iconSource() const { return m_iconSource; }
    QPoint iconOffset() const { return QPoint(m_iconOffsetX, m_iconOffsetY); }
    QPixmap icon() const { return QPixmap(m_iconSource); }

public Q_SLOTS:
    virtual void open();

protected:
    virtual void loadExtElements(const QDomElement &element);

private:
    QString m_name;
    QString m_hint;
    QString m_url;
    bool m_openSystemBrowser = false;
    int m_browserWidth = -1;
    int m_browserHeight = -1;
    QString m_iconSource;
    int m_iconOffsetX = 0;
    int m_iconOffsetY = 0;
};

class GUI_EXPORT VMandatorDecorationApplicationItem : public VMandatorDecorationUrlItem
{
    Q_OBJECT

public:
    VMandatorDecorationApplicationItem(VMandatorConfig *config, QObject *parent);

    bool load(const QDomElement &element) override;

    QString applicationUrl() const { return m_applicationUrl; }
    QString runParameter() const { return m_runParameter; }
    QString registryKey() const { return m_registryKey; }
    QString registryPathKey() const { return m_registryPathKey; }

public Q_SLOTS:
    void open() override;

protected:
    void loadExtElements(const QDomElement &element) override;

private:
    QString m_applicationUrl;
    QString m_runParameter;
    QString m_registryKey;
    QString m_registryPathKey;
};

class GUI_EXPORT VMandatorDecorationRegistrationItem : public VMandatorDecorationUrlItem
{
    Q_OBJECT

public:
    VMandatorDecorationRegistrationItem(VMandatorConfig *config, QObject *parent);

public Q_SLOTS:
    void open() override;
};

class GUI_EXPORT VMandatorDecorationMailItem : public VMandatorDecorationUrlItem
{
    Q_OBJECT

public:
    VMandatorDecorationMailItem(VMandatorConfig *config, QObject *parent);

    bool ownMail() const { return m_ownMail; }

public Q_SLOTS:
    void open() override;

protected:
    void loadExtElements(const QDomElement &element) override;

private:
    bool m_ownMail = true;
};

/*
 * The ordered entries of one decoration target; owns them.
 */
class GUI_EXPORT VMandatorDecoration : public QObject
{
    Q_OBJECT

public:
    VMandatorDecoration(const QList<VMandatorDecorationElement *> &elements, QObject *parent);
    ~VMandatorDecoration() override;

    QList<VMandatorDecorationElement *> elements() const { return m_elements; }

private:
    QList<VMandatorDecorationElement *> m_elements;
};

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VMandatorDecorationUrlItem *)

#endif
