// A found service user's info and pane over a real store file per test: the texts with the
// office fallback, the action, the pane's plain-text header, refreshes after store changes, the
// pictures with the zoom view's late large picture, and the search dialog's profile page.

#include "referencedatafeed.h"
#include "storefixture.h"
#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"
#include "vcontactavatarpicturesignaler.h"
#include "vcontactavatarzoom.h"
#include "vlinkbutton.h"
#include "vsearchcontactdialog.h"
#include "vsearchcontactdialogpageprofile.h"
#include "vsearchcontactdialogprofileinfotarget.h"
#include "vsearchcontactdialogprofilewidgettarget.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace vorlyn;

namespace targetpanetest {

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

QList<VContactAvatarZoom *> openPopups()
{
    QList<VContactAvatarZoom *> popups;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *popup = qobject_cast<VContactAvatarZoom *>(widget); popup && popup->isVisible())
            popups.append(popup);
    }
    return popups;
}

VCommunicationChannel serviceChannel(const VContact &contact, const QString &id)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(id);
    channel.setAccountId(QStringLiteral("default"));
    channel.setStatus(Vo::ChannelOnline);
    return channel;
}

} // namespace targetpanetest

using namespace targetpanetest;

class tst_VSearchContactDialogProfileInfoTarget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void textsOfAFoundUser();
    void addressFallsBackToTheOffice_data();
    void addressFallsBackToTheOffice();
    void vorlynIdJoinsAllServiceChannels();
    void actionOnlyForUsersNotInTheList_data();
    void actionOnlyForUsersNotInTheList();
    void addUserClosesTheActiveSearchDialogFirst();
    void paneShowsTheTextsAndANicknameAsPlainText();
    void paneFollowsStoreChangesLater();
    void pictureGivesZoomWithTheFullPicture();
    void laterPictureReachesOnlyNewPanes();
    void invalidContactStaysEmpty();
    void paneOfAGoneInfoShowsEmptyFields();
    void profilePageShowsThePaneAndAddUser();

private:
    QWidget *field(QWidget *pane, const char *name) const
    {
        return pane->findChild<QWidget *>(QLatin1String(name));
    }
    static QString text(QWidget *widget);

    QString m_user;
    VContact m_zoe;
};

QString tst_VSearchContactDialogProfileInfoTarget::text(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *edit = qobject_cast<QTextEdit *>(widget))
        return edit->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    return QStringLiteral("<no text widget>");
}

void tst_VSearchContactDialogProfileInfoTarget::initTestCase()
{
    VBaseData::feedCountries({
        { 230, "DE", "Germany", "49", "0", "00" },
        { 14, "AT", "Austria", "43", "0", "00" },
    });
    VBaseData::provideLanguages(
        { { 1031, QStringLiteral("German") }, { 1033, QStringLiteral("English") } });
}

void tst_VSearchContactDialogProfileInfoTarget::init()
{
    // Every test's store numbers its contacts from the start again: no picture of an earlier
    // store may come from the cache.
    QPixmapCache::clear();
    static int user = 9410;
    m_user = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_user));
    // A user the search found: not in the list (no tag "all"), removed at logout.
    m_zoe = VContact::createContactFromVorlynId(4711u, true);
    QVERIFY(m_zoe.isValid());
    QVERIFY(!m_zoe.hasTag(QStringLiteral("all")));
    VBaseUserModel::ValueMap published;
    published.insert({ m_zoe, Vo::NicknameRole }, QStringLiteral("<b>Zoe</b> & co"));
    published.insert({ m_zoe, Vo::ForenameRole }, QStringLiteral("Zoe"));
    published.insert({ m_zoe, Vo::MiddleNameRole }, QStringLiteral("Maria"));
    published.insert({ m_zoe, Vo::SurnameRole }, QStringLiteral("Sommer"));
    published.insert({ m_zoe, Vo::GenderRole }, 2);
    published.insert({ m_zoe, Vo::PrivateCityRole }, QStringLiteral("Hamburg"));
    published.insert({ m_zoe, Vo::PrivateProvinceRole }, QStringLiteral("HH"));
    published.insert({ m_zoe, Vo::PrivateCountryIdRole }, 230);
    published.insert({ m_zoe, Vo::AboutMeRole }, QStringLiteral("Sailing\n<i>and</i> jazz"));
    QVERIFY(VBaseUserModel::setGlobalValue(published));
    QVERIFY(m_zoe.setLanguageList({ VLanguage(1031), VLanguage(1033) }));
}

