#include "recordingstyle.h"

#include "vstackedwidget.h"
#include "vstatusbar.h"

#include <QLabel>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace vorlyn;

class tst_VStatusBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutProgramStyleIsPlainAndFiftySevenHigh();
    void programStyleDecidesHeightAndMargin();
    void styleChangeRecomputesHeight();
    void messagesOnlyWhenEnabled();
    void sameTextDoesNotRestartTimeout();
    void laterMessageWithoutTimeoutStays();
    void disablingClearsMessage();
    void messageIsIndentedSixPixels_data();
    void messageIsIndentedSixPixels();
};

static int firstDarkColumn(const QImage &image, bool fromRight)
{
    for (int i = 0; i < image.width(); ++i) {
        const int x = fromRight ? image.width() - 1 - i : i;
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 100 && qAlpha(image.pixel(x, y)) > 200)
                return x;
        }
    }
    return -1;
}

void tst_VStatusBar::withoutProgramStyleIsPlainAndFiftySevenHigh()
{
    ScopedRecordingStyle style(false);
    VStatusBar bar;
    QCOMPARE(bar.height(), 57);
    QCOMPARE(bar.minimumHeight(), 57);
    bar.resize(300, 57);
    bar.setMessagesEnabled(true);
    const QImage before = WidgetTest::render(&bar, Qt::white);
    bar.showMessage(QStringLiteral("Hello there"));
    QCOMPARE(bar.currentMessage(), QStringLiteral("Hello there"));
    QCOMPARE(WidgetTest::render(&bar, Qt::white), before);
}

void tst_VStatusBar::programStyleDecidesHeightAndMargin()
{
    ScopedRecordingStyle style(true);
    style->contentsSizes.insert(0xF0000001, QSize(100, 33));
    style->pixelMetrics.insert(0xF0000003, 8);
    VStatusBar bar;
    QCOMPARE(bar.height(), 33);
    QCOMPARE(bar.contentsMargins(), QMargins(0, 8, 0, 0));
    bar.resize(200, 33);
    style->clear();
    WidgetTest::render(&bar);
    const auto panels = style->primitives(QStyle::PE_PanelStatusBar);
    QCOMPARE(panels.size(), 1);
    QCOMPARE(panels.first().rect, QRect(0, 0, 200, 33));
    QCOMPARE(panels.first().widget, &bar);
}

void tst_VStatusBar::styleChangeRecomputesHeight()
{
    ScopedRecordingStyle style(true);
    style->contentsSizes.insert(0xF0000001, QSize(100, 33));
    VStatusBar bar;
    QCOMPARE(bar.height(), 33);
    auto *other = new RecordingStyle(true);
    other->contentsSizes.insert(0xF0000001, QSize(100, 41));
    bar.setStyle(other);
    QCOMPARE(bar.height(), 41);
    bar.setStyle(nullptr);
    delete other;
}

void tst_VStatusBar::messagesOnlyWhenEnabled()
{
    VStatusBar bar;
    bar.showMessage(QStringLiteral("early"));
    QVERIFY(bar.currentMessage().isEmpty());
    bar.setMessagesEnabled(true);
    QVERIFY(bar.currentMessage().isEmpty());
    bar.showMessage(QStringLiteral("now"), 30);
    QCOMPARE(bar.currentMessage(), QStringLiteral("now"));
    QTRY_VERIFY(bar.currentMessage().isEmpty());
}

void tst_VStatusBar::sameTextDoesNotRestartTimeout()
{
    VStatusBar bar;
    bar.setMessagesEnabled(true);
    bar.showMessage(QStringLiteral("text"), 1000);
    QVERIFY(bar.m_messageTimer);
    QTRY_VERIFY(bar.m_messageTimer->remainingTime() < 950);
    const int left = bar.m_messageTimer->remainingTime();
    bar.showMessage(QStringLiteral("text"), 1000);
    QVERIFY(bar.m_messageTimer->remainingTime() <= left);
}

