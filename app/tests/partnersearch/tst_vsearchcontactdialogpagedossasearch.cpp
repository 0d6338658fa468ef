#include "partnersearchtestsupport.h"
#include "vcontacttagmodel.h"
#include "vextendedprofiledefinition.h"
#include "vlabel.h"
#include "vsearchcontactdialogdossacategorymodel.h"
#include "vsearchcontactdialogpagedossasearch.h"
#include "vtagview.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

TestDossa *s_searchDossa = nullptr;

QMap<int, QString> ageChoiceMap()
{
    QMap<int, QString> choices;
    const auto list = VExtendedProfileDefinition::ageChoices();
    for (const auto &choice : list)
        choices.insert(choice.second, choice.first);
    return choices;
}

} // namespace

// The partner-profile search page over test categories: category choice, property editors,
// the keyword edit and the tag cloud mirroring each other, the search it starts, its saved
// states and its layout.
class tst_VSearchContactDialogPageDossaSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void buildsTheEditorsOfTheCategory();
    void requestsTagsOnceAndShowsNewAccounts();
    void searchSendsTrimmedKeywordsAndConditions();
    void ageClassBecomesYears_data();
    void ageClassBecomesYears();
    void searchButtonFollowsTheInputs();
    void keywordsSelectTagsOnExactMatch();
    void tagSelectionRewritesTheKeywords();
    void openPageChoosesTheCategory_data();
    void openPageChoosesTheCategory();
    void openPageCanSearchAtOnce();
    void comboChoiceClearsKeywordsButTagsKeepThem();
    void savesAndRestoresTheInputs();
    void layoutFollowsTheFormulas();
    void lowPageHidesTheTagView();
    void categoryModelFollowsTheSingleton();

private:
    template <typename T> T *child(const char *name) const
    {
        return m_page->findChild<T *>(QString::fromLatin1(name));
    }
    QWidget *editor(int fieldId) const
    {
        const auto widgets = m_page->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (widget->property("WIDGET_FIELDID_PROPERTY").toInt() == fieldId
                && (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget))
                && widget->parent() == m_page)
                return widget;
        }
        return nullptr;
    }
    VLabel *label(int fieldId) const
    {
        const auto labels = m_page->findChildren<VLabel *>();
        for (VLabel *label : labels) {
            if (label->property("WIDGET_FIELDID_PROPERTY").toInt() == fieldId)
                return label;
        }
        return nullptr;
    }
    void chooseCategory(int id)
    {
        auto *combo = child<QComboBox>("m_categoryCombo");
        combo->setCurrentIndex(combo->findData(id, Qt::UserRole));
        Q_EMIT combo->activated(combo->currentIndex());
        QTRY_COMPARE(label(id == 4 ? 404 : 503) != nullptr, true);
    }
    QModelIndex tagIndex(const QString &text) const
    {
        auto *model = qobject_cast<VContactTagModel *>(child<VTagView>("m_tagView")->model());
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (model->tagForIndex(index).text() == text)
                return index;
        }
        return QModelIndex();
    }
    bool isTagSelected(const QString &text) const
    {
        return child<VTagView>("m_tagView")->selectionModel()->isSelected(tagIndex(text));
    }
    QStringList keywordSet() const
    {
        QStringList list = child<QLineEdit>("m_keywordEdit")
                               ->text()
                               .split(QStringLiteral(", "), Qt::SkipEmptyParts);
        list.sort();
        return list;
    }

    std::unique_ptr<QWidget> m_window;
    VSearchContactDialogPageDossaSearch *m_page = nullptr;
    TestCategory *m_chat = nullptr;
    TestCategory *m_flirt = nullptr;
};

