#ifndef VORLYN_VINPUTTEXTWIDGET_H
#define VORLYN_VINPUTTEXTWIDGET_H

#include "gui_export.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class VButton;

namespace vorlyn {
class VColorPicker;
class VInputFontToolBox;
class VInputSmileyPicker;
class VInputTextEdit;
class VSexyBack;
class VToolBar;
} // namespace vorlyn

/*
 * The input area below a chat conversation: a strip with an optional description and a tool bar
 * (font tool box switch, font colour, emoticon picker and the emoticons the user keeps in the
 * tool bar), and below it the message edit with its send button. It relays the edit's signals,
 * keeps the send button's state, places the font tool box, shows the edit's text colour in the
 * colour picker and stores the tool bar emoticons in the per-user settings ("settings", group
 * "chat", key "smileys_in_toolbar": picture paths joined with ","). GUI thread only.
 */
class GUI_EXPORT VInputTextWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VInputTextWidget(QWidget *parent = nullptr);
    ~VInputTextWidget() override;

    vorlyn::VInputTextEdit *textEdit() const { return m_textEdit; }
    vorlyn::VToolBar *toolBar() const { return m_toolBar; }
    vorlyn::VSexyBack *toolBarContainer() const { return m_toolBarContainer; }
    QAction *actionFont() const { return m_actionFont; }
    QAction *actionColor() const { return m_actionColor; }
    QAction *actionSmiley() const { return m_actionSmiley; }
    vorlyn::VInputSmileyPicker *smileyPicker() const { return m_smileyPicker; }
    vorlyn::VColorPicker *colorPicker() const { return m_colorPicker; }

    void setFocusToTextEdit();
    void setInsertPlainText(bool on);
    bool isInsertPlainText() const;
    void setSendMessageWithEnter(bool on);
    bool isSendMessageWithEnter() const;
    void setSendMessageWithModifiersEnter(bool on);
    bool isSendMessageWithModifiersEnter() const;
    // Locking empties the edit, its animated emoticons included.
    void setReadOnly(bool on);
    bool isReadOnly() const;
    void hideSendButton();
    void setEnabledSendButton(bool on);
    void setEnabledSendButtonPermanent(bool on);
    void setDescribeText(const QString &text);
    void setShowFrame(bool on);
    bool showFrame() const;
    void setCanDropSmileyInToolBar(bool on);
    void updateSmileysInToolBar();

Q_SIGNALS:
    void sendMessage(const QString &html, const QString &tagPoorText);
    void sendTyping();
    // The user changed the tool bar emoticons (a drop or a deletion) and they were stored.
    void sendSmileysChanged();

private Q_SLOTS:
    void editFinished();
    void showFontToolBox();
    void updateButton();
    void updateColor();
    void addSmileyToToolBar(const QString &path, bool notify = true);
    void insertSmiley();
    void toolBarContextMenu(const QPoint &pos);
    void deleteAction();

private:
    void saveSmileys(bool notify);
    bool showsSmiley(const QString &path) const;
    void removeSmileyAction(QAction *action);

    QPointer<vorlyn::VInputTextEdit> m_textEdit;
    QPointer<VButton> m_sendButton;
    QPointer<vorlyn::VToolBar> m_toolBar;
    QPointer<vorlyn::VInputFontToolBox> m_fontToolBox;
    QPointer<QAction> m_actionFont;
    QPointer<QAction> m_actionColor;
    QPointer<QAction> m_actionSmiley;
    bool m_sendButtonEnabledPermanent = true;
    QPointer<vorlyn::VInputSmileyPicker> m_smileyPicker;
    QPointer<vorlyn::VColorPicker> m_colorPicker;
    QPointer<QLabel> m_describeLabel;
    QList<QAction *> m_smileyActions;
    QMap<QAction *, QAction *> m_smileySeparators;
    vorlyn::VSexyBack *m_toolBarContainer = nullptr;

    QMetaObject::Connection m_colorLink;
};

#endif
