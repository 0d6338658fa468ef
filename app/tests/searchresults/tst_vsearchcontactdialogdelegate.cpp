// The result card painted into an image: frame, avatar, status icon, text column and link row
// at their pixels; what each result role shows and hides; the link layout in one row or one
// under the other; the font calibration for point- and pixel-sized item fonts; the areas under
// the mouse with their cursors, and the clicks that become signals.

#include "searchresultstestmodel.h"
#include "vsearchcontactdialogdelegate.h"
#include "vsearchcontactdialogview.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

using namespace vorlyn;
using namespace searchresultstest;

namespace {

const QColor background(Qt::magenta);
const QRgb grey = qRgb(153, 153, 153);
const QRgb lightGrey = qRgb(193, 193, 193);

// Replaces the link texts of the cards.
class LinkTranslator : public QTranslator
{
public:
    QString m_chat, m_profile, m_add;

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "vorlyn::VSearchContactDialogDelegate") != 0)
            return QString();
        if (qstrcmp(source, "Chat") == 0)
            return m_chat;
        if (qstrcmp(source, "Show Profile") == 0)
            return m_profile;
        if (qstrcmp(source, "Add Contact") == 0)
            return m_add;
        return QString();
    }
};

} // namespace

class tst_VSearchContactDialogDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void sizeHintIsTheGridCell();
    void frameAtItsPixels();
    void invalidRowPaintsNothing();
    void avatarSquare();
    void statusIconPlace();
    void textColumnStartsBesideTheAvatar();
    void linksUnderTheAvatar();
    void lastLogin_data();
    void lastLogin();
    void ageAndGender_data();
    void ageAndGender();
    void linkLayout_data();
    void linkLayout();
    void fontCalibration_data();
    void fontCalibration();
    void areasAndCursors();
    void clicksBecomeSignals_data();
    void clicksBecomeSignals();

private:
    QImage paint(const QModelIndex &index, const QFont &font = QFont()) const;
    QStyleOptionViewItem option(const QFont &font = QFont()) const;
    // The bounding rectangle of the pixels that differ between two images.
    static QRect difference(const QImage &a, const QImage &b);
    static QRect pixelsOf(const QImage &image, QRgb colour);
    QMap<int, QRect> areas(const QModelIndex &index, const QFont &font = QFont()) const;

    ResultModel *m_model = nullptr;
    VSearchContactDialogDelegate *m_delegate = nullptr;
};

void tst_VSearchContactDialogDelegate::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QFont::|QPainter::|QObject::")));
    m_model = new ResultModel;
    new QAbstractItemModelTester(
        m_model, QAbstractItemModelTester::FailureReportingMode::QtTest, m_model);
    m_delegate = new VSearchContactDialogDelegate(nullptr);
}

void tst_VSearchContactDialogDelegate::cleanup()
{
    delete m_delegate;
    delete m_model;
}

QStyleOptionViewItem tst_VSearchContactDialogDelegate::option(const QFont &font) const
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 184, 96);
    option.font = font;
    option.palette = QApplication::palette();
    option.palette.setColor(QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::Link, Qt::blue);
    return option;
}