void tst_VSearchContactDialogPageDossaSearch::initTestCase()
{
    VSearchContactDialogView::setFactory(
        [](QWidget *parent) { return new TestSearchView(parent); });
    VSearchContactDialogDossa::setFactory([] {
        s_searchDossa = new TestDossa;
        return s_searchDossa;
    });
    QVERIFY(VSearchContactDialogDossa::instance());
    m_chat = new TestCategory(1, QStringLiteral("Twirl chat"));
    m_chat->m_properties = { new TestProperty(107, QStringLiteral("City")),
        new TestProperty(503, QStringLiteral("Family status"),
            { { 1, QStringLiteral("single") }, { 2, QStringLiteral("married") } }),
        new TestProperty(111, QStringLiteral("Hobbies")) };
    m_chat->m_tags = { { QStringLiteral("Games"), 3 } };
    m_flirt = new TestCategory(4, QStringLiteral("Flirt chat"));
    m_flirt->m_properties = { new TestProperty(114, QStringLiteral("Country"), {}, false,
                                  { QStringLiteral("Germany"), QStringLiteral("Austria") }),
        new TestProperty(10000, QStringLiteral("Age"), ageChoiceMap()),
        new TestProperty(107, QStringLiteral("City")),
        new TestProperty(101, QStringLiteral("Gender"),
            { { 1, VExtendedProfileDefinition::genderToString(1) },
                { 2, VExtendedProfileDefinition::genderToString(2) } }),
        new TestProperty(404, QStringLiteral("Family status"),
            { { 1, QStringLiteral("single") }, { 2, QStringLiteral("divorced") } }, true) };
    m_flirt->m_tags = { { QStringLiteral("Music"), 12 }, { QStringLiteral("Sports"), 4 },
        { QStringLiteral("Cooking"), 200 } };
    s_searchDossa->m_categories = { m_chat, m_flirt };
}

void tst_VSearchContactDialogPageDossaSearch::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(588, 463);
    m_page = new VSearchContactDialogPageDossaSearch(m_window.get());
    m_page->resize(588, 463);
    m_window->show();
    m_page->show();
    // The page asks for the categories; the list arrives queued and selects the flirt one.
    QTRY_COMPARE(child<QComboBox>("m_categoryCombo")->currentData(Qt::UserRole).toInt(), 4);
    QTRY_VERIFY(label(404));
}

void tst_VSearchContactDialogPageDossaSearch::cleanup()
{
    m_window.reset();
    m_page = nullptr;
}

void tst_VSearchContactDialogPageDossaSearch::buildsTheEditorsOfTheCategory()
{
    QVERIFY(s_searchDossa->areCategoriesBuilt());
    auto *combo = child<QComboBox>("m_categoryCombo");
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Flirt chat")); // sorted by name
    QVERIFY(combo->font().bold());

    // Gender shares its row with the age selector; the age has no label of its own.
    QCOMPARE(label(101)->text(), QStringLiteral("Gender / Age"));
    QVERIFY(!label(10000));
    auto *age = qobject_cast<QComboBox *>(editor(10000));
    QVERIFY(age);
    QVERIFY(!age->isEditable());
    QCOMPARE(age->count(), 7);
    QCOMPARE(age->itemText(0), QString());
    QCOMPARE(age->itemData(0).toInt(), -1);
    QCOMPARE(age->itemText(6), QStringLiteral("60 and older"));
    QCOMPARE(age->itemData(6).toInt(), 5);
    QCOMPARE(age->currentIndex(), -1);

    auto *gender = qobject_cast<QComboBox *>(editor(101));
    QVERIFY(gender);
    QCOMPARE(gender->itemText(1), QStringLiteral("Female")); // sorted by text
    QCOMPARE(gender->itemData(1).toInt(), 2);
    auto *family = qobject_cast<QComboBox *>(editor(404));
    QVERIFY(family->isEditable());
    QCOMPARE(family->count(), 2); // an editable choice has no empty item
    QCOMPARE(family->itemText(0), QStringLiteral("divorced"));

    auto *country = qobject_cast<QLineEdit *>(editor(114));
    QVERIFY(country);
    QVERIFY(country->completer());
    QCOMPARE(country->completer()->caseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(!qobject_cast<QLineEdit *>(editor(107))->completer());

    // Tags with their counts, sorted.
    auto *tags = qobject_cast<VContactTagModel *>(child<VTagView>("m_tagView")->model());
    QVERIFY(tags);
    const VTagList list = tags->tagList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).text(), QStringLiteral("Cooking"));
    QCOMPARE(list.at(0).count(), 200);
    QCOMPARE(list.at(0).maxCount(), 150);
    QCOMPARE(list.at(2).text(), QStringLiteral("Sports"));

    // Tab order: combo, editors in label order (gender first; family status and country last).
    QCOMPARE(combo->nextInFocusChain(), editor(101));
}

