#include "vmultimessagechat.h"

#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vchatprotocolmessage.h"
#include "vchatsendhelpers.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactlefttorightview.h"
#include "vcontactlistmodel.h"
#include "vdebug.h"
#include "vfilecontainer.h"
#include "vfont.h"
#include "vinputtextedit.h"
#include "vcolorpicker.h"
#include "vinputsmileypicker.h"
#include "vinputtextwidget.h"
#include "vtoolbar.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "vlistview.h"
#include "vlogger.h"
#include "vmessagebox.h"
#include "vo.h"
#include "voperatingsystem.h"
#include "vorlynutilities.h"
#include "vsettings.h"
#include "vsexyback.h"
#include "vsharedtext.h"
#include "vsmallwidgets.h"
#include "vstatusbar.h"
#include "vstyle.h"
#include "vtag.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

const QString ChatGroup = QStringLiteral("chat");

VSexyBack *page(QStackedWidget *stack, const QString &name, const QString &backName)
{
    auto *holder = new QWidget(stack);
    holder->setObjectName(name);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *back = new VSexyBack(holder);
    back->setObjectName(backName);
    back->setType(VStyle::VPE_NormalBack);
    layout->addWidget(back);
    stack->addWidget(holder);
    return back;
}

VLabel *label(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *result = new VLabel(parent);
    result->setObjectName(name);
    result->setText(text);
    return result;
}

VFont::VFontType fontTypeOf(int flags)
{
    return VFont::VFontType(VFont::VFontTypeFlag(flags));
}

} // namespace

