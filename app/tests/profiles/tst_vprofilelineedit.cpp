// The address book's two-value line edits: a text value and a language list of a contact, in
// every arrival order of published and private values, with typing and the language picker.

#include "profileeditortestutil.h"
#include "referencedatafeed.h"
#include "vprofilelanguageslineedit.h"
#include "vprofilelineedit.h"
#include "vstyle.h"

#include <QtTest>

using namespace vorlyn;
using profileeditortest::kEmptyOriginal;
using profileeditortest::originalData;
using profileeditortest::shownToolTip;

namespace {

VLanguageList languagesOf(const QString &ids)
{
    VLanguageList list;
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << VLanguage(id.toUInt());
    return list;
}

QString idsOf(const VLanguageList &list)
{
    QStringList ids;
    for (const VLanguage &language : list)
        ids << QString::number(language.id());
    return ids.join(QLatin1Char(','));
}

} // namespace

class tst_VProfileLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void textFollowsValues_data();
    void textFollowsValues();
    void clearValuesForgetsBothValues();
    void languagesFollowValues_data();
    void languagesFollowValues();
    void languagesClearValues();
};

void tst_VProfileLineEdit::initTestCase()
{
    VBaseData::provideLanguages(
        { { 1031, QStringLiteral("German") }, { 1036, QStringLiteral("French") },
            { 1040, QStringLiteral("Italian") }, { 1049, QStringLiteral("<Russian>") } });
}

void tst_VProfileLineEdit::textFollowsValues_data()
{
    QTest::addColumn<bool>("hint");
    // "g:<text>" published, "p:<text>" private value, "type:<text>" the user replaces the text,
    // "clear" the user deletes all text.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("privateText");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("toolTip");

    const QString berlin = originalData(QStringLiteral("Berlin"));
    QTest::newRow("global alone") << true << QStringList { "g:Berlin" } << "Berlin"
                                  << "" << false << "";
    QTest::newRow("global then private")
        << true << QStringList { "g:Berlin", "p:Hamburg" } << "Hamburg"
        << "Hamburg" << true << berlin;
    QTest::newRow("private then global")
        << true << QStringList { "p:Hamburg", "g:Berlin" } << "Hamburg"
        << "Hamburg" << true << berlin;
    QTest::newRow("equal, global then private")
        << true << QStringList { "g:Berlin", "p:Berlin" } << "Berlin"
        << "" << false << "";
    QTest::newRow("equal, private then global")
        << true << QStringList { "p:Berlin", "g:Berlin" } << "Berlin"
        << "" << false << "";
    QTest::newRow("empty values") << true << QStringList { "g:", "p:" } << ""
                                  << "" << false << "";
    QTest::newRow("empty private keeps the shown text")
        << true << QStringList { "g:Berlin", "p:" } << "Berlin"
        << "" << false << "";
    QTest::newRow("private without global") << true << QStringList { "p:Hamburg" } << "Hamburg"
                                            << "Hamburg" << true << kEmptyOriginal;
    QTest::newRow("typed") << true << QStringList { "g:Berlin", "type:Bonn" } << "Bonn"
                           << "Bonn" << true << berlin;
    QTest::newRow("typed the published value")
        << true << QStringList { "g:Berlin", "p:Hamburg", "type:Berlin" } << "Berlin"
        << "" << false << "";
    QTest::newRow("cleared brings the published value back")
        << true << QStringList { "g:Berlin", "p:Hamburg", "clear" } << "Berlin"
        << "" << false << "";
    QTest::newRow("hint off") << false << QStringList { "g:Berlin", "p:Hamburg" } << "Hamburg"
                              << "Hamburg" << false << "";
    QTest::newRow("published text is shown as typed")
        << true << QStringList { "g:<b>x</b>", "type:y" } << "y"
        << "y" << true << originalData(QStringLiteral("<b>x</b>"));
}

void tst_VProfileLineEdit::textFollowsValues()
{
    QFETCH(bool, hint);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, privateText);
    QFETCH(bool, marked);
    QFETCH(QString, toolTip);

    VProfileLineEdit edit;
    edit.setOriginalDataHintEnabled(hint);
    for (const QString &step : steps) {
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("g:"))) {
            edit.setText(arg, Vo::ContactGlobalValue);
        } else if (step.startsWith(QLatin1String("p:"))) {
            edit.setText(arg, Vo::ContactPrivateValue);
        } else if (step.startsWith(QLatin1String("type:"))) {
            edit.selectAll();
            QTest::keyClicks(&edit, arg);
        } else if (step == QLatin1String("clear")) {
            edit.selectAll();
            QTest::keyClick(&edit, Qt::Key_Backspace);
        }
    }
    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.privateText(), privateText);
    QCOMPARE(VStyle::isAttentionOnWidget(&edit), marked);
    QCOMPARE(shownToolTip(edit.toolTip()), toolTip);
}

