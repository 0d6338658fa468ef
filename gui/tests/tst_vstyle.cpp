#include "vcontact.h"
#include "vdir.h"
#include "vsettings.h"
#include "vstyle.h"
#include "vstyleheron.h"

#include <QApplication>
#include <QFile>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

using namespace vorlyn;

namespace {

// An application style that says it is the program's own and counts its polish calls.
class ProgramStyle : public QProxyStyle
{
public:
    explicit ProgramStyle(int programAnswer, int frameAnswer)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_programAnswer(programAnswer)
        , m_frameAnswer(frameAnswer)
    { }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        if (hint == VStyle::SH_ProgramStyle)
            return m_programAnswer;
        if (hint == VStyle::SH_StyledFrame)
            return m_frameAnswer;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void polish(QWidget *widget) override
    {
        ++polishCount;
        QProxyStyle::polish(widget);
    }
    using QProxyStyle::polish;
    int polishCount = 0;

private:
    int m_programAnswer;
    int m_frameAnswer;
};

const QString packFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/skins/heron");
}

} // namespace

class tst_VStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void normalisesPackNames_data();
    void normalisesPackNames();
    void registersPackOnce();
    void packWithPathIsUsedUnchanged();
    void missingPackOnlyWarns();
    void unloadOfUnknownPackWarns();
    void initRegistersTheStylePacks();
    void initWithAnotherStyleSwapsPacks();
    void tranquilBackgroundsFollowSettings();
    void specialStylingReadsTheProperty_data();
    void specialStylingReadsTheProperty();
    void specialStylingPolishesOnce();
    void specialStylingNoneRestoresApplicationStyle();
    void attentionIsAPropertyOfTheWidget();
    void styleFitIsAskedPerStyleObject();
    void styledFrameKeepsFirstAnswer();
    void highestScopeIndex_data();
    void highestScopeIndex();
    void highestScopeWrapsAround();
    void styleOptionTabCarriesProgramFields();
};

void tst_VStyle::initTestCase()
{
    QVERIFY2(QFile::exists(packFolder() + QStringLiteral("/main.res")),
        "the skin packs are built beside the program");
}

void tst_VStyle::cleanup()
{
    const QStringList loaded = VStyle::loadedResourceFiles();
    for (const QString &path : loaded)
        VStyle::unloadResourceFile(path);
}

void tst_VStyle::normalisesPackNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    const QString base = VDir::skinsPath(false) + QStringLiteral("/heron/");
    QTest::newRow("bare") << "main" << base + "main.res";
    QTest::newRow("with extension") << "main.res" << base + "main.res";
    QTest::newRow("extension in capitals") << "main.RES" << base + "main.RES";
    QTest::newRow("slash") << "/tmp/x/main"
                           << "/tmp/x/main.res";
    QTest::newRow("backslash") << "c:\\x\\main.res"
                               << "c:\\x\\main.res";
}

void tst_VStyle::normalisesPackNames()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    VStyle::s_styleName = QStringLiteral("heron");
    QCOMPARE(VStyle::resourceFilePath(name), path);
}

void tst_VStyle::registersPackOnce()
{
    VStyle::s_styleName = QStringLiteral("heron");
    QVERIFY(!QFile::exists(QStringLiteral(":/vorlyn-16x16.png")));
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("main"));
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("main.res"));
    QCOMPARE(VStyle::loadedResourceFiles(),
        QStringList { VDir::skinsPath(false) + QStringLiteral("/heron/main.res") });
    QCOMPARE(QPixmap(QStringLiteral(":/vorlyn-16x16.png")).size(), QSize(16, 16));

    // No reference count: one unload removes it.
    VStyle::unloadResourceFile(QStringLiteral("main"));
    QVERIFY(VStyle::loadedResourceFiles().isEmpty());
    QVERIFY(!QFile::exists(QStringLiteral(":/vorlyn-16x16.png")));
}

