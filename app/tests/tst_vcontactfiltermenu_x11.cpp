// The action popup of text fields on a real X server, where a popup window takes the keyboard:
// the focus stays in the text field, typed keys go on to the field, the arrow keys move the
// popup's row over separators, Return triggers the row, Escape and a click outside close the
// popup without triggering anything.

#include "vcontactfiltermenu.h"

#include <QClipboard>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace tst_vcontactfiltermenu_x11 {

// The program style activates an item view's row on a single click; Fusion does not.
class SingleClickStyle : public QProxyStyle
{
public:
    SingleClickStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *data) const override
    {
        if (hint == SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace tst_vcontactfiltermenu_x11

class tst_VContactFilterMenuX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void focusStaysInTheFieldWhileTyping();
    void typedLettersDoNotMoveTheRow();
    void arrowsMoveTheRowOverSeparators_data();
    void arrowsMoveTheRowOverSeparators();
    void returnTriggersTheCurrentRow_data();
    void returnTriggersTheCurrentRow();
    void escapeClosesAndKeepsTheText();
    void homeAndEndActInTheFieldOnly();
    void copyKeyCopiesTheFieldsText();
    void clickOutsideClosesWithoutTriggering();
    void pressOnTheFieldKeepsThePopupOpen();
    void hoverAndClickTriggerARow();

private:
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void typeText(const QString &text);
    QPoint popupPoint(QWidget *widget, QPoint local) const;

    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_field = nullptr;
    QLineEdit *m_other = nullptr;
    std::unique_ptr<VContactFilterMenu> m_menu;
};

void tst_VContactFilterMenuX11::initTestCase()
{
    QApplication::setStyle(new tst_vcontactfiltermenu_x11::SingleClickStyle);
}

void tst_VContactFilterMenuX11::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_field = new QLineEdit;
    m_other = new QLineEdit;
    layout->addWidget(m_field);
    layout->addStretch();
    layout->addWidget(m_other);
    m_window->setGeometry(100, 100, 400, 400);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_field->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(m_field->hasFocus(), 30000);

    // The entries of the contact filter line; the field holds an e-mail address.
    m_menu = std::make_unique<VContactFilterMenu>(nullptr);
    m_menu->addAction(QIcon(), QStringLiteral("Search in vorlyn..."), 5);
    m_menu->addSeparator(1);
    m_menu->addAction(QIcon(), QStringLiteral("Chat now"), 1);
    m_menu->addAction(QIcon(), QStringLiteral("Send file"), 1);
    m_menu->addAction(QIcon(), QStringLiteral("Call now"), 2);
    m_menu->addAction(QIcon(), QStringLiteral("Send picture"), 1);
    m_menu->addSeparator(1);
    m_menu->addAction(QIcon(), QStringLiteral("Send screenshot"), 1);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfEmail);

    typeText(QStringLiteral("ann@example.org"));
    m_menu->popupOnWidget(m_field);
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    QCOMPARE(QApplication::activePopupWidget(), m_menu.get());
}

void tst_VContactFilterMenuX11::cleanup()
{
    m_menu.reset();
    m_window.reset();
}

void tst_VContactFilterMenuX11::type(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // As the window system delivers it: to the popup's window while it is open.
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = m_window.get();
    QTest::keyClick(target->window()->windowHandle(), key, modifiers);
}

void tst_VContactFilterMenuX11::typeText(const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = m_window.get();
        QTest::keyClick(target->window()->windowHandle(), c.toLatin1());
    }
}

QPoint tst_VContactFilterMenuX11::popupPoint(QWidget *widget, QPoint local) const
{
    return m_menu->mapFromGlobal(widget->mapToGlobal(local));
}

void tst_VContactFilterMenuX11::focusStaysInTheFieldWhileTyping()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_field->hasFocus(), 30000);
    QVERIFY(!m_menu->hasFocus());
    typeText(QStringLiteral("x"));
    QCOMPARE(m_field->text(), QStringLiteral("ann@example.orgx"));
    type(Qt::Key_Backspace);
    QCOMPARE(m_field->text(), QStringLiteral("ann@example.org"));
    QVERIFY(m_menu->isVisible());
    QVERIFY(m_field->hasFocus());
    QCOMPARE(m_menu->currentIndex().row(), 0);
}

void tst_VContactFilterMenuX11::typedLettersDoNotMoveTheRow()
{
    // "c" and "s" begin entries of the popup; the letters belong to the field.
    typeText(QStringLiteral("cs"));
    QCOMPARE(m_field->text(), QStringLiteral("ann@example.orgcs"));
    QCOMPARE(m_menu->currentIndex().row(), 0);
}

void tst_VContactFilterMenuX11::arrowsMoveTheRowOverSeparators_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("current");
    // Rows: 0 search, 1 separator, 2 chat, 3 file, 4 picture, 5 separator, 6 screenshot.
    QTest::newRow("down over the separator") << QList<int> { Qt::Key_Down } << "Chat now";
    QTest::newRow("back up over the separator")
        << QList<int> { Qt::Key_Down, Qt::Key_Up } << "Search in vorlyn...";
    QTest::newRow("down twice") << QList<int> { Qt::Key_Down, Qt::Key_Down } << "Send file";
    QTest::newRow("down to the last row over the second separator") << QList<int> { Qt::Key_Down,
        Qt::Key_Down, Qt::Key_Down, Qt::Key_Down } << "Send screenshot";
    QTest::newRow("up from the last row over the second separator") << QList<int> { Qt::Key_Down,
        Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up } << "Send picture";
    QTest::newRow("up from the first row stays")
        << QList<int> { Qt::Key_Up } << "Search in vorlyn...";
    QTest::newRow("page down") << QList<int> { Qt::Key_PageDown } << "Send screenshot";
}