void tst_VProfileLineEdit::clearValuesForgetsBothValues()
{
    VProfileLineEdit edit;
    edit.setText(QStringLiteral("Berlin"), Vo::ContactGlobalValue);
    edit.setText(QStringLiteral("Hamburg"), Vo::ContactPrivateValue);
    QVERIFY(VStyle::isAttentionOnWidget(&edit));
    edit.clearValues();
    QCOMPARE(edit.text(), QString());
    QCOMPARE(edit.privateText(), QString());
    QVERIFY(!VStyle::isAttentionOnWidget(&edit));
    QVERIFY(edit.toolTip().isEmpty());
    // The next contact's published value is not taken for a private one.
    edit.setText(QStringLiteral("Rome"), Vo::ContactGlobalValue);
    QCOMPARE(edit.text(), QStringLiteral("Rome"));
    QCOMPARE(edit.privateText(), QString());
    QVERIFY(!VStyle::isAttentionOnWidget(&edit));
}

void tst_VProfileLineEdit::languagesFollowValues_data()
{
    QTest::addColumn<bool>("hint");
    // "g:<ids>" published list, "p:<ids>" private list, "pick:<ids>" the picker's result.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("privateIds");
    QTest::addColumn<QString>("languageIds");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("toolTip");

    const QString published = originalData(QStringLiteral("German, French"));
    QTest::newRow("global alone") << true << QStringList { "g:1031,1036" } << "German, French"
                                  << ""
                                  << "1031,1036" << false << "";
    QTest::newRow("global then private")
        << true << QStringList { "g:1031,1036", "p:1040" } << "Italian"
        << "1040"
        << "1040" << true << published;
    QTest::newRow("private then global")
        << true << QStringList { "p:1040", "g:1031,1036" } << "Italian"
        << "1040"
        << "1040" << true << published;
    QTest::newRow("same languages in another order, global first")
        << true << QStringList { "g:1031,1036", "p:1036,1031" } << "German, French"
        << ""
        << "1031,1036" << false << "";
    QTest::newRow("same languages in another order, private first")
        << true << QStringList { "p:1036,1031", "g:1031,1036" } << "German, French"
        << ""
        << "1031,1036" << false << "";
    QTest::newRow("empty values") << true << QStringList { "g:", "p:" } << ""
                                  << ""
                                  << "" << false << "";
    QTest::newRow("empty private list keeps the shown text")
        << true << QStringList { "g:1031", "p:1040", "p:" } << "Italian"
        << ""
        << "1031" << false << "";
    QTest::newRow("private without global") << true << QStringList { "p:1040" } << "Italian"
                                            << "1040"
                                            << "1040" << true << kEmptyOriginal;
    QTest::newRow("picked") << true << QStringList { "g:1031", "pick:1031,1040" }
                            << "German, Italian"
                            << "1031,1040"
                            << "1031,1040" << true << originalData(QStringLiteral("German"));
    QTest::newRow("picked the published languages")
        << true << QStringList { "g:1031,1036", "pick:1040", "pick:1036,1031" } << "German, French"
        << ""
        << "1031,1036" << false << "";
    QTest::newRow("picked nothing")
        << true << QStringList { "g:1031", "pick:1040", "pick:" } << "German"
        << ""
        << "1031" << false << "";
    QTest::newRow("hint off") << false << QStringList { "g:1031", "p:1040" } << "Italian"
                              << "1040"
                              << "1040" << false << "";
    QTest::newRow("published names are shown as typed")
        << true << QStringList { "g:1049", "p:1040" } << "Italian"
        << "1040"
        << "1040" << true << originalData(QStringLiteral("<Russian>"));
}

void tst_VProfileLineEdit::languagesFollowValues()
{
    QFETCH(bool, hint);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, privateIds);
    QFETCH(QString, languageIds);
    QFETCH(bool, marked);
    QFETCH(QString, toolTip);

    VProfileLanguagesLineEdit edit;
    edit.setReadOnly(true);
    edit.setOriginalDataHintEnabled(hint);
    for (const QString &step : steps) {
        const VLanguageList list = languagesOf(step.section(QLatin1Char(':'), 1));
        if (step.startsWith(QLatin1String("g:")))
            edit.setLanguages(list, Vo::ContactGlobalValue);
        else if (step.startsWith(QLatin1String("p:")))
            edit.setLanguages(list, Vo::ContactPrivateValue);
        else if (step.startsWith(QLatin1String("pick:")))
            edit.setPrivateLanguages(list);
    }
    QCOMPARE(edit.text(), shown);
    QCOMPARE(idsOf(edit.privateLanguages()), privateIds);
    QCOMPARE(idsOf(edit.languages()), languageIds);
    QCOMPARE(VStyle::isAttentionOnWidget(&edit), marked);
    QCOMPARE(shownToolTip(edit.toolTip()), toolTip);
    QCOMPARE(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(51, 51, 51));
}

void tst_VProfileLineEdit::languagesClearValues()
{
    VProfileLanguagesLineEdit edit;
    edit.setLanguages(languagesOf(QStringLiteral("1031")), Vo::ContactGlobalValue);
    edit.setPrivateLanguages(languagesOf(QStringLiteral("1040")));
    QVERIFY(VStyle::isAttentionOnWidget(&edit));
    edit.clearValues();
    QCOMPARE(edit.text(), QString());
    QVERIFY(edit.languages().isEmpty());
    QVERIFY(edit.privateLanguages().isEmpty());
    QVERIFY(!VStyle::isAttentionOnWidget(&edit));
    QVERIFY(edit.toolTip().isEmpty());
}

QTEST_MAIN(tst_VProfileLineEdit)
#include "tst_vprofilelineedit.moc"
