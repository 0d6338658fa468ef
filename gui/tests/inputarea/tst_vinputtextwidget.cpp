// The chat input area: its tool bar, the send button, the colour picker kept in step with the
// edit, the font tool box's place and the emoticons the user keeps in the tool bar.
#include "recordingstyle.h"
#include "smileys/smileytestutil.h"

#include "vbaseusermodel.h"
#include "vbutton.h"
#include "vcolorpicker.h"
#include "vdir.h"
#include "vfont.h"
#include "vinputfonttoolbox.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vsettings.h"
#include "vsexyback.h"
#include "vstyle.h"
#include "vtoolbar.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QMovie>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

using namespace vorlyn;
using namespace smileytest;

namespace {

const QString inputArea_smile = QStringLiteral(":/smileys/default/smile.png");
const QString inputArea_sad = QStringLiteral(":/smileys/default/sad.png");
const QString inputArea_wink = QStringLiteral(":/smileys/default/wink.gif");
const QLatin1String inputArea_key("smileys_in_toolbar");

// The paths of the emoticon actions in tool bar order.
QStringList inputArea_toolBarSmileys(const VInputTextWidget &area)
{
    QStringList paths;
    const auto actions = area.toolBar()->actions(VToolBar::LeftPart);
    for (QAction *action : actions) {
        if (!action->data().toString().isEmpty())
            paths.append(action->data().toString());
    }
    return paths;
}

int inputArea_separators(const VInputTextWidget &area)
{
    int count = 0;
    const auto actions = area.toolBar()->actions(VToolBar::LeftPart);
    for (QAction *action : actions)
        count += action->isSeparator() ? 1 : 0;
    return count;
}

QAction *inputArea_smileyAction(const VInputTextWidget &area, const QString &path)
{
    const auto actions = area.toolBar()->actions(VToolBar::LeftPart);
    for (QAction *action : actions) {
        if (action->data().toString() == path)
            return action;
    }
    return nullptr;
}

QString inputArea_stored()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    return settings.value(inputArea_key).toString();
}

bool inputArea_hasStored()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    return settings.contains(inputArea_key);
}

void inputArea_store(const QVariant &value)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    settings.setValue(inputArea_key, value);
}

// Drops the payload on the tool bar as a drag from the picker would.
void inputArea_drop(VInputTextWidget &area, const QString &path)
{
    QMimeData data;
    data.setData(QStringLiteral("application/vnd.vorlyn.smiley"), path.toUtf8());
    const QPoint at(area.toolBar()->width() - 5, area.toolBar()->height() / 2);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area.toolBar(), &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area.toolBar(), &drop);
}

// Asks for the tool bar's context menu at pos; returns the entries of the menu that opened
// (none: an empty list) after running action on it (or closing it).
QStringList inputArea_contextMenu(
    VInputTextWidget &area, const QPoint &pos, std::function<void(QMenu *)> action = {})
{
    QStringList entries;
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, &entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll->stop();
        for (QAction *entry : menu->actions())
            entries.append(entry->text());
        if (action)
            action(menu);
        else
            menu->close();
    });
    poll->start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, area.toolBar()->mapToGlobal(pos));
    QCoreApplication::sendEvent(area.toolBar(), &event);
    // A menu that opened has been handled by now; give a poll that found none a moment more.
    QTest::qWait(30);
    delete poll;
    return entries;
}

void inputArea_deleteFromToolBar(VInputTextWidget &area, const QString &path)
{
    QAction *action = inputArea_smileyAction(area, path);
    QVERIFY(action);
    QWidget *button = area.toolBar()->widgetForAction(action);
    QVERIFY(button);
    const QPoint pos = button->mapTo(area.toolBar(), button->rect().center());
    const QStringList entries = inputArea_contextMenu(area, pos, [](QMenu *menu) {
        const auto actions = menu->actions();
        QAction *entry = actions.value(0);
        menu->close();
        if (entry)
            entry->trigger();
    });
    QCOMPARE(entries, QStringList { QStringLiteral("Delete") });
}

} // namespace

