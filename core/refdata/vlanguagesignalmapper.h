#ifndef VORLYN_VLANGUAGESIGNALMAPPER_H
#define VORLYN_VLANGUAGESIGNALMAPPER_H

#include "vcore_export.h"

#include <QObject>

namespace vorlyn {

/*
 * Process-wide notifier of language changes: the current language (VLanguage::setCurrent) and
 * the list of known languages (fed by the reference-data cache). Created on the first call of
 * instance() and lives until the process ends; only VLanguage emits its signals.
 */
class VCORE_EXPORT VLanguageSignalMapper : public QObject
{
    Q_OBJECT

public:
    static VLanguageSignalMapper *instance();

Q_SIGNALS:
    void signalOnCurrentLanguageChanged();
    void signalOnAllLanguagesChanged();

private:
    VLanguageSignalMapper();
    ~VLanguageSignalMapper() override;
};

} // namespace vorlyn

#endif
