#include "vfont.h"
#include "vpalette.h"
#include "vsettingswidget.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace vorlyn;

namespace {

// A page as the settings dialog sees it: a frame holding a group box with a label, a label
// directly on the page and a line edit.
class TstSettingsPage : public VSettingsWidget
{
public:
    explicit TstSettingsPage(bool ownFont, QWidget *parent = nullptr)
        : VSettingsWidget(parent)
        , m_top(new QLabel(QStringLiteral("top"), this))
        , m_frame(new QFrame(this))
        , m_group(new QGroupBox(QStringLiteral("group"), m_frame))
        , m_deep(new QLabel(QStringLiteral("deep"), m_group))
        , m_edit(new QLineEdit(this))
        , m_labelChild(new QLabel(QStringLiteral("inside a label"), m_top))
    {
        setMyOwnFont(ownFont);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_top);
        layout->addWidget(m_frame);
        layout->addWidget(m_edit);
    }

    QString title() override { return QStringLiteral("Test page"); }
    void load() override { ++loads; }
    void save() override { ++saves; }

    QLabel *m_top;
    QFrame *m_frame;
    QGroupBox *m_group;
    QLabel *m_deep;
    QLineEdit *m_edit;
    QLabel *m_labelChild;
    int loads = 0;
    int saves = 0;
};

// A font the common page font never is.
QFont tstSettingsOwnFont()
{
    QFont font(QStringLiteral("Courier"));
    font.setPointSize(31);
    font.setItalic(true);
    return font;
}

// What a label shows of its font, after the widget resolved it against its parents.
bool tstSettingsSameFont(const QFont &shown, const QFont &wanted)
{
    return shown.family() == wanted.family() && shown.pointSizeF() == wanted.pointSizeF()
        && shown.weight() == wanted.weight() && shown.italic() == wanted.italic();
}

QFont tstSettingsPageFont()
{
    return VFont::font(VFont::Tab_Bodytext);
}

void tstSettingsGiveOwnFont(const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets)
        widget->setFont(tstSettingsOwnFont());
}

} // namespace

class tst_VSettingsWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void baseAnswersDefaults();
    void labelsTakePageFontOnFirstShow();
    void ownFontIsKept();
    void fontIsAppliedOnce();
    void waitsUntilPageIsVisible();
};

void tst_VSettingsWidget::initTestCase()
{
    VFont::init();
    VPalette::init();
    // The common font must be told apart from the one the tests give.
    QVERIFY(!tstSettingsSameFont(tstSettingsPageFont(), tstSettingsOwnFont()));
    QVERIFY(!tstSettingsSameFont(QApplication::font(), tstSettingsOwnFont()));
}

void tst_VSettingsWidget::baseAnswersDefaults()
{
    TstSettingsPage page(false);
    VSettingsWidget &base = page;
    QCOMPARE(int(base.group()), -1);
    QCOMPARE(base.index(), -1);
    QCOMPARE(int(base.id()), -1);
    QVERIFY(base.icon().isNull());
    QVERIFY(base.enableSaveButton());
    QVERIFY(base.isCancelButtonVisible());
    QVERIFY(base.isSaveButtonVisible());
    QCOMPARE(base.title(), QStringLiteral("Test page"));
    base.load();
    base.save();
    QCOMPARE(page.loads, 1);
    QCOMPARE(page.saves, 1);
}

void tst_VSettingsWidget::labelsTakePageFontOnFirstShow()
{
    TstSettingsPage page(false);
    tstSettingsGiveOwnFont({ page.m_top, page.m_deep, page.m_edit, page.m_labelChild });
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QColor pageColor = VFont::color(VFont::Tab_Bodytext);
    QVERIFY(pageColor.isValid());
    // Labels at any depth, also inside a group box inside a frame.
    for (QLabel *label : { page.m_top, page.m_deep }) {
        QVERIFY(tstSettingsSameFont(label->font(), tstSettingsPageFont()));
        QCOMPARE(label->palette().color(QPalette::WindowText), pageColor);
    }
    // What is no label, and what lies inside a label, keeps its font.
    QVERIFY(tstSettingsSameFont(page.m_edit->font(), tstSettingsOwnFont()));
    QVERIFY(tstSettingsSameFont(page.m_labelChild->font(), tstSettingsOwnFont()));
}

void tst_VSettingsWidget::ownFontIsKept()
{
    TstSettingsPage page(true);
    tstSettingsGiveOwnFont({ page.m_top, page.m_deep });
    for (int round = 0; round < 2; ++round) {
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(tstSettingsSameFont(page.m_top->font(), tstSettingsOwnFont()));
        QVERIFY(tstSettingsSameFont(page.m_deep->font(), tstSettingsOwnFont()));
        page.hide();
    }
}

void tst_VSettingsWidget::fontIsAppliedOnce()
{
    TstSettingsPage page(false);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(tstSettingsSameFont(page.m_top->font(), tstSettingsPageFont()));

    // Fonts set after the first show stay, across later shows; a label made later too.
    page.m_top->setFont(tstSettingsOwnFont());
    auto *late = new QLabel(QStringLiteral("late"), &page);
    late->setFont(tstSettingsOwnFont());
    page.hide();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(tstSettingsSameFont(page.m_top->font(), tstSettingsOwnFont()));
    QVERIFY(tstSettingsSameFont(late->font(), tstSettingsOwnFont()));
}

void tst_VSettingsWidget::waitsUntilPageIsVisible()
{
    QWidget dialog;
    auto *page = new TstSettingsPage(false, &dialog);
    tstSettingsGiveOwnFont({ page->m_top });
    // Shown inside a parent that is still hidden: not visible, nothing applied.
    page->show();
    QVERIFY(!page->isVisible());
    QVERIFY(tstSettingsSameFont(page->m_top->font(), tstSettingsOwnFont()));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(page->isVisible());
    QVERIFY(tstSettingsSameFont(page->m_top->font(), tstSettingsPageFont()));
}

QTEST_MAIN(tst_VSettingsWidget)
#include "tst_vsettingswidget.moc"
