// Feeds arbitrary bytes, as text of a peer or of a paste, to the message input's conversions:
// received text to message HTML, message HTML to plain text, and the cleaning insertion of
// pasted HTML.
#include "vfont.h"
#include "vinputtextedit.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The application and the edit live until the process ends: destroying widgets and the
// application among the static destructors of the libraries crashes.
vorlyn::VInputTextEdit *inputEdit()
{
    static vorlyn::VInputTextEdit *edit = [] {
        static int argc = 1;
        static char name[] = "fuzz_inputhtml";
        static char *argv[] = { name, nullptr };
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        vorlyn::VFont::init();
        auto *made = new vorlyn::VInputTextEdit;
        made->setHighlighter();
        return made;
    }();
    return edit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vorlyn::VInputTextEdit *edit = inputEdit();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    edit->makeOfflineToVorlynMessage(text);
    edit->makeOfflineMessage(text);
    edit->clear();
    edit->setInsertPlainText(size % 2 == 0);
    edit->insertText(text);
    return 0;
}