void tst_VSearchContactDialogProfileInfoTarget::cleanup()
{
    qDeleteAll(openPopups());
    VBaseUserModel::cleanup();
}

void tst_VSearchContactDialogProfileInfoTarget::textsOfAFoundUser()
{
    VSearchContactDialogProfileInfoTarget info(m_zoe);
    const QMap<int, QString> infos = info.infos();
    QCOMPARE(infos.keys(),
        QList<int>({ Vo::NicknameRole, Vo::ForenameRole, Vo::SurnameRole, Vo::MiddleNameRole,
            Vo::LanguageIdBinaryListRole, Vo::GenderRole, Vo::PrivateCityRole,
            Vo::PrivateProvinceRole, Vo::PrivateCountryIdRole, Vo::AboutMeRole,
            Vo::VorlynIdRole }));
    QCOMPARE(infos.value(Vo::NicknameRole), QStringLiteral("<b>Zoe</b> & co"));
    QCOMPARE(infos.value(Vo::VorlynIdRole), QStringLiteral("4711"));
    QCOMPARE(infos.value(Vo::ForenameRole), QStringLiteral("Zoe"));
    QCOMPARE(infos.value(Vo::MiddleNameRole), QStringLiteral("Maria"));
    QCOMPARE(infos.value(Vo::LastNameRole), QStringLiteral("Sommer"));
    QCOMPARE(infos.value(Vo::GenderRole), QStringLiteral("Female"));
    QCOMPARE(infos.value(Vo::PrivateCityRole), QStringLiteral("Hamburg"));
    QCOMPARE(infos.value(Vo::PrivateProvinceRole), QStringLiteral("HH"));
    QCOMPARE(infos.value(Vo::PrivateCountryIdRole), QStringLiteral("Germany"));
    QCOMPARE(infos.value(Vo::LanguageIdBinaryListRole), QStringLiteral("German, English"));
    QCOMPARE(infos.value(Vo::AboutMeRole), QStringLiteral("Sailing\n<i>and</i> jazz"));
    QVERIFY(info.picture().isNull());
    QVERIFY(!info.signaler());
}

void tst_VSearchContactDialogProfileInfoTarget::addressFallsBackToTheOffice_data()
{
    QTest::addColumn<bool>("privateSet");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("country");
    QTest::newRow("private empty") << false << "Wien"
                                   << "W"
                                   << "Austria";
    QTest::newRow("private set") << true << "Hamburg"
                                 << "HH"
                                 << "Germany";
}

void tst_VSearchContactDialogProfileInfoTarget::addressFallsBackToTheOffice()
{
    QFETCH(bool, privateSet);
    QFETCH(QString, city);
    QFETCH(QString, province);
    QFETCH(QString, country);
    const VContact bea = VContact::createContactFromVorlynId(4712u, true);
    VBaseUserModel::ValueMap published;
    published.insert({ bea, Vo::OfficeCityRole }, QStringLiteral("Wien"));
    published.insert({ bea, Vo::OfficeProvinceRole }, QStringLiteral("W"));
    published.insert({ bea, Vo::OfficeCountryIdRole }, 14);
    if (privateSet) {
        published.insert({ bea, Vo::PrivateCityRole }, QStringLiteral("Hamburg"));
        published.insert({ bea, Vo::PrivateProvinceRole }, QStringLiteral("HH"));
        published.insert({ bea, Vo::PrivateCountryIdRole }, 230);
    }
    QVERIFY(VBaseUserModel::setGlobalValue(published));
    VSearchContactDialogProfileInfoTarget info(bea);
    QCOMPARE(info.infos().value(Vo::PrivateCityRole), city);
    QCOMPARE(info.infos().value(Vo::PrivateProvinceRole), province);
    QCOMPARE(info.infos().value(Vo::PrivateCountryIdRole), country);
}

