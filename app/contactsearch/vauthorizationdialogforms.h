#ifndef VORLYN_VAUTHORIZATIONDIALOGFORMS_H
#define VORLYN_VAUTHORIZATIONDIALOGFORMS_H

// The forms of the authorization and delete-contact dialogs, written the way uic writes a form:
// setupUi builds the widgets into the given dialog, retranslateUi sets the texts in the form's
// own translation context.

#include "vcontactavatar.h"
#include "vfont.h"
#include "vlabel.h"
#include "vsexyback.h"
#include "vtagview.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace vorlyn::authforms {

// The frame every form shares: "vboxLayout" holding m_sexyBack with "gridLayout" around the
// stacked widget.
struct Frame
{
    QVBoxLayout *vboxLayout = nullptr;
    vorlyn::VSexyBack *m_sexyBack = nullptr;
    QGridLayout *gridLayout = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;

    void setupFrame(QWidget *form, const char *name)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QString::fromLatin1(name));
        form->setAutoFillBackground(true);
        vboxLayout = new QVBoxLayout(form);
        vboxLayout->setObjectName("vboxLayout");
        vboxLayout->setSpacing(0);
        vboxLayout->setContentsMargins(0, 0, 0, 0);
        m_sexyBack = new vorlyn::VSexyBack(form);
        m_sexyBack->setObjectName("m_sexyBack");
        gridLayout = new QGridLayout(m_sexyBack);
        gridLayout->setObjectName("gridLayout");
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        m_stackedWidget = new QStackedWidget(m_sexyBack);
        m_stackedWidget->setObjectName("m_stackedWidget");
        gridLayout->addWidget(m_stackedWidget, 0, 0);
        vboxLayout->addWidget(m_sexyBack);
    }

    // A page: the picture at the left, a column of texts at the right.
    static QWidget *page(QStackedWidget *stack, const char *name, vorlyn::VContactAvatar **avatar,
        const char *avatarName, QVBoxLayout **column, int spacing = 7)
    {
        auto *widget = new QWidget(stack);
        widget->setObjectName(QString::fromLatin1(name));
        auto *layout = new QHBoxLayout(widget);
        layout->setSpacing(7);
        layout->setContentsMargins(7, 7, 7, 7);
        *avatar = new vorlyn::VContactAvatar(widget);
        (*avatar)->setObjectName(QString::fromLatin1(avatarName));
        (*avatar)->setMinimumSize(111, 111);
        layout->addWidget(*avatar, 0, Qt::AlignTop);
        *column = new QVBoxLayout();
        (*column)->setSpacing(spacing);
        layout->addLayout(*column, 1);
        stack->addWidget(widget);
        return widget;
    }

    static vorlyn::VLabel *label(QWidget *parent, const char *name, bool wordWrap,
        vorlyn::VFont::VFontType type = vorlyn::VFont::VFontType(vorlyn::VFont::Default))
    {
        auto *label = new vorlyn::VLabel(parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(wordWrap);
        if (type != vorlyn::VFont::VFontType(vorlyn::VFont::Default))
            label->setFontType(type);
        return label;
    }

    static vorlyn::VLabel *plainLabel(QWidget *parent, const char *name, bool wordWrap,
        vorlyn::VFont::VFontType type = vorlyn::VFont::VFontType(vorlyn::VFont::Default))
    {
        vorlyn::VLabel *result = label(parent, name, wordWrap, type);
        // Other users' texts: never taken as mark-up.
        result->setTextFormat(Qt::PlainText);
        return result;
    }

    static QTextBrowser *editor(QWidget *parent, const char *name)
    {
        auto *edit = new QTextBrowser(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(false);
        edit->setTextInteractionFlags(Qt::TextEditorInteraction);
        edit->viewport()->setCursor(Qt::IBeamCursor);
        edit->setFont(vorlyn::VFont::font(vorlyn::VFont::VFontType(vorlyn::VFont::Bodytext)));
        return edit;
    }

    static QPushButton *button(QWidget *parent, const char *name, int minimumWidth = 100)
    {
        auto *button = new QPushButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        if (minimumWidth > 0)
            button->setMinimumWidth(minimumWidth);
        return button;
    }

    // The buttons at the right end of a row, behind a spacer.
    static QHBoxLayout *buttonRow(QVBoxLayout *column, std::initializer_list<QWidget *> buttons)
    {
        auto *row = new QHBoxLayout();
        row->setSpacing(7);
        row->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
        for (QWidget *button : buttons)
            row->addWidget(button);
        column->addLayout(row);
        return row;
    }
};

inline constexpr vorlyn::VFont::VFontType Headline = vorlyn::VFont::VFontType(vorlyn::VFont::Headline);
inline constexpr vorlyn::VFont::VFontType Bodytext = vorlyn::VFont::VFontType(vorlyn::VFont::Bodytext);

} // namespace vorlyn::authforms