void tst_VStatusBar::laterMessageWithoutTimeoutStays()
{
    VStatusBar bar;
    bar.setMessagesEnabled(true);
    bar.showMessage(QStringLiteral("first"), 30);
    bar.showMessage(QStringLiteral("second"), 0);
    QVERIFY(!bar.m_messageTimer);
    QTest::qWait(80);
    QCOMPARE(bar.currentMessage(), QStringLiteral("second"));
}

void tst_VStatusBar::disablingClearsMessage()
{
    VStatusBar bar;
    bar.setMessagesEnabled(true);
    bar.showMessage(QStringLiteral("x"), 5000);
    bar.setMessagesEnabled(false);
    QVERIFY(bar.currentMessage().isEmpty());
    bar.showMessage(QStringLiteral("y"));
    QVERIFY(bar.currentMessage().isEmpty());
}

void tst_VStatusBar::messageIsIndentedSixPixels_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignVCenter);
}

void tst_VStatusBar::messageIsIndentedSixPixels()
{
    QFETCH(int, alignment);
    ScopedRecordingStyle style(true);
    style->contentsSizes.insert(0xF0000001, QSize(100, 30));
    VStatusBar bar;
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Text, Qt::black);
    bar.setPalette(palette);
    bar.resize(200, 30);
    bar.setMessagesEnabled(true);
    bar.setMessageAlignment(Qt::Alignment(alignment));
    bar.showMessage(QStringLiteral("IIIIIIII"));
    const QImage image = WidgetTest::render(&bar, Qt::white);
    if (alignment & Qt::AlignRight) {
        const int last = firstDarkColumn(image, true);
        QVERIFY2(last <= 200 - 7 && last >= 200 - 10, qPrintable(QString::number(last)));
    } else {
        const int first = firstDarkColumn(image, false);
        QVERIFY2(first >= 6 && first <= 9, qPrintable(QString::number(first)));
    }
}

class tst_VStackedWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picturePositionsSlideInTheRightDirection_data();
    void picturePositionsSlideInTheRightDirection();
    void switchIsSynchronousAndRestoresPriority_data();
    void switchIsSynchronousAndRestoresPriority();
    void noAnimationChangesAtOnce();
    void zeroDurationRepaintsOnce();
    void foreignWidgetOnlyWarns();
};

void tst_VStackedWidget::picturePositionsSlideInTheRightDirection_data()
{
    QTest::addColumn<int>("movement");
    QTest::addColumn<double>("progress");
    QTest::addColumn<QPoint>("oldPos");
    QTest::addColumn<QPoint>("newPos");
    // Widget rectangle 0,0 100x50.
    QTest::newRow("earlier horizontal start") << 3 << 0.0 << QPoint(0, 0) << QPoint(-99, 0);
    QTest::newRow("earlier horizontal half") << 3 << 0.5 << QPoint(50, 0) << QPoint(-49, 0);
    QTest::newRow("later horizontal start") << 4 << 0.0 << QPoint(1, 0) << QPoint(100, 0);
    QTest::newRow("later horizontal half") << 4 << 0.5 << QPoint(-49, 0) << QPoint(50, 0);
    QTest::newRow("later horizontal end") << 4 << 1.0 << QPoint(-99, 0) << QPoint(0, 0);
    QTest::newRow("earlier vertical half") << 5 << 0.5 << QPoint(0, 25) << QPoint(0, -24);
    QTest::newRow("later vertical half") << 6 << 0.5 << QPoint(0, -24) << QPoint(0, 25);
}

void tst_VStackedWidget::picturePositionsSlideInTheRightDirection()
{
    QFETCH(int, movement);
    QFETCH(double, progress);
    QFETCH(QPoint, oldPos);
    QFETCH(QPoint, newPos);
    QPoint o;
    QPoint n;
    VStackedWidget::picturePositions(movement, QRect(0, 0, 100, 50), progress, &o, &n);
    QCOMPARE(o, oldPos);
    QCOMPARE(n, newPos);
}

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

