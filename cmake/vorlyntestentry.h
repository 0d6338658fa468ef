// Force-included into every source of a test program (see VorlynTesting.cmake).
//
// The tests of one folder are linked into one program; each test is an entry of it, chosen by
// name on the command line ("<program> tst_vdir [QtTest arguments...]"). QTEST_MAIN and its
// relatives therefore register the test instead of defining main(); a test with a main() of its
// own writes VORLYN_TEST_MAIN(int argc, char **argv) in its place. The entry name is the test
// source's file name without its extension.
#ifndef VORLYN_TESTENTRY_H
#define VORLYN_TESTENTRY_H

#include <QtTest/qtest.h>

namespace VorlynTest {

using Entry = int (*)(int argc, char **argv);

// Files the entry under the base name of sourceFile; returns true.
bool registerEntry(const char *sourceFile, Entry entry);

} // namespace VorlynTest

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    static int vorlynTestEntry_##TestObject(int argc, char *argv[])                                \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] static const bool vorlynTestRegistered_##TestObject                           \
        = VorlynTest::registerEntry(__FILE__, vorlynTestEntry_##TestObject);

#define VORLYN_TEST_MAIN_NAMED(n)                                                                  \
    static int vorlynTestMain##n(int argc, char **argv);                                           \
    [[maybe_unused]] static const bool vorlynTestMainRegistered##n                                 \
        = VorlynTest::registerEntry(__FILE__, vorlynTestMain##n);                                  \
    static int vorlynTestMain##n
#define VORLYN_TEST_MAIN_COUNTED(n) VORLYN_TEST_MAIN_NAMED(n)
#define VORLYN_TEST_MAIN VORLYN_TEST_MAIN_COUNTED(__COUNTER__)

#endif
