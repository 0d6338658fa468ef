#ifndef VORLYN_VCOUNTRYSIGNALMAPPER_H
#define VORLYN_VCOUNTRYSIGNALMAPPER_H

#include "vcore_export.h"

#include <QObject>

namespace vorlyn {

/*
 * Process-wide notifier that the country tables of VCountry have been replaced. Created on the
 * first call of instance() in that caller's thread (the GUI thread) and lives until the process
 * ends. Only VCountry's feeding operations emit its signal.
 */
class VCORE_EXPORT VCountrySignalMapper : public QObject
{
    Q_OBJECT

public:
    static VCountrySignalMapper *instance();

Q_SIGNALS:
    void signalOnAllCountriesChanged();

private:
    VCountrySignalMapper();
    ~VCountrySignalMapper() override;
};

} // namespace vorlyn

#endif
