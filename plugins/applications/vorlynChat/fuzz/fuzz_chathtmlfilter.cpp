// Feeds arbitrary bytes, as chat HTML of a peer, through the anchor filter and reads the result
// the way the conversation view does: no link may survive, and filtering twice changes nothing.
#include "vchathtmlfilter.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void ensureApplication()
{
    // The application lives until the process ends: destroying it among the static destructors
    // of the libraries crashes.
    static QGuiApplication *application = [] {
        static int argc = 1;
        static char name[] = "fuzz_chathtmlfilter";
        static char *argv[] = { name, nullptr };
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(application);
}

bool holdsLink(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().anchorHref().isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureApplication();
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString filtered = vorlyn::vRemoveAnchors(html);
    if (holdsLink(filtered))
        std::abort();
    if (vorlyn::vRemoveAnchors(filtered) != filtered)
        std::abort();
    return 0;
}
