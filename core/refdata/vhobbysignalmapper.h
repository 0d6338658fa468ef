#ifndef VORLYN_VHOBBYSIGNALMAPPER_H
#define VORLYN_VHOBBYSIGNALMAPPER_H

#include "vcore_export.h"

#include <QObject>

namespace vorlyn {

/*
 * Process-wide notifier that the hobby table has been replaced. Created on the first call of
 * instance() and lives until the process ends; only VHobby::provideData emits its signal.
 */
class VCORE_EXPORT VHobbySignalMapper : public QObject
{
    Q_OBJECT

public:
    static VHobbySignalMapper *instance();

Q_SIGNALS:
    void signalOnAllHobbiesChanged();

private:
    VHobbySignalMapper();
    ~VHobbySignalMapper() override;
};

} // namespace vorlyn

#endif