VMultiMessageChat::VMultiMessageChat(ChatPlugin *plugin, QWidget *parent)
    : QWidget(parent)
    , m_plugin(plugin)
{
    setupUi();
    stackedWidget->setCurrentIndex(ComposePage);

    m_AddContactLabel->enableLink(true);
    m_InputTextWidget->textEdit()->setUseDefaultFont(true);
    m_InputTextWidget->textEdit()->setDefaultChatFont();
    m_InputTextWidget->setCanDropSmileyInToolBar(true);
    m_ContactsListView->setIsEditable(true);
    m_ContactsListView->setShowAddContactLink(true);

    connect(m_InputTextWidget, &VInputTextWidget::sendMessage, this,
        &VMultiMessageChat::slotMessage);
    connect(m_AddContactLabel, &VLabel::clicked, this, &VMultiMessageChat::showAddContactDialog);

    // The advertisement link at the left of the status bar.
    gstatusbar->setMessagesEnabled(true);
    auto *linkHolder = new QWidget(gstatusbar);
    auto *linkLayout = new QHBoxLayout(linkHolder);
    linkLayout->setContentsMargins(5, 0, 0, 0);
    m_linkButton = new VLinkButton(linkHolder);
    VFont::adapt(m_linkButton, fontTypeOf(VFont::Bold | VFont::Medium | VFont::Blue));
    m_linkButton->hide();
    linkLayout->addWidget(m_linkButton);
    linkLayout->addStretch();
    gstatusbar->insertWidget(0, linkHolder, 1);
    connect(m_linkButton, &QAbstractButton::clicked, VComponentCommunication::instance(),
        &VComponentCommunication::openAdvertisement);
    connect(VComponentCommunication::instance(), &VComponentCommunication::showAdvertisementText,
        this, &VMultiMessageChat::showCommercial);

    m_fileContainer = new VFileContainer(m_FileListView);
    connect(m_FilePushButton, &QPushButton::clicked, m_fileContainer,
        &VFileContainer::addPicturesViaFileDialog);
    connect(m_ScreenshootPushButton, &QPushButton::clicked, m_fileContainer,
        &VFileContainer::addPictureViaScreenshoot);
    // Send waits while a picture is still being written.
    connect(m_fileContainer, &VFileContainer::atChanged, this,
        &VMultiMessageChat::enableSendButton, Qt::QueuedConnection);

    connect(this, &VMultiMessageChat::sendGenerateFiles, m_GenerateProgressBar,
        &QProgressBar::setValue);
    connect(this, &VMultiMessageChat::sendSendFiles, m_SendProgressBar, &QProgressBar::setValue);

    m_InputTextWidget->setInsertPlainText(vInsertPlainSetting());
    groupBox->setTitle(QStringLiteral(":/multimessage-80x80.png"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(620, 270);

    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(ChatGroup);
        if (settings.contains(QStringLiteral("multimessagepos")))
            move(settings.value(QStringLiteral("multimessagepos")).toPoint());
        if (settings.value(QStringLiteral("multimessagehint"), false).toBool())
            m_InfoGroupBox->hide();
    }

    m_InputTextWidget->setFocusToTextEdit();
    m_ClosePushButton->setText(VSharedText::close());
    connect(m_ClosePushButton, &QPushButton::clicked, this, &QWidget::close);
    VComponentCommunication::emitFetchAdvertisement();
    connect(m_NewGroupLineEdit, &QLineEdit::textEdited, this,
        &VMultiMessageChat::groupLineEditChanged);
    connect(m_ExistingGroupComboBox, &QComboBox::currentIndexChanged, this,
        &VMultiMessageChat::groupComboBoxChanged);
    connect(m_GroupPushButton, &QPushButton::clicked, this, &VMultiMessageChat::saveGroup);
    connect(m_InfoGroupBox, &VGroupBox::clicked, this, &VMultiMessageChat::closeInfo);
    setWindowTitle(tr("Ultimate Message"));
    vlabel_5->setText(QStringLiteral("  ") + vlabel_5->text());
    glabel_11->setText(QStringLiteral("  ") + glabel_11->text());

    if (auto *model = qobject_cast<VContactListModel *>(m_ContactsListView->model())) {
        connect(model, &VContactTableModel::contactListChanged, this,
            &VMultiMessageChat::enableSendButton);
    }
    enableSendButton();
    VorlynUtilities::closeViaEscKey(this);
}

VMultiMessageChat::~VMultiMessageChat() = default;

void VMultiMessageChat::setupUi()
{
    setObjectName(QStringLiteral("VMultiMessageChatClass"));
    resize(885, 420);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(stackedWidget, 1);
    gstatusbar = new VStatusBar(this);
    gstatusbar->setObjectName(QStringLiteral("gstatusbar"));
    gstatusbar->setMessagesEnabled(false);
    gstatusbar->setLogoEnabled(true);
    outer->addWidget(gstatusbar);

    // Compose.
    VSexyBack *compose = page(stackedWidget, QStringLiteral("page"), QStringLiteral("gsexyback"));
    auto *composeLayout = new QGridLayout(compose);
    glabel_6 = label(compose, QStringLiteral("glabel_6"), tr("Write a message to multiple friends"));
    glabel_6->setFontType(VFont::Headline);
    composeLayout->addWidget(glabel_6, 0, 0, 1, 3);
    m_InfoGroupBox = new VGroupBox(compose);
    m_InfoGroupBox->setObjectName(QStringLiteral("m_InfoGroupBox"));
    m_InfoGroupBox->setTitle(QStringLiteral(":/multimessage.png"));
    auto *infoLayout = new QVBoxLayout(m_InfoGroupBox);
    glabel_7 = label(m_InfoGroupBox, QStringLiteral("glabel_7"),
        tr("No matter if vorlyn, ICQ or MSN - \nJust attach files or screenshots to your "
           "ultimate messages"));
    infoLayout->addWidget(glabel_7);
    composeLayout->addWidget(m_InfoGroupBox, 1, 0, 1, 3);
    glabel = label(compose, QStringLiteral("glabel"), tr("To:<br><small>(BCC)</small>"));
    glabel->setTextFormat(Qt::RichText);
    glabel->setFontType(VFont::Bodytext);
    composeLayout->addWidget(glabel, 2, 0);
    m_ContactsListView = new VContactLeftToRightView(compose);
    m_ContactsListView->setObjectName(QStringLiteral("m_ContactsListView"));
    composeLayout->addWidget(m_ContactsListView, 2, 1);
    m_AddContactLabel = label(compose, QStringLiteral("m_AddContactLabel"));
    m_AddContactLabel->setPixmap(QPixmap(QStringLiteral(":/add_user-24x24.png")));
    m_AddContactLabel->setMinimumHeight(30);
    composeLayout->addWidget(m_AddContactLabel, 2, 2);
    vlabel_5 = label(compose, QStringLiteral("vlabel_5"),
        tr("Select users and/or write to a E-Mail address"));
    vlabel_5->setFontType(VFont::Advice_small);
    composeLayout->addWidget(vlabel_5, 3, 1);
    vlabel_2 = label(compose, QStringLiteral("vlabel_2"), tr("Attachments:"));
    vlabel_2->setFontType(VFont::Bodytext);
    vlabel_2->setFixedHeight(32);
    composeLayout->addWidget(vlabel_2, 4, 0);
    m_FileListView = new VListView(compose);
    m_FileListView->setObjectName(QStringLiteral("m_FileListView"));
    m_FileListView->setMinimumHeight(52);
    m_FileListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_FileListView->setViewportMargins(0, 3, 0, 3);
    m_FileListView->setFrameShape(QFrame::StyledPanel);
    m_FileListView->setDragDropMode(QAbstractItemView::DropOnly);
    m_FileListView->setAcceptDrops(true);
    m_FileListView->setStyleSheet(QStringLiteral("background-color: white;"));
    composeLayout->addWidget(m_FileListView, 4, 1);
    auto *fileButtons = new QVBoxLayout();
    m_FilePushButton = new QPushButton(QIcon(QStringLiteral(":/add_file-24x24.png")),
        tr("Append file"), compose);
    m_FilePushButton->setObjectName(QStringLiteral("m_FilePushButton"));
    m_ScreenshootPushButton = new QPushButton(QIcon(QStringLiteral(":/screenshot-24x24.png")),
        tr("Append screen shoot"), compose);
    m_ScreenshootPushButton->setObjectName(QStringLiteral("m_ScreenshootPushButton"));
    fileButtons->addWidget(m_FilePushButton);
    fileButtons->addWidget(m_ScreenshootPushButton);
    composeLayout->addLayout(fileButtons, 4, 2);
    glabel_11 = label(compose, QStringLiteral("glabel_11"), tr("Drag files here"));
    glabel_11->setFontType(VFont::Advice_small);
    composeLayout->addWidget(glabel_11, 5, 1);
    m_InputTextWidget = new VInputTextWidget(compose);
    m_InputTextWidget->setObjectName(QStringLiteral("m_InputTextWidget"));
    m_InputTextWidget->setFixedHeight(100);
    composeLayout->addWidget(m_InputTextWidget, 6, 0, 1, 3);

    // Progress.
    VSexyBack *progress =
        page(stackedWidget, QStringLiteral("Seite"), QStringLiteral("gsexyback_3"));
    auto *progressLayout = new QVBoxLayout(progress);
    vlabel_3 = label(progress, QStringLiteral("vlabel_3"), tr("Generate files"));
    vlabel_3->setAlignment(Qt::AlignCenter);
    m_GenerateProgressBar = new QProgressBar(progress);
    m_GenerateProgressBar->setObjectName(QStringLiteral("m_GenerateProgressBar"));
    m_GenerateProgressBar->setValue(0);
    vlabel_4 = label(progress, QStringLiteral("vlabel_4"), tr("Send files"));
    vlabel_4->setAlignment(Qt::AlignCenter);
    m_SendProgressBar = new QProgressBar(progress);
    m_SendProgressBar->setObjectName(QStringLiteral("m_SendProgressBar"));
    m_SendProgressBar->setValue(0);
    progressLayout->addStretch();
    progressLayout->addWidget(vlabel_3);
    progressLayout->addWidget(m_GenerateProgressBar, 0, Qt::AlignHCenter);
    progressLayout->addWidget(vlabel_4);
    progressLayout->addWidget(m_SendProgressBar, 0, Qt::AlignHCenter);
    progressLayout->addStretch();

    // Result.
    VSexyBack *result =
        page(stackedWidget, QStringLiteral("page_2"), QStringLiteral("vsexyback_2"));
    auto *resultLayout = new QGridLayout(result);
    groupBox = new QGroupBox(result);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(groupBox);
    m_InformationLabel = label(groupBox, QStringLiteral("m_InformationLabel"));
    m_InformationLabel->setTextFormat(Qt::RichText);
    m_InformationLabel->setFontType(fontTypeOf(16898));
    groupLayout->addWidget(m_InformationLabel);
    resultLayout->addWidget(groupBox, 0, 0, 1, 4);
    m_ClosePushButton = new QPushButton(result);
    m_ClosePushButton->setObjectName(QStringLiteral("m_ClosePushButton"));
    resultLayout->addWidget(m_ClosePushButton, 1, 3);
    glabel_8 = label(result, QStringLiteral("glabel_8"),
        tr("Would you like to sort recipients into groups?"));
    glabel_8->setFontType(VFont::Bold);
    resultLayout->addWidget(glabel_8, 2, 0, 1, 4);
    glabel_9 = label(result, QStringLiteral("glabel_9"), tr("New"));
    resultLayout->addWidget(glabel_9, 3, 0);
    m_NewGroupLineEdit = new QLineEdit(result);
    m_NewGroupLineEdit->setObjectName(QStringLiteral("m_NewGroupLineEdit"));
    resultLayout->addWidget(m_NewGroupLineEdit, 3, 1);
    glabel_10 = label(result, QStringLiteral("glabel_10"), tr("Existing"));
    resultLayout->addWidget(glabel_10, 4, 0);
    m_ExistingGroupComboBox = new QComboBox(result);
    m_ExistingGroupComboBox->setObjectName(QStringLiteral("m_ExistingGroupComboBox"));
    resultLayout->addWidget(m_ExistingGroupComboBox, 4, 1);
    m_GroupPushButton = new QPushButton(tr("Sort"), result);
    m_GroupPushButton->setObjectName(QStringLiteral("m_GroupPushButton"));
    m_GroupPushButton->setEnabled(false);
    resultLayout->addWidget(m_GroupPushButton, 4, 2);
}

void VMultiMessageChat::addContacts(VContactList contacts)
{
    VContactList current = m_ContactsListView->contactList();
    for (const VContact &contact : std::as_const(contacts)) {
        if (!current.contains(contact))
            current.append(contact);
    }
    m_ContactsListView->setContactList(current);
    enableSendButton();
}

VFileContainer *VMultiMessageChat::fileContainer() const
{
    return m_fileContainer;
}

void VMultiMessageChat::settingsChanged()
{
    m_InputTextWidget->setInsertPlainText(vInsertPlainSetting());
}

void VMultiMessageChat::closeEvent(QCloseEvent *event)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(ChatGroup);
    settings.setValue(QStringLiteral("multimessagepos"), pos());
    QWidget::closeEvent(event);
}