QImage tst_VSearchContactDialogDelegate::paint(const QModelIndex &index, const QFont &font) const
{
    QImage image(184, 96, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    m_delegate->paint(&painter, option(font), index);
    return image;
}

QRect tst_VSearchContactDialogDelegate::difference(const QImage &a, const QImage &b)
{
    QRect found;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

QRect tst_VSearchContactDialogDelegate::pixelsOf(const QImage &image, QRgb colour)
{
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

QMap<int, QRect> tst_VSearchContactDialogDelegate::areas(
    const QModelIndex &index, const QFont &font) const
{
    QMap<int, QRect> found;
    const QStyleOptionViewItem opt = option(font);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 184; ++x) {
            const int area
                = m_delegate->areaAtPos(opt, index, QPoint(x, y), VMouseAwareDelegate::CauseMove);
            if (area != -1)
                found[area] |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

void tst_VSearchContactDialogDelegate::sizeHintIsTheGridCell()
{
    m_model->addRow();
    QCOMPARE(m_delegate->sizeHint(option(), m_model->index(0, 0)), QSize(184, 96));
    QFont huge;
    huge.setPointSize(40);
    QCOMPARE(m_delegate->sizeHint(option(huge), QModelIndex()), QSize(184, 96));
}

void tst_VSearchContactDialogDelegate::frameAtItsPixels()
{
    QStandardItem *item = m_model->addRow(QStringLiteral(" "));
    item->setData(false, SearchResultCanChatRole);
    item->setData(false, SearchResultCanShowProfileRole);
    item->setData(false, SearchResultCanAddRole);
    item->setData(-1, SearchResultStatusRole);
    const QImage image = paint(m_model->index(0, 0));

    // The frame (6,4)-(177,91): grey sides that stop four pixels short of the corners.
    const int l = 6, t = 4, r = 177, b = 91;
    for (int x = l + 4; x <= r - 4; ++x) {
        QCOMPARE(image.pixel(x, t), grey);
        QCOMPARE(image.pixel(x, b), grey);
    }
    for (int y = t + 4; y <= b - 4; ++y) {
        QCOMPARE(image.pixel(l, y), grey);
        QCOMPARE(image.pixel(r, y), grey);
    }
    // Rounded joints and their light pixels, the corners themselves untouched.
    const QList<QPoint> joints = { { l + 2, t + 1 }, { l + 3, t + 1 }, { l + 1, t + 2 },
        { l + 1, t + 3 }, { r - 2, t + 1 }, { r - 3, t + 1 }, { r - 1, t + 2 }, { r - 1, t + 3 },
        { l + 2, b - 1 }, { l + 3, b - 1 }, { l + 1, b - 2 }, { l + 1, b - 3 }, { r - 2, b - 1 },
        { r - 3, b - 1 }, { r - 1, b - 2 }, { r - 1, b - 3 } };
    for (const QPoint &p : joints)
        QCOMPARE(image.pixel(p), grey);
    const QList<QPoint> light = { { l + 3, t }, { l, t + 3 }, { l + 1, t + 1 }, { r - 3, t },
        { r, t + 3 }, { r - 1, t + 1 }, { l + 3, b }, { l, b - 3 }, { l + 1, b - 1 }, { r - 3, b },
        { r, b - 3 }, { r - 1, b - 1 } };
    for (const QPoint &p : light)
        QCOMPARE(image.pixel(p), lightGrey);
    for (const QPoint &p : { QPoint(l, t), QPoint(r, t), QPoint(l, b), QPoint(r, b) })
        QCOMPARE(image.pixel(p), background.rgb());
    // White inside, nothing outside.
    QCOMPARE(image.pixel(l + 2, t + 2), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(r - 2, b - 2), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(100, 80), qRgb(255, 255, 255));
    QCOMPARE(pixelsOf(image, background.rgb()) & QRect(l, t, r - l + 1, b - t + 1),
        QRect(l, t, r - l + 1, b - t + 1));
    for (int x = 0; x < 184; ++x) {
        QCOMPARE(image.pixel(x, 0), background.rgb());
        QCOMPARE(image.pixel(x, 95), background.rgb());
    }
    for (int y = 0; y < 96; ++y) {
        QCOMPARE(image.pixel(5, y), background.rgb());
        QCOMPARE(image.pixel(178, y), background.rgb());
    }
}

void tst_VSearchContactDialogDelegate::invalidRowPaintsNothing()
{
    m_model->addRow()->setData(false, SearchResultValidRole);
    const QImage image = paint(m_model->index(0, 0));
    QCOMPARE(pixelsOf(image, background.rgb()), QRect(0, 0, 184, 96));
}

void tst_VSearchContactDialogDelegate::avatarSquare()
{
    QPixmap picture(52, 52);
    picture.fill(QColor(0, 200, 0));
    QStandardItem *item = m_model->addRow(QStringLiteral(" "));
    item->setData(false, SearchResultCanChatRole);
    item->setData(false, SearchResultCanShowProfileRole);
    item->setData(false, SearchResultCanAddRole);
    item->setData(picture, SearchResultPictureRole);
    const QImage image = paint(m_model->index(0, 0));
    QCOMPARE(pixelsOf(image, qRgb(0, 200, 0)), QRect(QPoint(12, 11), QPoint(63, 62)));
}

void tst_VSearchContactDialogDelegate::statusIconPlace()
{
    QStandardItem *item = m_model->addRow(QStringLiteral(" "));
    item->setData(false, SearchResultCanChatRole);
    item->setData(false, SearchResultCanShowProfileRole);
    item->setData(false, SearchResultCanAddRole);
    item->setData(-1, SearchResultStatusRole);
    const QImage without = paint(m_model->index(0, 0));
    item->setData(1, SearchResultStatusRole);
    const QImage online = paint(m_model->index(0, 0));
    const QRect icon = difference(without, online);
    QVERIFY(!icon.isEmpty());
    // A 16 x 16 picture whose top-left is the status place (159,11)-(170,22).
    QVERIFY2(QRect(159, 11, 16, 16).contains(icon), qPrintable(QDebug::toString(icon)));
    QVERIFY(icon.intersects(QRect(QPoint(159, 11), QPoint(170, 22))));
}

void tst_VSearchContactDialogDelegate::textColumnStartsBesideTheAvatar()
{
    QStandardItem *item = m_model->addRow(QStringLiteral(" "));
    item->setData(false, SearchResultCanChatRole);
    item->setData(false, SearchResultCanShowProfileRole);
    item->setData(false, SearchResultCanAddRole);
    const QImage empty = paint(m_model->index(0, 0));
    item->setData(
        QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), SearchResultNameRole);
    item->setData(QStringLiteral("MMMM"), SearchResultAccountsRole);
    item->setData(QStringLiteral("NNNN"), SearchResultFullNameRole);
    const QImage texts = paint(m_model->index(0, 0));
    const QRect drawn = difference(empty, texts);
    QVERIFY(drawn.left() >= 74);
    QVERIFY(drawn.left() <= 76);
    QVERIFY(drawn.top() >= 11);
    // Elided short of the status place and of the content's right edge.
    QVERIFY(drawn.right() <= 175);
    const QRect firstLine = difference(empty, texts) & QRect(QPoint(74, 11), QPoint(183, 11 + 6));
    QVERIFY(firstLine.right() < 159);
    // Three lines, each under the last.
    QFont card;
    card.setPointSize(card.pointSize() + m_delegate->fontSizeOffset());
    QVERIFY(drawn.bottom() > 11 + 2 * QFontMetrics(card).height() - 4);
}

void tst_VSearchContactDialogDelegate::linksUnderTheAvatar()
{
    QStandardItem *item = m_model->addRow(QStringLiteral(" "));
    item->setData(false, SearchResultCanChatRole);
    item->setData(false, SearchResultCanShowProfileRole);
    item->setData(false, SearchResultCanAddRole);
    const QImage none = paint(m_model->index(0, 0));
    item->setData(true, SearchResultCanShowProfileRole);
    const QImage link = paint(m_model->index(0, 0));
    const QRect drawn = difference(none, link);
    QVERIFY(drawn.top() >= 62);
    QVERIFY(drawn.bottom() <= 91);
    QVERIFY(drawn.left() >= 8);
    QVERIFY(drawn.right() <= 175);
    // In the link colour, with the triangle at its left.
    QVERIFY(!pixelsOf(link, qRgb(0, 0, 255)).isEmpty());
    const QRect area = areas(m_model->index(0, 0)).value(VSearchContactDialogDelegate::AreaProfile);
    QCOMPARE(drawn.left(), area.left());
}

void tst_VSearchContactDialogDelegate::lastLogin_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QDateTime>("lastLogin");
    QTest::addColumn<bool>("shown");

    const QDateTime when(QDate(2024, 2, 29), QTime(12, 0));
    QTest::newRow("offline") << 8 << when << true;
    QTest::newRow("away") << 2 << when << true;
    QTest::newRow("online") << 1 << when << false;
    QTest::newRow("invalid time") << 8 << QDateTime() << false;
}

void tst_VSearchContactDialogDelegate::lastLogin()
{
    QFETCH(int, status);
    QFETCH(QDateTime, lastLogin);
    QFETCH(bool, shown);

    QStandardItem *item = m_model->addRow(QStringLiteral(" "));
    item->setData(status, SearchResultStatusRole);
    const QImage without = paint(m_model->index(0, 0));
    item->setData(lastLogin, SearchResultLastLoginRole);
    const QImage with = paint(m_model->index(0, 0));
    const QRect drawn = difference(without, with);
    QCOMPARE(!drawn.isEmpty(), shown);
    if (shown) {
        QVERIFY(drawn.left() >= 74);
        QVERIFY(drawn.bottom() < 62 + 4);
    }
}

void tst_VSearchContactDialogDelegate::ageAndGender_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("ageShown");

    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("70") << 70 << true;
    QTest::newRow("71") << 71 << false;
    QTest::newRow("negative") << -3 << false;
}

void tst_VSearchContactDialogDelegate::ageAndGender()
{
    QFETCH(int, age);
    QFETCH(bool, ageShown);

    QStandardItem *item = m_model->addRow(QStringLiteral(" "));
    const QImage plain = paint(m_model->index(0, 0));
    item->setData(age, SearchResultAgeRole);
    const QImage withAge = paint(m_model->index(0, 0));
    const QRect ageText = difference(plain, withAge);
    QCOMPARE(!ageText.isEmpty(), ageShown);

    for (int gender : { 1, 2 }) {
        item->setData(gender, SearchResultGenderRole);
        const QRect icon = difference(withAge, paint(m_model->index(0, 0)));
        QVERIFY(!icon.isEmpty());
        QVERIFY(icon.width() <= 10);
        QVERIFY(icon.height() <= 10);
        if (ageShown)
            QVERIFY(icon.left() >= ageText.right() + 3);
        else
            QVERIFY(icon.left() >= 74 && icon.left() <= 75);
    }
    item->setData(3, SearchResultGenderRole);
    QCOMPARE(difference(withAge, paint(m_model->index(0, 0))), QRect());
}

void tst_VSearchContactDialogDelegate::linkLayout_data()
{
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("add");
    QTest::addColumn<bool>("oneRow");

    QTest::newRow("short texts in one row") << "A"
                                            << "B"
                                            << "C" << true;
    QTest::newRow("long texts one under the other") << "Chat with this user right now"
                                                    << "Show the profile of this user"
                                                    << "Add this user to the contact list" << false;
}

void tst_VSearchContactDialogDelegate::linkLayout()
{
    QFETCH(QString, chat);
    QFETCH(QString, profile);
    QFETCH(QString, add);
    QFETCH(bool, oneRow);

    LinkTranslator translator;
    translator.m_chat = chat;
    translator.m_profile = profile;
    translator.m_add = add;
    QCoreApplication::installTranslator(&translator);
    m_model->addRow();
    const QMap<int, QRect> found = areas(m_model->index(0, 0));
    QCoreApplication::removeTranslator(&translator);

    const QRect a = found.value(VSearchContactDialogDelegate::AreaChat);
    const QRect b = found.value(VSearchContactDialogDelegate::AreaProfile);
    const QRect c = found.value(VSearchContactDialogDelegate::AreaAdd);
    QVERIFY(a.isValid() && b.isValid() && c.isValid());
    for (const QRect &link : { a, b, c }) {
        QVERIFY(link.top() >= 62);
        QVERIFY(link.bottom() <= 91);
    }
    if (oneRow) {
        QCOMPARE(a.top(), b.top());
        QCOMPARE(b.top(), c.top());
        QVERIFY(a.right() < b.left());
        QVERIFY(b.right() < c.left());
        // Equal gaps around the links.
        QVERIFY(qAbs((b.left() - a.right()) - (c.left() - b.right())) <= 1);
    } else {
        QCOMPARE(a.left(), 8 + 5);
        QCOMPARE(a.width(), 168 - 6);
        QVERIFY(a.bottom() < b.top());
        QVERIFY(b.bottom() < c.top());
    }
}

void tst_VSearchContactDialogDelegate::fontCalibration_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("9 points") << 9 << -1;
    QTest::newRow("24 points") << 24 << -1;
    QTest::newRow("40 pixels") << -1 << 40;
    QTest::newRow("11 pixels") << -1 << 11;
}

