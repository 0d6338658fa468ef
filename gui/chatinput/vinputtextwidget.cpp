#include "vinputtextwidget.h"

#include "vbutton.h"
#include "vcolorpicker.h"
#include "vdebug.h"
#include "vinputfonttoolbox.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vsettings.h"
#include "vsexyback.h"
#include "vstyle.h"
#include "vtoolbar.h"
#include "vtooltip.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QVBoxLayout>

using namespace vorlyn;

namespace {

const QLatin1String smileysKey("smileys_in_toolbar");

// The stored tool bar emoticons; the empty text means none.
QStringList storedSmileys()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    const QVariant value = settings.value(smileysKey);
    // An unquoted value with commas reads back as a list: it is the same list.
    const QString text = value.typeId() == QMetaType::QStringList
        ? value.toStringList().join(QLatin1Char(','))
        : value.toString();
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

bool isBuiltInSmiley(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

} // namespace

VInputTextWidget::VInputTextWidget(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The strip with the description and the tool bar.
    m_toolBarContainer = new VSexyBack(this);
    m_toolBarContainer->setType(VStyle::VPE_CommunicationSeparatorBack);
    auto *strip = new QHBoxLayout(m_toolBarContainer);
    strip->setContentsMargins(0, 0, 0, 0);
    m_toolBarContainer->setFixedHeight(28);
    column->addWidget(m_toolBarContainer);

    m_describeLabel = new QLabel(m_toolBarContainer);
    m_describeLabel->setIndent(10);
    m_describeLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    strip->addWidget(m_describeLabel);
    m_describeLabel->hide();

    m_toolBar = new VToolBar(m_toolBarContainer);
    strip->addWidget(m_toolBar);
    m_toolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setDrawBackground(false);
    m_toolBar->setShadowLook(VToolBar::NoShadowLook);
    m_toolBar->setHoverLook(VToolBar::ShadowHoverLook);
    m_toolBar->setPreferredHeight(28);
    m_toolBar->addSeparator(VToolBar::LeftPart);
    m_toolBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_toolBar, &VToolBar::dropSmiley, this,
        [this](const QString &path) { addSmileyToToolBar(path); });
    connect(m_toolBar, &QWidget::customContextMenuRequested, this,
        &VInputTextWidget::toolBarContextMenu);

    m_actionFont = m_toolBar->addAction(
        QIcon(QStringLiteral(":/text-16x16.png")), QString(), VToolBar::LeftPart);
    m_actionFont->setToolTip(
        VToolTip::compose(tr("Turn font settings on/off"), QStringLiteral(":/text2-16x16.png")));
    m_actionFont->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    m_actionFont->setCheckable(true);
    connect(m_actionFont, &QAction::triggered, this, &VInputTextWidget::showFontToolBox);
    m_toolBar->addSeparator(VToolBar::LeftPart);

    m_colorPicker = new VColorPicker(this, -1, true);
    m_colorPicker->setToolTip(
        VToolTip::compose(tr("Choose font color"), QStringLiteral(":/color2-16x16.png")));
    m_colorPicker->setIcon(QIcon(QStringLiteral(":/color-16x16.png")));
    m_colorPicker->setFocusPolicy(Qt::NoFocus);
    m_colorPicker->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_colorPicker->setStandardColors();
    m_actionColor = m_toolBar->addWidget(m_colorPicker, VToolBar::LeftPart);
    m_toolBar->addSeparator(VToolBar::LeftPart);

    m_smileyPicker = new VInputSmileyPicker(this);
    m_smileyPicker->setToolTip(
        VToolTip::compose(tr("Insert emoticon"), QStringLiteral(":/smiley2-16x16.png")));
    m_smileyPicker->setIcon(QIcon(QStringLiteral(":/smiley-16x16.png")));
    m_smileyPicker->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    m_smileyPicker->setFocusPolicy(Qt::NoFocus);
    m_actionSmiley = m_toolBar->addWidget(m_smileyPicker, VToolBar::LeftPart);

    // The row with the edit and the send button.
    auto *row = new QWidget(this);
    row->setAutoFillBackground(true);
    row->setBackgroundRole(QPalette::Base);
    column->addWidget(row);
    auto *rowLayout = new QHBoxLayout(row);

    m_textEdit = new VInputTextEdit(row);
    m_textEdit->setSmileyPicker(m_smileyPicker);
    m_textEdit->setHighlighter();
    m_textEdit->setFrameShape(QFrame::NoFrame);
    connect(m_smileyPicker, &VInputSmileyPicker::smiley, m_textEdit,
        qOverload<const QString &>(&VInputTextEdit::insertSmiley));
    connect(m_textEdit, &VInputTextEdit::sendMessage, this, &VInputTextWidget::sendMessage);
    connect(m_textEdit, &VInputTextEdit::sendTyping, this, &VInputTextWidget::sendTyping);

