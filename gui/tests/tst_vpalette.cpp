#include "skintestutil.h"
#include "vcontact.h"
#include "vfont.h"
#include "vcomponentcommunication.h"
#include "vpalette.h"
#include "vsettings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

class tst_VPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void colorIsInvalidOutsideTheTable();
    void derivesFromTheSystemWindowColor();
    void derivesFromTheUsersColor_data();
    void derivesFromTheUsersColor();
    void pushesColorsIntoTheApplicationPalette();
    void followsOutsidePaletteChanges();
    void namesRoles_data();
    void namesRoles();
    void readsColorTexts_data();
    void readsColorTexts();
    void lighterAndDarker();
    void contrastRatio();
    void bestTextColor();
    void changeColorClampsAndKeepsAchromatic();
    void documentOverridesRoles();
    void documentTemplatesFollowTheirBase();
    void colourChangeIsAnnouncedOnTheBus();
    void templateModifiers_data();
    void templateModifiers();
    void templateOnHigherRoleSeesPreviousValue();
    void brokenDocumentsAreIgnored_data();
    void brokenDocumentsAreIgnored();
    void usersChoiceIsSavedOnlyWhenSignedIn();

private:
    void setSystemPalette(QColor window, QColor highlightedText = QColor(255, 255, 255));
    QTemporaryDir m_dir;
};

void tst_VPalette::setSystemPalette(QColor window, QColor highlightedText)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, QColor(250, 250, 250));
    palette.setColor(QPalette::Mid, QColor(100, 100, 100));
    palette.setColor(QPalette::Light, QColor(220, 220, 220));
    palette.setColor(QPalette::HighlightedText, highlightedText);
    palette.setColor(QPalette::PlaceholderText, QColor(10, 20, 30));
    QApplication::setPalette(palette);
}

void tst_VPalette::initTestCase()
{
    QVERIFY(!VPalette::color(QPalette::Window).isValid());
    VFont::init();
}

void tst_VPalette::init()
{
    setSystemPalette(QColor(200, 180, 160));
    VPalette::resetUsersChoice();
}

void tst_VPalette::cleanup()
{
    VContact::setCurrentUser(VContact(), QString());
}

void tst_VPalette::colorIsInvalidOutsideTheTable()
{
    VPalette::init();
    QVERIFY(VPalette::color(QPalette::Window).isValid());
    QVERIFY(!VPalette::color(100).isValid());
    QVERIFY(!VPalette::color(-1).isValid());
    QCOMPARE(VPalette::color(VPalette::None), QColor(255, 0, 255));
}

void tst_VPalette::derivesFromTheSystemWindowColor()
{
    VPalette::init();
    const QColor w(200, 180, 160);
    QCOMPARE(VPalette::color(VPalette::UsersChoice), w);
    QCOMPARE(VPalette::color(VPalette::WindowLight), QColor(244, 240, 236)); // 80 % towards white
    QCOMPARE(VPalette::color(QPalette::Highlight), QColor(120, 108, 96)); // 40 % towards black
    QCOMPARE(VPalette::color(QPalette::Text), QColor(51, 51, 51));
    QCOMPARE(VPalette::color(QPalette::Link), QColor(51, 102, 153));
    QCOMPARE(VPalette::color(VPalette::Warning), QColor(248, 134, 20));
    QCOMPARE(VPalette::color(VPalette::ContactItemDark), QColor(200, 180, 160, 160));
    QCOMPARE(VPalette::color(VPalette::ProxySettingsLight).alpha(), 50);
    QCOMPARE(VPalette::color(VPalette::TabBarDark), QColor(100, 100, 100).lighter(140));
    QCOMPARE(VPalette::color(VPalette::TabBarLight), QColor(220, 220, 220));
    QCOMPARE(VPalette::color(VPalette::BaseLight), QColor(250, 250, 250));
    QCOMPARE(VPalette::color(VPalette::HdVideo), QColor(167, 245, 255));
    // The tranquil colour keeps the hue and has value 1 and saturation 0.04.
    const QColor tranquil = VPalette::color(VPalette::Tranquile);
    QCOMPARE(tranquil.hsvHue(), w.hsvHue());
    QCOMPARE(tranquil.value(), 255);
}

