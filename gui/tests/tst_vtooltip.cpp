#include "vtooltip.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QtTest>

#include <new>

using namespace vorlyn;

namespace {

// Takes the links that the desktop would open.
class TipLinkCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

// A receiver of relayed link clicks.
class TipLinkReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList links;

public Q_SLOTS:
    void takeLink(const QString &link) { links << link; }
};

const char *const s_tipCaughtSchemes[]
    = { "http", "https", "mailto", "vorlyn", "file", "ftp", "smb", "javascript" };

} // namespace

// The tooltip window against the offscreen screen: placement, keep-alive areas, hiding and
// link clicks, with the cursor placed by the test.
class tst_VToolTip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void placementFollowsTheScreen_data();
    void placementFollowsTheScreen();
    void marginTag_data();
    void marginTag();
    void sameRequestChangesNothing();
    void changedRequestResetsTheTip_data();
    void changedRequestResetsTheTip();
    void emptyTextHidesAfterTheDelay();
    void emptyTextWithoutWindowDoesNothing();
    void expiryGrowsWithTheLength_data();
    void expiryGrowsWithTheLength();
    void expiryClosesTheWindow();
    void keepSquareWithoutWidget_data();
    void keepSquareWithoutWidget();
    void tipWidgetKeepsTheTip_data();
    void tipWidgetKeepsTheTip();
    void rectangleWithoutWidgetIsRefused();
    void clickOnALinkOpensOnlySafeSchemes_data();
    void clickOnALinkOpensOnlySafeSchemes();
    void clickOutsideClosesAtOnce();
    void linkInTooltipUsesThisWindow();
    void registeredReceiverTakesTheClick();
    void standardTooltipElsewhereClosesTheWindow();
    void actionsRegisterTheirWidgets();
    void staleRegistrationsAreNotInherited();
    void staleLinkReceiversAreNotInherited();

private:
    static VToolTip *tip() { return VToolTip::s_instance; }
    static void dropTip()
    {
        delete VToolTip::s_instance;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
    static bool hideStarted() { return tip() && tip()->m_hideTimerInterval == 300; }
    static void clickLink(VToolTip *label);

    TipLinkCatcher m_catcher;
};

void tst_VToolTip::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    for (const char *scheme : s_tipCaughtSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "open");
    VToolTip::init(true);
}

void tst_VToolTip::cleanupTestCase()
{
    for (const char *scheme : s_tipCaughtSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void tst_VToolTip::init()
{
    VToolTip::s_timerDivisor = 1;
    m_catcher.opened.clear();
    QCursor::setPos(screen().center());
    QCoreApplication::processEvents();
}

void tst_VToolTip::cleanup()
{
    dropTip();
    QVERIFY(!tip());
}

void tst_VToolTip::clickLink(VToolTip *label)
{
    // The text is one long link: a point inside the text hits it.
    const QPoint inside(label->margin() + label->indent() + 6, label->height() / 2);
    QCursor::setPos(label->mapToGlobal(inside));
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, inside);
}

void tst_VToolTip::placementFollowsTheScreen_data()
{
    QTest::addColumn<QPoint>("offset"); // from the screen's top left, or from its bottom right
    QTest::addColumn<bool>("fromBottomRight");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString shortText = QStringLiteral("tip");
    QTest::newRow("below right of the cursor")
        << QPoint(100, 100) << false << shortText << "cursor+(2,21)";
    QTest::newRow("near the right edge: left of the cursor")
        << QPoint(-5, -300) << true << shortText << "x-(width+4)";
    QTest::newRow("near the bottom: above the cursor")
        << QPoint(-300, -5) << true << shortText << "y-(height+24)";
    QTest::newRow("wider than the screen: at the left edge")
        << QPoint(100, 100) << false << QString(400, QLatin1Char('w')) << "left";
    QTest::newRow("taller than the screen: at the bottom edge")
        << QPoint(100, 100) << false << QStringLiteral("x<br>").repeated(300) << "bottom";
}

void tst_VToolTip::placementFollowsTheScreen()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, fromBottomRight);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QRect area = screen();
    const QPoint cursor = fromBottomRight
        ? QPoint(area.x() + area.width(), area.y() + area.height()) + offset
        : area.topLeft() + offset;
    VToolTip::showText(cursor, text);
    QVERIFY(tip());
    QVERIFY(tip()->QLabel::isVisible());
    QCOMPARE(tip()->objectName(), QStringLiteral("vtooltip_label"));
    QVERIFY(tip()->windowFlags() & Qt::ToolTip);
    QVERIFY(!tip()->parentWidget());
    const QRect placed = tip()->geometry();
    if (expected == QLatin1String("cursor+(2,21)")) {
        QCOMPARE(placed.topLeft(), cursor + QPoint(2, 21));
    } else if (expected == QLatin1String("x-(width+4)")) {
        QCOMPARE(placed.x(), cursor.x() + 2 - placed.width() - 4);
        QCOMPARE(placed.y(), cursor.y() + 21);
    } else if (expected == QLatin1String("y-(height+24)")) {
        QCOMPARE(placed.x(), cursor.x() + 2);
        QCOMPARE(placed.y(), cursor.y() + 21 - placed.height() - 24);
    } else if (expected == QLatin1String("left")) {
        QVERIFY(placed.width() > area.width());
        QCOMPARE(placed.x(), area.x());
    } else {
        QVERIFY(placed.height() > area.height());
        QCOMPARE(placed.y() + placed.height(), area.y() + area.height());
        return;
    }
    QVERIFY(area.contains(placed.topLeft()));
}