void tst_VContactFilterMenuX11::arrowsMoveTheRowOverSeparators()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, current);
    for (int key : std::as_const(keys))
        type(Qt::Key(key));
    QCOMPARE(m_menu->currentIndex().data().toString(), current);
    QVERIFY(m_menu->isVisible());
    QVERIFY(m_field->hasFocus());
    QCOMPARE(m_field->text(), QStringLiteral("ann@example.org"));
}

void tst_VContactFilterMenuX11::returnTriggersTheCurrentRow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("triggered");
    QTest::newRow("return on the first row") << int(Qt::Key_Return) << 0 << "Search in vorlyn...";
    QTest::newRow("return further down") << int(Qt::Key_Return) << 2 << "Send file";
    QTest::newRow("enter") << int(Qt::Key_Enter) << 1 << "Chat now";
}

void tst_VContactFilterMenuX11::returnTriggersTheCurrentRow()
{
    QFETCH(int, key);
    QFETCH(int, downs);
    QFETCH(QString, triggered);
    QSignalSpy spy(m_menu.get(), &VContactFilterMenu::triggered);
    for (int i = 0; i < downs; ++i)
        type(Qt::Key_Down);
    type(Qt::Key(key));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<QAction *>()->text(), triggered);
    QVERIFY(!m_menu->isVisible());
    QCOMPARE(m_field->text(), QStringLiteral("ann@example.org"));
}

void tst_VContactFilterMenuX11::escapeClosesAndKeepsTheText()
{
    QSignalSpy spy(m_menu.get(), &VContactFilterMenu::triggered);
    type(Qt::Key_Down);
    type(Qt::Key_Escape);
    QVERIFY(!m_menu->isVisible());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_field->text(), QStringLiteral("ann@example.org"));
    // The popup stays the field's child; typing goes on in the field.
    QCOMPARE(m_menu->parentWidget(), m_field);
    QTRY_VERIFY_WITH_TIMEOUT(m_field->hasFocus(), 30000);
    typeText(QStringLiteral("x"));
    QCOMPARE(m_field->text(), QStringLiteral("ann@example.orgx"));
    // And it opens again on the next popup with its first row current.
    m_menu->popupOnWidget(m_field);
    QVERIFY(m_menu->isVisible());
    QCOMPARE(m_menu->currentIndex().row(), 0);
}

void tst_VContactFilterMenuX11::homeAndEndActInTheFieldOnly()
{
    type(Qt::Key_Down);
    type(Qt::Key_Home);
    QCOMPARE(m_field->cursorPosition(), 0);
    type(Qt::Key_End);
    QCOMPARE(m_field->cursorPosition(), m_field->text().size());
    QVERIFY(m_menu->isVisible());
    QCOMPARE(m_menu->currentIndex().data().toString(), QStringLiteral("Chat now"));
}

void tst_VContactFilterMenuX11::copyKeyCopiesTheFieldsText()
{
    QApplication::clipboard()->setText(QStringLiteral("before"));
    m_field->setSelection(0, 3);
    type(Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), QStringLiteral("ann"), 30000);
    QVERIFY(m_menu->isVisible());
}

void tst_VContactFilterMenuX11::clickOutsideClosesWithoutTriggering()
{
    QSignalSpy spy(m_menu.get(), &VContactFilterMenu::triggered);
    const QPoint outside = popupPoint(m_other, m_other->rect().center());
    QVERIFY(!m_menu->rect().contains(outside));
    QTest::mouseClick(m_menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, outside);
    QTRY_VERIFY_WITH_TIMEOUT(!m_menu->isVisible(), 30000);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_field->text(), QStringLiteral("ann@example.org"));
}

void tst_VContactFilterMenuX11::pressOnTheFieldKeepsThePopupOpen()
{
    QSignalSpy spy(m_menu.get(), &VContactFilterMenu::triggered);
    const QPoint onField = popupPoint(m_field, m_field->rect().center());
    QTest::mouseClick(m_menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, onField);
    // Delivered at once: the window system events of the test go straight through.
    QVERIFY(m_menu->isVisible());
    QCOMPARE(spy.count(), 0);
}

void tst_VContactFilterMenuX11::hoverAndClickTriggerARow()
{
    QSignalSpy spy(m_menu.get(), &VContactFilterMenu::triggered);
    const QModelIndex file = m_menu->model()->index(3, 0);
    const QPoint onFile = popupPoint(m_menu->viewport(), m_menu->visualRect(file).center());
    QTest::mouseMove(m_menu->windowHandle(), onFile);
    QTRY_COMPARE_WITH_TIMEOUT(m_menu->currentIndex().row(), 3, 30000);
    QTest::mouseClick(m_menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, onFile);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
    QCOMPARE(spy.first().first().value<QAction *>()->text(), QStringLiteral("Send file"));
    QVERIFY(!m_menu->isVisible());
}

QTEST_MAIN(tst_VContactFilterMenuX11)
#include "tst_vcontactfiltermenu_x11.moc"