class tst_VInputTextWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void buildsTheStripAndTheEditRow();
    void forwardsTheEditSettings_data();
    void forwardsTheEditSettings();
    void sendButtonFollowsTheText();
    void sending_data();
    void sending();
    void relaysTyping();
    void pickerEmoticonGoesIntoTheEdit();
    void chosenColourIsStoredShownColourIsNot();
    void fontToolBoxOpensBelowTheFontAction();
    void readOnlyEmptiesTheEdit();
    void frame_data();
    void frame();
    void describeTextShowsTheLabel();
    void storedToolBarSmileys_data();
    void storedToolBarSmileys();
    void unquotedStoredListIsRead();
    void droppingTheSameEmoticonTwiceKeepsOne();
    void droppedPathsThatCannotBeStoredAreIgnored_data();
    void droppedPathsThatCannotBeStoredAreIgnored();
    void contextMenuOnlyOverEmoticons_data();
    void contextMenuOnlyOverEmoticons();
    void toolBarEmoticonInsertsAtTheCursor();
    void refusingDropsHidesWithoutTouchingTheStore();
    void missingIconFileStillMakesAnEntry();

private:
    QString own(const QString &name);

    QTemporaryDir m_work;
    QString m_user;
};

void tst_VInputTextWidget::initTestCase()
{
    VFont::init();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    QVERIFY(m_work.isValid());
    const QByteArray gif = animatedGif(m_work.path(), 16);
    QVERIFY2(!gif.isEmpty(), "ImageMagick's convert made no GIF");
    const QString root = QCoreApplication::applicationDirPath() + QStringLiteral("/smileys");
    QDir(root).removeRecursively();
    const QByteArray xml = "<smileys><name>Standard</name>"
                           "<image name=\":/smileys/default/smile.png\" shortcut=\":-)\"/>"
                           "<image name=\":/smileys/default/sad.png\" shortcut=\":-(\"/>"
                           "<image name=\":/smileys/default/wink.gif\" shortcut=\";-)\"/>"
                           "</smileys>";
    QVERIFY(buildTheme(root, QStringLiteral("default"), xml,
        { { QStringLiteral("smile.png"), pictureBytes(16, 16) },
            { QStringLiteral("sad.png"), pictureBytes(16, 16, "PNG", 0, Qt::blue) },
            { QStringLiteral("wink.gif"), gif } }));
}

void tst_VInputTextWidget::init()
{
    static int user = 8200;
    m_user = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_user));
}

