#include "modaltestutil.h"

#include "vinputdialog.h"
#include "vstatusbar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QtTest>

using namespace vorlyn;

class tst_VInputDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyTitleShowsInput();
    void passwordModeMasksText();
    void presetTextIsSelectedAndTypingReplacesIt();
    void notOkGivesEmptyText_data();
    void notOkGivesEmptyText();
    void okWithoutFlagPointerStillAnswers();
    void onlyTheLineEditShowsAndHasFocus();
    void buttonsSitOnStatusBarWithLogo();
    void minimumSizeFollowsPrompt_data();
    void minimumSizeFollowsPrompt();
    void centredOnPrimaryScreenWhateverParent();
    void parentDeletedWhileOpenGivesNothing();
};

void tst_VInputDialog::emptyTitleShowsInput()
{
    QString title;
    QString prompt;
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        title = dialog->windowTitle();
        prompt = dialog->text();
        dialog->close();
    });
    VInputDialog::getText(nullptr, QString(), QStringLiteral("New name:"));
    QCOMPARE(title, QStringLiteral("Input"));
    QCOMPARE(prompt, QStringLiteral("New name:"));

    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        title = dialog->windowTitle();
        dialog->close();
    });
    VInputDialog::getText(nullptr, QStringLiteral("Rename"), QStringLiteral("New name:"));
    QCOMPARE(title, QStringLiteral("Rename"));
}

void tst_VInputDialog::passwordModeMasksText()
{
    QLineEdit::EchoMode mode = QLineEdit::Normal;
    QString shown;
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        QLineEdit *edit = dialog->m_lineEdit;
        mode = edit->echoMode();
        shown = edit->displayText();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    bool ok = false;
    const QString text = VInputDialog::getText(nullptr, QString(), QStringLiteral("Password:"),
        QLineEdit::Password, QStringLiteral("secret"), &ok);
    QCOMPARE(mode, QLineEdit::Password);
    QCOMPARE(shown.size(), 6);
    QVERIFY(!shown.contains(QStringLiteral("secret")));
    QVERIFY(ok);
    QCOMPARE(text, QStringLiteral("secret"));
}

void tst_VInputDialog::presetTextIsSelectedAndTypingReplacesIt()
{
    QString selected;
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        QLineEdit *edit = dialog->m_lineEdit;
        selected = edit->selectedText();
        QTest::keyClicks(edit, QStringLiteral("Bert"));
        QTest::keyClick(edit, Qt::Key_Enter);
    });
    bool ok = false;
    const QString text = VInputDialog::getText(nullptr, QString(), QStringLiteral("Nickname:"),
        QLineEdit::Normal, QStringLiteral("Anna"), &ok);
    QCOMPARE(selected, QStringLiteral("Anna"));
    QVERIFY(ok);
    QCOMPARE(text, QStringLiteral("Bert"));
}

void tst_VInputDialog::notOkGivesEmptyText_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void tst_VInputDialog::notOkGivesEmptyText()
{
    QFETCH(QString, how);
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        QTest::keyClicks(dialog->m_lineEdit, QStringLiteral(" and more"));
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(
                dialog->m_buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(dialog->m_lineEdit, Qt::Key_Escape);
        else
            dialog->close();
    });
    bool ok = true;
    const QString text = VInputDialog::getText(nullptr, QString(), QStringLiteral("Note:"),
        QLineEdit::Normal, QStringLiteral("Some text"), &ok);
    QVERIFY(!ok);
    QVERIFY(text.isEmpty());
}

