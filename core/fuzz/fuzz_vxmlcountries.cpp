// Feeds arbitrary bytes as "countries.xml" beside the program through the full read and a few
// phone lookups.
#include "vxmlcountries.h"

#include <QCoreApplication>
#include <QFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_vxmlcountries";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);

    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/countries.xml");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    {
        vorlyn::VXmlCountries countries;
        const QList<vorlyn::VXmlCountryItem *> &items = countries.getAllItems();
        for (qsizetype i = 0; i < items.size() && i < 8; ++i)
            (void)countries.getItemFromPhone(items.at(i)->code + QStringLiteral("123"));
        (void)countries.getItemFromPhone(QStringLiteral("4930123"));
        (void)countries.getItemFromPhone(QStringLiteral("1"));
    }
    QFile::remove(path);
    return 0;
}