void tst_VToolTip::marginTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("margin"); // -1: the style's default
    QTest::newRow("zero") << "[margin=0]word"
                          << "word" << 0;
    QTest::newRow("seven, inside the text") << "wo[margin=7]rd"
                                            << "word" << 7;
    QTest::newRow("not a number") << "[margin=abc]word"
                                  << "word" << -1;
    QTest::newRow("below -1") << "[margin=-5]word"
                              << "word" << -1;
    QTest::newRow("-1") << "[margin=-1]word"
                        << "word" << -1;
    QTest::newRow("without its bracket") << "[margin=3 word"
                                         << "[margin=3 word" << -1;
    QTest::newRow("only the first tag") << "[margin=2]a[margin=4]b"
                                        << "a[margin=4]b" << 2;
}

void tst_VToolTip::marginTag()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, margin);
    VToolTip::showText(screen().center(), text);
    QVERIFY(tip());
    QCOMPARE(VToolTip::text(), shown);
    const int expected = margin == -1
        ? 1 + tip()->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, tip())
        : margin;
    QCOMPARE(tip()->margin(), expected);
}

void tst_VToolTip::sameRequestChangesNothing()
{
    QWidget owner;
    owner.setGeometry(QRect(screen().topLeft() + QPoint(50, 50), QSize(200, 200)));
    const QPoint first = owner.mapToGlobal(QPoint(10, 10));
    VToolTip::showText(first, QStringLiteral("same"), &owner);
    QVERIFY(tip());
    VToolTip *const window = tip();
    const QPoint placed = window->pos();
    window->hideTip(); // a running hide stays when nothing changed
    VToolTip::showText(owner.mapToGlobal(QPoint(60, 40)), QStringLiteral("same"), &owner);
    QCOMPARE(tip(), window);
    QCOMPARE(window->pos(), placed);
    QVERIFY(hideStarted());
}

void tst_VToolTip::changedRequestResetsTheTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("otherWidget");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("changed");
    QTest::newRow("other text") << "other" << false << 0 << QRect() << true;
    QTest::newRow("other widget") << "same" << true << 0 << QRect() << true;
    QTest::newRow("other flags") << "same" << false << int(Qt::LinksAccessibleByMouse) << QRect()
                                 << true;
    QTest::newRow("point inside the rectangle")
        << "same" << false << 0 << QRect(0, 0, 100, 100) << false;
    QTest::newRow("point outside the rectangle")
        << "same" << false << 0 << QRect(0, 0, 20, 20) << true;
}

