// The partner-profile categories: the record builds them with their properties from the
// reference data, finds them by type and by model, and offers them to the category combo box;
// their tags, suggestions, searches and newest profiles end to end at the local test service.

#include "referencedatafeed.h"
#include "searchpanestestsupport.h"

#include "vextendedprofiledefinition.h"
#include "vlanguage.h"
#include "vprotocoldef.h"
#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossacategorymodel.h"
#include "vsearchcontactdialogdossamodelfind.h"
#include "vsearchcontactdialogdossamodelnoobs.h"
#include "vsearchcontactdialogdossaproperty.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace searchpanestest;

namespace dossarecordtest {

using Entered = QList<QPair<int, QString>>;
using ChoiceCriteria = QMap<quint32, quint32>;
using TextCriteria = QMap<quint32, QString>;

QList<int> fieldIds(const VSearchContactDialogDossaCategory *category)
{
    QList<int> ids;
    for (const VSearchContactDialogDossaProperty *property : category->properties())
        ids << property->fieldId();
    return ids;
}

// A fresh record with built categories.
VSearchContactDialogDossa *freshRecord()
{
    delete VSearchContactDialogDossa::instance();
    VSearchContactDialogDossa *record = VSearchContactDialogDossa::instance();
    record->createCategories();
    return record;
}

} // namespace dossarecordtest

using namespace dossarecordtest;

class tst_VSearchContactDialogDossa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void buildsTwoCategoriesOfFourPropertiesOnce();
    void propertiesOfACategory_data();
    void propertiesOfACategory();
    void countryTakesFreeTextWithoutCountryTable();
    void findsCategoriesByTypeAndModel();
    void deletingTheRecordMakesRoomForANewOne();
    void categoryChangesReachTheRecordLater();
    void comboBoxOffersTheCategories();
    void tagsAndSuggestionsFromTheServer();
    void failedRepliesKeepWhatWasThere();
    void enteredTextsBecomeChoicesOrTexts_data();
    void enteredTextsBecomeChoicesOrTexts();
    void newestProfilesOfTheKind();
};

void tst_VSearchContactDialogDossa::init()
{
    // The replies reach their slots through connections made by signature.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    VBaseData::feedCountries(
        { { 230, "DE", "Germany", "49", "0", "00" }, { 14, "AT", "Austria", "43", "0", "00" } });
}

void tst_VSearchContactDialogDossa::cleanup()
{
    delete VSearchContactDialogDossa::instance();
}

void tst_VSearchContactDialogDossa::buildsTwoCategoriesOfFourPropertiesOnce()
{
    delete VSearchContactDialogDossa::instance();
    VSearchContactDialogDossa *record = VSearchContactDialogDossa::instance();
    QVERIFY(record);
    QCOMPARE(VSearchContactDialogDossa::instance(), record);
    QVERIFY(!record->categoriesCreated());
    QVERIFY(record->categories().isEmpty());
    QSignalSpy changed(record, &VSearchContactDialogDossa::signalOnChanged);
    record->createCategories();
    QCOMPARE(changed.size(), 1);
    QVERIFY(record->categoriesCreated());
    QVERIFY(record->areCategoriesBuilt());
    const QList<VSearchContactDialogDossaCategory *> categories = record->categories();
    QCOMPARE(categories.size(), 2);
    QCOMPARE(categories.at(0)->profileType(), 1);
    QCOMPARE(categories.at(0)->name(), QStringLiteral("Twirl chat"));
    QCOMPARE(categories.at(1)->profileType(), 4);
    QCOMPARE(categories.at(1)->name(), QStringLiteral("Flirt chat"));
    for (const VSearchContactDialogDossaCategory *category : categories) {
        QCOMPARE(category->icon().size(), QSize(48, 48));
        QCOMPARE(category->smallIcon().size(), QSize(24, 24));
        QVERIFY(category->tags().isEmpty());
        QCOMPARE(category->id(), category->profileType());
    }
    QCOMPARE(fieldIds(categories.at(0)), QList<int>({ 101, 503, 10000, 114 }));
    QCOMPARE(fieldIds(categories.at(1)), QList<int>({ 101, 404, 10000, 114 }));
    // Asked once more, it builds nothing new.
    record->createCategories();
    QCOMPARE(record->categories(), categories);
    QCOMPARE(changed.size(), 1);
}

void tst_VSearchContactDialogDossa::propertiesOfACategory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("familyStatus");
    QTest::newRow("chat community") << 1 << 503;
    QTest::newRow("single") << 4 << 404;
}