void tst_VPalette::derivesFromTheUsersColor_data()
{
    QTest::addColumn<QColor>("systemHighlightedText");
    QTest::addColumn<QColor>("highlightedText");
    // Against rgb(0, 0, 153) yellow has a contrast ratio above 13, dark blue about 1.3.
    QTest::newRow("system colour has contrast") << QColor(255, 255, 0) << QColor(255, 255, 0);
    QTest::newRow("system colour too dark") << QColor(0, 0, 100) << QColor(255, 255, 255);
}

void tst_VPalette::derivesFromTheUsersColor()
{
    QFETCH(QColor, systemHighlightedText);
    QFETCH(QColor, highlightedText);
    setSystemPalette(QColor(200, 180, 160), systemHighlightedText);
    VPalette::init();
    VPalette::changeUsersChoice(QColor(0, 0, 255));
    QCOMPARE(VPalette::color(VPalette::UsersChoice), QColor(0, 0, 255));
    QCOMPARE(VPalette::color(QPalette::Highlight), QColor(0, 0, 153));
    QCOMPARE(VPalette::color(QPalette::HighlightedText), highlightedText);
    QCOMPARE(VPalette::color(VPalette::PopupMenuTextSelected), highlightedText);
    QCOMPARE(VPalette::color(VPalette::Colorize), QColor(0, 0, 255));
    // Saturated colours are shifted in saturation (already 1 here, so unchanged).
    QCOMPARE(VPalette::color(VPalette::ContactListTabBar),
        QColor::fromHsvF(240 / 360.0f, 0.8f, 1.0f).toRgb());
    VPalette::resetUsersChoice();
    QCOMPARE(VPalette::color(VPalette::UsersChoice), QColor(200, 180, 160));
}

void tst_VPalette::pushesColorsIntoTheApplicationPalette()
{
    VPalette::init();
    VPalette::changeUsersChoice(QColor(0, 0, 255));
    const QPalette palette = QApplication::palette();
    QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight), QColor(0, 0, 153));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0, 0, 153));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Text), QColor(51, 51, 51));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(128, 128, 128));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::HighlightedText), QColor(128, 128, 128));
    // Qt 6's role 20 is the placeholder text; the program's role 20 (magenta) never reaches it.
    QCOMPARE(palette.color(QPalette::Active, QPalette::PlaceholderText), QColor(10, 20, 30));
}

void tst_VPalette::followsOutsidePaletteChanges()
{
    VPalette::init();
    QCOMPARE(VPalette::color(VPalette::UsersChoice), QColor(200, 180, 160));
    // The system colours change: everything is derived anew from them.
    setSystemPalette(QColor(40, 80, 120));
    QCOMPARE(VPalette::color(VPalette::UsersChoice), QColor(40, 80, 120));
    QCOMPARE(VPalette::color(QPalette::Highlight), QColor(24, 48, 72));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(24, 48, 72));
}

void tst_VPalette::namesRoles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("qt role") << "Highlight" << 12;
    QTest::newRow("qt role lower case") << "windowtext" << 0;
    QTest::newRow("qt 4 alias") << "Background" << 10;
    QTest::newRow("own role") << "USERSCHOICE" << 24;
    QTest::newRow("none") << "none" << 20;
    QTest::newRow("warning") << "Warning" << 21;
    QTest::newRow("start alias") << "startofroles" << 20;
    QTest::newRow("end") << "EndOfRoles" << 100;
    QTest::newRow("qt 6 placeholder is no role") << "PlaceholderText" << -1;
    QTest::newRow("qt 6 count is no role") << "NColorRoles" << -1;
    QTest::newRow("unknown") << "ribbon" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_VPalette::namesRoles()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QCOMPARE(VPalette::colorRoleFromString(name), role);
}

