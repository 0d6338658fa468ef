#include "vpointerguard.h"

#include <QTest>

using namespace vorlyn;

namespace {
class Guarded : public VIPointer
{
};
} // namespace

class tst_VPointerGuard : public QObject
{
    Q_OBJECT

private slots:
    void instanceIsOneGuard();
    void removeNullsEveryVariableOfTheObject();
    void variableAttachedTwiceNeedsTwoDetaches();
    void detachOfUnattachedVariableChangesNothing();
    void nullVariableIsNotRegistered();
    void detachedVariableIsLeftAlone();
    void holderProtocolKeepsOnlyTheCurrentObject();

private:
    VPointerGuard *guard() const { return VPointerGuard::instance(); }
};

void tst_VPointerGuard::instanceIsOneGuard()
{
    QVERIFY(guard());
    QCOMPARE(VPointerGuard::instance(), guard());
}

void tst_VPointerGuard::removeNullsEveryVariableOfTheObject()
{
    Guarded a, b;
    VIPointer *first = &a;
    VIPointer *second = &a;
    VIPointer *other = &b;
    guard()->attach(&first);
    guard()->attach(&second);
    guard()->attach(&other);

    guard()->remove(&a);
    QCOMPARE(first, nullptr);
    QCOMPARE(second, nullptr);
    QCOMPARE(other, &b);

    guard()->detach(&other);
    guard()->remove(&b);
    QCOMPARE(other, &b);
}

void tst_VPointerGuard::variableAttachedTwiceNeedsTwoDetaches()
{
    Guarded a;
    VIPointer *pointer = &a;
    guard()->attach(&pointer);
    guard()->attach(&pointer);

    guard()->detach(&pointer);
    guard()->remove(&a);
    QCOMPARE(pointer, nullptr); // one registration was left

    pointer = &a;
    guard()->attach(&pointer);
    guard()->attach(&pointer);
    guard()->detach(&pointer);
    guard()->detach(&pointer);
    guard()->remove(&a);
    QCOMPARE(pointer, &a);
}

void tst_VPointerGuard::detachOfUnattachedVariableChangesNothing()
{
    Guarded a;
    VIPointer *attached = &a;
    VIPointer *stranger = &a;
    guard()->attach(&attached);

    guard()->detach(&stranger);
    QCOMPARE(stranger, &a);
    guard()->remove(&a);
    QCOMPARE(attached, nullptr); // the attached variable's entry survived the stranger's detach
    QCOMPARE(stranger, &a);
}

void tst_VPointerGuard::nullVariableIsNotRegistered()
{
    VIPointer *pointer = nullptr;
    guard()->attach(&pointer);
    Guarded a;
    pointer = &a; // changed behind the guard's back: it must not know the variable
    guard()->remove(nullptr);
    guard()->remove(&a);
    QCOMPARE(pointer, &a);
}

void tst_VPointerGuard::detachedVariableIsLeftAlone()
{
    Guarded a;
    VIPointer *pointer = &a;
    guard()->attach(&pointer);
    guard()->detach(&pointer);
    guard()->remove(&a);
    QCOMPARE(pointer, &a);
}

void tst_VPointerGuard::holderProtocolKeepsOnlyTheCurrentObject()
{
    Guarded a, b;
    VIPointer *held = nullptr;
    auto assign = [&held](VIPointer *object) {
        if (held)
            VPointerGuard::instance()->detach(&held);
        held = object;
        if (held)
            VPointerGuard::instance()->attach(&held);
    };

    assign(&a);
    assign(&b);
    guard()->remove(&a);
    QCOMPARE(held, &b);
    guard()->remove(&b);
    QCOMPARE(held, nullptr);
}

QTEST_GUILESS_MAIN(tst_VPointerGuard)
#include "tst_vpointerguard.moc"
