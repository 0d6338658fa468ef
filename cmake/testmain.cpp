// main() of a test program: runs the test named by the first argument with the remaining
// arguments. The name is also put into VORLYN_TEST_ENTRY, so that a test that starts its own
// program again as a child process (with arguments of its own) reaches the same test.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace VorlynTest {

using Entry = int (*)(int argc, char **argv);

static std::map<std::string, Entry> &entries()
{
    static std::map<std::string, Entry> table;
    return table;
}

bool registerEntry(const char *sourceFile, Entry entry)
{
    std::string name(sourceFile);
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (!entries().emplace(name, entry).second) {
        std::fprintf(stderr, "Two tests are named %s\n", name.c_str());
        std::abort();
    }
    return true;
}

} // namespace VorlynTest

int main(int argc, char **argv)
{
    const auto &entries = VorlynTest::entries();
    std::string name;
    int skip = 0;
    if (argc > 1 && entries.count(argv[1])) {
        name = argv[1];
        skip = 1;
        setenv("VORLYN_TEST_ENTRY", argv[1], 1);
    } else if (const char *inherited = std::getenv("VORLYN_TEST_ENTRY")) {
        name = inherited;
    }
    const auto found = entries.find(name);
    if (found == entries.end()) {
        std::fprintf(stderr, "Usage: %s <test> [test arguments...]\nTests:\n", argv[0]);
        for (const auto &entry : entries)
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    for (int i = 1; i + skip <= argc; ++i)
        argv[i] = argv[i + skip];
    return found->second(argc - skip, argv);
}
