#include "vbaseusermodel.h"
#include "vfont.h"
#include "vinputfonttoolbox.h"
#include "vinputtextedit.h"
#include "vsettings.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

using namespace vorlyn;

class tst_VInputFontToolBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void buildsItsForm();
    void styleButtons_data();
    void styleButtons();
    void selectsFontSize_data();
    void selectsFontSize();
    void sizeListSetsEditSize();
    void familyGoesToSelection();
    void showingReadsTheEditAndHidingHandsTheFormatBack();
    void defaultFontResetsAndCloses();
    void formatLinkEndsAfterClosing();

private:
    static QComboBox *sizes(VInputFontToolBox &box) { return box.cmbFontSize; }
    static void selectFontSize(VInputFontToolBox &box, int size) { box.selectFontSize(size); }

    QString m_user;
};

void tst_VInputFontToolBox::initTestCase()
{
    VFont::init();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QMetaObject::connectSlotsByName")));
}

void tst_VInputFontToolBox::init()
{
    static int user = 7400;
    m_user = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_user));
}

void tst_VInputFontToolBox::cleanup()
{
    VBaseUserModel::cleanup();
}

void tst_VInputFontToolBox::buildsItsForm()
{
    VInputTextEdit edit;
    VInputFontToolBox box(&edit, nullptr);
    QVERIFY(box.isHidden());
    QVERIFY(box.windowFlags().testFlag(Qt::Popup));
    QCOMPARE(box.frameStyle(), int(QFrame::StyledPanel));
    QCOMPARE(box.btnBold->text(), QStringLiteral("B"));
    QCOMPARE(box.btnItalic->text(), QStringLiteral("I"));
    QCOMPARE(box.btnUnderline->text(), QStringLiteral("U"));
    QCOMPARE(box.btnDefaultFont->text(), QStringLiteral("Set default font"));
    QVERIFY(box.btnBold->font().bold());
    QVERIFY(box.btnItalic->font().italic());
    QVERIFY(box.btnUnderline->font().underline());
    const QList<int> standard = QFontDatabase::standardSizes();
    QCOMPARE(box.cmbFontSize->count(), standard.size());
    for (int i = 0; i < standard.size(); ++i)
        QCOMPARE(box.cmbFontSize->itemText(i), QString::number(standard.at(i)));
}

void tst_VInputFontToolBox::styleButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("selection");
    for (int button = 0; button < 3; ++button) {
        const char *name = button == 0 ? "bold" : button == 1 ? "italic" : "underline";
        QTest::addRow("%s on a selection", name) << button << true;
        QTest::addRow("%s for typed text", name) << button << false;
    }
}

void tst_VInputFontToolBox::styleButtons()
{
    QFETCH(int, button);
    QFETCH(bool, selection);
    VInputTextEdit edit;
    edit.setPlainText(QStringLiteral("abc def"));
    VInputFontToolBox box(&edit, nullptr);
    QTextCursor cursor = edit.textCursor();
    if (selection) {
        cursor.setPosition(0);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
    } else {
        cursor.movePosition(QTextCursor::End);
    }
    edit.setTextCursor(cursor);
    QToolButton *buttons[] = { box.btnBold, box.btnItalic, box.btnUnderline };
    buttons[button]->click();
    QVERIFY(buttons[button]->isChecked());
    if (!selection)
        QTest::keyClick(&edit, 'x');

    const auto styled = [&](int position) {
        QTextCursor at(edit.document());
        at.setPosition(position + 1);
        const QTextCharFormat format = at.charFormat();
        return button == 0 ? format.fontWeight() == QFont::Bold
            : button == 1  ? format.fontItalic()
                           : format.fontUnderline();
    };
    QCOMPARE(styled(0), selection);
    QCOMPARE(styled(2), selection);
    QVERIFY(!styled(4));
    if (!selection)
        QVERIFY(styled(7));
}

void tst_VInputFontToolBox::selectsFontSize_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("index");
    const QStringList items { QStringLiteral("6"), QStringLiteral("12"), QStringLiteral("14"),
        QStringLiteral("72") };
    QTest::newRow("exact") << items << 14 << 2;
    QTest::newRow("between 12 and 14") << items << 13 << 1;
    QTest::newRow("below the smallest") << items << 5 << -1;
    QTest::newRow("above the largest") << items << 100 << 3;
    QTest::newRow("no sizes") << QStringList() << 12 << -1;
}

void tst_VInputFontToolBox::selectsFontSize()
{
    QFETCH(QStringList, items);
    QFETCH(int, pointSize);
    QFETCH(int, index);
    VInputTextEdit edit;
    VInputFontToolBox box(&edit, nullptr);
    box.disconnectCombos();
    sizes(box)->clear();
    sizes(box)->addItems(items);
    selectFontSize(box, pointSize);
    QCOMPARE(sizes(box)->currentIndex(), index);
}