void tst_VSearchContactDialogPageDossaSearch::requestsTagsOnceAndShowsNewAccounts()
{
    QCOMPARE(s_searchDossa->m_tagRequests, 1);
    m_page->hide();
    m_page->show();
    QCOMPARE(s_searchDossa->m_tagRequests, 1);

    auto *noobs = m_page->findChild<TestSearchView *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(noobs);
    QVERIFY(noobs->isVisible());
    QCOMPARE(noobs->m_columns, 30);
    QCOMPARE(noobs->m_rows, 1);
    QCOMPARE(noobs->focusPolicy(), Qt::NoFocus);
    QCOMPARE(noobs->m_source.data(), m_flirt->m_noobsModels.last().data());

    QSignalSpy switches(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    auto *info = new TestProfileInfo(QStringLiteral("newbie"));
    Q_EMIT m_flirt->m_noobsModels.last()->signalOnProfile(info);
    QCOMPARE(switches.size(), 1);
    QCOMPARE(switches.first().at(0).toString(),
        QStringLiteral("vorlyn::VSearchContactDialogPageProfile"));
    QCOMPARE(switches.first().at(1).toULongLong(), qulonglong(quintptr(info)));
    delete info;

    // Another category gets its own list; the old one goes with its view.
    QPointer<TestResultModel> flirtNoobs = m_flirt->m_noobsModels.last();
    chooseCategory(1);
    QVERIFY(flirtNoobs.isNull());
    noobs = m_page->findChild<TestSearchView *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(noobs->m_source.data(), m_chat->m_noobsModels.last().data());
}

void tst_VSearchContactDialogPageDossaSearch::searchSendsTrimmedKeywordsAndConditions()
{
    QSignalSpy switches(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    child<QLineEdit>("m_keywordEdit")->setText(QStringLiteral("  tennis , ,chess,, x y  "));
    qobject_cast<QLineEdit *>(editor(107))->setText(QStringLiteral("Bonn"));
    auto *gender = qobject_cast<QComboBox *>(editor(101));
    gender->setCurrentIndex(gender->findData(2));
    child<QCheckBox>("m_onlyOnlineCheck")->setChecked(true);
    const int before = int(m_flirt->m_searches.size());
    QTRY_VERIFY(child<QPushButton>("m_startSearchButton1")->isEnabled());
    child<QPushButton>("m_startSearchButton1")->click();
    QCOMPARE(m_flirt->m_searches.size(), before); // queued
    QTRY_COMPARE(m_flirt->m_searches.size(), before + 1);

    const TestCategory::Search search = m_flirt->m_searches.last();
    QCOMPARE(search.keywords, QStringList({ "tennis", "chess", "x y" }));
    QCOMPARE(search.conditions.size(), 2);
    QCOMPARE(search.conditions.value(107), QStringLiteral("Bonn"));
    QCOMPARE(search.conditions.value(101), QStringLiteral("Female"));
    QVERIFY(search.onlyOnline);
    QVERIFY(!search.onlyPicture);
    QCOMPARE(search.ageFrom, -1);
    QCOMPARE(search.ageTo, -1);

    QCOMPARE(switches.size(), 1);
    QCOMPARE(switches.first().at(0).toString(),
        QStringLiteral("vorlyn::VSearchContactDialogPageDossaResult"));
    QCOMPARE(switches.first().at(1).toULongLong(),
        qulonglong(quintptr(m_flirt->m_searchModels.last().data())));
    delete m_flirt->m_searchModels.last().data(); // nobody took it over here
}

void tst_VSearchContactDialogPageDossaSearch::ageClassBecomesYears_data()
{
    QTest::addColumn<int>("ageClass");
    QTest::addColumn<bool>("searches");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("empty item: no search") << -1 << false << -1 << -1;
    QTest::newRow("18 - 22") << 0 << true << 18 << 22;
    QTest::newRow("60 and older") << 5 << true << 60 << -1;
}

void tst_VSearchContactDialogPageDossaSearch::ageClassBecomesYears()
{
    QFETCH(int, ageClass);
    QFETCH(bool, searches);
    QFETCH(int, from);
    QFETCH(int, to);
    auto *age = qobject_cast<QComboBox *>(editor(10000));
    age->setCurrentIndex(age->findData(ageClass));
    QSignalSpy switches(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    const int before = int(m_flirt->m_searches.size());
    // The second start button (hidden by the layout) starts the same search.
    child<QPushButton>("m_startSearchButton2")->click();
    QCoreApplication::processEvents();
    QTRY_COMPARE(m_flirt->m_searches.size(), before + (searches ? 1 : 0));
    QCOMPARE(switches.size(), searches ? 1 : 0);
    if (!searches)
        return;
    QCOMPARE(m_flirt->m_searches.last().ageFrom, from);
    QCOMPARE(m_flirt->m_searches.last().ageTo, to);
    QVERIFY(m_flirt->m_searches.last().conditions.isEmpty());
    QVERIFY(m_flirt->m_searches.last().keywords.isEmpty());
    delete m_flirt->m_searchModels.last().data();
}

void tst_VSearchContactDialogPageDossaSearch::searchButtonFollowsTheInputs()
{
    auto *button = child<QPushButton>("m_startSearchButton1");
    QVERIFY(!button->isEnabled());
    child<QLineEdit>("m_keywordEdit")->setText(QStringLiteral("x"));
    QTRY_VERIFY(button->isEnabled());
    child<QLineEdit>("m_keywordEdit")->clear();
    QTRY_VERIFY(!button->isEnabled());
    qobject_cast<QComboBox *>(editor(404))->setEditText(QStringLiteral("free text"));
    QTRY_VERIFY(button->isEnabled());
    qobject_cast<QComboBox *>(editor(404))->setEditText(QString());
    QTRY_VERIFY(!button->isEnabled());
    // Selecting a tag fills the keyword edit, and so enables the button.
    child<VTagView>("m_tagView")
        ->selectionModel()
        ->select(tagIndex(QStringLiteral("Music")), QItemSelectionModel::Select);
    QCOMPARE(child<QLineEdit>("m_keywordEdit")->text(), QStringLiteral("Music"));
    QTRY_VERIFY(button->isEnabled());
}

void tst_VSearchContactDialogPageDossaSearch::keywordsSelectTagsOnExactMatch()
{
    auto *edit = child<QLineEdit>("m_keywordEdit");
    edit->setText(QStringLiteral("music, Sports , hiking"));
    QTRY_VERIFY(isTagSelected(QStringLiteral("Sports")));
    QVERIFY(!isTagSelected(QStringLiteral("Music"))); // letter case differs
    QVERIFY(!isTagSelected(QStringLiteral("Cooking")));
    QCOMPARE(edit->text(), QStringLiteral("music, Sports , hiking")); // the edit is the source

    edit->setText(QStringLiteral("hiking"));
    QTRY_VERIFY(!isTagSelected(QStringLiteral("Sports")));
}

void tst_VSearchContactDialogPageDossaSearch::tagSelectionRewritesTheKeywords()
{
    auto *edit = child<QLineEdit>("m_keywordEdit");
    auto *selection = child<VTagView>("m_tagView")->selectionModel();
    edit->setText(QStringLiteral("music, hiking, Sports"));
    QTRY_VERIFY(isTagSelected(QStringLiteral("Sports")));

    // Selecting "Music" replaces "music" by the tag's own text.
    selection->select(tagIndex(QStringLiteral("Music")), QItemSelectionModel::Select);
    QCOMPARE(keywordSet(), QStringList({ "Music", "Sports", "hiking" }));

    // Deselecting every tag drops the tag keywords and keeps the others.
    selection->clearSelection();
    QCOMPARE(edit->text(), QStringLiteral("hiking"));
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), QStringLiteral("hiking"));
}

void tst_VSearchContactDialogPageDossaSearch::openPageChoosesTheCategory_data()
{
    QTest::addColumn<QVariant>("parameter");
    QTest::addColumn<int>("category");
    QTest::newRow("invalid") << QVariant() << 1;
    QTest::newRow("zero") << QVariant(0) << 1;
    QTest::newRow("text") << QVariant(QStringLiteral("flirt")) << 1;
    QTest::newRow("number 4") << QVariant(4) << 4;
    QTest::newRow("unknown keeps the current") << QVariant(9) << 4;
    QTest::newRow("map without type") << QVariant(QVariantMap()) << 1;
    QTest::newRow("map with type 0")
        << QVariant(QVariantMap { { QStringLiteral("profiletype"), 0 } }) << 1;
    QTest::newRow("map with type 4")
        << QVariant(QVariantMap { { QStringLiteral("profiletype"), 4 } }) << 4;
}

void tst_VSearchContactDialogPageDossaSearch::openPageChoosesTheCategory()
{
    QFETCH(QVariant, parameter);
    QFETCH(int, category);
    QSignalSpy switches(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    m_page->openPage(parameter);
    QCOMPARE(child<QComboBox>("m_categoryCombo")->currentData(Qt::UserRole).toInt(), category);
    QVERIFY(label(category == 4 ? 404 : 503)); // rebuilt at once while shown
    QCoreApplication::processEvents();
    QCOMPARE(switches.size(), 0);
}

void tst_VSearchContactDialogPageDossaSearch::openPageCanSearchAtOnce()
{
    m_page->openPage(1);
    QTRY_VERIFY(label(503));
    QSignalSpy switches(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    const int before = int(m_flirt->m_searches.size());
    m_page->openPage(QVariantMap { { QStringLiteral("profiletype"), 4 },
        { QStringLiteral("searchtext"), QStringLiteral("Music, cats") },
        { QStringLiteral("searchimmediately"), true } });
    QCOMPARE(child<QComboBox>("m_categoryCombo")->currentData(Qt::UserRole).toInt(), 4);
    QCOMPARE(child<QLineEdit>("m_keywordEdit")->text(), QStringLiteral("Music, cats"));
    QCOMPARE(m_flirt->m_searches.size(), before + 1);
    QCOMPARE(m_flirt->m_searches.last().keywords, QStringList({ "Music", "cats" }));
    QCOMPARE(switches.size(), 1);
    QCOMPARE(switches.first().at(0).toString(),
        QStringLiteral("vorlyn::VSearchContactDialogPageDossaResult"));
    delete m_flirt->m_searchModels.last().data();
}

void tst_VSearchContactDialogPageDossaSearch::comboChoiceClearsKeywordsButTagsKeepThem()
{
    auto *edit = child<QLineEdit>("m_keywordEdit");
    edit->setText(QStringLiteral("Sports, cats"));
    QTRY_VERIFY(isTagSelected(QStringLiteral("Sports")));

    // Tags arriving for the category rebuild the page and keep the keywords.
    m_flirt->setTags({ { QStringLiteral("Sports"), 8 }, { QStringLiteral("Dancing"), 1 } });
    QTRY_VERIFY(tagIndex(QStringLiteral("Dancing")).isValid());
    QCOMPARE(edit->text(), QStringLiteral("Sports, cats"));
    QVERIFY(isTagSelected(QStringLiteral("Sports")));

    chooseCategory(1);
    QCOMPARE(edit->text(), QString());
    QVERIFY(tagIndex(QStringLiteral("Games")).isValid());
}

void tst_VSearchContactDialogPageDossaSearch::savesAndRestoresTheInputs()
{
    chooseCategory(1);
    auto *combo = child<QComboBox>("m_categoryCombo");
    auto *edit = child<QLineEdit>("m_keywordEdit");
    edit->setText(QStringLiteral("Games, chess"));
    qobject_cast<QLineEdit *>(editor(107))->setText(QStringLiteral("Köln"));
    auto *family = qobject_cast<QComboBox *>(editor(503));
    family->setCurrentIndex(family->findData(2));
    child<QCheckBox>("m_onlyPictureCheck")->setChecked(true);
    QCoreApplication::processEvents();

    const QVariant state = m_page->saveState();
    QCOMPARE(state.metaType().id(), int(QMetaType::QVariantMap));
    const QVariantMap map = state.toMap();
    QCOMPARE(QSet<QString>(map.keyBegin(), map.keyEnd()),
        QSet<QString>(
            { "categorycombo", "keywordedit", "propwidget#City", "propwidget#Family status",
                "propwidget#Hobbies", "onlyonlinecheck", "onlypicturecheck" }));
    QCOMPARE(map.value("keywordedit").toString(), QStringLiteral("Games, chess"));
    QCOMPARE(map.value("propwidget#City").toString(), QStringLiteral("Köln"));

    // Change everything, then restore.
    edit->clear();
    qobject_cast<QLineEdit *>(editor(107))->clear();
    family->setCurrentIndex(-1);
    child<QCheckBox>("m_onlyPictureCheck")->setChecked(false);
    combo->setCurrentIndex(combo->findData(4));
    QCoreApplication::processEvents();
    m_page->restoreState(state);
    QCOMPARE(combo->currentData(Qt::UserRole).toInt(), 1);
    QCOMPARE(edit->text(), QStringLiteral("Games, chess"));
    QVERIFY(isTagSelected(QStringLiteral("Games")));
    QCOMPARE(qobject_cast<QLineEdit *>(editor(107))->text(), QStringLiteral("Köln"));
    QCOMPARE(family->currentData().toInt(), 2);
    QVERIFY(child<QCheckBox>("m_onlyPictureCheck")->isChecked());
    QVERIFY(child<QPushButton>("m_startSearchButton1")->isEnabled());

    // A flirt state carries the age selector under its own key.
    chooseCategory(4);
    auto *age = qobject_cast<QComboBox *>(editor(10000));
    age->setCurrentIndex(3);
    const QVariantMap flirt = m_page->saveState().toMap();
    QCOMPARE(flirt.value("propwidget#oldmansrevenge").toInt(), 3);
    QVERIFY(flirt.contains("propwidget#Gender / Age"));
    age->setCurrentIndex(0);
    m_page->restoreState(flirt);
    QCOMPARE(age->currentIndex(), 3);

    // Anything but a map is ignored.
    m_page->restoreState(QVariant(QStringLiteral("state")));
    m_page->restoreState(QVariant());
    QCOMPARE(age->currentIndex(), 3);
    m_page->releaseState(state);
}

void tst_VSearchContactDialogPageDossaSearch::layoutFollowsTheFormulas()
{
    // With labels no wider than the least label column, the column is 78 pixels wide.
    int widest = 0;
    for (auto *label : m_page->findChildren<VLabel *>()) {
        if (label->property("WIDGET_FIELDID_PROPERTY").isValid()
            || label->objectName() == "m_categoryLabel" || label->objectName() == "m_keywordLabel")
            widest = std::max(widest, label->sizeHint().width());
    }
    const int lw = std::max(78, widest);
    const int cw = (588 - 2 * lw - 68) / 2;
    const int eh = child<QLineEdit>("m_keywordEdit")->sizeHint().height();
    if (lw == 78)
        QCOMPARE(cw, 182);
    QCOMPARE(child<QComboBox>("m_categoryCombo")->geometry(), QRect(lw + 30, 38, cw, eh));
    QCOMPARE(label(404)->x(), cw + lw + 30);
    QCOMPARE(label(404)->y(), eh + 46);
    QCOMPARE(label(114)->x(), cw + lw + 30);
    QCOMPARE(label(114)->y(), eh + 46 + eh + 8);
    QCOMPARE(editor(404)->x(), cw + lw + 30 + lw + 14);
    QCOMPARE(child<QPushButton>("m_startSearchButton1")->x(), cw + 2 * lw + 43);
    // The form fixes the button's width; the layout cannot widen it beyond.
    QCOMPARE(child<QPushButton>("m_startSearchButton1")->width(), std::min(cw + 2, 146));

    // Gender first in the left column, narrowed by 100, the age selector at its old end.
    QCOMPARE(label(101)->pos(), QPoint(23, eh + 46));
    QCOMPARE(editor(101)->geometry(), QRect(23 + lw + 7, eh + 46, cw - 100, eh));
    QCOMPARE(editor(10000)->geometry(), QRect(23 + lw + 7 + cw - 95, eh + 46, 96, eh));
    QCOMPARE(label(107)->pos(), QPoint(23, eh + 46 + eh + 8));

    // Five entries: two rows, keywords on the second.
    const int y1 = eh + 46 + 2 * (eh + 8);
    QCOMPARE(child<QLineEdit>("m_keywordEdit")->geometry(), QRect(lw + 30, y1 - eh - 8, cw, eh));
    for (const char *hidden : { "m_headerLabel2", "m_headerLabel3", "m_separatorLine2",
             "m_toggleButton", "m_startSearchButton2" })
        QVERIFY2(!child<QWidget>(hidden)->isVisible(), hidden);
    QVERIFY(child<VTagView>("m_tagView")->isVisible());
    QVERIFY(child<QFrame>("m_separatorLine1")->isVisible());

    // The new accounts sit at the bottom, their header above them.
    auto *noobs = m_page->findChild<TestSearchView *>(QString(), Qt::FindDirectChildrenOnly);
    const int P = noobs->sizeHint().height();
    QCOMPARE(noobs->geometry(), QRect(17, 463 - P - 16, 588 - 17, P));
    QCOMPARE(
        child<VLabel>("m_headerLabel4")->geometry(), QRect(23, 463 - P - 16 - eh, 588 - 47, eh));
}

void tst_VSearchContactDialogPageDossaSearch::lowPageHidesTheTagView()
{
    m_window->resize(588, 300);
    m_page->resize(588, 300);
    QVERIFY(!child<VTagView>("m_tagView")->isVisible());
    QVERIFY(!child<QFrame>("m_separatorLine1")->isVisible());
    m_page->resize(588, 900);
    QVERIFY(child<VTagView>("m_tagView")->isVisible());
    QVERIFY(child<QFrame>("m_separatorLine1")->isVisible());
}

void tst_VSearchContactDialogPageDossaSearch::categoryModelFollowsTheSingleton()
{
    VSearchContactDialogDossaCategoryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("Twirl chat"));
    QCOMPARE(model.data(model.index(1), Qt::UserRole).toInt(), 4);
    QCOMPARE(model.data(model.index(1), Qt::DecorationRole).value<QPixmap>().size(), QSize(24, 24));
    QVERIFY(!model.data(model.index(0), Qt::ToolTipRole).isValid());

    // A category's change keeps the rows; a changed list resets them.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    Q_EMIT s_searchDossa->signalOnChanged();
    QCOMPARE(resets.size(), 0);
    QCOMPARE(changes.size(), 1);

    auto *extra = new TestCategory(7, QStringLiteral("Extra"));
    s_searchDossa->m_categories.append(extra);
    Q_EMIT s_searchDossa->signalOnChanged();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowCount(), 3);
    s_searchDossa->m_categories.removeLast();
    delete extra;
    Q_EMIT s_searchDossa->signalOnChanged();
    QCOMPARE(model.rowCount(), 2);
}

QTEST_MAIN(tst_VSearchContactDialogPageDossaSearch)
#include "tst_vsearchcontactdialogpagedossasearch.moc"