void tst_VPalette::readsColorTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::newRow("with alpha") << "#ff000080" << QColor(255, 0, 0, 128);
    QTest::newRow("alpha not hexadecimal") << "#ff0000GG" << QColor(255, 0, 0);
    QTest::newRow("keyword") << "red" << QColor(255, 0, 0);
    QTest::newRow("short form") << "#0f0" << QColor(0, 255, 0);
    QTest::newRow("six digits") << "#336699" << QColor(51, 102, 153);
    QTest::newRow("empty") << "" << QColor();
    QTest::newRow("garbage") << "#zzzzzz" << QColor();
    QTest::newRow("nine characters without hash") << "123456789" << QColor();
}

void tst_VPalette::readsColorTexts()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    const QColor result = VPalette::colorFromText(text);
    QCOMPARE(result.isValid(), color.isValid());
    if (color.isValid())
        QCOMPARE(result.rgba(), color.rgba());
}

void tst_VPalette::lighterAndDarker()
{
    const QColor c(10, 100, 200, 77);
    QCOMPARE(VPalette::lighter(c, 100), c);
    QCOMPARE(VPalette::darker(c, 100), c);
    QCOMPARE(VPalette::lighter(c, 250), QColor(255, 255, 255, 77));
    QCOMPARE(VPalette::darker(c, 300), QColor(0, 0, 0, 77));
    QCOMPARE(VPalette::lighter(QColor(100, 100, 100), 50), QColor(50, 50, 50));
    QCOMPARE(VPalette::darker(QColor(100, 100, 100), 0), QColor(255, 255, 255));
    QCOMPARE(VPalette::blendColor(c, 0.5, QColor(110, 200, 0), false), QColor(60, 150, 100));
    QCOMPARE(VPalette::complementaryColor(c), QColor(245, 155, 55, 77));
}

void tst_VPalette::contrastRatio()
{
    QVERIFY(qAbs(VPalette::luminosityContrastRatio(Qt::white, Qt::black) - 21.0f) < 0.001f);
    QVERIFY(qAbs(VPalette::luminosityContrastRatio(Qt::black, Qt::white) - 21.0f) < 0.001f);
    QCOMPARE(VPalette::luminosityContrastRatio(QColor(12, 34, 56), QColor(12, 34, 56)), 1.0f);
}

void tst_VPalette::bestTextColor()
{
    // The default text colour rgb(51, 51, 51) has a ratio of about 12.6 with white.
    QCOMPARE(
        VPalette::ascertainBestTextColorForBackground(Qt::white, QColor()), QColor(51, 51, 51));
    QCOMPARE(VPalette::ascertainBestTextColorForBackground(Qt::white, QColor(250, 250, 250)),
        QColor(51, 51, 51));
    QCOMPARE(
        VPalette::ascertainBestTextColorForBackground(Qt::black, QColor()), QColor(255, 255, 255));
    QCOMPARE(VPalette::ascertainBestTextColorForBackground(Qt::black, QColor(255, 255, 0)),
        QColor(255, 255, 0));
    // Mid grey reaches 4.5 with neither: its complement.
    QCOMPARE(
        VPalette::ascertainBestTextColorForBackground(QColor(118, 118, 118), QColor()).isValid(),
        true);
}

void tst_VPalette::changeColorClampsAndKeepsAchromatic()
{
    QCOMPARE(VPalette::changeColorValue(QColor(100, 100, 100), 10, 0), QColor(255, 255, 255));
    QCOMPARE(VPalette::changeColorSaturation(QColor(255, 0, 0), 0, 0), QColor(255, 255, 255));
    const QColor grey = VPalette::changeColorHue(QColor(128, 128, 128), 2, 0.5);
    QCOMPARE(grey, QColor(128, 128, 128)); // no hue to change
    QCOMPARE(VPalette::changeColorBrightness(QColor(200, 0, 0, 10), 0.5, 0).alpha(), 255);
}