void tst_VToolTip::changedRequestResetsTheTip()
{
    QFETCH(QString, text);
    QFETCH(bool, otherWidget);
    QFETCH(int, flags);
    QFETCH(QRect, rect);
    QFETCH(bool, changed);
    QWidget owner;
    QWidget other;
    owner.setGeometry(QRect(screen().topLeft() + QPoint(50, 50), QSize(200, 200)));
    VToolTip::showText(owner.mapToGlobal(QPoint(10, 10)), QStringLiteral("same"), &owner, rect);
    QVERIFY(tip());
    VToolTip *const window = tip();
    const QPoint placed = window->pos();
    window->hideTip();
    const QPoint next = owner.mapToGlobal(QPoint(60, 40));
    VToolTip::showText(
        next, text, otherWidget ? &other : &owner, rect, Qt::TextInteractionFlags(flags));
    QCOMPARE(tip(), window); // reused, never a second window
    QCOMPARE(VToolTip::text(), text);
    if (changed) {
        QCOMPARE(window->pos(), next + QPoint(2, 21));
        QCOMPARE(window->m_hideTimerInterval, 10000); // the expiry started again
        QCOMPARE(int(window->QLabel::textInteractionFlags()), flags);
    } else {
        QCOMPARE(window->pos(), placed);
        QVERIFY(hideStarted());
    }
}

void tst_VToolTip::emptyTextHidesAfterTheDelay()
{
    VToolTip::showText(screen().center(), QStringLiteral("going"));
    QVERIFY(tip());
    VToolTip::s_timerDivisor = 30;
    VToolTip::hideText();
    QVERIFY(hideStarted());
    QVERIFY(VToolTip::isVisible()); // not yet
    QTRY_VERIFY(!tip());
    QVERIFY(!VToolTip::isVisible());
    QCOMPARE(VToolTip::text(), QString());
}

void tst_VToolTip::emptyTextWithoutWindowDoesNothing()
{
    VToolTip::showText(screen().center(), QString());
    QVERIFY(!tip());
    VToolTip::hideText();
    QVERIFY(!tip());
    QVERIFY(!VToolTip::isVisible());
}

void tst_VToolTip::expiryGrowsWithTheLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expiry");
    QTest::newRow("80 characters") << 80 << 10000;
    QTest::newRow("100 characters") << 100 << 10000;
    QTest::newRow("101 characters") << 101 << 10040;
    QTest::newRow("200 characters") << 200 << 14000;
    QTest::newRow("250 characters") << 250 << 16000;
}

void tst_VToolTip::expiryGrowsWithTheLength()
{
    QFETCH(int, length);
    QFETCH(int, expiry);
    VToolTip::showText(screen().center(), QString(length, QLatin1Char('e')));
    QVERIFY(tip());
    QCOMPARE(tip()->m_hideTimerInterval, expiry);
    // A margin tag does not count.
    VToolTip::showText(
        screen().center(), QStringLiteral("[margin=0]") + QString(length, QLatin1Char('f')));
    QCOMPARE(tip()->m_hideTimerInterval, expiry);
}

void tst_VToolTip::expiryClosesTheWindow()
{
    VToolTip::s_timerDivisor = 500;
    VToolTip::showText(screen().center(), QStringLiteral("short-lived"));
    QVERIFY(tip());
    QCOMPARE(tip()->m_hideTimerInterval, 10000);
    QTRY_VERIFY(!tip());
}

