#include "vabout.h"

#include "vfont.h"
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>

#include <QtTest>

using namespace vorlyn;

// Receives the URLs that the window hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void openUrl(const QUrl &url) { urls.append(url); }
};

class tst_VAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void listsEveryGroupInItsFixedOrder();
    void shuffleKeepsTheNamesAndChangesTheirOrder();
    void outlineFollowsThePicture();
    void clickClosesTheWindow_data();
    void clickClosesTheWindow();
    void acknowledgementsLinkOpensTheFileAndCloses();

private:
    static QString creditsText(VAbout *about);

    UrlCatcher m_catcher;
};

void tst_VAbout::initTestCase()
{
    VFont::init();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "openUrl");
}

void tst_VAbout::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

QString tst_VAbout::creditsText(VAbout *about)
{
    auto *credits = about->findChild<QTextBrowser *>(QStringLiteral("credits"));
    return credits ? credits->toPlainText() : QString();
}

void tst_VAbout::listsEveryGroupInItsFixedOrder()
{
    VAbout about(nullptr);
    const QStringList paragraphs = creditsText(&about).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList labels { QStringLiteral("Head"), QStringLiteral("Developer"),
        QStringLiteral("Design"), QStringLiteral("Quality auditor"), QStringLiteral("Languages") };
    const QList<int> sizes { 1, 6, 1, 2, 1 };
    QCOMPARE(paragraphs.size(), labels.size());
    const QList<VAbout::CreditGroup> groups = VAbout::creditGroups();
    for (int i = 0; i < labels.size(); ++i) {
        QVERIFY2(paragraphs.at(i).startsWith(labels.at(i) + QStringLiteral(": ")),
            qPrintable(paragraphs.at(i)));
        QStringList names
            = paragraphs.at(i).mid(labels.at(i).size() + 2).split(QStringLiteral(", "));
        QCOMPARE(names.size(), sizes.at(i));
        QStringList expected = groups.at(i).names;
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
    }
}

void tst_VAbout::shuffleKeepsTheNamesAndChangesTheirOrder()
{
    const QStringList names = VAbout::creditGroups().at(1).names;
    QSet<QStringList> orders;
    // 720 orders of six names: forty draws that all agree would mean no shuffle at all.
    for (int i = 0; i < 40; ++i) {
        QStringList order = VAbout::shuffled(names);
        QStringList sorted = order;
        sorted.sort();
        QStringList expected = names;
        expected.sort();
        QCOMPARE(sorted, expected);
        orders.insert(order);
    }
    QVERIFY(orders.size() > 1);
    QCOMPARE(VAbout::shuffled(QStringList()), QStringList());
    QCOMPARE(VAbout::shuffled({ QStringLiteral("one") }), QStringList { QStringLiteral("one") });
}

void tst_VAbout::outlineFollowsThePicture()
{
    const QPixmap picture(QStringLiteral(":/about.png"));
    QVERIFY(!picture.isNull());
    const QImage image = picture.toImage();
    VAbout about(nullptr);
    QCOMPARE(about.size(), picture.size());
    const QRegion mask = about.mask();
    QVERIFY(!mask.isEmpty());
    // The rounded corners of the picture are transparent, its middle is not.
    const QPoint corner(1, 1);
    const QPoint middle(picture.width() / 2, picture.height() / 2);
    QCOMPARE(qAlpha(image.pixel(corner)), 0);
    QVERIFY(qAlpha(image.pixel(middle)) > 0);
    QVERIFY(!mask.contains(corner));
    QVERIFY(!mask.contains(QPoint(picture.width() - 2, picture.height() - 2)));
    QVERIFY(mask.contains(middle));
    QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(about.testAttribute(Qt::WA_DeleteOnClose));
}

void tst_VAbout::clickClosesTheWindow_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("picture") << QString();
    QTest::newRow("credits") << QStringLiteral("credits");
}

void tst_VAbout::clickClosesTheWindow()
{
    QFETCH(QString, target);
    QPointer<VAbout> about = new VAbout(nullptr);
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QWidget *where = about;
    QPoint point(about->width() / 2, 40);
    if (!target.isEmpty()) {
        auto *credits = about->findChild<QTextBrowser *>(target);
        QVERIFY(credits);
        where = credits->viewport();
        point = where->rect().center();
    }
    QTest::mouseClick(where, Qt::LeftButton, Qt::NoModifier, point);
    QTRY_VERIFY(about.isNull());
}

void tst_VAbout::acknowledgementsLinkOpensTheFileAndCloses()
{
    m_catcher.urls.clear();
    QPointer<VAbout> about = new VAbout(nullptr);
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    auto *link = about->findChild<QLabel *>(QStringLiteral("acknowledgements"));
    QVERIFY(link);
    QVERIFY(link->text().contains(QStringLiteral("Acknowledgements")));
    // The link text starts after the indent, at the left of the vertically centred line.
    const QPoint onLink(link->indent() + link->margin() + 20, link->height() / 2);
    QTest::mouseMove(link, onLink);
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, onLink);
    QTRY_VERIFY(about.isNull());
    QCOMPARE(m_catcher.urls.size(), 1);
    QCOMPARE(m_catcher.urls.first(),
        QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath())
                                .absoluteFilePath(QStringLiteral("acknowledgements.txt"))));
}

QTEST_MAIN(tst_VAbout)

#include "tst_vabout.moc"