void tst_VPalette::documentOverridesRoles()
{
    ScopedSkinDocument document(m_dir.path(), R"(<vorlyn><palette>
        <color role="HIGHLIGHT" value="#102030"/>
        <color name="Warning" color="#ff0000"/>
        <color name="spare" value="#00ff0080"/>
        <color role="" value="#ffffff"/>
        <color role="Link" value="nonsense"/>
    </palette></vorlyn>)");
    QVERIFY(document.isRegistered());
    VPalette::init();
    QCOMPARE(VPalette::color(QPalette::Highlight), QColor(0x10, 0x20, 0x30));
    // Roles that read the highlight follow it.
    QCOMPARE(VPalette::color(VPalette::PopupMenuTextSelected),
        VPalette::color(QPalette::HighlightedText));
    QCOMPARE(VPalette::color(QPalette::HighlightedText), QColor(255, 255, 255));
    QCOMPARE(VPalette::color(VPalette::Warning), QColor(255, 0, 0));
    QCOMPARE(VPalette::color(QStringLiteral("SPARE")).rgba(), QColor(0, 255, 0, 128).rgba());
    QCOMPARE(VPalette::color(QPalette::Link), QColor(51, 102, 153));
    QVERIFY(!VPalette::color(QStringLiteral("unknown")).isValid());
}

void tst_VPalette::documentTemplatesFollowTheirBase()
{
    ScopedSkinDocument document(m_dir.path(), R"(<vorlyn><palette>
        <color name="Shade" templaterole="UsersChoice" templatevalue="*0.5"/>
    </palette></vorlyn>)",
        QStringLiteral("templates"));
    QVERIFY(document.isRegistered());
    VPalette::init();
    VPalette::changeUsersChoice(QColor(0, 0, 200));
    QCOMPARE(VPalette::color(QStringLiteral("shade")).rgba(), QColor(0, 0, 100).rgba());
    VPalette::changeUsersChoice(QColor(200, 0, 0));
    QCOMPARE(VPalette::color(QStringLiteral("SHADE")).rgba(), QColor(100, 0, 0).rgba());
}

void tst_VPalette::colourChangeIsAnnouncedOnTheBus()
{
    VPalette::init();
    VPalette::changeUsersChoice(QColor(10, 20, 30));
    QSignalSpy announced(
        VComponentCommunication::instance(), &VComponentCommunication::atUsersChoiceColorChanged);
    VPalette::changeUsersChoice(QColor(40, 50, 60));
    QCOMPARE(announced.size(), 1);
}

void tst_VPalette::templateModifiers_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QColor>("color");
    // The base is rgb(255, 128, 0) at hue 30, saturation 1, value 1.
    QTest::newRow("saturation set above 1")
        << R"(templatesaturation="2")" << QColor::fromHsvF(30 / 360.0f, 1, 1);
    // A leading minus sign subtracts; the plain number -1 (written after a blank) is achromatic.
    QTest::newRow("hue minus 1 subtracts") << R"(templatehue="-1")" << QColor::fromHsvF(0, 1, 1);
    QTest::newRow("hue -1 is achromatic") << R"(templatehue=" -1")" << QColor::fromHsvF(-1, 1, 1);
    QTest::newRow("hue -0.5 set is 0") << R"(templatehue=" -0.5")" << QColor::fromHsvF(0, 1, 1);
    QTest::newRow("value minus") << R"(templatevalue="-0.5")"
                                 << QColor::fromHsvF(30 / 360.0f, 1, 0.5);
    QTest::newRow("value plus clamps")
        << R"(templatevalue="+0.2")" << QColor::fromHsvF(30 / 360.0f, 1, 1);
    QTest::newRow("alpha divided")
        << R"(templatealpha="/4")" << QColor::fromHsvF(30 / 360.0f, 1, 1, 0.25);
    QTest::newRow("negative set is 0")
        << R"(templatesaturation="-3")" << QColor::fromHsvF(30 / 360.0f, 0, 1);
    QTest::newRow("not a number") << R"(templatevalue="*x")" << QColor::fromHsvF(30 / 360.0f, 1, 1);
}