void tst_VSearchContactDialogDossa::propertiesOfACategory()
{
    QFETCH(int, type);
    QFETCH(int, familyStatus);
    VSearchContactDialogDossaCategory *category = freshRecord()->categoryByType(type);
    QVERIFY(category);
    for (const VSearchContactDialogDossaProperty *property : category->properties()) {
        QCOMPARE(
            property->name(), VExtendedProfileDefinition::fieldIdToString(property->fieldId()));
        QVERIFY(!property->isEditable());
        QVERIFY(property->suggestions().isEmpty());
        QCOMPARE(property->parent(), nullptr);
    }
    QCOMPARE(category->propertyByFieldId(101)->choices(),
        (QMap<int, QString> { { 1, QStringLiteral("Male") }, { 2, QStringLiteral("Female") } }));
    QMap<int, QString> states;
    for (int status = 1; status <= 5; ++status)
        states.insert(status, vRelationshipStatusToString(status));
    QCOMPARE(category->propertyByFieldId(familyStatus)->choices(), states);
    QCOMPARE(category->propertyByFieldId(10000)->choices(),
        (QMap<int, QString> { { 0, QStringLiteral("18 - 22") }, { 1, QStringLiteral("23 - 29") },
            { 2, QStringLiteral("30 - 39") }, { 3, QStringLiteral("40 - 49") },
            { 4, QStringLiteral("50 - 59") }, { 5, QStringLiteral("60 and older") } }));
    QCOMPARE(category->propertyByFieldId(114)->choices(),
        (QMap<int, QString> {
            { 14, QStringLiteral("Austria") }, { 230, QStringLiteral("Germany") } }));
    QCOMPARE(category->property(114), category->propertyByFieldId(114));
    QVERIFY(!category->propertyByFieldId(107));
}

void tst_VSearchContactDialogDossa::countryTakesFreeTextWithoutCountryTable()
{
    VBaseData::clearCountries();
    VSearchContactDialogDossaCategory *category = freshRecord()->categoryByType(4);
    QVERIFY(category->propertyByFieldId(114)->choices().isEmpty());
}

void tst_VSearchContactDialogDossa::findsCategoriesByTypeAndModel()
{
    delete VSearchContactDialogDossa::instance();
    VSearchContactDialogDossa *record = VSearchContactDialogDossa::instance();
    VSearchContactDialogDossaModelFind single;
    single.setCriteria(4, false, false, {}, {}, {}, -1, -1);
    QVERIFY(!record->categoryForModel(&single));
    record->createCategories();
    VSearchContactDialogDossaCategory *chat = record->categories().at(0);
    VSearchContactDialogDossaCategory *flirt = record->categories().at(1);
    QCOMPARE(record->categoryByType(1), chat);
    QCOMPARE(record->categoryByType(4), flirt);
    QVERIFY(!record->categoryByType(2));
    QCOMPARE(record->category(4), flirt);
    QCOMPARE(record->categoryForModel(&single), flirt);
    VSearchContactDialogDossaModelFind other;
    other.setCriteria(2, false, false, {}, {}, {}, -1, -1);
    QCOMPARE(record->categoryForModel(&other), chat);
    QCOMPARE(record->categoryForModel(nullptr), chat);
}

void tst_VSearchContactDialogDossa::deletingTheRecordMakesRoomForANewOne()
{
    VSearchContactDialogDossa *record = freshRecord();
    QPointer<VSearchContactDialogDossaCategory> category = record->categories().first();
    QPointer<VSearchContactDialogDossaProperty> property = category->properties().first();
    delete record;
    QVERIFY(!category);
    QVERIFY(!property);
    VSearchContactDialogDossa *next = VSearchContactDialogDossa::instance();
    QVERIFY(next);
    QVERIFY(!next->categoriesCreated());
    QVERIFY(!next->serverDataRequested());
}

void tst_VSearchContactDialogDossa::categoryChangesReachTheRecordLater()
{
    VSearchContactDialogDossa *record = freshRecord();
    QSignalSpy changed(record, &VSearchContactDialogDossa::signalOnChanged);
    Q_EMIT record->categories().at(1)->signalOnChanged();
    QCOMPARE(changed.size(), 0);
    QTRY_COMPARE(changed.size(), 1);
}

