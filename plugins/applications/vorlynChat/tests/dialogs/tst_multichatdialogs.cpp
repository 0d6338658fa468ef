#include "modaltestutil.h"
#include "multichatjoin.h"
#include "multichatopen.h"
#include "multichatstart.h"
#include "vfont.h"
#include "vlabel.h"
#include "vsexyback.h"
#include "vstatusbar.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

using namespace vorlyn;

namespace {

QPushButton *buttonWithText(QDialogButtonBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

// The shared look: a background that carries the form fills the dialog's own bare layout.
void checkCarriedByBackground(QDialog *dialog, QWidget *formChild)
{
    QLayout *layout = dialog->layout();
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(layout->spacing(), 0);
    auto *back = qobject_cast<VSexyBack *>(layout->itemAt(0)->widget());
    QVERIFY(back);
    QVERIFY(back->isAncestorOf(formChild));
}

} // namespace

class tst_MultichatDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VFont::init(); }
    void startDialogForm();
    void startChoiceClosesBeforeItIsReported_data();
    void startChoiceClosesBeforeItIsReported();
    void startDialogClosedWithoutChoiceReportsNothing();

    void openDialogForm();
    void openDialogGivesTheTopic_data();
    void openDialogGivesTheTopic();

    void joinDialogForm();
    void joinHandsBackTheTexts_data();
    void joinHandsBackTheTexts();
    void joinShowsTheNicknameAsText();
};

void tst_MultichatDialogs::startDialogForm()
{
    MultiChatStart dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose an option"));
    QCOMPARE(dialog.tabIndex(), -1);
    QCOMPARE(dialog.minimumWidth(), 450);
    QCOMPARE(dialog.maximumWidth(), 450);
    QCOMPARE(dialog.minimumHeight(), dialog.maximumHeight());
    auto *group = dialog.findChild<QGroupBox *>(QStringLiteral("groupBox"));
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral(":/icon_multi-75x80.png"));
    const QFont captionFont = VFont::font(VFont::Huge | VFont::Bold | VFont::DarkGray);
    for (const char *name :
        { "m_MultiChatLabel", "m_VideoConferenceLabel", "m_MultiMessageLabel" }) {
        auto *caption = dialog.findChild<VLabel *>(QLatin1String(name));
        QVERIFY2(caption, name);
        QCOMPARE(caption->font().pointSizeF(), captionFont.pointSizeF());
        QCOMPARE(caption->font().weight(), captionFont.weight());
    }
    auto *glabel = dialog.findChild<VLabel *>(QStringLiteral("glabel"));
    QVERIFY(glabel);
    QCOMPARE(glabel->text(),
        QStringLiteral("Choose how you would like to communicate with multiple friends!"));
    checkCarriedByBackground(&dialog, group);
}

void tst_MultichatDialogs::startChoiceClosesBeforeItIsReported_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tabIndex");
    QTest::addColumn<QString>("kind");

    QTest::newRow("multi chat from a window") << "m_MultiChatPushButton" << 3 << "add";
    QTest::newRow("video conference from a window")
        << "m_VideoConferencePushButton" << 0 << "videoconference";
    QTest::newRow("multi message from a window")
        << "m_MultiMessagePushButton" << 7 << "multimessage";
    QTest::newRow("multi chat from the plug-in") << "m_MultiChatPushButton" << -1 << "add";
}