void VMultiMessageChat::enableSendButton()
{
    m_InputTextWidget->setEnabledSendButtonPermanent(
        !m_ContactsListView->contactList().isEmpty() && !m_fileContainer->isWriting());
}

void VMultiMessageChat::showAddContactDialog()
{
    VAddContactDialog dialog;
    dialog.initContactList(m_ContactsListView->contactList());
    if (dialog.exec() == QDialog::Accepted) {
        m_ContactsListView->setContactList(dialog.contactList());
        enableSendButton();
    }
}

void VMultiMessageChat::closeInfo()
{
    m_InfoGroupBox->hide();
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(ChatGroup);
    settings.setValue(QStringLiteral("multimessagehint"), true);
}

void VMultiMessageChat::showCommercial(const QString &text)
{
    m_linkButton->setText(text);
    m_linkButton->setVisible(!text.isEmpty());
    gstatusbar->setLogoEnabled(false);
}

QStringList VMultiMessageChat::uploadPaths() const
{
    QStringList paths;
    for (const VFileContainerItem *item : m_fileContainer->items()) {
        if (item->state() != VFileContainerItem::Failed)
            paths.append(item->filePath());
    }
    return paths;
}

void VMultiMessageChat::slotMessage(const QString &html, const QString &plain)
{
    const VContactList recipients = m_ContactsListView->contactList();
    // Nothing goes out without recipients, nor while a picture is still being written.
    if (recipients.isEmpty() || m_fileContainer->isWriting())
        return;
    m_InputTextWidget->setFocusToTextEdit();
    m_html = html;
    m_plain = plain;
    const QStringList paths = uploadPaths();
    if (paths.isEmpty()) {
        sendMessage(QStringList());
        return;
    }
    VComponentCommunication::emitSendFilesWithOfflineFt(paths, recipients, this,
        SIGNAL(sendGenerateFiles(int)), SIGNAL(sendSendFiles(int)),
        SLOT(sendMessage(QStringList)), SLOT(sendMessageFailed()), -1);
    stackedWidget->setCurrentIndex(ProgressPage);
}