void tst_VSearchContactDialogProfileInfoTarget::vorlynIdJoinsAllServiceChannels()
{
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(serviceChannel(m_zoe, "4800")));
    VCommunicationChannel mail;
    mail.setContact(m_zoe);
    mail.setType(Vo::CommunicationChannelType(2));
    mail.setId(QStringLiteral("zoe@example.org"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(mail));
    VSearchContactDialogProfileInfoTarget info(m_zoe);
    const QStringList ids = info.infos().value(Vo::VorlynIdRole).split(QStringLiteral(", "));
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()),
        QSet<QString>({ QStringLiteral("4711"), QStringLiteral("4800") }));
}

void tst_VSearchContactDialogProfileInfoTarget::actionOnlyForUsersNotInTheList_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("offered");
    QTest::newRow("found user") << "found" << true;
    QTest::newRow("contact of the list") << "listed" << false;
    QTest::newRow("signed-in user") << "self" << false;
    QTest::newRow("no contact") << "none" << false;
}

void tst_VSearchContactDialogProfileInfoTarget::actionOnlyForUsersNotInTheList()
{
    QFETCH(QString, who);
    QFETCH(bool, offered);
    VContact contact = m_zoe;
    if (who == QLatin1String("listed"))
        QVERIFY(m_zoe.addTag(QStringLiteral("all")));
    else if (who == QLatin1String("self"))
        contact = VContact::currentUser();
    else if (who == QLatin1String("none"))
        contact = VContact(-1);
    VSearchContactDialogProfileInfoTarget info(contact);
    QCOMPARE(info.hasAction(), offered);
    QCOMPARE(info.actionText(), QStringLiteral("Add user"));
    QVERIFY(!info.actionIcon().isNull());
    QCOMPARE(info.actionIcon().size(), QSize(32, 32));
}

void tst_VSearchContactDialogProfileInfoTarget::addUserClosesTheActiveSearchDialogFirst()
{
    QPointer<VSearchContactDialog> dialog = new VSearchContactDialog(false, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->activateWindow();
    QTRY_VERIFY(dialog->isActiveWindow());

    QList<VContact> asked;
    QList<bool> dialogOpenWhenAsked;
    const QMetaObject::Connection connection = connect(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog), this,
        [&](const VContact &contact) {
            asked.append(contact);
            dialogOpenWhenAsked.append(dialog && dialog->isVisible());
        });
    VSearchContactDialogProfileInfoTarget info(m_zoe);
    info.doAction();
    disconnect(connection);
    QCOMPARE(asked, QList<VContact>({ m_zoe }));
    QCOMPARE(dialogOpenWhenAsked, QList<bool>({ false }));
    QTRY_VERIFY(!dialog);

    // Without a contact nothing is asked for.
    VSearchContactDialogProfileInfoTarget none((VContact(-1)));
    QSignalSpy spy(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog));
    none.doAction();
    QCOMPARE(spy.size(), 0);
}

void tst_VSearchContactDialogProfileInfoTarget::paneShowsTheTextsAndANicknameAsPlainText()
{
    VSearchContactDialogProfileInfoTarget info(m_zoe);
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    QVERIFY(qobject_cast<VSearchContactDialogProfileWidgetTarget *>(pane.get()));
    QCOMPARE(pane->windowTitle(), QStringLiteral("Form"));
    const std::pair<const char *, QString> expected[] = {
        { "m_profileName", QStringLiteral("<b>Zoe</b> & co") },
        { "m_lineEdit1", QStringLiteral("<b>Zoe</b> & co") },
        { "m_lineEdit2", QStringLiteral("4711") },
        { "m_lineEdit3", QStringLiteral("Zoe") },
        { "m_lineEdit4", QStringLiteral("Sommer") },
        { "m_lineEdit5", QStringLiteral("Female") },
        { "m_lineEdit6", QStringLiteral("Hamburg") },
        { "m_lineEdit7", QStringLiteral("German, English") },
        { "m_lineEdit8", QStringLiteral("Germany") },
        { "m_textEdit1", QStringLiteral("Sailing\n<i>and</i> jazz") },
    };
    for (const auto &[name, value] : expected) {
        QWidget *widget = field(pane.get(), name);
        QVERIFY2(widget, name);
        QCOMPARE(text(widget), value);
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            QVERIFY(edit->isReadOnly());
        if (auto *edit = qobject_cast<QTextEdit *>(widget))
            QVERIFY(edit->isReadOnly());
    }
    // A stranger's nickname in the header is never read as markup.
    auto *header = qobject_cast<QLabel *>(field(pane.get(), "m_profileName"));
    QCOMPARE(header->textFormat(), Qt::PlainText);
    auto *avatar = pane->findChild<VContactAvatar *>(QStringLiteral("m_avatarWidget"));
    QVERIFY(avatar);
    QCOMPARE(avatar->size(), QSize(121, 121));
    QVERIFY(!avatar->contact().isValid());
    QVERIFY(!avatar->stretchPicture());
    // The field labels.
    QStringList labels;
    for (const char *name : { "vlabel", "vlabel_2", "vlabel_3", "vlabel_4", "vlabel_5", "vlabel_6",
             "vlabel_7", "vlabel_8", "vlabel_9", "vlabel_10" })
        labels << text(field(pane.get(), name));
    QCOMPARE(labels,
        QStringList({ "Profile", "Vorlyn Name", "Vorlyn Id", "First name", "Last name", "Gender",
            "Languages", "City", "Country", "About me" }));
}