    QIcon key;
    key.addPixmap(QPixmap(QStringLiteral(":/key_active-44x44.png")), QIcon::Normal, QIcon::Off);
    key.addPixmap(QPixmap(QStringLiteral(":/key_disabled-44x44.png")), QIcon::Disabled, QIcon::Off);
    key.addPixmap(QPixmap(QStringLiteral(":/key_hover-44x44.png")), QIcon::Active, QIcon::Off);
    key.addPixmap(QPixmap(QStringLiteral(":/key_clicked-44x44.png")), QIcon::Selected, QIcon::Off);

    m_sendButton = new VButton(row);
    m_sendButton->setFixedWidth(60);
    m_sendButton->setIcon(key);
    m_sendButton->setIconSize(key.actualSize(QSize(128, 128), QIcon::Normal, QIcon::Off));
    m_sendButton->setEnabled(false);
    m_sendButton->setBackgroundRole(QPalette::Base);
    connect(m_sendButton, &VButton::clicked, this, &VInputTextWidget::editFinished);
    rowLayout->addWidget(m_textEdit);
    rowLayout->addWidget(m_sendButton);
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(0, 0, 0, 0);

    connect(m_textEdit, &QTextEdit::textChanged, this, &VInputTextWidget::updateButton);
    connect(m_textEdit, &VInputTextEdit::enterPressed, this, &VInputTextWidget::editFinished);
    m_colorLink = connect(
        m_colorPicker, &VColorPicker::colorChanged, m_textEdit, &VInputTextEdit::saveColor);
    connect(m_textEdit, &QTextEdit::currentCharFormatChanged, this, &VInputTextWidget::updateColor);

    m_fontToolBox = new VInputFontToolBox(m_textEdit, this);
    m_fontToolBox->setAutoFillBackground(true);
    m_fontToolBox->setMaximumSize(250, 90);
}

VInputTextWidget::~VInputTextWidget() = default;

void VInputTextWidget::setFocusToTextEdit()
{
    m_textEdit->setFocus(Qt::OtherFocusReason);
}

void VInputTextWidget::setInsertPlainText(bool on)
{
    m_textEdit->setInsertPlainText(on);
}

bool VInputTextWidget::isInsertPlainText() const
{
    return m_textEdit->isInsertPlainText();
}

void VInputTextWidget::setSendMessageWithEnter(bool on)
{
    m_textEdit->setSendMessageWithEnter(on);
}

bool VInputTextWidget::isSendMessageWithEnter() const
{
    return m_textEdit->isSendMessageWithEnter();
}

void VInputTextWidget::setSendMessageWithModifiersEnter(bool on)
{
    m_textEdit->setSendMessageWithModifiersEnter(on);
}

bool VInputTextWidget::isSendMessageWithModifiersEnter() const
{
    return m_textEdit->isSendMessageWithModifiersEnter();
}

void VInputTextWidget::setReadOnly(bool on)
{
    if (on) {
        m_textEdit->deleteMovies();
        m_textEdit->clear();
    }
    m_textEdit->setReadOnly(on);
}

bool VInputTextWidget::isReadOnly() const
{
    return m_textEdit->isReadOnly();
}

void VInputTextWidget::hideSendButton()
{
    m_sendButton->hide();
}

void VInputTextWidget::setEnabledSendButton(bool on)
{
    m_sendButton->setEnabled(on);
}

void VInputTextWidget::setEnabledSendButtonPermanent(bool on)
{
    m_sendButtonEnabledPermanent = on;
    updateButton();
}

void VInputTextWidget::setDescribeText(const QString &text)
{
    m_describeLabel->setText(text);
    m_describeLabel->show();
}

void VInputTextWidget::setShowFrame(bool on)
{
    setAutoFillBackground(on);
    if (on) {
        setBackgroundRole(QPalette::Dark);
        layout()->setContentsMargins(1, 0, 1, 1);
    } else {
        layout()->setContentsMargins(0, 0, 0, 0);
    }
}

bool VInputTextWidget::showFrame() const
{
    const QMargins margins = layout()->contentsMargins();
    return autoFillBackground()
        && (margins.left() > 0 || margins.right() > 0 || margins.bottom() > 0);
}

void VInputTextWidget::setCanDropSmileyInToolBar(bool on)
{
    m_toolBar->setCanDropSmileys(on);
    updateSmileysInToolBar();
}

// Sending

void VInputTextWidget::editFinished()
{
    if (sender() == m_textEdit)
        m_sendButton->fakeClicked(500);
    m_textEdit->sendAndClearContent();
}

void VInputTextWidget::updateButton()
{
    const bool empty = m_textEdit->toPlainText().isEmpty() || m_textEdit->showStartText();
    m_sendButton->setEnabled(!empty && m_sendButtonEnabledPermanent);
}