class Ui_VAuthorizationSendRequestDialogForm : public vorlyn::authforms::Frame
{
public:
    QWidget *m_page1 = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget1 = nullptr;
    vorlyn::VLabel *label = nullptr;
    vorlyn::VLabel *label_2 = nullptr;
    vorlyn::VLabel *label_3 = nullptr;
    QTextBrowser *m_messageEdit = nullptr;
    QPushButton *m_sendButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QWidget *m_page2 = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget2 = nullptr;
    vorlyn::VLabel *label_5 = nullptr;
    vorlyn::VLabel *label_4 = nullptr;
    QPushButton *m_closeButton = nullptr;

    void setupUi(QWidget *form)
    {
        using namespace vorlyn::authforms;
        setupFrame(form, "VAuthorizationSendRequestDialogForm");
        QVBoxLayout *column = nullptr;
        m_page1 = page(m_stackedWidget, "m_page1", &m_avatarWidget1, "m_avatarWidget1", &column);
        label = Frame::label(m_page1, "label", true, Headline);
        label_2 = Frame::label(m_page1, "label_2", true, Bodytext);
        label_3 = Frame::label(m_page1, "label_3", true, Headline);
        m_messageEdit = editor(m_page1, "m_messageEdit");
        m_sendButton = button(m_page1, "m_sendButton");
        m_sendButton->setDefault(true);
        m_cancelButton = button(m_page1, "m_cancelButton");
        for (QWidget *widget : { static_cast<QWidget *>(label), static_cast<QWidget *>(label_2),
                 static_cast<QWidget *>(label_3), static_cast<QWidget *>(m_messageEdit) })
            column->addWidget(widget);
        buttonRow(column, { m_sendButton, m_cancelButton });

        m_page2 = page(m_stackedWidget, "m_page2", &m_avatarWidget2, "m_avatarWidget2", &column);
        label_5 = Frame::label(m_page2, "label_5", true, Headline);
        label_4 = Frame::label(m_page2, "label_4", true, Bodytext);
        m_closeButton = button(m_page2, "m_closeButton");
        column->addWidget(label_5);
        column->addWidget(label_4);
        column->addStretch(1);
        buttonRow(column, { m_closeButton });

        m_stackedWidget->setCurrentIndex(0);
        QWidget::setTabOrder(m_messageEdit, m_sendButton);
        QWidget::setTabOrder(m_sendButton, m_cancelButton);
        QWidget::setTabOrder(m_cancelButton, m_closeButton);
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        const char *context = "VAuthorizationSendRequestDialogForm";
        form->setWindowTitle(QCoreApplication::translate(context, "Authorization"));
        label->setText(QCoreApplication::translate(context, "Authorization"));
        label_2->setText(QCoreApplication::translate(
            context, "To add this user to your contact list, send an authorization request."));
        label_3->setText(QCoreApplication::translate(context, "Message to receiver"));
        m_sendButton->setText(QCoreApplication::translate(context, "Send"));
        m_cancelButton->setText(QCoreApplication::translate(context, "Cancel"));
        label_5->setText(QCoreApplication::translate(context, "Authorization request sent"));
        label_4->setText(QCoreApplication::translate(
            context, "Your authorization request has been sent sucessfully."));
        m_closeButton->setText(QCoreApplication::translate(context, "Close"));
    }
};

class Ui_VAuthorizationSendResponseDialogForm : public vorlyn::authforms::Frame
{
public:
    QWidget *m_page1 = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget1 = nullptr;
    QPushButton *m_profileButton = nullptr;
    QHBoxLayout *horizontalLayout_7 = nullptr;
    vorlyn::VLabel *m_messangerTypeIcon = nullptr;
    vorlyn::VLabel *label_9 = nullptr;
    vorlyn::VLabel *m_legendLabel = nullptr;
    vorlyn::VLabel *label_3 = nullptr;
    vorlyn::VLabel *m_messageEdit = nullptr;
    QPushButton *m_blockButton = nullptr;
    QPushButton *m_rejectButton = nullptr;
    QPushButton *m_acceptButton = nullptr;
    QWidget *m_page2 = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget2 = nullptr;
    vorlyn::VLabel *label_2 = nullptr;
    vorlyn::VLabel *m_legendLabel_2 = nullptr;
    vorlyn::VLabel *label_4 = nullptr;
    QTextBrowser *m_messageEdit2 = nullptr;
    QPushButton *m_sendRejectButton = nullptr;

