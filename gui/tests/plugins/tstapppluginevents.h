#ifndef VORLYN_TSTAPPPLUGINEVENTS_H
#define VORLYN_TSTAPPPLUGINEVENTS_H

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

// One list of what happened, shared by the test plug-ins and the test without linking each
// other: a property of the application object ("created:Chat", "unload:Chat", ...).
inline void tstAppPluginRecord(const QString &event)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    QStringList events = application->property("tstAppPluginEvents").toStringList();
    events.append(event);
    application->setProperty("tstAppPluginEvents", events);
}

inline QStringList tstAppPluginEvents()
{
    QCoreApplication *application = QCoreApplication::instance();
    return application ? application->property("tstAppPluginEvents").toStringList() : QStringList();
}

inline void tstAppPluginClearEvents()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->setProperty("tstAppPluginEvents", QStringList());
}

#endif