void tst_MultichatDialogs::startChoiceClosesBeforeItIsReported()
{
    QFETCH(QString, button);
    QFETCH(int, tabIndex);
    QFETCH(QString, kind);

    MultiChatStart dialog(nullptr);
    if (tabIndex >= 0)
        dialog.setTabIndex(tabIndex);
    QStringList kinds;
    QList<int> indexes;
    bool visibleWhenReported = true;
    int resultWhenReported = -1;
    connect(&dialog, &MultiChatStart::sendStart, this, [&](const QString &k, int index) {
        kinds.append(k);
        indexes.append(index);
        visibleWhenReported = dialog.isVisible();
        resultWhenReported = dialog.result();
    });
    whenModalShows<MultiChatStart>([button](MultiChatStart *shown) {
        auto *push = shown->findChild<QPushButton *>(button);
        QVERIFY(push);
        push->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(kinds, QStringList { kind });
    QCOMPARE(indexes, QList<int> { tabIndex });
    QVERIFY(!visibleWhenReported);
    QCOMPARE(resultWhenReported, int(QDialog::Accepted));
}

void tst_MultichatDialogs::startDialogClosedWithoutChoiceReportsNothing()
{
    MultiChatStart dialog(nullptr);
    QSignalSpy started(&dialog, &MultiChatStart::sendStart);
    whenModalShows<MultiChatStart>([](MultiChatStart *shown) { shown->reject(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(started.count(), 0);
}

void tst_MultichatDialogs::openDialogForm()
{
    QWidget conversation;
    auto *dialog = new MultichatOpen(&conversation);
    QCOMPARE(dialog->parentWidget(), &conversation);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Open Multi Chat"));
    QCOMPARE(dialog->minimumSize(), QSize(440, 230));
    QCOMPARE(dialog->maximumSize(), QSize(440, 230));
    QCOMPARE(dialog->txtTitle->text(), QStringLiteral("Multi Chat Topic"));
    QCOMPARE(dialog->txtTitle->fontType(), VFont::VFontType(VFont::Bodytext));
    QVERIFY(dialog->inputName->tabChangesFocus());
    QCOMPARE(dialog->inputName->maximumHeight(), 50);
    checkCarriedByBackground(dialog, dialog->inputName);
    QCOMPARE(dialog->inputName->parentWidget()->contentsMargins(), QMargins(15, 9, 9, 9));
    auto *statusBar = dialog->findChild<VStatusBar *>();
    QVERIFY(statusBar);
    QCOMPARE(statusBar->logoAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(statusBar->isAncestorOf(dialog->buttonBox()));
    QVERIFY(buttonWithText(dialog->buttonBox(), QStringLiteral("Send Invitation")));
    QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::Close));
}

void tst_MultichatDialogs::openDialogGivesTheTopic_data()
{
    QTest::addColumn<bool>("send");
    QTest::addColumn<int>("result");
    QTest::newRow("send invitation") << true << int(QDialog::Accepted);
    QTest::newRow("close") << false << int(QDialog::Rejected);
}

void tst_MultichatDialogs::openDialogGivesTheTopic()
{
    QFETCH(bool, send);
    QFETCH(int, result);
    QWidget conversation;
    MultichatOpen dialog(&conversation);
    whenModalShows<MultichatOpen>([send](MultichatOpen *shown) {
        QTest::keyClicks(shown->inputName, QStringLiteral("Weekend <b>plans</b>"));
        QAbstractButton *button = send
            ? buttonWithText(shown->buttonBox(), QStringLiteral("Send Invitation"))
            : shown->buttonBox()->button(QDialogButtonBox::Close);
        QVERIFY(button);
        button->click();
    });
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(dialog.inputName->toPlainText(), QStringLiteral("Weekend <b>plans</b>"));
}

void tst_MultichatDialogs::joinDialogForm()
{
    auto *dialog = new MultichatJoin(nullptr);
    QPointer<MultichatJoin> guard(dialog);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Join Multi Chat"));
    QCOMPARE(dialog->size(), QSize(440, 230));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(dialog->title(), QStringLiteral("%1"));
    QCOMPARE(dialog->txtJoin->text(),
        QStringLiteral(
            "has invited you to a Multi Chat session.\n\nDo you want to join to the chat?"));
    QCOMPARE(dialog->txtTitle->fontType(), VFont::VFontType(VFont::Headline));
    QCOMPARE(dialog->txtJoin->fontType(), VFont::VFontType(VFont::Bodytext));
    checkCarriedByBackground(dialog, dialog->txtJoin);
    QVERIFY(buttonWithText(dialog->buttonBox(), QStringLiteral("Join")));
    QVERIFY(buttonWithText(dialog->buttonBox(), QStringLiteral("Decline")));
    auto *statusBar = dialog->findChild<VStatusBar *>();
    QVERIFY(statusBar);
    QCOMPARE(statusBar->logoAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
    delete dialog;
}

void tst_MultichatDialogs::joinHandsBackTheTexts_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("emits");
    QTest::newRow("join") << "Join" << true;
    QTest::newRow("decline") << "Decline" << false;
    QTest::newRow("window closed") << "" << false;
    QTest::newRow("escape") << "Escape" << false;
}

void tst_MultichatDialogs::joinHandsBackTheTexts()
{
    QFETCH(QString, answer);
    QFETCH(bool, emits);

    auto *dialog = new MultichatJoin(nullptr);
    QPointer<MultichatJoin> guard(dialog);
    dialog->setTitle(dialog->title().arg(QStringLiteral("Anna")));
    dialog->setFirst(QStringLiteral("513"));
    dialog->setSecond(QStringLiteral("key-8f3a"));
    dialog->setThird(QStringLiteral("further"));
    QSignalSpy informations(dialog, &MultichatJoin::sendMultichatInformations);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->title(), QStringLiteral("Anna"));

    if (answer == QLatin1String("Escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else if (answer.isEmpty())
        dialog->close();
    else
        buttonWithText(dialog->buttonBox(), answer)->click();

    QTRY_VERIFY(guard.isNull());
    QCOMPARE(informations.count(), emits ? 1 : 0);
    if (emits) {
        QCOMPARE(informations.at(0),
            (QVariantList {
                QStringLiteral("513"), QStringLiteral("key-8f3a"), QStringLiteral("further") }));
    }
}

void tst_MultichatDialogs::joinShowsTheNicknameAsText()
{
    MultichatJoin *dialog = new MultichatJoin(nullptr);
    const QString nickname = QStringLiteral("<img src=\"/etc/passwd\"><b>Eve</b>");
    dialog->setNickname(nickname);
    QCOMPARE(dialog->title(), nickname);
    QCOMPARE(dialog->txtTitle->textFormat(), Qt::PlainText);
    delete dialog;
}

QTEST_MAIN(tst_MultichatDialogs)
#include "tst_multichatdialogs.moc"