void tst_VInputTextWidget::cleanup()
{
    VBaseUserModel::cleanup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString tst_VInputTextWidget::own(const QString &name)
{
    const QString path = m_work.filePath(name);
    if (!QFile::exists(path))
        writeBytes(path, pictureBytes(16, 16, "PNG", 0, Qt::green));
    return path;
}

void tst_VInputTextWidget::buildsTheStripAndTheEditRow()
{
    VInputTextWidget area;
    area.resize(400, 150);
    area.show();

    QVERIFY(!area.autoFillBackground());
    QCOMPARE(area.layout()->contentsMargins(), QMargins());
    QCOMPARE(area.layout()->spacing(), 0);
    QCOMPARE(area.layout()->itemAt(0)->widget(), area.toolBarContainer());
    QCOMPARE(area.toolBarContainer()->type(), VStyle::VPE_CommunicationSeparatorBack);
    QCOMPARE(area.toolBarContainer()->height(), 28);
    const auto labels = area.toolBarContainer()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 1);
    QVERIFY(labels.first()->isHidden());
    QCOMPARE(labels.first()->indent(), 10);

    VToolBar *toolBar = area.toolBar();
    QCOMPARE(toolBar->parentWidget(), area.toolBarContainer());
    QCOMPARE(toolBar->iconSize(), QSize(16, 16));
    QVERIFY(!toolBar->drawBackground());
    QCOMPARE(toolBar->hoverLook(), VToolBar::ShadowHoverLook);
    QCOMPARE(toolBar->preferredHeight(), 28);
    QCOMPARE(toolBar->contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(!toolBar->canDropSmileys());

    // Left part: separator, font, separator, colour, separator, emoticon picker.
    const QList<QAction *> left = toolBar->actions(VToolBar::LeftPart);
    QCOMPARE(left.size(), 6);
    QVERIFY(left.at(0)->isSeparator());
    QCOMPARE(left.at(1), area.actionFont());
    QVERIFY(left.at(2)->isSeparator());
    QCOMPARE(left.at(3), area.actionColor());
    QVERIFY(left.at(4)->isSeparator());
    QCOMPARE(left.at(5), area.actionSmiley());
    QCOMPARE(toolBar->widgetForAction(area.actionColor()), area.colorPicker());
    QCOMPARE(toolBar->widgetForAction(area.actionSmiley()), area.smileyPicker());

    QVERIFY(area.actionFont()->isCheckable());
    QVERIFY(area.actionFont()->text().isEmpty());
    QVERIFY(area.actionFont()->toolTip().contains(QStringLiteral("Turn font settings on/off")));
    QCOMPARE(area.actionFont()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    QVERIFY(!area.actionFont()->icon().isNull());

    VColorPicker *colours = area.colorPicker();
    QCOMPARE(colours->columns(), -1);
    QVERIFY(colours->isColorDialogEnabled());
    QCOMPARE(colours->colorCount(), 17);
    QCOMPARE(colours->focusPolicy(), Qt::NoFocus);
    QCOMPARE(colours->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    QVERIFY(colours->toolTip().contains(QStringLiteral("Choose font color")));
    QVERIFY(!colours->icon().isNull());
    QVERIFY(area.isAncestorOf(colours));

    VInputSmileyPicker *smileys = area.smileyPicker();
    QCOMPARE(smileys->focusPolicy(), Qt::NoFocus);
    QCOMPARE(smileys->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    QVERIFY(smileys->toolTip().contains(QStringLiteral("Insert emoticon")));
    QVERIFY(!smileys->icon().isNull());

    VInputTextEdit *edit = area.textEdit();
    QCOMPARE(edit->frameShape(), QFrame::NoFrame);
    QWidget *row = edit->parentWidget();
    QCOMPARE(area.layout()->itemAt(1)->widget(), row);
    QVERIFY(row->autoFillBackground());
    QCOMPARE(row->backgroundRole(), QPalette::Base);
    auto *button = row->findChild<VButton *>();
    QVERIFY(button);
    QCOMPARE(row->layout()->indexOf(edit), 0);
    QCOMPARE(row->layout()->indexOf(button), 1);
    QCOMPARE(button->width(), 60);
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->iconSize(), QSize(44, 44));

    auto *fontBox = area.findChild<VInputFontToolBox *>();
    QVERIFY(fontBox);
    QVERIFY(!fontBox->isVisible());
    QCOMPARE(fontBox->maximumSize(), QSize(250, 90));

    QVERIFY(inputArea_toolBarSmileys(area).isEmpty());
    QVERIFY(!inputArea_hasStored());
}

void tst_VInputTextWidget::forwardsTheEditSettings_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("on");
    for (int setting = 0; setting < 3; ++setting) {
        for (bool on : { false, true })
            QTest::addRow("setting %d %s", setting, on ? "on" : "off") << setting << on;
    }
}

void tst_VInputTextWidget::forwardsTheEditSettings()
{
    QFETCH(int, setting);
    QFETCH(bool, on);

    VInputTextWidget area;
    VInputTextEdit *edit = area.textEdit();
    switch (setting) {
    case 0:
        area.setInsertPlainText(on);
        QCOMPARE(edit->isInsertPlainText(), on);
        QCOMPARE(area.isInsertPlainText(), on);
        break;
    case 1:
        area.setSendMessageWithEnter(on);
        QCOMPARE(edit->isSendMessageWithEnter(), on);
        QCOMPARE(area.isSendMessageWithEnter(), on);
        break;
    default:
        area.setSendMessageWithModifiersEnter(on);
        QCOMPARE(edit->isSendMessageWithModifiersEnter(), on);
        QCOMPARE(area.isSendMessageWithModifiersEnter(), on);
        break;
    }
}

void tst_VInputTextWidget::sendButtonFollowsTheText()
{
    VInputTextWidget area;
    area.show();
    VInputTextEdit *edit = area.textEdit();
    auto *button = edit->parentWidget()->findChild<VButton *>();

    QTest::keyClick(edit, Qt::Key_A);
    QVERIFY(button->isEnabled());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(!button->isEnabled());

    edit->setStartText(QStringLiteral("Write a message"));
    QVERIFY(edit->showStartText());
    QVERIFY(!button->isEnabled());
    QTest::keyClick(edit, Qt::Key_B);
    QVERIFY(!edit->showStartText());
    QVERIFY(button->isEnabled());

    area.setEnabledSendButtonPermanent(false);
    QVERIFY(!button->isEnabled());
    QTest::keyClick(edit, Qt::Key_C);
    QVERIFY(!button->isEnabled());
    area.setEnabledSendButtonPermanent(true);
    QVERIFY(button->isEnabled());

    // Forced at once, decided again at the next change.
    area.setEnabledSendButton(false);
    QVERIFY(!button->isEnabled());
    QTest::keyClick(edit, Qt::Key_D);
    QVERIFY(button->isEnabled());

    area.hideSendButton();
    QVERIFY(button->isHidden());
}

void tst_VInputTextWidget::sending_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("Return in the edit") << true;
    QTest::newRow("click on the button") << false;
}

void tst_VInputTextWidget::sending()
{
    QFETCH(bool, byReturn);

    VInputTextWidget area;
    area.setSendMessageWithEnter(true);
    area.resize(400, 150);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    VInputTextEdit *edit = area.textEdit();
    auto *button = edit->parentWidget()->findChild<VButton *>();
    const QImage idle = WidgetTest::render(button);
    QSignalSpy sent(&area, &VInputTextWidget::sendMessage);

    QTest::keyClicks(edit, QStringLiteral("hello"));
    QVERIFY(button->isEnabled());
    if (byReturn)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.at(0).at(0).toString().contains(QStringLiteral("hello")));
    QCOMPARE(sent.at(0).at(1).toString(), QStringLiteral("hello"));
    QVERIFY(edit->toPlainText().isEmpty());
    QVERIFY(!button->isEnabled());
    if (byReturn) {
        // Pressed for a while, then the disabled look again.
        QVERIFY(WidgetTest::render(button) != idle);
        QTRY_COMPARE(WidgetTest::render(button), idle);
    } else {
        QCOMPARE(WidgetTest::render(button), idle);
    }
}

