// The partner-profile search page over the real categories record at the local test service:
// the page builds the categories, asks for their tags and suggestions once per run and shows
// what the suggestion cache answered.

#include "referencedatafeed.h"
#include "searchpanestestsupport.h"

#include "vcontacttagmodel.h"
#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogpagedossasearch.h"
#include "vtagview.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace searchpanestest;

class tst_PartnerSearchPageCategories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void pageShowsTheServersTagsAndSuggestions();

private:
    QWidget *editor(QWidget *page, int fieldId) const
    {
        const auto widgets = page->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (widget->property("WIDGET_FIELDID_PROPERTY").toInt() == fieldId
                && (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget))
                && widget->parent() == page)
                return widget;
        }
        return nullptr;
    }
    static QStringList tagTexts(QWidget *page)
    {
        auto *model = qobject_cast<VContactTagModel *>(
            page->findChild<VTagView *>(QStringLiteral("m_tagView"))->model());
        QStringList texts;
        if (!model)
            return texts;
        const VTagList list = model->tagList();
        for (const VTag &tag : list)
            texts << tag.text();
        texts.sort();
        return texts;
    }
};

void tst_PartnerSearchPageCategories::cleanup()
{
    delete VSearchContactDialogDossa::instance();
}

void tst_PartnerSearchPageCategories::pageShowsTheServersTagsAndSuggestions()
{
    // Without a country table the country is free text, completed from the suggestions.
    VBaseData::clearCountries();
    Session session;
    QVERIFY(session.start());
    session.profiles().setTags(
        4, { { QStringLiteral("Music"), 51 }, { QStringLiteral("Jazz"), 510 } });
    session.profiles().setTags(1, { { QStringLiteral("Games"), 255 } });
    session.profiles().setSuggestions(
        4, { { 114, { QStringLiteral("Germany"), QStringLiteral("Austria") } } });
    delete VSearchContactDialogDossa::instance();

    auto window = std::make_unique<QWidget>();
    window->resize(588, 463);
    auto *page = new VSearchContactDialogPageDossaSearch(window.get());
    page->resize(588, 463);
    window->show();
    page->show();
    VSearchContactDialogDossa *record = VSearchContactDialogDossa::instance();
    QTRY_VERIFY(record->categoriesCreated());
    QVERIFY(record->serverDataRequested());
    auto *combo = page->findChild<QComboBox *>(QStringLiteral("m_categoryCombo"));
    QTRY_COMPARE(combo->count(), 2);
    combo->setCurrentIndex(combo->findData(4, Qt::UserRole));
    Q_EMIT combo->activated(combo->currentIndex());

    QTRY_COMPARE(tagTexts(page), QStringList({ QStringLiteral("Jazz"), QStringLiteral("Music") }));
    QTRY_VERIFY(qobject_cast<QLineEdit *>(editor(page, 114))
        && qobject_cast<QLineEdit *>(editor(page, 114))->completer());
    auto *completions = qobject_cast<QStringListModel *>(
        qobject_cast<QLineEdit *>(editor(page, 114))->completer()->model());
    QVERIFY(completions);
    QCOMPARE(completions->stringList(),
        QStringList({ QStringLiteral("Germany"), QStringLiteral("Austria") }));
    // Gender offers its two choices.
    auto *gender = qobject_cast<QComboBox *>(editor(page, 101));
    QVERIFY(gender);
    QVERIFY(gender->findText(QStringLiteral("Female")) >= 0);

    // Once per run: showing the page again asks nothing more.
    QCOMPARE(session.service->receivedCount(65, 1), 2);
    QCOMPARE(session.service->receivedCount(65, 2), 2);
    page->hide();
    page->show();
    QTest::qWait(50);
    QCOMPARE(session.service->receivedCount(65, 2), 2);
    window.reset();
}

QTEST_MAIN(tst_PartnerSearchPageCategories)
#include "tst_partnersearchpagecategories.moc"
