#ifndef VORLYN_VCHATSETTINGS_H
#define VORLYN_VCHATSETTINGS_H

#include "ui_vchatsettings.h"
#include "vsettingswidget.h"

#include <QColor>
#include <QFont>

/*
 * The chat page of the settings dialog: the chat options (group "chat") and the default chat
 * font (group "defaultfont") of the per-user "settings" file. It remembers the values it last
 * read or wrote, so a save writes only what changed since, apart from "filetransfer" and
 * "voicewithoutrequest", which every save writes. sendSettingsChanged() tells the open chats
 * when an option they follow changed. GUI thread only.
 */
class VChatSettings : public vorlyn::VSettingsWidget
{
    Q_OBJECT

public:
    explicit VChatSettings(QWidget *parent = nullptr);
    ~VChatSettings() override;

    QString title() override;
    QIcon icon() const override;
    VSettingsPageId id() const override;
    void load() override;
    void save() override;

Q_SIGNALS:
    // A save changed "savehistory", "soundother", "soundsmiley", "insertplain" or "tabbedchat".
    void sendSettingsChanged();

public Q_SLOTS:
    void showPreview();
    void setColor(const QColor &color);
    void setDefaultFont();

private:
    void selectFontSize(int size);
    // The size the size box shows; 0 when it shows none.
    int chosenFontSize() const;

    Ui::VChatSettingsClass m_ui;
    bool m_soundOther = true;
    bool m_soundSmiley = true;
    bool m_insertPlain = false;
    bool m_tabbedChat = true;
    bool m_saveFont = false;
    bool m_saveHistory = true;
    QFont m_font;
    QColor m_color;
};

#endif