void tst_VInputTextWidget::relaysTyping()
{
    VInputTextWidget area;
    area.show();
    QSignalSpy typing(&area, &VInputTextWidget::sendTyping);
    QTest::keyClicks(area.textEdit(), QStringLiteral("abc"));
    QCOMPARE(typing.size(), 1);
}

void tst_VInputTextWidget::pickerEmoticonGoesIntoTheEdit()
{
    VInputTextWidget area;
    area.resize(400, 150);
    area.show();
    emit area.smileyPicker()->smiley(inputArea_wink);
    const QString text = area.textEdit()->toPlainText();
    QCOMPARE(text, QString(QChar::ObjectReplacementCharacter) + QLatin1Char(' '));
    QCOMPARE(area.textEdit()->viewport()->findChildren<QLabel *>().size(), 1);
}

void tst_VInputTextWidget::chosenColourIsStoredShownColourIsNot()
{
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        settings.setValue(QStringLiteral("savefont"), true);
    }
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Bea"), QString());
    QVERIFY(contact.isValid());
    const QString colourKey
        = QStringLiteral("fontinfos/fontcolor_") + QString::number(contact.toLocalId());
    auto storedColour = [&colourKey] {
        VSettings core(QStringLiteral("core"), UserScope);
        return core.value(colourKey);
    };

    VInputTextWidget area;
    area.show();
    VInputTextEdit *edit = area.textEdit();
    edit->saveAndReadFontInfos(contact);
    edit->setHtml(QStringLiteral("<span style=\"color:#0000ff\">blue</span> plain"));

    // The edit's colour under the cursor shows in the picker, and is not stored.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(2);
    edit->setTextCursor(cursor);
    QCOMPARE(area.colorPicker()->currentColor(), QColor(0, 0, 255));
    QVERIFY(!storedColour().isValid());

    // A colour chosen in the picker goes to the edit and is stored for the contact.
    cursor.setPosition(edit->document()->characterCount() - 1);
    edit->setTextCursor(cursor);
    area.colorPicker()->setCurrentColor(QColor(0xaa, 0, 0));
    QCOMPARE(storedColour().value<QColor>(), QColor(0xaa, 0, 0));
    QTest::keyClick(edit, Qt::Key_X);
    QTextCursor typed(edit->document());
    typed.setPosition(edit->document()->characterCount() - 2);
    typed.setPosition(edit->document()->characterCount() - 1, QTextCursor::KeepAnchor);
    QCOMPARE(typed.charFormat().foreground().color(), QColor(0xaa, 0, 0));

    cursor.setPosition(1);
    edit->setTextCursor(cursor);
    QCOMPARE(area.colorPicker()->currentColor(), QColor(0, 0, 255));
    QCOMPARE(storedColour().value<QColor>(), QColor(0xaa, 0, 0));
}