void tst_VInputFontToolBox::sizeListSetsEditSize()
{
    // In an empty edit the edit's chosen format wins: it is applied to an empty edit always.
    VInputTextEdit edit;
    edit.setPlainText(QStringLiteral("abc"));
    edit.moveCursor(QTextCursor::End);
    VInputFontToolBox box(&edit, nullptr);
    const int index = box.cmbFontSize->findText(QStringLiteral("20"));
    QVERIFY(index >= 0);
    box.cmbFontSize->setCurrentIndex(index);
    QCOMPARE(edit.fontPointSize(), 20.0);
}

void tst_VInputFontToolBox::familyGoesToSelection()
{
    VInputTextEdit edit;
    edit.setPlainText(QStringLiteral("abc def"));
    VInputFontToolBox box(&edit, nullptr);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    QFont font;
    font.setFamily(QStringLiteral("Courier"));
    box.currentFontChanged(font);
    QTextCursor at(edit.document());
    at.setPosition(5);
    QCOMPARE(
        at.charFormat().fontFamilies().toStringList(), QStringList { QStringLiteral("Courier") });
    at.setPosition(1);
    QVERIFY(
        at.charFormat().fontFamilies().toStringList() != QStringList { QStringLiteral("Courier") });
}

void tst_VInputFontToolBox::showingReadsTheEditAndHidingHandsTheFormatBack()
{
    VBaseUserModel::cleanup();
    QVERIFY(VBaseUserModel::initialize(m_user));
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Bea"), QString());
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.setValue(QStringLiteral("chat/savefont"), true);
    }
    VInputTextEdit edit;
    edit.saveAndReadFontInfos(contact);
    edit.setPlainText(QStringLiteral("abc"));
    edit.moveCursor(QTextCursor::End);
    edit.setFontWeight(QFont::Bold);
    edit.setFontItalic(true);
    edit.setFontPointSize(14);
    VInputFontToolBox box(&edit, nullptr);
    box.show();
    QVERIFY(box.btnBold->isChecked());
    QVERIFY(box.btnItalic->isChecked());
    QVERIFY(!box.btnUnderline->isChecked());
    QCOMPARE(box.cmbFontSize->currentText(), QStringLiteral("14"));
    box.hide();

    // Closing without changes hands the same format to the edit, which stores it.
    VSettings core(QStringLiteral("core"), UserScope);
    core.beginGroup(QStringLiteral("fontinfos"));
    const QString id = QString::number(contact.toLocalId());
    QCOMPARE(core.value(QStringLiteral("bold_") + id).toBool(), true);
    QCOMPARE(core.value(QStringLiteral("italic_") + id).toBool(), true);
    QCOMPARE(core.value(QStringLiteral("underline_") + id).toBool(), false);
    QCOMPARE(core.value(QStringLiteral("fontsize_") + id).toDouble(), 14.0);
}

void tst_VInputFontToolBox::defaultFontResetsAndCloses()
{
    VInputTextEdit edit;
    edit.setPlainText(QStringLiteral("abc"));
    edit.moveCursor(QTextCursor::End);
    edit.setFontWeight(QFont::Bold);
    edit.setFontUnderline(true);
    VInputFontToolBox box(&edit, nullptr);
    box.show();
    QVERIFY(box.btnBold->isChecked());
    box.btnDefaultFont->click();
    QVERIFY(box.isHidden());
    QVERIFY(!box.btnBold->isChecked());
    QVERIFY(!box.btnUnderline->isChecked());
    QCOMPARE(edit.fontWeight(), int(QFont::Normal));
    QVERIFY(!edit.fontUnderline());
    // The default format is what the edit now applies to new text.
    QTest::keyClick(&edit, 'x');
    QTextCursor at(edit.document());
    at.setPosition(4);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Normal));
}

void tst_VInputFontToolBox::formatLinkEndsAfterClosing()
{
    VInputTextEdit edit;
    edit.setPlainText(QStringLiteral("plain"));
    edit.moveCursor(QTextCursor::End);
    VInputFontToolBox box(&edit, nullptr);
    box.show();
    box.btnBold->click();
    // While shown, a format change in the edit gets the box's settings again.
    edit.setFontWeight(QFont::Normal);
    QCOMPARE(edit.fontWeight(), int(QFont::Bold));
    box.hide();
    // Reopened at once, the box keeps following the edit.
    box.show();
    QVERIFY(!box.m_linkEnd.isActive());
    edit.setFontWeight(QFont::Normal);
    QCOMPARE(edit.fontWeight(), int(QFont::Bold));
    box.hide();
    QTRY_VERIFY(!box.m_linkEnd.isActive());
    // Typing unties the format chosen at the caret; then nothing applies the box's bold again.
    QTest::keyClick(&edit, 'x');
    edit.setFontWeight(QFont::Normal);
    QCOMPARE(edit.fontWeight(), int(QFont::Normal));
}

QTEST_MAIN(tst_VInputFontToolBox)
#include "tst_vinputfonttoolbox.moc"