static QWidget *colouredPage(QColor colour)
{
    auto *page = new QLabel;
    page->setAutoFillBackground(true);
    QPalette p = page->palette();
    p.setColor(QPalette::Window, colour);
    page->setPalette(p);
    return page;
}

void tst_VStackedWidget::switchIsSynchronousAndRestoresPriority_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("movement");
    QTest::newRow("horizontal to earlier") << 1 << 2 << 0 << 3;
    QTest::newRow("horizontal to later") << 1 << 0 << 2 << 4;
    QTest::newRow("vertical to earlier") << 2 << 1 << 0 << 5;
    QTest::newRow("vertical to later") << 2 << 0 << 1 << 6;
    QTest::newRow("from the left, to a later page") << 3 << 0 << 2 << 3;
    QTest::newRow("from the right, to an earlier page") << 4 << 2 << 0 << 4;
}

void tst_VStackedWidget::switchIsSynchronousAndRestoresPriority()
{
    QFETCH(int, style);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, movement);
    VStackedWidget stack;
    stack.addWidget(colouredPage(Qt::red));
    stack.addWidget(colouredPage(Qt::green));
    stack.addWidget(colouredPage(Qt::blue));
    stack.resize(120, 80);
    stack.setSwitchAnimationStyle(VStackedWidget::VStackedWidgetSwitchAnimationStyle(style));
    stack.setSwitchAnimationDuration(60);
    stack.setCurrentIndex(from);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    PaintCounter counter;
    stack.installEventFilter(&counter);
    const QThread::Priority before = QThread::currentThread()->priority();
    QElapsedTimer clock;
    clock.start();
    stack.setCurrentIndex(to);
    QVERIFY(clock.elapsed() >= 60);
    QCOMPARE(stack.currentIndex(), to);
    QVERIFY(stack.widget(to)->isVisible());
    QVERIFY(!stack.widget(from)->isVisible());
    QCOMPARE(stack.m_movement, movement);
    QVERIFY(counter.paints >= 2);
    QVERIFY(!stack.m_animating);
    QVERIFY(stack.m_oldPicture.isNull());
    QCOMPARE(QThread::currentThread()->priority(),
        before == QThread::InheritPriority ? QThread::NormalPriority : before);
    QCOMPARE(stack.widget(to)->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void tst_VStackedWidget::noAnimationChangesAtOnce()
{
    VStackedWidget stack;
    stack.addWidget(colouredPage(Qt::red));
    stack.addWidget(colouredPage(Qt::green));
    stack.resize(120, 80);
    stack.show();
    stack.setSwitchAnimationStyle(VStackedWidget::NoSwitchAnimation);
    PaintCounter counter;
    stack.installEventFilter(&counter);
    stack.setCurrentIndex(1);
    QCOMPARE(stack.currentIndex(), 1);
    QCOMPARE(counter.paints, 0);
    QCOMPARE(stack.m_movement, 0);
}

void tst_VStackedWidget::zeroDurationRepaintsOnce()
{
    VStackedWidget stack;
    stack.addWidget(colouredPage(Qt::red));
    stack.addWidget(colouredPage(Qt::green));
    stack.resize(120, 80);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    stack.setSwitchAnimationDuration(0);
    PaintCounter counter;
    stack.installEventFilter(&counter);
    stack.setCurrentIndex(1);
    QCOMPARE(stack.currentIndex(), 1);
    QCOMPARE(counter.paints, 1);
}

void tst_VStackedWidget::foreignWidgetOnlyWarns()
{
    VStackedWidget stack;
    stack.addWidget(colouredPage(Qt::red));
    QLabel foreign;
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral("VStackedWidget::setCurrentWidget: Widget 0x[0-9a-f]+ not contained "
                           "in stack")));
    stack.setCurrentWidget(&foreign);
    QCOMPARE(stack.currentIndex(), 0);
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        tst_VStatusBar test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        tst_VStackedWidget test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_vstatusbar.moc"