    void setupUi(QWidget *form)
    {
        using namespace vorlyn::authforms;
        setupFrame(form, "VAuthorizationSendResponseDialogForm");
        QVBoxLayout *column = nullptr;
        m_page1 = page(m_stackedWidget, "m_page1", &m_avatarWidget1, "m_avatarWidget1", &column);
        m_profileButton = button(m_page1, "m_profileButton", 0);
        m_profileButton->setDefault(true);
        horizontalLayout_7 = new QHBoxLayout();
        horizontalLayout_7->setObjectName("horizontalLayout_7");
        m_messangerTypeIcon = Frame::label(m_page1, "m_messangerTypeIcon", true);
        label_9 = Frame::label(m_page1, "label_9", true);
        horizontalLayout_7->addWidget(m_messangerTypeIcon);
        horizontalLayout_7->addWidget(label_9, 1);
        m_legendLabel = Frame::label(m_page1, "m_legendLabel", true);
        m_legendLabel->setTextFormat(Qt::RichText);
        label_3 = Frame::label(m_page1, "label_3", true);
        m_messageEdit = plainLabel(m_page1, "m_messageEdit", true);
        column->addWidget(m_profileButton, 0, Qt::AlignLeft);
        column->addLayout(horizontalLayout_7);
        column->addWidget(m_legendLabel);
        column->addWidget(label_3);
        column->addWidget(m_messageEdit);
        column->addStretch(1);
        m_blockButton = button(m_page1, "m_blockButton");
        m_rejectButton = button(m_page1, "m_rejectButton");
        m_rejectButton->setDefault(true);
        m_acceptButton = button(m_page1, "m_acceptButton");
        buttonRow(column, { m_blockButton, m_rejectButton, m_acceptButton });

        m_page2 = page(m_stackedWidget, "m_page2", &m_avatarWidget2, "m_avatarWidget2", &column);
        label_2 = Frame::label(m_page2, "label_2", true);
        m_legendLabel_2 = Frame::label(m_page2, "m_legendLabel_2", true);
        label_4 = Frame::label(m_page2, "label_4", true);
        m_messageEdit2 = editor(m_page2, "m_messageEdit2");
        m_sendRejectButton = button(m_page2, "m_sendRejectButton");
        column->addWidget(label_2);
        column->addWidget(m_legendLabel_2);
        column->addWidget(label_4);
        column->addWidget(m_messageEdit2);
        buttonRow(column, { m_sendRejectButton });

        m_stackedWidget->setCurrentIndex(0);
        QWidget::setTabOrder(m_profileButton, m_messageEdit2);
        QWidget::setTabOrder(m_messageEdit2, m_sendRejectButton);
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        const char *context = "VAuthorizationSendResponseDialogForm";
        form->setWindowTitle(QCoreApplication::translate(context, "Authorization request"));
        m_profileButton->setText(QCoreApplication::translate(context, "Show Profile"));
        m_blockButton->setText(QCoreApplication::translate(context, "Block"));
        m_rejectButton->setText(QCoreApplication::translate(context, "Reject"));
        m_acceptButton->setText(QCoreApplication::translate(context, "Accept"));
        label_2->setText(QCoreApplication::translate(context, "Authorization rejected"));
        m_legendLabel_2->setText(
            QCoreApplication::translate(context, "You can enter an explanation."));
        label_4->setText(QCoreApplication::translate(context, "Sender's statement"));
        m_sendRejectButton->setText(QCoreApplication::translate(context, "Send"));
    }
};

