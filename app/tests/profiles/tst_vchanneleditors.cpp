// The two channel editors (a plain line edit and the phone-number edit) through the interface
// their owners use, in every arrival order of published and private values and with typing.

#include "profileeditortestutil.h"
#include "referencedatafeed.h"
#include "vchannellineedit.h"
#include "vprofilephoneedit.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QtTest>

using namespace vorlyn;
using profileeditortest::kEmptyOriginal;
using profileeditortest::originalData;
using profileeditortest::shownToolTip;

namespace {

// Steps: "g:<text>" published value, "p:<text>" stored private value, "type:<text>" the user
// replaces the text by typing, "clear" the user deletes all text, "accept" the owner saved.
void run(QLineEdit *edit, VChannelInterface *channel, const QStringList &steps)
{
    for (const QString &step : steps) {
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("g:"))) {
            channel->setGlobal(arg);
        } else if (step.startsWith(QLatin1String("p:"))) {
            channel->setNewPrivate(arg);
        } else if (step.startsWith(QLatin1String("type:"))) {
            edit->selectAll();
            QTest::keyClicks(edit, arg);
        } else if (step == QLatin1String("clear")) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (step == QLatin1String("accept")) {
            channel->acceptNewPrivate();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

void addColumns()
{
    QTest::addColumn<bool>("attention");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("oldPrivate");
    QTest::addColumn<QString>("newPrivate");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("toolTip");
}

void check(QLineEdit *edit)
{
    QFETCH(bool, attention);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, oldPrivate);
    QFETCH(QString, newPrivate);
    QFETCH(bool, marked);
    QFETCH(QString, toolTip);

    // Owners hold the editors as widgets and reach the interface by a cast.
    auto *channel = qobject_cast<VChannelInterface *>(static_cast<QObject *>(edit));
    QVERIFY(channel);
    edit->setProperty("attention", attention);
    if (auto *line = qobject_cast<VChannelLineEdit *>(edit))
        line->setAttention(attention);
    run(edit, channel, steps);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(channel->oldPrivate(), oldPrivate);
    QCOMPARE(channel->newPrivate(), newPrivate);
    QCOMPARE(VStyle::isAttentionOnWidget(edit), marked);
    QCOMPARE(shownToolTip(edit->toolTip()), toolTip);
}

const QString kA = QStringLiteral("anna@example.org");
const QString kB = QStringLiteral("b@example.net");

} // namespace

class tst_VChannelEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lineEditFollowsValues_data();
    void lineEditFollowsValues();
    void phoneEditKeepsParsedNumbers_data();
    void phoneEditKeepsParsedNumbers();
    void phoneEditProperties();
    void resetForgetsEverything();

private:
    QWidget m_parent;
};

void tst_VChannelEditors::initTestCase()
{
    VBaseData::feedCountries({
        { 230, "DE", "Germany", "49", "0", "00" },
        { 14, "AT", "Austria", "43", "0", "00" },
    });
    VBaseData::setCurrentCountry(230);
    m_parent.resize(300, 100);
}

void tst_VChannelEditors::lineEditFollowsValues_data()
{
    addColumns();
    const QString a = originalData(kA);
    const QString gA = QStringLiteral("g:") + kA;
    const QString pA = QStringLiteral("p:") + kA;
    const QString pB = QStringLiteral("p:") + kB;
    const QString typeA = QStringLiteral("type:") + kA;
    const QString typeB = QStringLiteral("type:") + kB;

    QTest::newRow("global alone") << true << QStringList { gA } << kA << ""
                                  << "" << false << "";
    QTest::newRow("global then private")
        << true << QStringList { gA, pB } << kB << kB << kB << true << a;
    QTest::newRow("private then global")
        << true << QStringList { pB, gA } << kB << kB << kB << true << a;
    QTest::newRow("equal, global then private")
        << true << QStringList { gA, pA } << kA << kA << "" << false << "";
    QTest::newRow("equal, private then global")
        << true << QStringList { pA, gA } << kA << kA << "" << false << "";
    QTest::newRow("empty values") << true << QStringList { "g:", "p:" } << ""
                                  << ""
                                  << "" << false << "";
    QTest::newRow("private without global")
        << true << QStringList { pB } << kB << kB << kB << true << kEmptyOriginal;
    QTest::newRow("typed") << true << QStringList { gA, typeB } << kB << "" << kB << true << a;
    QTest::newRow("typed the global value again")
        << true << QStringList { gA, typeB, typeA } << kA << ""
        << "" << false << "";
    QTest::newRow("cleared brings the global value back")
        << true << QStringList { gA, typeB, "clear" } << kA << ""
        << "" << false << "";
    QTest::newRow("cleared without global")
        << true << QStringList { pB, "clear" } << "" << kB << "" << false << "";
    QTest::newRow("accepted") << true << QStringList { gA, typeB, "accept" } << kB << kB << kB
                              << true << a;
    QTest::newRow("attention off")
        << false << QStringList { gA, pB } << kB << kB << kB << false << "";
    QTest::newRow("attention off, typed")
        << false << QStringList { gA, typeB } << kB << "" << kB << false << "";
    QTest::newRow("published text is shown as typed")
        << true << QStringList { "g:<b>x</b>", "type:y" } << "y"
        << ""
        << "y" << true << originalData(QStringLiteral("<b>x</b>"));
}