void tst_VToolTip::keepSquareWithoutWidget_data()
{
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("keeps");
    QTest::newRow("10 left") << QPoint(-10, 0) << 0 << true;
    QTest::newRow("11 left") << QPoint(-11, 0) << 0 << false;
    QTest::newRow("10 up") << QPoint(0, -10) << 0 << true;
    QTest::newRow("11 up") << QPoint(0, -11) << 0 << false;
    QTest::newRow("9 right and down") << QPoint(9, 9) << 0 << true;
    QTest::newRow("10 right") << QPoint(10, 0) << 0 << false;
    QTest::newRow("10 down") << QPoint(0, 10) << 0 << false;
    QTest::newRow("onto the window, no flags") << QPoint(12, 30) << 0 << false;
    QTest::newRow("onto the window, with flags")
        << QPoint(12, 30) << int(Qt::LinksAccessibleByMouse) << true;
}

void tst_VToolTip::keepSquareWithoutWidget()
{
    QFETCH(QPoint, move);
    QFETCH(int, flags);
    QFETCH(bool, keeps);
    const QPoint cursor = screen().center();
    QCursor::setPos(cursor);
    VToolTip::showText(cursor, QStringLiteral("a tip that is wide enough to be reached"), nullptr,
        Qt::TextInteractionFlags(flags));
    QVERIFY(tip());
    QVERIFY(tip()->geometry().contains(cursor + QPoint(12, 30)));
    const QPoint global = cursor + move;
    QMouseEvent event(QEvent::MouseMove, tip()->mapFromGlobal(global), global, Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tip(), &event);
    QCOMPARE(hideStarted(), !keeps);
    QVERIFY(VToolTip::isVisible());
}

void tst_VToolTip::tipWidgetKeepsTheTip_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("keeps");
    QTest::newRow("inside the widget") << QRect() << QPoint(190, 5) << true;
    QTest::newRow("outside the widget") << QRect() << QPoint(201, 5) << false;
    QTest::newRow("inside the rectangle") << QRect(0, 0, 50, 50) << QPoint(49, 49) << true;
    QTest::newRow("outside the rectangle") << QRect(0, 0, 50, 50) << QPoint(50, 10) << false;
}

void tst_VToolTip::tipWidgetKeepsTheTip()
{
    QFETCH(QRect, rect);
    QFETCH(QPoint, move);
    QFETCH(bool, keeps);
    QWidget owner;
    owner.setGeometry(QRect(screen().topLeft() + QPoint(40, 40), QSize(200, 100)));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    VToolTip::showText(owner.mapToGlobal(QPoint(5, 5)), QStringLiteral("owned"), &owner, rect);
    QVERIFY(tip());
    const QPoint global = owner.mapToGlobal(move);
    QMouseEvent event(QEvent::MouseMove, move, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&owner, &event);
    QCOMPARE(hideStarted(), !keeps);
}

void tst_VToolTip::rectangleWithoutWidgetIsRefused()
{
    QWidget owner;
    VToolTip::showText(screen().center(), QStringLiteral("first"), &owner);
    QVERIFY(tip());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("kein rechteck ohne widget"));
    VToolTip::showText(screen().center(), QStringLiteral("second"), nullptr, QRect(0, 0, 5, 5));
    QCOMPARE(VToolTip::text(), QStringLiteral("second"));
    QCOMPARE(tip()->m_tipWidget.data(), &owner);
    QVERIFY(tip()->m_tipRect.isNull());
}

void tst_VToolTip::clickOnALinkOpensOnlySafeSchemes_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://example.org/page" << true;
    QTest::newRow("http") << "http://example.org/page" << true;
    QTest::newRow("mailto") << "mailto:ann@example.org" << true;
    QTest::newRow("the program's own") << "vorlyn://chat/42" << true;
    QTest::newRow("scheme in capitals") << "HTTPS://example.org/" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://example.org/x" << false;
    QTest::newRow("smb") << "smb://host/share" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
}

void tst_VToolTip::clickOnALinkOpensOnlySafeSchemes()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    const QString text = QStringLiteral("<a href=\"%1\">%2</a>").arg(link, QString(30, 'L'));
    VToolTip::showText(screen().center(), text, nullptr, Qt::LinksAccessibleByMouse);
    QVERIFY(tip());
    clickLink(tip());
    QCOMPARE(m_catcher.opened.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(m_catcher.opened.first(), QUrl(link));
    // The click on the link closes the window 300 ms after the release.
    QVERIFY(hideStarted());
    QVERIFY(VToolTip::isVisible());
}