class Ui_VAuthorizationReceiveResponseDialogForm : public vorlyn::authforms::Frame
{
public:
    QWidget *m_page1 = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget1 = nullptr;
    vorlyn::VLabel *label = nullptr;
    vorlyn::VLabel *m_legendLabelNick = nullptr;
    vorlyn::VLabel *m_legendLabel = nullptr;
    vorlyn::VLabel *label_3 = nullptr;
    vorlyn::VTagView *m_tagView = nullptr;
    QPushButton *m_editTagsButton = nullptr;
    QPushButton *m_accomplishButton = nullptr;
    QWidget *m_page2 = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget2 = nullptr;
    vorlyn::VLabel *label_2 = nullptr;
    vorlyn::VLabel *m_legendLabelNick2 = nullptr;
    vorlyn::VLabel *m_legendLabel2 = nullptr;
    vorlyn::VLabel *label_4 = nullptr;
    vorlyn::VLabel *m_messageEdit2 = nullptr;
    QPushButton *m_closeButton = nullptr;

    void setupUi(QWidget *form)
    {
        using namespace vorlyn::authforms;
        setupFrame(form, "VAuthorizationReceiveResponseDialogForm");
        QVBoxLayout *column = nullptr;
        m_page1
            = page(m_stackedWidget, "m_page1", &m_avatarWidget1, "m_avatarWidget1", &column, 4);
        label = Frame::label(m_page1, "label", true, Headline);
        m_legendLabelNick = plainLabel(m_page1, "m_legendLabelNick", false, Headline);
        m_legendLabel = Frame::label(m_page1, "m_legendLabel", true, Bodytext);
        label_3 = Frame::label(m_page1, "label_3", true, Bodytext);
        m_tagView = new vorlyn::VTagView(m_page1);
        m_tagView->setObjectName("m_tagView");
        m_editTagsButton = button(m_page1, "m_editTagsButton", 0);
        m_accomplishButton = button(m_page1, "m_accomplishButton", 0);
        m_accomplishButton->setDefault(true);
        for (QWidget *widget : { static_cast<QWidget *>(label),
                 static_cast<QWidget *>(m_legendLabelNick), static_cast<QWidget *>(m_legendLabel),
                 static_cast<QWidget *>(label_3), static_cast<QWidget *>(m_tagView) })
            column->addWidget(widget);
        buttonRow(column, { m_editTagsButton, m_accomplishButton });

        m_page2 = page(m_stackedWidget, "m_page2", &m_avatarWidget2, "m_avatarWidget2", &column);
        label_2 = Frame::label(m_page2, "label_2", true, Headline);
        m_legendLabelNick2 = plainLabel(m_page2, "m_legendLabelNick2", false, Headline);
        m_legendLabel2 = Frame::label(m_page2, "m_legendLabel2", true, Bodytext);
        label_4 = Frame::label(m_page2, "label_4", true, Headline);
        m_messageEdit2 = plainLabel(m_page2, "m_messageEdit2", true, Bodytext);
        m_closeButton = button(m_page2, "m_closeButton");
        for (QWidget *widget : { static_cast<QWidget *>(label_2),
                 static_cast<QWidget *>(m_legendLabelNick2), static_cast<QWidget *>(m_legendLabel2),
                 static_cast<QWidget *>(label_4), static_cast<QWidget *>(m_messageEdit2) })
            column->addWidget(widget);
        column->addStretch(1);
        buttonRow(column, { m_closeButton });

        m_stackedWidget->setCurrentIndex(0);
        QWidget::setTabOrder(m_accomplishButton, m_closeButton);
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        const char *context = "VAuthorizationReceiveResponseDialogForm";
        form->setWindowTitle(QCoreApplication::translate(context, "Authorization response"));
        label->setText(QCoreApplication::translate(context, "Authorization request accepted"));
        label_3->setText(QCoreApplication::translate(
            context, "You can issue tags to find this contact faster:"));
        m_editTagsButton->setText(QCoreApplication::translate(context, "Edit tags ..."));
        m_accomplishButton->setText(QCoreApplication::translate(context, "Accomplish"));
        label_2->setText(QCoreApplication::translate(context, "Authorization request rejected"));
        label_4->setText(QCoreApplication::translate(context, "Sender's statement"));
        m_closeButton->setText(QCoreApplication::translate(context, "Close"));
    }
};

class Ui_VDeleteContactDialog : public vorlyn::authforms::Frame
{
public:
    QWidget *m_page1 = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget1 = nullptr;
    vorlyn::VLabel *label = nullptr;
    vorlyn::VLabel *m_legendLabel = nullptr;
    vorlyn::VLabel *m_MessageOfSenderLabel = nullptr;
    QTextBrowser *m_messageEdit = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