void tst_VSearchContactDialogDelegate::fontCalibration()
{
    QFETCH(int, pointSize);
    QFETCH(int, pixelSize);

    QFont font;
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    else
        font.setPointSize(pointSize);
    QStandardItem *item = m_model->addRow(QStringLiteral("Name"));
    item->setData(QStringLiteral("Accounts"), SearchResultAccountsRole);
    item->setData(QStringLiteral("Full name"), SearchResultFullNameRole);
    item->setData(30, SearchResultAgeRole);
    QCOMPARE(m_delegate->fontSizeOffset(), 0);
    const QImage image = paint(m_model->index(0, 0), font);
    const int offset = m_delegate->fontSizeOffset();
    QVERIFY(offset <= 0);

    // Four lines of a font one point below the card font fit beside the avatar, and one
    // point more would not have (unless nothing was taken off).
    const int base = pixelSize > 0 ? qRound(QFontInfo(font).pointSizeF()) : pointSize;
    QFont below;
    below.setPointSize(base + offset - 1);
    QVERIFY(QFontMetrics(below).height() * 4 <= 55);
    if (offset < 0) {
        QFont larger;
        larger.setPointSize(base + offset);
        QVERIFY(QFontMetrics(larger).height() * 4 > 55);
    }
    // The text stays in the card.
    const QRect text = difference(image, [&] {
        QStandardItem *empty = m_model->addRow(QStringLiteral(" "));
        empty->setData(item->data(SearchResultStatusRole), SearchResultStatusRole);
        return paint(m_model->index(1, 0), font);
    }());
    QVERIFY(text.left() >= 74);
    QVERIFY(text.bottom() <= 91);
    // Once per delegate.
    QFont other;
    other.setPointSize(6);
    paint(m_model->index(0, 0), other);
    QCOMPARE(m_delegate->fontSizeOffset(), offset);
}