void tst_VStyle::packWithPathIsUsedUnchanged()
{
    const QString path = packFolder() + QStringLiteral("/widget.res");
    VStyle::ensureResourceFileIsLoaded(path);
    QCOMPARE(VStyle::loadedResourceFiles(), QStringList { path });
    QCOMPARE(QPixmap(QStringLiteral(":/tabclose-10x10.png")).size(), QSize(10, 10));
}

void tst_VStyle::missingPackOnlyWarns()
{
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("couldn't load resourcefile.*nothing\\.res"));
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("/tmp/nothing"));
    QVERIFY(VStyle::loadedResourceFiles().isEmpty());
}

void tst_VStyle::unloadOfUnknownPackWarns()
{
    QTest::ignoreMessage(QtDebugMsg,
        QRegularExpression("never loaded resourcefile .*main\\.res.* so unload is strange"));
    VStyle::unloadResourceFile(QStringLiteral("/tmp/main"));
    QVERIFY(VStyle::loadedResourceFiles().isEmpty());
}

void tst_VStyle::initRegistersTheStylePacks()
{
    QVERIFY(VStyle::init(QStringLiteral("heron")));
    // The program's style is installed over the platform base style.
    QStyle *installed = QApplication::style();
    QVERIFY(qobject_cast<VStyleHeron *>(installed));
    QVERIFY(VStyle::isStyleFitForVorlyn());
    const QStringList packs = VStyle::loadedResourceFiles();
    QCOMPARE(packs.size(), 6);
    const QStringList names = { "flags.res", "main.res", "piemenu.res", "slideshow.res",
        "widget.res", "customize.res" };
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(packs.at(i), VDir::skinsPath(false) + "/heron/" + names.at(i));
    QVERIFY(QFile::exists(QStringLiteral(":/customize.xml")));

    // A second call registers nothing new and keeps the application style.
    QVERIFY(VStyle::init(QStringLiteral("heron")));
    QCOMPARE(VStyle::loadedResourceFiles(), packs);
    QCOMPARE(QApplication::style(), installed);
}

void tst_VStyle::initWithAnotherStyleSwapsPacks()
{
    QVERIFY(VStyle::init(QStringLiteral("heron")));
    QPixmapCache::insert(QStringLiteral("marker"), QPixmap(2, 2));
    // The style "other" has no packs: every heron pack goes, the picture cache is emptied.
    for (int i = 0; i < 6; ++i)
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression("couldn't load resourcefile .*/other/"));
    QVERIFY(VStyle::init(QStringLiteral("other")));
    QVERIFY(VStyle::loadedResourceFiles().isEmpty());
    QPixmap marker;
    QVERIFY(!QPixmapCache::find(QStringLiteral("marker"), &marker));
    QVERIFY(!QFile::exists(QStringLiteral(":/customize.xml")));
    VStyle::s_styleName = QStringLiteral("heron");
}

void tst_VStyle::tranquilBackgroundsFollowSettings()
{
    QVERIFY(!VStyle::tranquilBackgrounds());
    // Nobody signed in: nothing is saved.
    VStyle::setTranquilBackgrounds(true);
    VStyle::saveSettings();
    VStyle::setTranquilBackgrounds(false);
    VStyle::loadSettings();
    QVERIFY(!VStyle::tranquilBackgrounds());

    VContact::setCurrentUser(VContact(7), QStringLiteral("tranquiluser"));
    VStyle::setTranquilBackgrounds(true);
    VStyle::saveSettings();
    VStyle::setTranquilBackgrounds(false);
    VStyle::loadSettings();
    QVERIFY(VStyle::tranquilBackgrounds());
    {
        VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        QCOMPARE(settings.value(QStringLiteral("styletranquilbackgrounds")).toBool(), true);
    }
    VStyle::setTranquilBackgrounds(false);
    VStyle::saveSettings();
    VContact::setCurrentUser(VContact(), QString());
}

