#include "vservicemoduleregistry.h"

#include <QtTest>

using namespace vorlyn;

Q_DECLARE_METATYPE(vorlyn::VServiceModuleInfo::Callback)

namespace {

int returnsDone()
{
    return 2;
}
int returnsSqlFailure()
{
    return 106;
}
int returnsZero()
{
    return 0;
}
int returnsNegative()
{
    return -7;
}

// Tells when a step object is destroyed.
class TrackedModule : public VServiceModuleInfo
{
public:
    TrackedModule(const QString &name, bool *destroyed)
        : VServiceModuleInfo(name, returnsDone)
        , m_destroyed(destroyed)
    { }
    ~TrackedModule() override { *m_destroyed = true; }

private:
    bool *m_destroyed;
};

QStringList names(const QList<VServiceModuleInfo *> &modules)
{
    QStringList result;
    for (const VServiceModuleInfo *module : modules)
        result << module->name();
    return result;
}

} // namespace

class tst_VServiceModuleRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newModuleHasNothingStored();
    void runGivesCallbackResult_data();
    void runGivesCallbackResult();
    void registerPutsModuleAtFront();
    void registerRefusesNull();
    void registerDestroysModuleOfKnownName();
    void takeLastGivesRegistrationOrder();
    void libraryRegistersFourStepsInRunOrder();
    void repeatedOffersAddNoRecord();
};

void tst_VServiceModuleRegistry::newModuleHasNothingStored()
{
    const VServiceModuleInfo module(QStringLiteral("ServiceModule9"), returnsDone);
    QCOMPARE(module.name(), QStringLiteral("ServiceModule9"));
    QCOMPARE(module.entered(), 0);
    QCOMPARE(module.value(), 0);
}

void tst_VServiceModuleRegistry::runGivesCallbackResult_data()
{
    QTest::addColumn<VServiceModuleInfo::Callback>("callback");
    QTest::addColumn<int>("result");
    QTest::newRow("completed") << &returnsDone << 2;
    QTest::newRow("statement failed") << &returnsSqlFailure << 106;
    QTest::newRow("zero") << &returnsZero << 0;
    QTest::newRow("negative") << &returnsNegative << -7;
    QTest::newRow("no callback") << VServiceModuleInfo::Callback(nullptr) << -1;
}

void tst_VServiceModuleRegistry::runGivesCallbackResult()
{
    QFETCH(VServiceModuleInfo::Callback, callback);
    QFETCH(int, result);
    const VServiceModuleInfo module(QStringLiteral("step"), callback);
    QCOMPARE(module.run(), result);
}

void tst_VServiceModuleRegistry::registerPutsModuleAtFront()
{
    VServiceModuleRegistry registry;
    auto *first = new VServiceModuleInfo(QStringLiteral("a"), returnsDone);
    auto *second = new VServiceModuleInfo(QStringLiteral("b"), returnsDone);
    QCOMPARE(registry.registerModule(first), first);
    QCOMPARE(registry.registerModule(second), second);
    QCOMPARE(names(registry.modules()), QStringList({ QStringLiteral("b"), QStringLiteral("a") }));
    QVERIFY(registry.containsName(QStringLiteral("a")));
    QVERIFY(registry.containsName(QStringLiteral("b")));
    QVERIFY(!registry.containsName(QStringLiteral("c")));
}

void tst_VServiceModuleRegistry::registerRefusesNull()
{
    VServiceModuleRegistry registry;
    QCOMPARE(registry.registerModule(nullptr), nullptr);
    QVERIFY(registry.modules().isEmpty());
    QVERIFY(!registry.takeLast());
}

void tst_VServiceModuleRegistry::registerDestroysModuleOfKnownName()
{
    VServiceModuleRegistry registry;
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    auto *first = new TrackedModule(QStringLiteral("same"), &firstDestroyed);
    QCOMPARE(registry.registerModule(first), first);
    QCOMPARE(registry.registerModule(new TrackedModule(QStringLiteral("same"), &secondDestroyed)),
        nullptr);
    QVERIFY(secondDestroyed);
    QVERIFY(!firstDestroyed);
    QCOMPARE(registry.modules(), QList<VServiceModuleInfo *>({ first }));
}

void tst_VServiceModuleRegistry::takeLastGivesRegistrationOrder()
{
    VServiceModuleRegistry registry;
    for (const char *name : { "one", "two", "three" })
        registry.registerModule(new VServiceModuleInfo(QString::fromLatin1(name), returnsDone));
    QStringList taken;
    while (std::unique_ptr<VServiceModuleInfo> module = registry.takeLast())
        taken << module->name();
    QCOMPARE(taken,
        QStringList({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") }));
    QVERIFY(registry.modules().isEmpty());
}

void tst_VServiceModuleRegistry::libraryRegistersFourStepsInRunOrder()
{
    // Front first: the last registered stands at the front and runs last.
    QCOMPARE(names(VServiceModuleRegistry::instance().modules()),
        QStringList({ QStringLiteral("ServiceModule7"), QStringLiteral("ServiceModule6"),
            QStringLiteral("ServiceModule5"), QStringLiteral("ServiceModule4") }));
}

void tst_VServiceModuleRegistry::repeatedOffersAddNoRecord()
{
    const QList<VServiceModuleInfo *> before = VServiceModuleRegistry::instance().modules();
    for (int group = 0; group < 7; ++group) {
        for (const char *name :
            { "ServiceModule4", "ServiceModule5", "ServiceModule6", "ServiceModule7" }) {
            const VServiceModuleRegistration offer(name, returnsZero);
        }
    }
    // The very records of the library's own registration, with their own callbacks.
    QCOMPARE(VServiceModuleRegistry::instance().modules(), before);
}

QTEST_GUILESS_MAIN(tst_VServiceModuleRegistry)
#include "tst_vservicemoduleregistry.moc"