    void setupUi(QWidget *form)
    {
        using namespace vorlyn::authforms;
        setupFrame(form, "VDeleteContactDialog");
        QVBoxLayout *column = nullptr;
        m_page1 = page(m_stackedWidget, "m_page1", &m_avatarWidget1, "m_avatarWidget1", &column);
        label = Frame::label(m_page1, "label", true, Headline);
        // The question names the contact by its nickname, the contact's own text.
        m_legendLabel = plainLabel(m_page1, "m_legendLabel", true, Bodytext);
        m_MessageOfSenderLabel = Frame::label(m_page1, "m_MessageOfSenderLabel", true, Headline);
        m_messageEdit = editor(m_page1, "m_messageEdit");
        m_deleteButton = button(m_page1, "m_deleteButton");
        m_deleteButton->setDefault(true);
        m_cancelButton = button(m_page1, "m_cancelButton");
        for (QWidget *widget : { static_cast<QWidget *>(label),
                 static_cast<QWidget *>(m_legendLabel),
                 static_cast<QWidget *>(m_MessageOfSenderLabel),
                 static_cast<QWidget *>(m_messageEdit) })
            column->addWidget(widget);
        column->addStretch(1);
        buttonRow(column, { m_deleteButton, m_cancelButton });
        m_stackedWidget->setCurrentIndex(0);
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        const char *context = "VDeleteContactDialog";
        form->setWindowTitle(QCoreApplication::translate(context, "Delete contact"));
        label->setText(QCoreApplication::translate(context, "Delete contact"));
        m_MessageOfSenderLabel->setText(QCoreApplication::translate(context, "Sender's statement"));
        m_deleteButton->setText(QCoreApplication::translate(context, "Delete"));
        m_cancelButton->setText(QCoreApplication::translate(context, "Cancel"));
    }
};

class Ui_VDeleteContactNoteDialogForm : public vorlyn::authforms::Frame
{
public:
    QWidget *m_page1 = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget1 = nullptr;
    vorlyn::VLabel *label = nullptr;
    vorlyn::VLabel *m_legendLabelNick = nullptr;
    vorlyn::VLabel *m_legendLabel = nullptr;
    vorlyn::VLabel *label_3 = nullptr;
    vorlyn::VLabel *m_messageEdit = nullptr;
    QPushButton *m_closeButton = nullptr;

    void setupUi(QWidget *form)
    {
        using namespace vorlyn::authforms;
        setupFrame(form, "VDeleteContactNoteDialogForm");
        QVBoxLayout *column = nullptr;
        m_page1 = page(m_stackedWidget, "m_page1", &m_avatarWidget1, "m_avatarWidget1", &column);
        label = Frame::label(m_page1, "label", true, Headline);
        m_legendLabelNick = plainLabel(m_page1, "m_legendLabelNick", false, Headline);
        m_legendLabel = Frame::label(m_page1, "m_legendLabel", true, Bodytext);
        label_3 = Frame::label(m_page1, "label_3", true, Headline);
        m_messageEdit = plainLabel(m_page1, "m_messageEdit", true, Bodytext);
        m_closeButton = button(m_page1, "m_closeButton");
        for (QWidget *widget : { static_cast<QWidget *>(label),
                 static_cast<QWidget *>(m_legendLabelNick), static_cast<QWidget *>(m_legendLabel),
                 static_cast<QWidget *>(label_3), static_cast<QWidget *>(m_messageEdit) })
            column->addWidget(widget);
        column->addStretch(1);
        buttonRow(column, { m_closeButton });
        m_stackedWidget->setCurrentIndex(0);
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        const char *context = "VDeleteContactNoteDialogForm";
        form->setWindowTitle(QCoreApplication::translate(context, "Contact deleted"));
        label->setText(QCoreApplication::translate(context, "Contact deleted"));
        label_3->setText(QCoreApplication::translate(context, "Sender's statement"));
        m_closeButton->setText(QCoreApplication::translate(context, "Close"));
    }
};

namespace Ui {
using VAuthorizationSendRequestDialogForm = Ui_VAuthorizationSendRequestDialogForm;
using VAuthorizationSendResponseDialogForm = Ui_VAuthorizationSendResponseDialogForm;
using VAuthorizationReceiveResponseDialogForm = Ui_VAuthorizationReceiveResponseDialogForm;
using VDeleteContactDialog = Ui_VDeleteContactDialog;
using VDeleteContactNoteDialogForm = Ui_VDeleteContactNoteDialogForm;
} // namespace Ui

#endif