void tst_VChannelEditors::lineEditFollowsValues()
{
    VChannelLineEdit edit(&m_parent);
    check(&edit);
}

void tst_VChannelEditors::phoneEditKeepsParsedNumbers_data()
{
    addColumns();
    const QString global = QStringLiteral("+49301234567");
    const QString tip = originalData(global);
    const QString g = QStringLiteral("g:") + global;
    QTest::newRow("global alone") << true << QStringList { g } << global << ""
                                  << "" << false << "";
    // The typed text differs from the published one: the parsed number is kept, even when it
    // is the same number.
    QTest::newRow("global number with other separators")
        << true << QStringList { g, "type:+49 30 1234567" } << "+49 30 1234567"
        << ""
        << "+49301234567" << true << tip;
    QTest::newRow("national number")
        << true << QStringList { g, "type:030 7654321" } << "030 7654321"
        << ""
        << "+49307654321" << true << tip;
    QTest::newRow("typed the global text again")
        << true << QStringList { g, "type:030 7654321", QStringLiteral("type:") + global } << global
        << ""
        << "" << false << "";
    QTest::newRow("stored private, then global")
        << true << QStringList { "p:030 7654321", g } << "030 7654321"
        << "030 7654321"
        << "+49307654321" << true << tip;
    QTest::newRow("equal, global then private")
        << true << QStringList { g, QStringLiteral("p:") + global } << global << global << ""
        << false << "";
    QTest::newRow("cleared") << true << QStringList { g, "type:030 7654321", "clear" } << global
                             << ""
                             << "" << false << "";
    QTest::newRow("attention off")
        << false << QStringList { g, "type:030 7654321" } << "030 7654321"
        << ""
        << "+49307654321" << false << "";
}

void tst_VChannelEditors::phoneEditKeepsParsedNumbers()
{
    VProfilePhoneEdit edit(&m_parent);
    check(&edit);
}

void tst_VChannelEditors::phoneEditProperties()
{
    VProfilePhoneEdit edit(&m_parent);
    QVERIFY(edit.setProperty("global", QStringLiteral("+49301234567")));
    QVERIFY(edit.setProperty("newPrivate", QStringLiteral("0301111111")));
    QCOMPARE(edit.property("global").toString(), QStringLiteral("+49301234567"));
    QCOMPARE(edit.property("oldPrivate").toString(), QStringLiteral("0301111111"));
    QCOMPARE(edit.property("newPrivate").toString(), QStringLiteral("+49301111111"));
    QCOMPARE(edit.property("attention").toBool(), true);
    // oldPrivate is read only.
    QVERIFY(!edit.setProperty("oldPrivate", QStringLiteral("x")));
    QCOMPARE(edit.oldPrivate(), QStringLiteral("0301111111"));
}

void tst_VChannelEditors::resetForgetsEverything()
{
    VChannelLineEdit line(&m_parent);
    VProfilePhoneEdit phone(&m_parent);
    for (QLineEdit *edit : { static_cast<QLineEdit *>(&line), static_cast<QLineEdit *>(&phone) }) {
        auto *channel = qobject_cast<VChannelInterface *>(static_cast<QObject *>(edit));
        QVERIFY(channel);
        run(edit, channel, { "g:0301234567", "p:0307654321" });
        QVERIFY(VStyle::isAttentionOnWidget(edit));
        if (edit == &line)
            line.reset();
        else
            phone.reset();
        QCOMPARE(edit->text(), QString());
        QCOMPARE(channel->global(), QString());
        QCOMPARE(channel->oldPrivate(), QString());
        QCOMPARE(channel->newPrivate(), QString());
        QVERIFY(!VStyle::isAttentionOnWidget(edit));
        QVERIFY(edit->toolTip().isEmpty());
        // Typing afterwards is a private value without a published one.
        QTest::keyClicks(edit, QStringLiteral("0309"));
        QVERIFY(!channel->newPrivate().isEmpty());
        QCOMPARE(shownToolTip(edit->toolTip()), kEmptyOriginal);
    }
}

QTEST_MAIN(tst_VChannelEditors)
#include "tst_vchanneleditors.moc"