void tst_VStyle::specialStylingReadsTheProperty_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("kind");
    QTest::newRow("missing") << QVariant() << 1000;
    QTest::newRow("first") << QVariant(1001) << 1001;
    QTest::newRow("last") << QVariant(1030) << 1030;
    QTest::newRow("above") << QVariant(1031) << 1000;
    QTest::newRow("below") << QVariant(999) << 1000;
    QTest::newRow("text") << QVariant(QStringLiteral("1017")) << 1017;
}

void tst_VStyle::specialStylingReadsTheProperty()
{
    QFETCH(QVariant, value);
    QFETCH(int, kind);
    QWidget widget;
    widget.setProperty("vstyle_specialstyling", value);
    QCOMPARE(int(VStyle::specialStyling(&widget)), kind);
    QCOMPARE(int(VStyle::specialStyling(nullptr)), 1000);
}

void tst_VStyle::specialStylingPolishesOnce()
{
    auto *style = new ProgramStyle(1, 0);
    QApplication::setStyle(style);
    QPushButton button;
    const int before = style->polishCount;
    VStyle::induceSpecialStyling(&button, VStyle::VSpecialStylingType(1003));
    QCOMPARE(button.property("vstyle_specialstyling").toInt(), 1003);
    QCOMPARE(style->polishCount, before + 1);
    VStyle::induceSpecialStylingOfWidget(&button, VStyle::VSpecialStylingType(1003));
    QCOMPARE(style->polishCount, before + 1);

    // Back to none under the application style: re-polished with the property 1000.
    VStyle::induceSpecialStyling(&button, VStyle::VSST_None);
    QCOMPARE(button.property("vstyle_specialstyling").toInt(), 1000);
    QCOMPARE(style->polishCount, before + 2);
    VStyle::induceSpecialStyling(nullptr, VStyle::VSST_None);
}

void tst_VStyle::specialStylingNoneRestoresApplicationStyle()
{
    QPushButton button;
    std::unique_ptr<QStyle> foreign(QStyleFactory::create(QStringLiteral("Windows")));
    button.setStyle(foreign.get());
    VStyle::induceSpecialStyling(&button, VStyle::VSST_None);
    QCOMPARE(button.style(), QApplication::style());
    QCOMPARE(button.property("vstyle_specialstyling").toInt(), 1000);
}

void tst_VStyle::attentionIsAPropertyOfTheWidget()
{
    QWidget widget;
    QVERIFY(!VStyle::isAttentionOnWidget(&widget));
    VStyle::drawAttentionToWidget(&widget, true);
    QVERIFY(VStyle::isAttentionOnWidget(&widget));
    VStyle::drawAttentionToWidget(&widget, false);
    QVERIFY(!VStyle::isAttentionOnWidget(&widget));
    QVERIFY(!widget.dynamicPropertyNames().contains("vstyle_attention"));
    VStyle::drawAttentionToWidget(nullptr, true);
    QVERIFY(!VStyle::isAttentionOnWidget(nullptr));
}

void tst_VStyle::styleFitIsAskedPerStyleObject()
{
    QApplication::setStyle(new ProgramStyle(1, 0));
    QVERIFY(VStyle::isStyleFitForVorlyn());
    QApplication::setStyle(new ProgramStyle(2, 0)); // only exactly 1 is the program's style
    QVERIFY(!VStyle::isStyleFitForVorlyn());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(!VStyle::isStyleFitForVorlyn());
}

void tst_VStyle::styledFrameKeepsFirstAnswer()
{
    QApplication::setStyle(new ProgramStyle(1, 1));
    QVERIFY(VStyle::hasStyledFrame());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(VStyle::hasStyledFrame());
}