void tst_VSearchContactDialogDossa::comboBoxOffersTheCategories()
{
    delete VSearchContactDialogDossa::instance();
    VSearchContactDialogDossaCategoryModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    VSearchContactDialogDossa::instance()->createCategories();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("Twirl chat"));
    QCOMPARE(model.data(model.index(1), Qt::DisplayRole).toString(), QStringLiteral("Flirt chat"));
    QCOMPARE(model.data(model.index(1), Qt::DecorationRole).value<QPixmap>().size(), QSize(24, 24));
    QCOMPARE(model.data(model.index(0), 32).toInt(), 1);
    QCOMPARE(model.data(model.index(1), Qt::UserRole).toInt(), 4);
    QVERIFY(!model.data(model.index(0), Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(model.index(2), Qt::DisplayRole).isValid());

    QComboBox combo;
    combo.setModel(&model);
    combo.setCurrentIndex(1);
    QCOMPARE(combo.currentData(32).toInt(), 4);
    QCOMPARE(combo.itemIcon(1).pixmap(24, 24).size(), QSize(24, 24));
    // A category that changes keeps the pick.
    Q_EMIT VSearchContactDialogDossa::instance()->categories().at(0)->signalOnChanged();
    QTest::qWait(20);
    QCOMPARE(combo.currentData(32).toInt(), 4);
    QCOMPARE(resets.size(), 1);
}

void tst_VSearchContactDialogDossa::tagsAndSuggestionsFromTheServer()
{
    Session session;
    QVERIFY(session.start());
    session.profiles().setTags(4,
        { { QStringLiteral("Music"), 254 }, { QStringLiteral("Jazz\r\nBlues"), 510 },
            { QStringLiteral("Rock"), 255 }, { QString(), 10 }, { QStringLiteral("Zero"), 0 },
            { QStringLiteral("Minus"), -3 }, { QStringLiteral("Pop"), 100 },
            { QStringLiteral("Pop"), 2 } });
    session.profiles().setTags(1, { { QStringLiteral("Games"), 51 } });
    session.profiles().setSuggestions(4,
        { { 114, { QStringLiteral("Germany"), QStringLiteral("Austria") } },
            { 107, { QStringLiteral("Hamburg") } },
            { 404, { QString(), QStringLiteral("single") } } });
    VSearchContactDialogDossa *record = freshRecord();
    QSignalSpy changed(record, &VSearchContactDialogDossa::signalOnChanged);
    record->loadFromServer();
    QVERIFY(record->serverDataRequested());
    QVERIFY(record->areTagsAndSuggestionsRequested());
    QTRY_COMPARE(changed.size(), 4);

    VSearchContactDialogDossaCategory *flirt = record->categoryByType(4);
    QCOMPARE(flirt->tags(),
        (QMap<QString, int> { { QStringLiteral("Music"), 99 }, { QStringLiteral("JazzBlues"), 100 },
            { QStringLiteral("Rock"), 100 }, { QStringLiteral("Pop"), 0 } }));
    QCOMPARE(record->categoryByType(1)->tags(),
        (QMap<QString, int> { { QStringLiteral("Games"), 20 } }));
    QCOMPARE(flirt->propertyByFieldId(114)->suggestions(),
        QStringList({ QStringLiteral("Germany"), QStringLiteral("Austria") }));
    QCOMPARE(
        flirt->propertyByFieldId(114)->completions(), flirt->propertyByFieldId(114)->suggestions());
    QCOMPARE(
        flirt->propertyByFieldId(404)->suggestions(), QStringList({ QStringLiteral("single") }));
    QVERIFY(flirt->propertyByFieldId(101)->suggestions().isEmpty());
    QVERIFY(record->categoryByType(1)->propertyByFieldId(114)->suggestions().isEmpty());

    // Each category asked for its own: type, then the interface language.
    for (const quint16 command : { 1, 2 }) {
        const QList<VTestMessage> requests = session.service->received(65, command);
        QCOMPARE(requests.size(), 2);
        QList<quint32> types;
        for (const VTestMessage &request : requests) {
            QCOMPARE(request.args.size(), 2);
            QCOMPARE(request.args.at(0).field, quint16(841));
            QCOMPARE(request.args.at(1).field, quint16(860));
            QCOMPARE(request.args.at(1).value.toUInt(), VLanguage::current().id());
            types << request.args.at(0).value.toUInt();
        }
        std::sort(types.begin(), types.end());
        QCOMPARE(types, QList<quint32>({ 1, 4 }));
    }

    // A later reply replaces the tags as a whole.
    session.profiles().setTags(4, { { QStringLiteral("Salsa"), 30 } });
    flirt->loadTagsFromServer();
    QTRY_COMPARE(flirt->tags(), (QMap<QString, int> { { QStringLiteral("Salsa"), 11 } }));
}