void tst_VSearchContactDialogDelegate::areasAndCursors()
{
    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    QStandardItem *item = m_model->addRow();
    QMap<int, QRect> found = areas(m_model->index(0, 0));
    QVERIFY(!found.contains(VSearchContactDialogDelegate::AreaAvatar));
    QCOMPARE(found.size(), 3);

    item->setData(picture, SearchResultPictureRole);
    item->setData(false, SearchResultCanChatRole);
    item->setData(false, SearchResultCanAddRole);
    found = areas(m_model->index(0, 0));
    QCOMPARE(found.keys(),
        QList<int>({ VSearchContactDialogDelegate::AreaAvatar,
            VSearchContactDialogDelegate::AreaProfile }));
    // The whole avatar square, whatever the picture's size.
    QCOMPARE(found.value(VSearchContactDialogDelegate::AreaAvatar),
        QRect(QPoint(12, 11), QPoint(63, 62)));

    item->setData(false, SearchResultCanShowProfileRole);
    item->setData(QPixmap(), SearchResultPictureRole);
    QVERIFY(areas(m_model->index(0, 0)).isEmpty());

    const QStyleOptionViewItem opt = option();
    const QModelIndex index = m_model->index(0, 0);
    QCOMPARE(
        m_delegate->areaCursor(opt, index, -1, VMouseAwareDelegate::CauseMove), Qt::ArrowCursor);
    for (int area : { 0, 1, 2, 3 }) {
        QCOMPARE(m_delegate->areaCursor(opt, index, area, VMouseAwareDelegate::CauseMove),
            Qt::PointingHandCursor);
    }
}

