// Reads arbitrary bytes as a configuration file. A file read as valid must survive a save and a
// second read unchanged.
#include "vconfig.h"
#include "vconfigitem.h"
#include "vconfigsection.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

bool sameContent(const vorlyn::VConfig &a, const vorlyn::VConfig &b)
{
    if (a.comment() != b.comment() || a.version() != b.version()
        || a.sections().keys() != b.sections().keys())
        return false;
    for (auto it = a.sections().cbegin(); it != a.sections().cend(); ++it) {
        const vorlyn::VConfigSection *other = b.getSection(it.key());
        if (other->count() != it.value()->count())
            return false;
        for (int i = 0; i < other->count(); ++i) {
            const vorlyn::VConfigItem *x = it.value()->item(i);
            const vorlyn::VConfigItem *y = other->item(i);
            if (x->name() != y->name() || x->type() != y->type() || x->value() != y->value())
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.config"));
    const QString output = dir.filePath(QStringLiteral("output.config"));
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    vorlyn::VConfig config(input);
    if (!config.isValid()) {
        if (config.count() != 0)
            std::abort();
        return 0;
    }
    config.saveAs(output);
    vorlyn::VConfig again(output);
    if (!again.isValid() || !sameContent(config, again))
        std::abort();
    return 0;
}
