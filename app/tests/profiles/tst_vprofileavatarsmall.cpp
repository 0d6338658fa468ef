// The picture field of the profile forms over a real contact store: its own picture (chosen,
// removed, dropped, received as bytes), the contact's picture, and drops synthesized with URLs
// to image files the test writes.

#include "vavatarpicture.h"
#include "vbaseusermodel.h"
#include "vcontact.h"
#include "vprofileavatarsmall.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

namespace {

QByteArray png(const QColor &color, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The colour in the middle of an encoded picture; invalid when the bytes are no picture.
QColor middleColor(const QByteArray &bytes)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return QColor();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool isReddish(const QColor &c)
{
    return c.isValid() && c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool isBluish(const QColor &c)
{
    return c.isValid() && c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

// The colour the widget paints in its middle.
QColor paintedMiddle(VProfileAvatarSmall &avatar)
{
    const QImage image = avatar.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class tst_VProfileAvatarSmall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void chosenPictureIsKeptInItsLargeForm();
    void removingThePicture();
    void receivedBytesShowButDoNotReplaceTheContactsPicture();
    void setContactEmitsOnlyForTheSignedInUser();
    void setContactReturnsToTheContactsPicture();
    void ownPictureFollowsThePublishedPictureWhenAsked();
    void drops_data();
    void drops();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    VContact m_user;
    VContact m_anna;
};

void tst_VProfileAvatarSmall::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_VProfileAvatarSmall::init()
{
    static int user = 9100;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_user = VContact::currentUser();
    QVERIFY(m_user.isValid());
    // The test writes the user's own picture as the profile saving would.
    m_user.setOwnUserWriteProtection(false);
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
    QVERIFY(m_anna.isValid());
}

void tst_VProfileAvatarSmall::cleanup()
{
    VBaseUserModel::cleanup();
}

QString tst_VProfileAvatarSmall::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_VProfileAvatarSmall::chosenPictureIsKeptInItsLargeForm()
{
    VProfileAvatarSmall avatar;
    avatar.resize(48, 48);
    avatar.setContact(m_user);
    QVERIFY(avatar.isPictureEmpty());
    QSignalSpy has(&avatar, &VProfileAvatarSmall::hasAvatar);
    QSignalSpy changed(&avatar, &VProfileAvatarSmall::changeAvatar);

    QImage big(900, 600, QImage::Format_RGB32);
    big.fill(Qt::red);
    avatar.setAvatar(QPixmap::fromImage(big));
    QCOMPARE(has.count(), 1);
    QCOMPARE(has.at(0).at(0).toBool(), true);
    // Choosing through the form's button is no drop.
    QCOMPARE(changed.count(), 0);
    QVERIFY(!avatar.isPictureEmpty());
    const QImage stored = QImage::fromData(avatar.pictureData());
    QVERIFY(!stored.isNull());
    // The large form keeps within the limits of the large avatar.
    QVERIFY(stored.width() <= 400 && stored.height() <= 400);
    QVERIFY(avatar.pictureData().size() <= 102400);
    QVERIFY(isReddish(middleColor(avatar.pictureData())));
    QVERIFY(isReddish(paintedMiddle(avatar)));
    // The widget never writes the store.
    QVERIFY(m_user.picture().isNull());
}

void tst_VProfileAvatarSmall::removingThePicture()
{
    QVERIFY(m_user.setPicture(png(Qt::blue, QSize(60, 60))));
    VProfileAvatarSmall avatar;
    avatar.setContact(m_user);
    QVERIFY(!avatar.isPictureEmpty());
    QSignalSpy has(&avatar, &VProfileAvatarSmall::hasAvatar);
    avatar.setAvatar(QPixmap());
    QCOMPARE(has.count(), 1);
    QCOMPARE(has.at(0).at(0).toBool(), false);
    QVERIFY(avatar.isPictureEmpty());
    QVERIFY(avatar.pictureData().isEmpty());
    QVERIFY(!m_user.picture().isNull());
}

void tst_VProfileAvatarSmall::receivedBytesShowButDoNotReplaceTheContactsPicture()
{
    QVERIFY(m_user.setPicture(png(Qt::blue, QSize(60, 60))));
    VProfileAvatarSmall avatar;
    avatar.resize(48, 48);
    avatar.setContact(m_user);
    QSignalSpy has(&avatar, &VProfileAvatarSmall::hasAvatar);

    avatar.setPictureData(png(Qt::red, QSize(80, 80)));
    QCOMPARE(has.count(), 1);
    QCOMPARE(has.at(0).at(0).toBool(), true);
    QVERIFY(isReddish(paintedMiddle(avatar)));
    // Without an own picture the contact's picture is the one to save.
    QVERIFY(isBluish(middleColor(avatar.pictureData())));
    QVERIFY(!avatar.isPictureEmpty());

    avatar.setPictureData(QByteArray());
    QCOMPARE(has.count(), 2);
    QCOMPARE(has.at(1).at(0).toBool(), false);
    QVERIFY(isBluish(middleColor(avatar.pictureData())));

    // With an own picture the received bytes are what is saved.
    avatar.setAvatar(QPixmap::fromImage(QImage::fromData(png(Qt::green, QSize(50, 50)))));
    const QByteArray received = png(Qt::red, QSize(70, 70));
    avatar.setPictureData(received);
    QCOMPARE(avatar.pictureData(), received);
}

void tst_VProfileAvatarSmall::setContactEmitsOnlyForTheSignedInUser()
{
    VProfileAvatarSmall avatar;
    QSignalSpy has(&avatar, &VProfileAvatarSmall::hasAvatar);
    QVERIFY(m_anna.setPicture(png(Qt::red, QSize(60, 60))));
    avatar.setContact(m_anna);
    QCOMPARE(has.count(), 0);

    avatar.setContact(m_user);
    QCOMPARE(has.count(), 1);
    QCOMPARE(has.at(0).at(0).toBool(), false);

    QVERIFY(m_user.setPicture(png(Qt::blue, QSize(60, 60))));
    avatar.setContact(m_user);
    QCOMPARE(has.count(), 2);
    QCOMPARE(has.at(1).at(0).toBool(), true);
}

void tst_VProfileAvatarSmall::setContactReturnsToTheContactsPicture()
{
    QVERIFY(m_anna.setPicture(png(Qt::blue, QSize(60, 60))));
    VProfileAvatarSmall avatar;
    avatar.resize(48, 48);
    avatar.setContact(m_anna);
    avatar.setAvatar(QPixmap());
    QVERIFY(avatar.isPictureEmpty());
    avatar.setContact(m_anna);
    QVERIFY(!avatar.isPictureEmpty());
    QVERIFY(isBluish(middleColor(avatar.pictureData())));
    QVERIFY(isBluish(paintedMiddle(avatar)));
}

void tst_VProfileAvatarSmall::ownPictureFollowsThePublishedPictureWhenAsked()
{
    QVERIFY(m_user.setPicture(png(Qt::blue, QSize(60, 60))));
    VProfileAvatarSmall avatar;
    avatar.resize(48, 48);
    avatar.setContact(m_user);
    // Without an own picture nothing changes.
    avatar.setAvatar(QPixmap(10, 10), Vo::ContactGlobalValue);
    QVERIFY(isBluish(paintedMiddle(avatar)));

    avatar.setAvatar(QPixmap::fromImage(QImage::fromData(png(Qt::red, QSize(50, 50)))));
    QVERIFY(isReddish(paintedMiddle(avatar)));
    QSignalSpy has(&avatar, &VProfileAvatarSmall::hasAvatar);
    avatar.setAvatar(QPixmap(10, 10), Vo::ContactGlobalValue);
    QVERIFY(isBluish(paintedMiddle(avatar)));
    QCOMPARE(has.count(), 0);
}

void tst_VProfileAvatarSmall::drops_data()
{
    // URLs: "<name>" a file the test writes, "missing.png" a file that does not exist,
    // "web" a URL that is no local file.
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("red");

    QTest::newRow("one picture") << QStringList { "red.png" } << true << true;
    QTest::newRow("several files: the first picture")
        << QStringList { "notes.txt", "red.png", "blue.png" } << true << true;
    QTest::newRow("several pictures: the first")
        << QStringList { "blue.png", "red.png" } << true << false;
    QTest::newRow("no picture among them") << QStringList { "notes.txt" } << false << false;
    QTest::newRow("not local") << QStringList { "web" } << false << false;
    QTest::newRow("missing file") << QStringList { "missing.png" } << false << false;
    QTest::newRow("no URLs") << QStringList {} << false << false;
    QTest::newRow("picture that does not decode") << QStringList { "broken.png" } << false << false;
}

void tst_VProfileAvatarSmall::drops()
{
    QFETCH(QStringList, urls);
    QFETCH(bool, taken);
    QFETCH(bool, red);

    const QMap<QString, QByteArray> files {
        { "red.png", png(Qt::red, QSize(64, 64)) },
        { "blue.png", png(Qt::blue, QSize(64, 64)) },
        { "notes.txt", QByteArray("no picture at all") },
        // A PNG header and nothing after it: its format is known, its picture is not.
        { "broken.png", png(Qt::red, QSize(64, 64)).left(40) },
    };
    QList<QUrl> list;
    for (const QString &name : urls) {
        if (name == QLatin1String("web"))
            list << QUrl(QStringLiteral("https://example.org/red.png"));
        else if (files.contains(name))
            list << QUrl::fromLocalFile(writeFile(name, files.value(name)));
        else
            list << QUrl::fromLocalFile(m_dir.filePath(name));
    }
    QVERIFY(m_user.setPicture(png(Qt::green, QSize(60, 60))));

    VProfileAvatarSmall avatar;
    avatar.resize(48, 48);
    avatar.setContact(m_user);
    const QByteArray before = avatar.pictureData();
    QSignalSpy has(&avatar, &VProfileAvatarSmall::hasAvatar);
    QSignalSpy changed(&avatar, &VProfileAvatarSmall::changeAvatar);

    QMimeData data;
    if (list.isEmpty())
        data.setText(QStringLiteral("red.png"));
    else
        data.setUrls(list);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&avatar, &enter);
    const bool known = !urls.isEmpty() && (taken || urls.contains(QStringLiteral("broken.png")));
    QCOMPARE(enter.isAccepted(), known);

    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(&avatar, &drop);
    QCOMPARE(drop.isAccepted(), taken);
    QCOMPARE(changed.count(), taken ? 1 : 0);
    if (taken) {
        QVERIFY(!has.isEmpty());
        QCOMPARE(has.last().at(0).toBool(), true);
        const QColor stored = middleColor(avatar.pictureData());
        QVERIFY(red ? isReddish(stored) : isBluish(stored));
        QVERIFY(red ? isReddish(paintedMiddle(avatar)) : isBluish(paintedMiddle(avatar)));
    } else {
        QCOMPARE(has.count(), 0);
        QCOMPARE(avatar.pictureData(), before);
        QVERIFY(!avatar.isPictureEmpty());
    }
    // The store keeps the user's picture either way.
    QCOMPARE(m_user.picture().toImage().pixelColor(30, 30), QColor(Qt::green));
}

QTEST_MAIN(tst_VProfileAvatarSmall)
#include "tst_vprofileavatarsmall.moc"