void tst_VSearchContactDialogDossa::failedRepliesKeepWhatWasThere()
{
    Session session;
    QVERIFY(session.start());
    session.profiles().setTags(4, { { QStringLiteral("Music"), 51 } });
    session.profiles().setSuggestions(4, { { 114, { QStringLiteral("Germany") } } });
    VSearchContactDialogDossa *record = freshRecord();
    VSearchContactDialogDossaCategory *flirt = record->categoryByType(4);
    flirt->loadTagsFromServer();
    flirt->loadSuggestionsFromServer();
    QTRY_VERIFY(
        !flirt->tags().isEmpty() && !flirt->propertyByFieldId(114)->suggestions().isEmpty());

    session.profiles().setTags(4, { { QStringLiteral("Other"), 51 } });
    session.profiles().setSuggestions(4, { { 114, { QStringLiteral("Other") } } });
    session.service->failNext(65, 2, VProtocolDef::REQERR_INVALIDMESSAGE);
    session.service->failNext(65, 1, VProtocolDef::REQERR_INVALIDMESSAGE);
    QSignalSpy changed(record, &VSearchContactDialogDossa::signalOnChanged);
    flirt->loadTagsFromServer();
    flirt->loadSuggestionsFromServer();
    QTRY_COMPARE(session.service->receivedCount(65, 1), 2);
    QTRY_COMPARE(session.service->receivedCount(65, 2), 2);
    QTest::qWait(200);
    QCOMPARE(flirt->tags(), (QMap<QString, int> { { QStringLiteral("Music"), 20 } }));
    QCOMPARE(
        flirt->propertyByFieldId(114)->suggestions(), QStringList({ QStringLiteral("Germany") }));
    QCOMPARE(changed.size(), 0);
}

void tst_VSearchContactDialogDossa::enteredTextsBecomeChoicesOrTexts_data()
{
    QTest::addColumn<Entered>("entered");
    QTest::addColumn<ChoiceCriteria>("choices");
    QTest::addColumn<TextCriteria>("texts");
    QTest::newRow("gender Female") << Entered { { 101, QStringLiteral("Female") } }
                                   << ChoiceCriteria { { 101, 2 } } << TextCriteria {};
    QTest::newRow("no such choice")
        << Entered { { 101, QStringLiteral("female") }, { 114, QStringLiteral("Atlantis") } }
        << ChoiceCriteria {}
        << TextCriteria { { 101, QStringLiteral("female") }, { 114, QStringLiteral("Atlantis") } };
    QTest::newRow("country and family status")
        << Entered { { 114, QStringLiteral("Germany") }, { 404, vRelationshipStatusToString(5) } }
        << ChoiceCriteria { { 114, 230 }, { 404, 5 } } << TextCriteria {};
}

void tst_VSearchContactDialogDossa::enteredTextsBecomeChoicesOrTexts()
{
    QFETCH(Entered, entered);
    QFETCH(ChoiceCriteria, choices);
    QFETCH(TextCriteria, texts);
    Session session;
    QVERIFY(session.start());
    VSearchContactDialogDossaCategory *flirt = freshRecord()->categoryByType(4);
    QMap<VSearchContactDialogDossaProperty *, QString> values;
    for (const auto &[fieldId, text] : entered)
        values.insert(flirt->propertyByFieldId(fieldId), text);
    std::unique_ptr<VSearchContactDialogDossaModelFind> model(
        flirt->createFindModel({ QStringLiteral("jazz") }, values, true, false, 30, 39));
    QVERIFY(model);
    QCOMPARE(model->parent(), nullptr);
    QCOMPARE(model->profileType(), 4);
    model->fetchRow(0);
    QTRY_COMPARE(session.profiles().findRequests().size(), 1);
    const VTestExtendedProfiles::FindRequest request = session.profiles().findRequests().first();
    QCOMPARE(request.type, 4u);
    QCOMPARE(request.flags, 1u);
    QCOMPARE(request.keywords, QStringList({ QStringLiteral("jazz") }));
    QCOMPARE(request.choiceCriteria, choices);
    QCOMPARE(request.textCriteria, texts);
    QCOMPARE(request.ageCondition, 43u);
}

void tst_VSearchContactDialogDossa::newestProfilesOfTheKind()
{
    Session session;
    QVERIFY(session.start());
    session.addProfile(4, QStringLiteral("Ann"), QByteArray());
    session.addProfile(1, QStringLiteral("Bob"), QByteArray());
    session.addProfile(4, QStringLiteral("Cid"), QByteArray());
    VSearchContactDialogDossaCategory *flirt = freshRecord()->categoryByType(4);
    std::unique_ptr<VSearchContactDialogDossaModelBase> model(flirt->createNoobsModel());
    QVERIFY(qobject_cast<VSearchContactDialogDossaModelNoobs *>(model.get()));
    QCOMPARE(model->parent(), nullptr);
    QTRY_COMPARE(model->rowCount(), 2);
    QCOMPARE(session.service->receivedCount(61, 7), 1);
    QCOMPARE(session.service->received(61, 7).first().args.first().value.toUInt(), 4u);
}

QTEST_MAIN(tst_VSearchContactDialogDossa)
#include "tst_vsearchcontactdialogdossa.moc"
