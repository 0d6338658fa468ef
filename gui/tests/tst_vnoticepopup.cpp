#include "skintestutil.h"

#include "vlabel.h"
#include "vnoticepopup.h"

#include <QBuffer>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

class tst_VNoticePopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void centresBubbleOnPosition_data();
    void centresBubbleOnPosition();
    void isAFramelessPopupShapedByTheBubble();
    void showsTextsAsPlainTextAndNeverTheButton();
    void clickFadesOutThenDeletes();

private:
    QTemporaryDir m_dir;
    QString m_pack;
};

// A 200 x 120 bubble: an opaque ellipse, transparent around it.
static QByteArray bubblePng()
{
    QImage image(200, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 210));
    painter.drawEllipse(QRect(0, 0, 200, 120));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void tst_VNoticePopup::initTestCase()
{
    VFont::init();
    QVERIFY(m_dir.isValid());
    m_pack = buildResourcePack(
        m_dir.path(), QStringLiteral("notice"), { { QStringLiteral("notice.png"), bubblePng() } });
    QVERIFY(!m_pack.isEmpty());
    QVERIFY(QResource::registerResource(m_pack));
}

void tst_VNoticePopup::cleanupTestCase()
{
    QResource::unregisterResource(m_pack);
}

void tst_VNoticePopup::centresBubbleOnPosition_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("500,400") << QPoint(500, 400) << QRect(400, 340, 200, 120);
    QTest::newRow("odd") << QPoint(301, 61) << QRect(201, 1, 200, 120);
}

void tst_VNoticePopup::centresBubbleOnPosition()
{
    QFETCH(QPoint, position);
    QFETCH(QRect, geometry);
    VNotice notice(
        position, QPixmap(), QStringLiteral("Title"), QStringLiteral("Text"), VContact(7), nullptr);
    QCOMPARE(notice.geometry(), geometry);
}

void tst_VNoticePopup::isAFramelessPopupShapedByTheBubble()
{
    VNotice notice(QPoint(500, 400), QPixmap(), QString(), QString(), VContact(), nullptr);
    QCOMPARE(int(notice.windowFlags()), 0x809);
    QVERIFY(notice.testAttribute(Qt::WA_DeleteOnClose));
    const QRegion mask = notice.mask();
    QVERIFY(mask.contains(QPoint(100, 60)));
    // The corners lie outside the ellipse: clicks there go to the window below.
    QVERIFY(!mask.contains(QPoint(2, 2)));
    QVERIFY(!mask.contains(QPoint(197, 117)));
}

void tst_VNoticePopup::showsTextsAsPlainTextAndNeverTheButton()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    auto *notice = new VNotice(QPoint(300, 300), picture, QStringLiteral("<b>Anna</b>"),
        QStringLiteral("<img src=\"x\">cannot receive pictures"), VContact(3), nullptr);
    QPointer<VNotice> guard(notice);
    auto *title = notice->findChild<VLabel *>(QStringLiteral("m_TitleLabel"));
    auto *information = notice->findChild<VLabel *>(QStringLiteral("m_InformationLabel"));
    auto *pictureLabel = notice->findChild<QLabel *>(QStringLiteral("m_PictureLabel"));
    QVERIFY(title && information && pictureLabel);
    QCOMPARE(title->text(), QStringLiteral("<b>Anna</b>"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(information->textFormat(), Qt::PlainText);
    QVERIFY(information->wordWrap());
    QCOMPARE(pictureLabel->pixmap().size(), QSize(16, 16));
    notice->show();
    QVERIFY(QTest::qWaitForWindowExposed(notice));
    auto *button = notice->findChild<QPushButton *>(QStringLiteral("m_InvitePushButton"));
    QVERIFY(button);
    QVERIFY(!button->isVisible());
    delete guard.data();
}

void tst_VNoticePopup::clickFadesOutThenDeletes()
{
    auto *notice = new VNotice(
        QPoint(300, 300), QPixmap(), QStringLiteral("T"), QStringLiteral("I"), VContact(), nullptr);
    QPointer<VNotice> guard(notice);
    notice->show();
    QVERIFY(QTest::qWaitForWindowExposed(notice));
    QTRY_COMPARE_WITH_TIMEOUT(notice->windowOpacity(), 1.0, 3000);
    QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(100, 60));
    // The fade-out runs first; the notice is still there.
    QVERIFY(guard);
    QVERIFY(notice->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(guard && notice->windowOpacity() < 0.9, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
}

QTEST_MAIN(tst_VNoticePopup)
#include "tst_vnoticepopup.moc"
