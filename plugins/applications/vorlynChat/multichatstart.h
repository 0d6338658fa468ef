#ifndef VORLYN_MULTICHATSTART_H
#define VORLYN_MULTICHATSTART_H

#include "ui_multichatstart.h"

#include <QDialog>

/*
 * Lets the user choose how to talk to several contacts at once: a multi chat with voice chat,
 * a video conference or a message to several contacts. The choice goes out as a keyword with
 * the tab index the opener set; the dialog sends nothing itself. GUI thread only.
 */
class MultiChatStart : public QDialog
{
    Q_OBJECT

public:
    explicit MultiChatStart(QWidget *parent = nullptr);
    ~MultiChatStart() override;

    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index) { m_tabIndex = index; }

Q_SIGNALS:
    // kind: "add" (multi chat or voice chat), "videoconference" or "multimessage".
    void sendStart(const QString &kind, int tabIndex);

public Q_SLOTS:
    void multiChatClicked();
    void videoConferenceClicked();
    void multiMessageClicked();

private:
    void choose(const QString &kind);

    Ui::MultiChatStartClass m_ui;
    int m_tabIndex = -1;
};

#endif
