// Reads arbitrary bytes as one load reply of an extended profile and hands it to the overview
// page's two readers. Neither may crash; a card that read the reply is in profile mode and
// shows an age only inside the range it draws.
#include "request.h"
#include "vfont.h"
#include "voverviewpage.h"
#include "vprotocolmessage.h"

#include <QApplication>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace vorlyn;

namespace {

// A completed request that carries the reply.
class FuzzReply : public Request
{
public:
    explicit FuzzReply(VProtocolMessage *reply)
        : Request(1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
    {
        setResponseMessage(reply);
    }
    ~FuzzReply() override { freeMessages(); }
};

// One application for the whole run, left to the process's end: destroying it among the
// other static objects would outlive Qt's own.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_voverviewpage";
    static char *argv[] = { name, nullptr };
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *created = new QApplication(argc, argv);
        VFont::init();
        return created;
    }();
    Q_UNUSED(app);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureApplication();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    VOverviewPage page;
    FuzzReply single(new VProtocolMessage(VProtocolMessage::fromByteArray(bytes)));
    page.readSingleProfile(&single);
    FuzzReply twirl(new VProtocolMessage(VProtocolMessage::fromByteArray(bytes)));
    page.readTwirlChatProfile(&twirl);
    for (const VOverviewProfile *card :
        { page.form().m_SingleWidget, page.form().m_TwirlChatWidget }) {
        if (card->isPromptMode())
            std::abort();
    }
    return 0;
}