void tst_VInputDialog::okWithoutFlagPointerStillAnswers()
{
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        QTest::mouseClick(dialog->m_buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QCOMPARE(VInputDialog::getText(nullptr, QString(), QStringLiteral("Tag:"), QLineEdit::Normal,
                 QStringLiteral("work")),
        QStringLiteral("work"));
}

void tst_VInputDialog::onlyTheLineEditShowsAndHasFocus()
{
    bool editVisible = false;
    bool comboVisible = true;
    bool spinVisible = true;
    bool editFocused = false;
    int defaultButton = 0;
    bool anyAutoDefault = true;
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        editVisible = dialog->m_lineEdit->isVisible();
        comboVisible = dialog->m_comboBox->isVisible();
        spinVisible = dialog->m_spinBox->isVisible();
        editFocused = dialog->focusWidget() == dialog->m_lineEdit;
        defaultButton = int(dialog->defaultButton());
        anyAutoDefault = false;
        const auto buttons = dialog->m_buttonBox->buttons();
        for (QAbstractButton *button : buttons)
            anyAutoDefault |= qobject_cast<QPushButton *>(button)->autoDefault();
        dialog->close();
    });
    VInputDialog::getText(nullptr, QString(), QStringLiteral("Name:"));
    QVERIFY(editVisible);
    QVERIFY(!comboVisible);
    QVERIFY(!spinVisible);
    QVERIFY(editFocused);
    QCOMPARE(defaultButton, int(QMessageBox::Ok));
    QVERIFY(!anyAutoDefault);
}

void tst_VInputDialog::buttonsSitOnStatusBarWithLogo()
{
    bool logo = false;
    int logoAlignment = 0;
    bool messages = true;
    bool grip = false;
    bool buttonBoxOnBar = false;
    int buttons = 0;
    QList<QSize> minimumSizes;
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        VStatusBar *bar = dialog->m_statusBar;
        logo = bar->logoEnabled();
        logoAlignment = int(bar->logoAlignment());
        messages = bar->messagesEnabled();
        grip = bar->isSizeGripEnabled();
        buttonBoxOnBar = bar->isAncestorOf(dialog->m_buttonBox) && dialog->m_buttonBox->isVisible();
        buttons = int(dialog->buttons());
        const auto all = dialog->m_buttonBox->buttons();
        for (QAbstractButton *button : all)
            minimumSizes.append(button->minimumSize());
        dialog->close();
    });
    VInputDialog::getText(nullptr, QString(), QStringLiteral("Name:"));
    QVERIFY(logo);
    QCOMPARE(logoAlignment, 0x81);
    QVERIFY(!messages);
    QVERIFY(grip);
    QVERIFY(buttonBoxOnBar);
    QCOMPARE(buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(minimumSizes, QList<QSize>({ QSize(90, 26), QSize(90, 26) }));
}

void tst_VInputDialog::minimumSizeFollowsPrompt_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("wide");
    QTest::newRow("short") << "Name:" << false;
    QTest::newRow("long") << QStringLiteral("Please enter the name under which the shared folder "
                                            "should appear for all members of the group:")
                          << true;
}

void tst_VInputDialog::minimumSizeFollowsPrompt()
{
    QFETCH(QString, prompt);
    QFETCH(bool, wide);
    QSize minimum;
    QSize hint;
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        minimum = dialog->minimumSize();
        hint = dialog->minimumSizeHint();
        dialog->close();
    });
    VInputDialog::getText(nullptr, QString(), prompt);
    if (wide) {
        QVERIFY(hint.width() + 100 > 350);
        QCOMPARE(minimum.width(), hint.width() + 100);
    } else {
        QVERIFY(hint.width() + 100 < 350);
        QCOMPARE(minimum.width(), 350);
    }
    QCOMPARE(minimum.height(), qMax(150, hint.height() - 40));
}

void tst_VInputDialog::centredOnPrimaryScreenWhateverParent()
{
    QWidget parent;
    parent.setGeometry(5, 5, 60, 40);
    parent.show();
    QPoint centre;
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        centre = dialog->geometry().center();
        dialog->close();
    });
    VInputDialog::getText(&parent, QString(), QStringLiteral("Name:"));
    // Placed before it has a frame: the window frame may shift it by its border width.
    const QPoint expected = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((centre - expected).manhattanLength() <= 4,
        qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
}

void tst_VInputDialog::parentDeletedWhileOpenGivesNothing()
{
    auto *parent = new QWidget;
    parent->show();
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        QTest::keyClicks(dialog->m_lineEdit, QStringLiteral("typed"));
        delete parent;
    });
    bool ok = true;
    const QString text = VInputDialog::getText(
        parent, QString(), QStringLiteral("Name:"), QLineEdit::Normal, QString(), &ok);
    QVERIFY(!ok);
    QVERIFY(text.isEmpty());
}

QTEST_MAIN(tst_VInputDialog)
#include "tst_vinputdialog.moc"