void VMultiMessageChat::sendMessage(const QStringList &links)
{
    VInputTextEdit *input = m_InputTextWidget->textEdit();

    // The history keeps local links to the sent files; names and paths are text, not markup.
    QString history = m_html;
    const QList<VFileContainerItem *> items = m_fileContainer->items();
    QList<VFileContainerItem *> sentItems;
    for (VFileContainerItem *item : items) {
        if (item->state() != VFileContainerItem::Failed)
            sentItems.append(item);
    }
    if (!sentItems.isEmpty()) {
        history += QStringLiteral("<br>");
        for (const VFileContainerItem *item : std::as_const(sentItems)) {
            QUrl url(QStringLiteral("vorlyn://openFile"));
            url.setFragment(item->filePath());
            history += QStringLiteral("<br>")
                + QCoreApplication::translate("vorlyn::ChatPlugin", "sent file %1")
                      .arg(QStringLiteral("<a href=\"%1\">%2</a>")
                               .arg(url.toString().toHtmlEscaped(), item->name().toHtmlEscaped()));
        }
    }

    QString html = m_html;
    QString plain = m_plain;
    if (!links.isEmpty()) {
        html += QStringLiteral("<br><br>");
        plain += QStringLiteral("\n\n");
        const QString download =
            tr("You received a file, to download the file use the following link: \n %2 \n");
        for (const QString &link : links) {
            html += QString(download).arg(link.toHtmlEscaped());
            plain += QString(download).arg(link);
        }
    }
    m_html = html;
    m_plain = plain;

    const VContactList recipients = m_ContactsListView->contactList();
    QString checked = m_html;
    const QList<QByteArray> pictures = vExtractInlineImages(checked);
    if (vIsMessageTooLarge(this, checked, pictures)) {
        // Back to the message, so that the user can shorten it.
        stackedWidget->setCurrentIndex(ComposePage);
        return;
    }

    bool mailAboutVorlyn = true;
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("ripple"));
        mailAboutVorlyn = settings.value(QStringLiteral("MailAboutVorlyn"), true).toBool();
    }
    QElapsedTimer timer;
    timer.start();

    const QString offlineHtml = input->makeOfflineMessage(m_html);
    int chatCount = 0;
    int mailCount = 0;
    QStringList addresses;
    m_chatRecipients.clear();
    const auto mailTo = [&](const QString &address, const VCommunicationChannel *channel) {
        if (mailAboutVorlyn) {
            VChatProtocolMessage *request = channel
                ? VChatProtocolMessage::createInvitationMailRequest(*channel, offlineHtml)
                : VChatProtocolMessage::createInvitationMailRequest(address, offlineHtml);
            VCommMain::instance().sendMessage(request);
        } else {
            addresses.append(address);
        }
        ++mailCount;
    };

    for (const VContact &contact : recipients) {
        const VCommunicationChannel channel = contact.defaultCommunicationChannel();
        if (!channel.isValid()) {
            const QString nickname = contact.nickname();
            if (VorlynUtilities::isEmail(nickname))
                mailTo(nickname, nullptr);
            continue;
        }
        if (channel.type() == Vo::VorlynRovedavov) {
            VLogger::appendChatMessage(channel, history, Vo::OutgoingCommunication,
                Vo::SingleChatType, QDateTime::currentDateTime(), QUuid());
            QString copy = checked;
            vSendChatMessage(channel, copy, false, pictures, this, input);
            ++chatCount;
            m_chatRecipients.append(contact);
        } else if (VCommunicationChannel::rovedavovTypes().contains(channel.type())) {
            VLogger::appendChatMessage(channel, history, Vo::OutgoingCommunication,
                Vo::SingleChatType, QDateTime::currentDateTime(), QUuid());
            const QString text =
                input->replaceShortcutsWithSmileys(input->makeOfflineMessage(m_plain));
            vRelayChatMessageToOtherNetwork(VCommunicationChannel(), channel, text, m_html);
            ++chatCount;
            m_chatRecipients.append(contact);
        } else if (channel.type() == Vo::Email) {
            mailTo(channel.id(), &channel);
            m_chatRecipients.append(contact);
        }
    }

    if (!addresses.isEmpty()) {
        // A mail program shows the body as plain text: entities become the characters again.
        QString body = offlineHtml;
        body.replace(QLatin1String("&lt;"), QLatin1String("<"));
        body.replace(QLatin1String("&gt;"), QLatin1String(">"));
        body.replace(QLatin1String("&quot;"), QLatin1String("\""));
        body.replace(QLatin1String("&amp;"), QLatin1String("&"));
        const VContact me = VContact::currentUser();
        VComponentLauncher::emitOpenSystemEmail(addresses.join(QLatin1Char(',')), QString(),
            tr("vorlyn message", "header of a E-Mail"),
            tr("%1 (%2) has a message for you:", "body of a E-Mail")
                    .arg(me.value(Vo::FullNameRole).toString(), me.nickname())
                + QStringLiteral("\n") + body);
    }
    VDEBUG("chat") << "Zeit: " << timer.elapsed();

    const QString open = VFont::htmlFontTag(fontTypeOf(VFont::Huge | VFont::Bold | VFont::Orange), true);
    const QString close =
        VFont::htmlFontTag(fontTypeOf(VFont::Huge | VFont::Bold | VFont::Orange), false);
    m_InformationLabel->setText(
        tr("%1 chat messages sent", nullptr, chatCount).arg(open + QString::number(chatCount) + close)
        + QStringLiteral("<br>")
        + tr("%1 E-Mails sent", nullptr, mailCount).arg(open + QString::number(mailCount) + close));

    m_ExistingGroupComboBox->clear();
    m_ExistingGroupComboBox->addItem(QString());
    const VTagList tags = VBaseUserModel::tagListFromAllContacts();
    for (const VTag &tag : tags) {
        if (tag.isVisible() && !tag.isSystemTag())
            m_ExistingGroupComboBox->addItem(tag.text());
    }
    m_NewGroupLineEdit->clear();
    updateGroupButton();

    stackedWidget->setCurrentIndex(ResultPage);
    auto *closeKey =
        new QShortcut(VOperatingSystem::keySequence(VOperatingSystem::CloseWindowKey), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

void VMultiMessageChat::sendMessageFailed()
{
    VDEBUG("chat") << "Fehler beim Versenden einer Datei";
    stackedWidget->setCurrentIndex(ComposePage);
    VMessageBox::warning(this, QString(), tr("There was an error during uploading a file."),
        QMessageBox::Ok, QMessageBox::Ok);
}

void VMultiMessageChat::groupLineEditChanged()
{
    if (m_ExistingGroupComboBox->count() > 0) {
        const QSignalBlocker blocker(m_ExistingGroupComboBox);
        m_ExistingGroupComboBox->setCurrentIndex(0);
    }
    updateGroupButton();
}

void VMultiMessageChat::groupComboBoxChanged(int index)
{
    if (index != 0)
        m_NewGroupLineEdit->clear();
    updateGroupButton();
}

void VMultiMessageChat::updateGroupButton()
{
    m_GroupPushButton->setEnabled(
        !m_NewGroupLineEdit->text().isEmpty() || m_ExistingGroupComboBox->currentIndex() > 0);
}

void VMultiMessageChat::saveGroup()
{
    QString group = m_NewGroupLineEdit->text();
    if (group.isEmpty())
        group = m_ExistingGroupComboBox->currentText();
    if (!group.isEmpty() && !m_chatRecipients.isEmpty())
        VBaseUserModel::addTagByContactList(m_chatRecipients, group, {}, VBaseUserModel::NoSenderId);
}

} // namespace vorlyn