void tst_VSearchContactDialogProfileInfoTarget::paneFollowsStoreChangesLater()
{
    VSearchContactDialogProfileInfoTarget info(m_zoe);
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    QSignalSpy changed(&info, &VSearchContactDialogProfileInfoBase::signalOnChanged);
    VBaseUserModel::ValueMap published;
    published.insert({ m_zoe, Vo::ForenameRole }, QStringLiteral("Zoey"));
    published.insert({ m_zoe, Vo::PrivateCityRole }, QString());
    published.insert({ m_zoe, Vo::OfficeCityRole }, QStringLiteral("Kiel"));
    QVERIFY(VBaseUserModel::setGlobalValue(published));
    // The info rebuilds on a later pass of the event loop, the pane after it.
    QCOMPARE(changed.size(), 0);
    QTRY_COMPARE(text(field(pane.get(), "m_lineEdit3")), QStringLiteral("Zoey"));
    QCOMPARE(text(field(pane.get(), "m_lineEdit6")), QStringLiteral("Kiel"));
    QVERIFY(changed.size() >= 1);
    // The language list is not followed.
    QVERIFY(m_zoe.setLanguageList({ VLanguage(1033) }));
    QTest::qWait(20);
    QCOMPARE(info.infos().value(Vo::LanguageIdBinaryListRole), QStringLiteral("German, English"));
}

void tst_VSearchContactDialogProfileInfoTarget::pictureGivesZoomWithTheFullPicture()
{
    QVERIFY(m_zoe.setPicture(png(Qt::red, QSize(300, 200))));
    VSearchContactDialogProfileInfoTarget info(m_zoe);
    QCOMPARE(info.picture().size(), QSize(100, 66));
    QVERIFY(info.largePicture().isNull());
    QVERIFY(info.signaler());
    QCOMPARE(info.signaler()->parent(), &info);
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    auto *avatar = pane->findChild<VContactAvatar *>(QStringLiteral("m_avatarWidget"));
    QCOMPARE(avatar->signaler(), info.signaler());

    // The zoom the avatar opens on a click: it asks the signaler and takes the late answer.
    QSignalSpy answered(
        info.signaler(), &VContactAvatarPictureSignaler::signalOnLargePictureChanged);
    VContactAvatar::zoom(avatar->contact(), avatar, QRect(), QPixmap(), avatar->signaler(), -1);
    const QList<VContactAvatarZoom *> popups = openPopups();
    QCOMPARE(popups.size(), 1);
    QCOMPARE(popups.first()->size(), QSize(408, 408));
    QCOMPARE(answered.size(), 0);
    QTRY_COMPARE(answered.size(), 1);
    QCOMPARE(answered.first().first().value<QPixmap>().size(), QSize(300, 200));
    QCOMPARE(info.largePicture().size(), QSize(300, 200));
    QCOMPARE(popups.first()->size(), QSize(308, 308));
}

