// The contact filter popup on a real X server, where a popup window grabs the keyboard: the
// focus stays in the search field, typed keys reach the field through the popup, the arrow
// keys move the popup's row, and leaving the field closes the popup.

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontactfilterpopup.h"
#include "vcontactfilterpopupmodel.h"
#include "vstyle.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vorlyn;

class tst_VContactFilterPopupX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void focusStaysInTheField();
    void typedKeysEditTheField();
    void arrowsMoveTheRowAndReturnPicksIt_data();
    void arrowsMoveTheRowAndReturnPicksIt();
    void homeAndEndActInTheFieldOnly();
    void escapeClosesWithoutAnnouncing();
    void leavingTheFieldCloses();

private:
    // A key as the window system delivers it: to the field's window, routed by Qt to the popup.
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void typeText(const QString &text);

    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_field = nullptr;
    QLineEdit *m_other = nullptr;
    VContactFilterPopup *m_popup = nullptr;
};

void tst_VContactFilterPopupX11::initTestCase()
{
    QVERIFY(VStyle::init(QStringLiteral("heron")));
}

void tst_VContactFilterPopupX11::init()
{
    static int user = 9500;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    const Vo::TagOptions system(Vo::TagInvisible | Vo::TagSystem);
    const QStringList names { QStringLiteral("Anna"), QStringLiteral("Anton"),
        QStringLiteral("Andreas") };
    for (const QString &name : names) {
        const VContact contact = VBaseUserModel::createContact(name, QString());
        contact.addTag(QStringLiteral("all"), system);
        contact.addTag(QStringLiteral("contactlist"), system);
        contact.addTag(QStringLiteral("vorlyn"), system);
    }
    VComponentCommunication::emitSignOut();

    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_field = new QLineEdit;
    m_other = new QLineEdit;
    layout->addWidget(m_field);
    layout->addWidget(m_other);
    layout->addStretch();
    m_window->resize(300, 300);
    m_popup = new VContactFilterPopup(m_window.get());
    m_popup->setRefillInterval(0);
    // The field's owner drives the popup as the main window's filter does.
    connect(m_field, &QLineEdit::textChanged, m_popup, &VContactFilterPopup::setFilterTerm);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_field->setFocus();
    QTRY_VERIFY(m_field->hasFocus());

    typeText(QStringLiteral("a"));
    m_popup->popup(m_field);
    QTRY_COMPARE(VContactFilterPopupModel::instance()->rowCount(), 3);
    QVERIFY(m_popup->isVisible());
}

void tst_VContactFilterPopupX11::cleanup()
{
    m_window.reset();
    VComponentCommunication::emitSignOut();
    VBaseUserModel::cleanup();
}

void tst_VContactFilterPopupX11::type(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    QTest::keyClick(target->window()->windowHandle(), key, modifiers);
}

void tst_VContactFilterPopupX11::typeText(const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = m_window.get();
        QTest::keyClick(target->window()->windowHandle(), c.toLatin1());
    }
}

void tst_VContactFilterPopupX11::focusStaysInTheField()
{
    QCOMPARE(QApplication::activePopupWidget(), m_popup);
    QTRY_VERIFY(m_field->hasFocus());
    QVERIFY(!m_popup->hasFocus());
}

void tst_VContactFilterPopupX11::typedKeysEditTheField()
{
    typeText(QStringLiteral("nt"));
    QCOMPARE(m_field->text(), QStringLiteral("ant"));
    QTRY_COMPARE(VContactFilterPopupModel::instance()->rowCount(), 1);
    QVERIFY(m_popup->isVisible());
    type(Qt::Key_Backspace);
    QCOMPARE(m_field->text(), QStringLiteral("an"));
    QTRY_COMPARE(VContactFilterPopupModel::instance()->rowCount(), 3);
    QVERIFY(m_field->hasFocus());
}

void tst_VContactFilterPopupX11::arrowsMoveTheRowAndReturnPicksIt_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("picked");
    // Sorted by name within the service's group.
    QTest::newRow("first row") << 0 << "Andreas";
    QTest::newRow("third row") << 2 << "Anton";
}

void tst_VContactFilterPopupX11::arrowsMoveTheRowAndReturnPicksIt()
{
    QFETCH(int, downs);
    QFETCH(QString, picked);
    QSignalSpy selected(m_popup, &VContactFilterPopup::contactSelected);
    // The popup was dropped down before its rows came: no row is current yet.
    m_popup->setCurrentIndex(VContactFilterPopupModel::instance()->index(0, 0));
    for (int i = 0; i < downs; ++i)
        type(Qt::Key_Down);
    QCOMPARE(m_popup->currentIndex().row(), downs);
    QVERIFY(m_field->hasFocus());
    type(Qt::Key_Return);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().value<VContact>().nickname(), picked);
    QVERIFY(!m_popup->isVisible());
    QCOMPARE(m_field->text(), QStringLiteral("a"));
}

void tst_VContactFilterPopupX11::homeAndEndActInTheFieldOnly()
{
    m_popup->setCurrentIndex(VContactFilterPopupModel::instance()->index(1, 0));
    type(Qt::Key_Home);
    QCOMPARE(m_field->cursorPosition(), 0);
    type(Qt::Key_End);
    QCOMPARE(m_field->cursorPosition(), 1);
    QVERIFY(m_popup->isVisible());
    QCOMPARE(m_popup->currentIndex().row(), 1);
}

void tst_VContactFilterPopupX11::escapeClosesWithoutAnnouncing()
{
    QSignalSpy selected(m_popup, &VContactFilterPopup::contactSelected);
    type(Qt::Key_Escape);
    QVERIFY(!m_popup->isVisible());
    QCOMPARE(selected.count(), 0);
    QCOMPARE(m_field->text(), QStringLiteral("a"));
    QCOMPARE(m_popup->parentWidget(), m_window.get());
    // Typing goes on in the field once the popup is gone.
    type(Qt::Key_B);
    QCOMPARE(m_field->text(), QStringLiteral("ab"));
}

void tst_VContactFilterPopupX11::leavingTheFieldCloses()
{
    m_field->installEventFilter(m_popup);
    m_other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(!m_popup->isVisible());
    QCOMPARE(VContactFilterPopupModel::instance()->rowCount(), 0);
}

QTEST_MAIN(tst_VContactFilterPopupX11)
#include "tst_vcontactfilterpopup_x11.moc"