void tst_VStyle::highestScopeIndex_data()
{
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<qint64>("threshold");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("index");
    QTest::newRow("all zero") << QList<qint64> { 0, 0, 0, 0 } << QList<int> { 2, 1 } << qint64(0)
                              << false << -1;
    QTest::newRow("empty") << QList<qint64> {} << QList<int> { 2, 1 } << qint64(0) << false << -1;
    QTest::newRow("peak") << QList<qint64> { 0, 0, 5, 0 } << QList<int> { 2, 1 } << qint64(0)
                          << false << 2;
    QTest::newRow("first of equal peaks")
        << QList<qint64> { 5, 0, 0, 5, 0, 0 } << QList<int> { 2, 1 } << qint64(0) << true << 0;
    QTest::newRow("threshold not reached")
        << QList<qint64> { 0, 3, 0 } << QList<int> { 2, 1 } << qint64(6) << false << -1;
    QTest::newRow("threshold exceeded")
        << QList<qint64> { 0, 3, 0 } << QList<int> { 2, 1 } << qint64(5) << false << 1;
    // Without wrap the edges repeat the end values with halved weights: the sums are
    // (4*2 + 4*(1/2=0)) = 8 at the left edge, 4*1 = 4 next to it.
    QTest::newRow("edge repeats with half weight")
        << QList<qint64> { 4, 0, 0 } << QList<int> { 2, 1 } << qint64(0) << false << 0;
    // Centre 0 takes in the last bin only with wrap.
    QTest::newRow("wrap") << QList<qint64> { 0, 1, 0, 0, 3 } << QList<int> { 1, 1 } << qint64(0)
                          << true << 0;
    QTest::newRow("no wrap") << QList<qint64> { 0, 1, 0, 0, 3 } << QList<int> { 1, 1 } << qint64(0)
                             << false << 3;
}

void tst_VStyle::highestScopeIndex()
{
    QFETCH(QList<qint64>, values);
    QFETCH(QList<int>, weights);
    QFETCH(qint64, threshold);
    QFETCH(bool, wrap);
    QFETCH(int, index);
    QCOMPARE(VStyle::determineHighestScopeIndex(values.data(), int(values.size()), weights.data(),
                 int(weights.size()), threshold, wrap),
        index);
}

void tst_VStyle::highestScopeWrapsAround()
{
    // 360 hue bins: centre 0 sees bin 359 at distance 1, as it sees bin 1.
    QList<qint64> values(360, 0);
    values[359] = 5;
    values[1] = 5;
    QList<int> weights = { 10, 9 };
    QCOMPARE(VStyle::determineHighestScopeIndex(values.data(), 360, weights.data(), 2, 0, true), 0);
    QCOMPARE(
        VStyle::determineHighestScopeIndex(values.data(), 360, weights.data(), 2, 0, false), 359);
    // The score of centre 0 is 2 * 9 * 5 = 90: a threshold of 90 leaves no result.
    QCOMPARE(
        VStyle::determineHighestScopeIndex(values.data(), 360, weights.data(), 2, 89, true), 0);
    QCOMPARE(
        VStyle::determineHighestScopeIndex(values.data(), 360, weights.data(), 2, 90, true), -1);
}

void tst_VStyle::styleOptionTabCarriesProgramFields()
{
    VStyleOptionTab option;
    QCOMPARE(option.version, 100);
    QCOMPARE(option.type, int(QStyleOption::SO_Tab));
    QCOMPARE(option.closeButtonState, QStyle::State(QStyle::State_Active));
    QVERIFY(option.closeButtonRect.isNull());
    option.isDropPosition = true;
    option.isHighlighted = true;
    option.closeButtonRect = QRect(1, 2, 3, 4);
    option.text = QStringLiteral("tab");
    const VStyleOptionTab copy(option);
    QVERIFY(copy.isDropPosition && copy.isHighlighted);
    QCOMPARE(copy.closeButtonRect, QRect(1, 2, 3, 4));
    QCOMPARE(copy.text, QStringLiteral("tab"));
    VStyleOptionTab assigned;
    assigned = option;
    QVERIFY(assigned.isDropPosition);
    QVERIFY(qstyleoption_cast<const QStyleOptionTab *>(&assigned));
}

QTEST_MAIN(tst_VStyle)
#include "tst_vstyle.moc"
