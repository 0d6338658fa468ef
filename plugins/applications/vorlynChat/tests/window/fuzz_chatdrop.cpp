// Feeds arbitrary bytes, as the data of something dragged onto a chat window from any program,
// through the window's drag entry and drop: the first byte picks the format (a dragged tab's
// record, a contact list, plain text or a URI list), the rest is its data.
#include "vchat.h"
#include "vcontactlist.h"
#include "vfont.h"
#include "vtabbar.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The application and the window live until the process ends: destroying widgets and the
// application among the static destructors of the libraries crashes.
vorlyn::VChat *chatWindow()
{
    static vorlyn::VChat *chat = [] {
        // Settings and pictures go to a folder of this run, never into the real home.
        char folder[] = "/tmp/fuzz_chatdrop-XXXXXX";
        if (::mkdtemp(folder)) {
            for (const char *name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
                qputenv(name, folder);
        }
        static int argc = 1;
        static char name[] = "fuzz_chatdrop";
        static char *argv[] = { name, nullptr };
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        vorlyn::VFont::init();
        return new vorlyn::VChat;
    }();
    return chat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vorlyn::VChat *chat = chatWindow();
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QMimeData mime;
    switch (data[0] % 4) {
    case 0:
        mime.setData(vorlyn::VTabBar::mimeType(), bytes);
        break;
    case 1:
        mime.setData(vorlyn::VContactList::mimeType(), bytes);
        break;
    case 2:
        mime.setData(QStringLiteral("text/plain"), bytes);
        break;
    default:
        mime.setData(QStringLiteral("text/uri-list"), bytes);
        break;
    }
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(10, 10), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chat, &enter);
    QDropEvent drop(QPointF(10, 10), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chat, &drop);
    return 0;
}