void tst_VPalette::templateModifiers()
{
    QFETCH(QString, attributes);
    QFETCH(QColor, color);
    static int pack = 0;
    const QByteArray text = QStringLiteral(R"(<vorlyn><palette><color name="base" value="#ff8000"/>
        <color name="derived" templaterole="base" %1/></palette></vorlyn>)")
                                .arg(attributes)
                                .toUtf8();
    ScopedSkinDocument document(m_dir.path(), text, QStringLiteral("modifier%1").arg(++pack));
    QVERIFY(document.isRegistered());
    VPalette::init();
    const QColor result = VPalette::color(QStringLiteral("derived"));
    QCOMPARE(result.toRgb().rgba(), color.toRgb().rgba());
}

void tst_VPalette::templateOnHigherRoleSeesPreviousValue()
{
    // Role 22 rests on role 97, which is computed later in the same fill.
    ScopedSkinDocument document(m_dir.path(), R"(<vorlyn><palette>
        <color role="Attention" templaterole="SeparationLine"/>
    </palette></vorlyn>)",
        QStringLiteral("order"));
    QVERIFY(document.isRegistered());
    VPalette::init();
    const QColor separation = VPalette::color(VPalette::SeparationLine);
    QCOMPARE(VPalette::color(VPalette::Attention).rgba(), separation.rgba());
    VPalette::changeUsersChoice(QColor(0, 200, 0));
    // The attention colour still carries the separation line of the previous fill.
    QCOMPARE(VPalette::color(VPalette::Attention).rgba(), separation.rgba());
    QVERIFY(VPalette::color(VPalette::SeparationLine) != separation);
}

void tst_VPalette::brokenDocumentsAreIgnored_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("not well formed")
        << QByteArray("<vorlyn><palette><color role='Highlight' value='#000000'>");
    QTest::newRow("wrong root") << QByteArray(
        "<skin><palette><color role='Highlight' value='#000000'/></palette></skin>");
    QTest::newRow("no palette") << QByteArray("<vorlyn><skin/></vorlyn>");
}

void tst_VPalette::brokenDocumentsAreIgnored()
{
    QFETCH(QByteArray, document);
    static int pack = 0;
    ScopedSkinDocument registered(m_dir.path(), document, QStringLiteral("broken%1").arg(++pack));
    QVERIFY(registered.isRegistered());
    VPalette::init();
    QCOMPARE(VPalette::color(QPalette::Highlight), QColor(120, 108, 96));
}

void tst_VPalette::usersChoiceIsSavedOnlyWhenSignedIn()
{
    VPalette::init();
    VPalette::changeUsersChoice(QColor(1, 2, 3));
    VPalette::saveSettings();
    {
        VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        QVERIFY(!settings.contains(QStringLiteral("paletteisuserschoicecolorset")));
    }
    VContact::setCurrentUser(VContact(3), QStringLiteral("paletteuser"));
    VPalette::saveSettings();
    VPalette::resetUsersChoice();
    QCOMPARE(VPalette::color(VPalette::UsersChoice), QColor(200, 180, 160));
    VPalette::loadSettings();
    QCOMPARE(VPalette::color(VPalette::UsersChoice), QColor(1, 2, 3));
    {
        VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        QCOMPARE(settings.value(QStringLiteral("paletteuserschoicecolorblue")).toInt(), 3);
        settings.setValue(QStringLiteral("paletteisuserschoicecolorset"), false);
    }
    VPalette::loadSettings();
    QCOMPARE(VPalette::color(VPalette::UsersChoice), QColor(200, 180, 160));
}

QTEST_MAIN(tst_VPalette)
#include "tst_vpalette.moc"