void tst_VToolTip::clickOutsideClosesAtOnce()
{
    QWidget elsewhere;
    elsewhere.setGeometry(QRect(screen().topLeft() + QPoint(10, 10), QSize(50, 50)));
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    VToolTip::showText(screen().center(), QStringLiteral("<a href=\"https://example.org\">x</a>"),
        nullptr, Qt::LinksAccessibleByMouse);
    QVERIFY(VToolTip::isVisible());
    QCursor::setPos(elsewhere.mapToGlobal(QPoint(5, 5)));
    QTest::mousePress(&elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!VToolTip::isVisible());
    QTest::mouseRelease(&elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(m_catcher.opened.isEmpty());
}

void tst_VToolTip::linkInTooltipUsesThisWindow()
{
    QPushButton button(QStringLiteral("help"));
    button.setGeometry(QRect(screen().topLeft() + QPoint(20, 20), QSize(80, 30)));
    button.setToolTip(QStringLiteral("<A HREF=\"https://example.org/help\">%1</A>")
                          .arg(QString(30, QLatin1Char('H'))));
    QCOMPARE(VToolTip::textInteractionFlags(&button), Qt::LinksAccessibleByMouse);

    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(&button, &help));
    QVERIFY(VToolTip::isVisible());
    QVERIFY(!QToolTip::isVisible());
    QCOMPARE(VToolTip::text(), button.toolTip());
    clickLink(tip());
    QCOMPARE(m_catcher.opened, QList<QUrl>() << QUrl(QStringLiteral("https://example.org/help")));

    // A plain tooltip stays with the standard window.
    QPushButton plain(QStringLiteral("plain"));
    plain.setToolTip(QStringLiteral("just <b>bold</b>"));
    QCOMPARE(VToolTip::textInteractionFlags(&plain), Qt::NoTextInteraction);
}

void tst_VToolTip::registeredReceiverTakesTheClick()
{
    QPushButton button(QStringLiteral("help"));
    button.setToolTip(QStringLiteral("<a href=\"https://example.org/relayed\">%1</a>")
                          .arg(QString(30, QLatin1Char('R'))));
    TipLinkReceiver receiver;
    VToolTip::connectLinkActivated(
        &button, &receiver, QString::fromLatin1(SLOT(takeLink(QString))));

    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(&button, &help));
    QVERIFY(tip());
    clickLink(tip());
    QCOMPARE(receiver.links, QStringList() << QStringLiteral("https://example.org/relayed"));
    QVERIFY(m_catcher.opened.isEmpty());

    // Without the receiver the link opens again.
    dropTip();
    VToolTip::disconnectLinkActivated(
        &button, &receiver, QString::fromLatin1(SLOT(takeLink(QString))));
    QVERIFY(QApplication::sendEvent(&button, &help));
    QVERIFY(tip());
    clickLink(tip());
    QCOMPARE(receiver.links.size(), 1);
    QCOMPARE(m_catcher.opened.size(), 1);

    // A receiver that is gone is never called.
    dropTip();
    {
        TipLinkReceiver shortLived;
        VToolTip::connectLinkActivated(
            &button, &shortLived, QString::fromLatin1(SLOT(takeLink(QString))));
    }
    QVERIFY(QApplication::sendEvent(&button, &help));
    clickLink(tip());
    QCOMPARE(m_catcher.opened.size(), 2);
}

void tst_VToolTip::standardTooltipElsewhereClosesTheWindow()
{
    VToolTip::showText(
        screen().center(), QStringLiteral("ours"), nullptr, Qt::LinksAccessibleByMouse);
    QVERIFY(VToolTip::isVisible());
    QPushButton plain(QStringLiteral("plain"));
    plain.setGeometry(QRect(screen().topLeft() + QPoint(20, 20), QSize(80, 30)));
    plain.setToolTip(QStringLiteral("standard"));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), plain.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&plain, &help);
    QVERIFY(!VToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("standard"));

    // And ours hides the standard one (which goes with its own short delay).
    VToolTip::showText(screen().center(), QStringLiteral("ours again"));
    QVERIFY(VToolTip::isVisible());
    QTRY_VERIFY(!QToolTip::isVisible());
}