void tst_VSearchContactDialogProfileInfoTarget::laterPictureReachesOnlyNewPanes()
{
    VSearchContactDialogProfileInfoTarget info(m_zoe);
    QVERIFY(!info.signaler());
    std::unique_ptr<QWidget> before(info.createWidget(nullptr));
    auto *avatarBefore = before->findChild<VContactAvatar *>(QStringLiteral("m_avatarWidget"));
    QVERIFY(!avatarBefore->signaler());

    QSignalSpy changed(&info, &VSearchContactDialogProfileInfoBase::signalOnChanged);
    QVERIFY(m_zoe.setPicture(png(Qt::blue, QSize(64, 64))));
    QTRY_VERIFY(info.signaler());
    QVERIFY(!info.picture().isNull());
    VContactAvatarPictureSignaler *signaler = info.signaler();
    QTRY_VERIFY(changed.size() >= 1);
    QCoreApplication::processEvents();
    // The pane made before keeps its avatar as it was built.
    QVERIFY(!avatarBefore->signaler());
    std::unique_ptr<QWidget> after(info.createWidget(nullptr));
    QCOMPARE(
        after->findChild<VContactAvatar *>(QStringLiteral("m_avatarWidget"))->signaler(), signaler);
    // The signaler once made stays, through further refreshes.
    QVERIFY(m_zoe.setPicture(png(Qt::green, QSize(64, 64))));
    QTest::qWait(20);
    QCOMPARE(info.signaler(), signaler);
}

void tst_VSearchContactDialogProfileInfoTarget::invalidContactStaysEmpty()
{
    VSearchContactDialogProfileInfoTarget info((VContact(-1)));
    QVERIFY(info.infos().isEmpty());
    QVERIFY(!info.hasAction());
    QVERIFY(!info.signaler());
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    for (const char *name :
        { "m_profileName", "m_lineEdit1", "m_lineEdit2", "m_lineEdit8", "m_textEdit1" })
        QVERIFY(text(field(pane.get(), name)).isEmpty());
    auto *avatar = pane->findChild<VContactAvatar *>(QStringLiteral("m_avatarWidget"));
    QVERIFY(!avatar->signaler());
}

void tst_VSearchContactDialogProfileInfoTarget::paneOfAGoneInfoShowsEmptyFields()
{
    auto *info = new VSearchContactDialogProfileInfoTarget(m_zoe);
    std::unique_ptr<QWidget> pane(info->createWidget(nullptr));
    QCOMPARE(text(field(pane.get(), "m_lineEdit3")), QStringLiteral("Zoe"));
    delete info;
    QVERIFY(QMetaObject::invokeMethod(pane.get(), "slotOnInfosChanged"));
    QVERIFY(text(field(pane.get(), "m_lineEdit3")).isEmpty());
    QVERIFY(text(field(pane.get(), "m_profileName")).isEmpty());
}

void tst_VSearchContactDialogProfileInfoTarget::profilePageShowsThePaneAndAddUser()
{
    QWidget window;
    auto *page = new VSearchContactDialogPageProfile(&window);
    window.resize(608, 422);
    page->resize(608, 422);
    window.show();
    page->show();
    auto *info = new VSearchContactDialogProfileInfoTarget(m_zoe);
    QPointer<VSearchContactDialogProfileInfoTarget> guard(info);
    page->openPage(QVariant(qulonglong(quintptr(info))));
    auto *pane = page->findChild<VSearchContactDialogProfileWidgetTarget *>();
    QVERIFY(pane);
    QCOMPARE(text(field(pane, "m_lineEdit1")), QStringLiteral("<b>Zoe</b> & co"));
    auto *action = page->findChild<VLinkButton *>(QStringLiteral("m_chatLinkButton"));
    QTRY_VERIFY(action->isVisible());
    QCOMPARE(action->text(), QStringLiteral("Add user"));

    // Once the user is in the list the page hides the action at its next refresh.
    QVERIFY(m_zoe.addTag(QStringLiteral("all")));
    QVERIFY(m_zoe.setForename(QStringLiteral("Zoey")));
    QTRY_VERIFY(!action->isVisible());
    QSignalSpy asked(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog));
    Q_EMIT action->clicked();
    QTest::qWait(20);
    QCOMPARE(asked.size(), 0);

    // Leaving the page's last state deletes the info.
    page->openPage(QVariant());
    QVERIFY(!guard);
}

QTEST_MAIN(tst_VSearchContactDialogProfileInfoTarget)
#include "tst_vsearchcontactdialogprofileinfotarget.moc"
