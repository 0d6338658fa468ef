#ifndef VORLYN_VSERVICEMODULEINFO_H
#define VORLYN_VSERVICEMODULEINFO_H

#include "vservice_export.h"

#include <QString>

namespace vorlyn {

/*
 * One maintenance step: its name (also its key in the settings file "servicemodule"), the
 * function that does its work, and what the settings file says about it: how many of its runs
 * were started without completing, and the result of its last completed run.
 */
class VSERVICE_EXPORT VServiceModuleInfo
{
public:
    using Callback = int (*)();

    VServiceModuleInfo(const QString &name, Callback callback);
    virtual ~VServiceModuleInfo();

    VServiceModuleInfo(const VServiceModuleInfo &) = delete;
    VServiceModuleInfo &operator=(const VServiceModuleInfo &) = delete;

    QString name() const { return m_name; }
    int entered() const { return m_entered; }
    int value() const { return m_value; }
    void setEntered(int entered) { m_entered = entered; }
    void setValue(int value) { m_value = value; }

    // The step's result: what the callback returns, or -1 without a callback.
    int run() const;

private:
    Callback m_callback;
    QString m_name;
    int m_entered = 0;
    int m_value = 0;
};

} // namespace vorlyn

#endif