void tst_VInputTextWidget::fontToolBoxOpensBelowTheFontAction()
{
    VInputTextWidget area;
    area.resize(400, 150);
    area.move(40, 60);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    auto *fontBox = area.findChild<VInputFontToolBox *>();
    QWidget *fontButton = area.toolBar()->widgetForAction(area.actionFont());
    QVERIFY(fontButton);

    area.actionFont()->trigger();
    QTRY_VERIFY(fontBox->isVisible());
    const QPoint expected = area.toolBar()->mapToGlobal(
        fontButton->mapTo(area.toolBar(), QPoint(0, 0)) + QPoint(0, area.toolBar()->height()));
    // Moved there with its window frame, where the platform draws one.
    QCOMPARE(fontBox->windowHandle()->framePosition(), expected);
}

void tst_VInputTextWidget::readOnlyEmptiesTheEdit()
{
    VInputTextWidget area;
    area.resize(400, 150);
    area.show();
    VInputTextEdit *edit = area.textEdit();
    QTest::keyClicks(edit, QStringLiteral("text "));
    edit->insertSmiley(inputArea_wink);
    QPointer<QLabel> label = edit->viewport()->findChild<QLabel *>();
    QVERIFY(label);

    area.setReadOnly(true);
    QVERIFY(area.isReadOnly());
    QVERIFY(edit->isReadOnly());
    QVERIFY(edit->toPlainText().isEmpty());
    QVERIFY(!label || !label->parent());
    QTRY_VERIFY(!label);

    area.setReadOnly(false);
    QVERIFY(!area.isReadOnly());
    QTest::keyClicks(edit, QStringLiteral("again"));
    area.setReadOnly(false);
    QCOMPARE(edit->toPlainText(), QStringLiteral("again"));
}

void tst_VInputTextWidget::frame_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void tst_VInputTextWidget::frame()
{
    QFETCH(bool, on);
    VInputTextWidget area;
    QVERIFY(!area.showFrame());
    area.setShowFrame(true);
    area.setShowFrame(on);
    QCOMPARE(area.showFrame(), on);
    QCOMPARE(area.autoFillBackground(), on);
    QCOMPARE(area.backgroundRole(), QPalette::Dark);
    QCOMPARE(area.layout()->contentsMargins(), on ? QMargins(1, 0, 1, 1) : QMargins());
}

