// Feeds arbitrary bytes to the plug-in loader as the signature file of a small plug-in file.
// No input can carry a valid signature for it, so every one must be refused.
#include "vpluginloader.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString plugin = dir.filePath(QStringLiteral("libfuzzed.so"));
    {
        QFile f(plugin);
        if (!f.exists() && (!f.open(QIODevice::WriteOnly) || f.write("not a library") < 0))
            return 0;
        QFile info(plugin + QStringLiteral(".info"));
        if (!info.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        info.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    vorlyn::VPluginLoader loader(plugin);
    if (!loader.fileName().isEmpty() || loader.instance())
        std::abort();
    return 0;
}