void VInputTextWidget::showFontToolBox()
{
    QWidget *button = m_toolBar->widgetForAction(m_actionFont);
    const QPoint inToolBar = button ? button->mapTo(m_toolBar, QPoint(0, 0)) : QPoint();
    m_fontToolBox->move(m_toolBar->mapToGlobal(inToolBar + QPoint(0, m_toolBar->height())));
    m_fontToolBox->show();
    m_fontToolBox->raise();
}

void VInputTextWidget::updateColor()
{
    // Showing the edit's colour must not store it as the chosen one.
    disconnect(m_colorLink);
    m_colorPicker->setCurrentColor(m_textEdit->textColor());
    m_colorLink = connect(
        m_colorPicker, &VColorPicker::colorChanged, m_textEdit, &VInputTextEdit::saveColor);
}

// Emoticons kept in the tool bar

bool VInputTextWidget::showsSmiley(const QString &path) const
{
    return m_smileyPicker->isEnableFavorites() || isBuiltInSmiley(path);
}

void VInputTextWidget::removeSmileyAction(QAction *action)
{
    m_smileyActions.removeOne(action);
    m_toolBar->removeAction(action);
    action->deleteLater();
    if (QAction *separator = m_smileySeparators.take(action)) {
        m_toolBar->removeAction(separator);
        separator->deleteLater();
    }
}

void VInputTextWidget::updateSmileysInToolBar()
{
    const QList<QAction *> shown = m_smileyActions;
    for (QAction *action : shown)
        removeSmileyAction(action);
    m_smileyActions.clear();
    m_smileySeparators.clear();

    if (!m_toolBar->canDropSmileys())
        return;
    const QStringList stored = storedSmileys();
    for (const QString &path : stored) {
        if (showsSmiley(path))
            addSmileyToToolBar(path, false);
    }
}

void VInputTextWidget::addSmileyToToolBar(const QString &path, bool notify)
{
    // The stored list is joined with commas: a path with one cannot be kept.
    if (path.isEmpty() || path.contains(QLatin1Char(','))) {
        VDEBUG("gui") << "An emoticon without a path or with a comma in it is not kept";
        return;
    }
    for (QAction *action : std::as_const(m_smileyActions)) {
        if (action->data().toString() == path)
            return;
    }
    QAction *separator = m_toolBar->addSeparator(VToolBar::LeftPart);
    QAction *action = m_toolBar->addAction(QIcon(path), QString(), VToolBar::LeftPart);
    connect(action, &QAction::triggered, this, &VInputTextWidget::insertSmiley);
    action->setData(path);
    m_smileyActions.append(action);
    m_smileySeparators.insert(action, separator);
    saveSmileys(notify);
}

void VInputTextWidget::insertSmiley()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        m_textEdit->insertSmiley(action->data().toString(), -1);
}

void VInputTextWidget::toolBarContextMenu(const QPoint &pos)
{
    QAction *under = m_toolBar->actionAt(pos);
    if (!under || !m_smileyActions.contains(under))
        return;
    QMenu menu(this);
    QAction *remove = menu.addAction(tr("Delete"));
    remove->setData(under->data());
    connect(remove, &QAction::triggered, this, &VInputTextWidget::deleteAction);
    menu.exec(m_toolBar->mapToGlobal(pos));
}

void VInputTextWidget::deleteAction()
{
    auto *entry = qobject_cast<QAction *>(sender());
    if (!entry)
        return;
    for (QAction *action : std::as_const(m_smileyActions)) {
        if (action->data() == entry->data()) {
            removeSmileyAction(action);
            saveSmileys(true);
            return;
        }
    }
}

void VInputTextWidget::saveSmileys(bool notify)
{
    QStringList paths;
    for (QAction *action : std::as_const(m_smileyActions))
        paths.append(action->data().toString());

    if (!m_smileyPicker->isEnableFavorites()) {
        // The user's own emoticons are not shown now but stay stored, in their place between
        // the built-in ones; a stored built-in one that is not shown was removed by the user.
        const QStringList stored = storedSmileys();
        QStringList merged;
        qsizetype j = 0;
        for (const QString &path : std::as_const(paths)) {
            while (j < stored.size() && stored.at(j) != path) {
                if (!isBuiltInSmiley(stored.at(j)))
                    merged.append(stored.at(j));
                ++j;
            }
            merged.append(path);
            if (j < stored.size())
                ++j;
        }
        for (; j < stored.size(); ++j) {
            if (!isBuiltInSmiley(stored.at(j)))
                merged.append(stored.at(j));
        }
        paths = merged;
    }

    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        settings.setValue(smileysKey, paths.join(QLatin1Char(',')));
    }
    if (notify)
        emit sendSmileysChanged();
}