void tst_VSearchContactDialogDelegate::clicksBecomeSignals_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("signal");

    QTest::newRow("avatar") << 0 << int(VMouseAwareDelegate::CauseClick) << "zoom";
    QTest::newRow("chat") << 1 << int(VMouseAwareDelegate::CauseClick) << "chat";
    QTest::newRow("profile") << 2 << int(VMouseAwareDelegate::CauseClick) << "profile";
    QTest::newRow("add") << 3 << int(VMouseAwareDelegate::CauseClick) << "add";
    QTest::newRow("nothing") << -1 << int(VMouseAwareDelegate::CauseClick) << "";
    QTest::newRow("double click") << 2 << int(VMouseAwareDelegate::CauseDoubleClick) << "";
    QTest::newRow("move") << 3 << int(VMouseAwareDelegate::CauseMove) << "";
}

void tst_VSearchContactDialogDelegate::clicksBecomeSignals()
{
    QFETCH(int, area);
    QFETCH(int, cause);
    QFETCH(QString, signal);

    m_model->addRow();
    const QModelIndex index = m_model->index(0, 0);
    QSignalSpy zoom(m_delegate, &VSearchContactDialogDelegate::signalOnZoom);
    QSignalSpy chat(m_delegate, &VSearchContactDialogDelegate::signalOnChat);
    QSignalSpy profile(m_delegate, &VSearchContactDialogDelegate::signalOnProfile);
    QSignalSpy add(m_delegate, &VSearchContactDialogDelegate::signalOnAdd);
    m_delegate->areaInteract(
        option(), index, area, VMouseAwareDelegate::VMouseAwareDelegateCause(cause));
    QCOMPARE(zoom.size(), signal == QLatin1String("zoom") ? 1 : 0);
    QCOMPARE(chat.size(), signal == QLatin1String("chat") ? 1 : 0);
    QCOMPARE(profile.size(), signal == QLatin1String("profile") ? 1 : 0);
    QCOMPARE(add.size(), signal == QLatin1String("add") ? 1 : 0);
    QSignalSpy *fired = signal == QLatin1String("zoom") ? &zoom
        : signal == QLatin1String("chat")               ? &chat
        : signal == QLatin1String("profile")            ? &profile
        : signal == QLatin1String("add")                ? &add
                                                        : nullptr;
    if (fired)
        QCOMPARE(fired->at(0).at(0).toModelIndex(), index);
    // Without a view the zoom has no place on the screen.
    if (signal == QLatin1String("zoom"))
        QCOMPARE(zoom.at(0).at(1).toRect(), QRect());
}

QTEST_MAIN(tst_VSearchContactDialogDelegate)
#include "tst_vsearchcontactdialogdelegate.moc"
