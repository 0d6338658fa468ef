// Feeds arbitrary bytes as a branding document and opens every entry it declares, so that the
// entries' fields and the installed-program lookup (key paths with version placeholders, walked
// through an in-memory registry) run on what the document says.
#include "vmandatorconfig.h"
#include "vmandatordecoration.h"
#include "vregistryreader.h"

#include <cstddef>
#include <cstdint>

namespace {

class FuzzBrandingConfig : public vorlyn::VMandatorConfig
{
public:
    FuzzBrandingConfig()
        : VMandatorConfig(nullptr)
    { }
};

const vorlyn::VMemoryRegistry &fuzzRegistry()
{
    static const vorlyn::VMemoryRegistry registry = [] {
        vorlyn::VMemoryRegistry r;
        const auto machine = vorlyn::VRegistryReader::LocalMachine;
        const QString vendor = QStringLiteral("Software\\Vendor\\");
        for (const char *name : { "Tool 7.1", "Tool 6.0", "Tool garbage", "Tool 1.2.3.4.5",
                 "Tool 2_5", "Tool ffff.-1", "7", "Tool", "%version%" }) {
            r.setString(machine, vendor + QString::fromLatin1(name) + QStringLiteral("\\Install"),
                QStringLiteral("Path"), QStringLiteral("/tmp"));
        }
        r.setString(vorlyn::VRegistryReader::CurrentUser, QStringLiteral("Software\\Tool"),
            QStringLiteral("Path"), QStringLiteral("C:\\Tool"));
        r.setValue(machine, QStringLiteral("Software\\Odd"), QStringLiteral("Path"),
            vorlyn::VRegistryReader::TypeString, QByteArray("a\0b", 3));
        return r;
    }();
    return registry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    vorlyn::VRegistryReader::setCurrent(&fuzzRegistry());
    FuzzBrandingConfig config;
    if (config.load(text)) {
        config.openRegistry();
        config.openMail();
        for (const char *target : { "search", "helpmenu", "piemenu" }) {
            if (const auto *decoration = config.decoration(QString::fromLatin1(target))) {
                const auto elements = decoration->elements();
                for (auto *element : elements) {
                    if (auto *item = qobject_cast<vorlyn::VMandatorDecorationUrlItem *>(element))
                        item->open();
                }
            }
        }
        config.unload();
    }
    vorlyn::VRegistryReader::setCurrent(nullptr);
    return 0;
}