void tst_VInputTextWidget::describeTextShowsTheLabel()
{
    VInputTextWidget area;
    area.show();
    QLabel *label = area.toolBarContainer()->findChild<QLabel *>();
    QVERIFY(!label->isVisible());
    area.setDescribeText(QStringLiteral("Message to Bea"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Message to Bea"));
}

void tst_VInputTextWidget::storedToolBarSmileys_data()
{
    // A and B are built-in emoticons, X one of the user's own, C another built-in one.
    QTest::addColumn<bool>("favourites");
    QTest::addColumn<QString>("stored"); // null: no stored value
    QTest::addColumn<QStringList>("steps"); // "drop <entry>" or "delete <entry>"
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<int>("changes");

    QTest::newRow("favourites off, loaded") << false << "A,X,B" << QStringList() << "A,B"
                                            << "A,X,B" << 0;
    QTest::newRow("favourites off, A deleted")
        << false << "A,X,B" << QStringList { "delete A" } << "B"
        << "X,B" << 1;
    QTest::newRow("favourites off, A deleted, C added")
        << false << "A,X,B" << QStringList { "delete A", "drop C" } << "B,C"
        << "X,B,C" << 2;
    QTest::newRow("favourites off, B deleted")
        << false << "A,X,B" << QStringList { "delete B" } << "A"
        << "A,X" << 1;
    QTest::newRow("favourites off, own entry first")
        << false << "X,A" << QStringList { "drop C" } << "A,C"
        << "X,A,C" << 1;
    QTest::newRow("favourites on, loaded") << true << "A,X,B" << QStringList() << "A,X,B"
                                           << "A,X,B" << 0;
    QTest::newRow("favourites on, X deleted")
        << true << "A,X,B" << QStringList { "delete X" } << "A,B"
        << "A,B" << 1;
    QTest::newRow("favourites on, A deleted, C added")
        << true << "A,X,B" << QStringList { "delete A", "drop C" } << "X,B,C"
        << "X,B,C" << 2;
    QTest::newRow("no stored value, first drop")
        << false << QString() << QStringList { "drop A" } << "A"
        << "A" << 1;
    QTest::newRow("empty stored value, first drop")
        << false << "" << QStringList { "drop C" } << "C"
        << "C" << 1;
    QTest::newRow("no stored value, nothing done")
        << false << QString() << QStringList() << "" << QString() << 0;
    QTest::newRow("everything deleted")
        << true << "A,B" << QStringList { "delete A", "delete B" } << ""
        << "" << 2;
}

void tst_VInputTextWidget::storedToolBarSmileys()
{
    QFETCH(bool, favourites);
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, storedAfter);
    QFETCH(int, changes);

    const QMap<QString, QString> paths { { QStringLiteral("A"), inputArea_smile },
        { QStringLiteral("B"), inputArea_sad }, { QStringLiteral("C"), inputArea_wink },
        { QStringLiteral("X"), own(QStringLiteral("own.png")) } };
    auto toPaths = [&paths](const QString &letters) {
        QStringList result;
        if (letters.isEmpty())
            return result;
        for (const QString &letter : letters.split(QLatin1Char(',')))
            result.append(paths.value(letter));
        return result;
    };
    if (!stored.isNull())
        inputArea_store(toPaths(stored).join(QLatin1Char(',')));

    VInputTextWidget area;
    area.resize(500, 150);
    area.show();
    area.smileyPicker()->enableFavorites(favourites);
    QSignalSpy changed(&area, &VInputTextWidget::sendSmileysChanged);
    area.setCanDropSmileyInToolBar(true);
    QCOMPARE(changed.size(), 0);

    for (const QString &step : std::as_const(steps)) {
        const QString path = paths.value(step.section(QLatin1Char(' '), 1));
        if (step.startsWith(QLatin1String("drop")))
            inputArea_drop(area, path);
        else
            inputArea_deleteFromToolBar(area, path);
    }

    QCOMPARE(inputArea_toolBarSmileys(area), toPaths(shown));
    QCOMPARE(inputArea_separators(area), 3 + int(toPaths(shown).size()));
    const QString expected = toPaths(storedAfter).join(QLatin1Char(','));
    QCOMPARE(inputArea_stored(), expected);
    QCOMPARE(inputArea_hasStored(), !storedAfter.isNull());
    QCOMPARE(changed.size(), changes);

    // Another area of the same user shows the same.
    VInputTextWidget other;
    other.smileyPicker()->enableFavorites(favourites);
    other.setCanDropSmileyInToolBar(true);
    QCOMPARE(inputArea_toolBarSmileys(other), toPaths(shown));
    QCOMPARE(inputArea_stored(), expected);
}

void tst_VInputTextWidget::unquotedStoredListIsRead()
{
    // An INI line without quotes reads back as a list.
    inputArea_store(QStringList { inputArea_smile, inputArea_sad });
    VInputTextWidget area;
    area.setCanDropSmileyInToolBar(true);
    QCOMPARE(inputArea_toolBarSmileys(area), (QStringList { inputArea_smile, inputArea_sad }));
}

void tst_VInputTextWidget::droppingTheSameEmoticonTwiceKeepsOne()
{
    VInputTextWidget area;
    area.resize(500, 150);
    area.show();
    area.setCanDropSmileyInToolBar(true);
    QSignalSpy changed(&area, &VInputTextWidget::sendSmileysChanged);
    inputArea_drop(area, inputArea_smile);
    inputArea_drop(area, inputArea_smile);
    QCOMPARE(inputArea_toolBarSmileys(area), QStringList { inputArea_smile });
    QCOMPARE(inputArea_separators(area), 4);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(inputArea_stored(), inputArea_smile);
}

void tst_VInputTextWidget::droppedPathsThatCannotBeStoredAreIgnored_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << QString();
    QTest::newRow("with a comma") << QStringLiteral("/tmp/a,b.png");
}

void tst_VInputTextWidget::droppedPathsThatCannotBeStoredAreIgnored()
{
    QFETCH(QString, path);
    inputArea_store(inputArea_smile);
    VInputTextWidget area;
    area.resize(500, 150);
    area.show();
    area.setCanDropSmileyInToolBar(true);
    QSignalSpy changed(&area, &VInputTextWidget::sendSmileysChanged);
    inputArea_drop(area, path);
    QCOMPARE(inputArea_toolBarSmileys(area), QStringList { inputArea_smile });
    QCOMPARE(inputArea_stored(), inputArea_smile);
    QCOMPARE(changed.size(), 0);
}