void tst_VToolTip::actionsRegisterTheirWidgets()
{
    QAction action(QStringLiteral("act"));
    QMenu shown;
    shown.addAction(&action);
    QMenu sub;
    action.setMenu(&sub);
    QCOMPARE(VToolTip::textInteractionFlags(&action), Qt::NoTextInteraction);
    VToolTip::setTextInteractionFlags(&action, Qt::TextSelectableByMouse);
    QCOMPARE(VToolTip::textInteractionFlags(&action), Qt::TextSelectableByMouse);
    QCOMPARE(VToolTip::textInteractionFlags(&shown), Qt::TextSelectableByMouse);
    QCOMPARE(VToolTip::textInteractionFlags(&sub), Qt::TextSelectableByMouse);
    VToolTip::setTextInteractionFlags(&action, Qt::NoTextInteraction);
    QCOMPARE(VToolTip::textInteractionFlags(&action), Qt::NoTextInteraction);
    QCOMPARE(VToolTip::textInteractionFlags(&sub), Qt::NoTextInteraction);

    // A registered widget gets the window for any tooltip, links or not.
    shown.setToolTip(QStringLiteral("selectable text"));
    VToolTip::setTextInteractionFlags(&shown, Qt::TextSelectableByMouse);
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), shown.mapToGlobal(QPoint(1, 1)));
    QVERIFY(QApplication::sendEvent(&shown, &help));
    QVERIFY(VToolTip::isVisible());
    QCOMPARE(int(tip()->QLabel::textInteractionFlags()), int(Qt::TextSelectableByMouse));
    VToolTip::setTextInteractionFlags(&shown, Qt::NoTextInteraction);
}

void tst_VToolTip::staleRegistrationsAreNotInherited()
{
    // The second widget is built in the storage of the first, so it has the same address.
    alignas(QWidget) unsigned char storage[sizeof(QWidget)];
    auto *first = new (storage) QWidget;
    VToolTip::setTextInteractionFlags(first, Qt::TextSelectableByMouse);
    QCOMPARE(VToolTip::textInteractionFlags(first), Qt::TextSelectableByMouse);
    first->~QWidget();

    auto *second = new (storage) QWidget;
    QCOMPARE(static_cast<void *>(second), static_cast<void *>(first));
    QCOMPARE(VToolTip::textInteractionFlags(second), Qt::NoTextInteraction);
    second->setToolTip(QStringLiteral("<a href=\"https://example.org\">x</a>"));
    QCOMPARE(VToolTip::textInteractionFlags(second), Qt::LinksAccessibleByMouse);
    second->~QWidget();
}

void tst_VToolTip::staleLinkReceiversAreNotInherited()
{
    TipLinkReceiver receiver;
    alignas(QWidget) unsigned char storage[sizeof(QWidget)];
    auto *first = new (storage) QWidget;
    VToolTip::connectLinkActivated(first, &receiver, QString::fromLatin1(SLOT(takeLink(QString))));
    first->~QWidget();

    auto *second = new (storage) QWidget;
    second->setGeometry(QRect(screen().topLeft() + QPoint(20, 20), QSize(80, 30)));
    second->setToolTip(QStringLiteral("<a href=\"https://example.org/new\">%1</a>")
                           .arg(QString(30, QLatin1Char('N'))));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), second->mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(second, &help));
    QVERIFY(tip());
    clickLink(tip());
    QVERIFY(receiver.links.isEmpty());
    QCOMPARE(m_catcher.opened.size(), 1);
    dropTip();
    second->~QWidget();
}

QTEST_MAIN(tst_VToolTip)
#include "tst_vtooltip.moc"
