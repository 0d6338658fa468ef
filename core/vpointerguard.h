#ifndef VORLYN_VPOINTERGUARD_H
#define VORLYN_VPOINTERGUARD_H

#include "vcore_export.h"

#include <map>

namespace vorlyn {

// Base of objects whose plain pointers are guarded by VPointerGuard.
class VCORE_EXPORT VIPointer
{
public:
    virtual ~VIPointer();
};

/*
 * Process-wide register of plain pointer variables, giving guarded pointers to objects that are
 * not QObjects. A holder attaches the address of its variable while it points to an object and
 * detaches it before the variable changes; remove() of an object sets every variable registered
 * for it to null.
 *
 * No lock: the guard is used from the one thread that owns the guarded objects.
 */
class VCORE_EXPORT VPointerGuard
{
public:
    static VPointerGuard *instance();

    VPointerGuard &operator=(const VPointerGuard &other) = default;

    void attach(VIPointer **pointer);
    void detach(VIPointer **pointer);
    void remove(VIPointer *object);

private:
    VPointerGuard() = default;
    VPointerGuard(const VPointerGuard &other) = default;
    ~VPointerGuard() = default;

    // Object address to variable address; equal keys keep their insertion order.
    std::multimap<VIPointer *, VIPointer **> m_pointers;

    static VPointerGuard *m_Instance;
};

} // namespace vorlyn

#endif