void tst_VInputTextWidget::contextMenuOnlyOverEmoticons_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("menu");
    QTest::newRow("emoticon") << "emoticon" << true;
    QTest::newRow("font action") << "font" << false;
    QTest::newRow("colour picker") << "colour" << false;
    QTest::newRow("emoticon picker") << "picker" << false;
    QTest::newRow("free space") << "free" << false;
}

void tst_VInputTextWidget::contextMenuOnlyOverEmoticons()
{
    QFETCH(QString, place);
    QFETCH(bool, menu);

    inputArea_store(inputArea_smile);
    VInputTextWidget area;
    area.resize(500, 150);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.setCanDropSmileyInToolBar(true);

    QAction *action = nullptr;
    if (place == QLatin1String("emoticon"))
        action = inputArea_smileyAction(area, inputArea_smile);
    else if (place == QLatin1String("font"))
        action = area.actionFont();
    else if (place == QLatin1String("colour"))
        action = area.actionColor();
    else if (place == QLatin1String("picker"))
        action = area.actionSmiley();
    QPoint pos(area.toolBar()->width() - 3, area.toolBar()->height() / 2);
    if (action) {
        QWidget *button = area.toolBar()->widgetForAction(action);
        QVERIFY(button);
        pos = button->mapTo(area.toolBar(), button->rect().center());
    }
    QCOMPARE(area.toolBar()->actionAt(pos), action);

    const QStringList entries = inputArea_contextMenu(area, pos);
    QCOMPARE(entries, menu ? QStringList { QStringLiteral("Delete") } : QStringList());
    // Closing the menu deletes nothing.
    QCOMPARE(inputArea_toolBarSmileys(area), QStringList { inputArea_smile });
}

void tst_VInputTextWidget::toolBarEmoticonInsertsAtTheCursor()
{
    inputArea_store(QStringList { inputArea_smile, inputArea_wink }.join(QLatin1Char(',')));
    VInputTextWidget area;
    area.resize(500, 150);
    area.show();
    area.setCanDropSmileyInToolBar(true);
    VInputTextEdit *edit = area.textEdit();
    edit->setPlainText(QStringLiteral("ab"));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(1);
    edit->setTextCursor(cursor);

    inputArea_smileyAction(area, inputArea_wink)->trigger();
    QCOMPARE(edit->toPlainText(),
        QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral(" b"));
    QCOMPARE(edit->viewport()->findChildren<QLabel *>().size(), 1);
}

void tst_VInputTextWidget::refusingDropsHidesWithoutTouchingTheStore()
{
    const QString stored = QStringList { inputArea_smile, inputArea_sad }.join(QLatin1Char(','));
    inputArea_store(stored);
    VInputTextWidget area;
    // While the tool bar refuses drops, reloading shows nothing.
    area.updateSmileysInToolBar();
    QVERIFY(inputArea_toolBarSmileys(area).isEmpty());

    area.setCanDropSmileyInToolBar(true);
    QCOMPARE(inputArea_toolBarSmileys(area).size(), 2);
    QPointer<QAction> shownAction = inputArea_smileyAction(area, inputArea_smile);
    area.setCanDropSmileyInToolBar(false);
    QVERIFY(inputArea_toolBarSmileys(area).isEmpty());
    QCOMPARE(inputArea_separators(area), 3);
    QCOMPARE(inputArea_stored(), stored);
    // The removed actions do not pile up.
    QTRY_VERIFY(!shownAction);

    area.setCanDropSmileyInToolBar(true);
    QCOMPARE(inputArea_toolBarSmileys(area), (QStringList { inputArea_smile, inputArea_sad }));
}

void tst_VInputTextWidget::missingIconFileStillMakesAnEntry()
{
    const QString missing = m_work.filePath(QStringLiteral("gone.png"));
    inputArea_store(missing);
    VInputTextWidget area;
    area.setCanDropSmileyInToolBar(true);
    QAction *action = inputArea_smileyAction(area, missing);
    QVERIFY(action);
    QVERIFY(action->icon().pixmap(16, 16).isNull());
}

QTEST_MAIN(tst_VInputTextWidget)
#include "tst_vinputtextwidget.moc"
