#include "modaltestutil.h"

#include "vdesktop.h"
#include "vmessagebox.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace vorlyn;

using Kind = QMessageBox::StandardButton (*)(QWidget *, const QString &, const QString &,
    QMessageBox::StandardButtons, QMessageBox::StandardButton, const VMessageBox::ButtonTexts &);
Q_DECLARE_METATYPE(Kind)

// Receives the links that the desktop services would open.
class LinkRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

class tst_VMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsDefaultTitleAndPicture_data();
    void showsDefaultTitleAndPicture();
    void givenTitleIsKept();
    void closingWithoutButtonGivesCancellingButton_data();
    void closingWithoutButtonGivesCancellingButton();
    void missingDefaultButtonIsAdded();
    void joinsHeadlineAndText_data();
    void joinsHeadlineAndText();
    void buttonTextsRelabelPresentButtonsOnly();
    void nominatedStylesServeOnlyTheNextBox();
    void clickedButtonClosesByItsRole_data();
    void clickedButtonClosesByItsRole();
    void boxDeletedWithItsParentGivesCancellingButton();
    void buttonsAreAtLeastNinetyWideAndBoxFixed();
    void opensOnlySafeLinks_data();
    void opensOnlySafeLinks();
    void desktopCentresOnParentScreen();
    void desktopSetsSolidBackground();
};

void tst_VMessageBox::showsDefaultTitleAndPicture_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("picture");
    QTest::newRow("critical") << Kind(&VMessageBox::critical) << "Error"
                              << ":/stop-64x64.png";
    QTest::newRow("information") << Kind(&VMessageBox::information) << "Information"
                                 << ":/info-64x64.png";
    QTest::newRow("question") << Kind(&VMessageBox::question) << "Question"
                              << ":/question-64x64.png";
    QTest::newRow("warning") << Kind(&VMessageBox::warning) << "Warning"
                             << ":/alert-64x64.png";
}

void tst_VMessageBox::showsDefaultTitleAndPicture()
{
    QFETCH(Kind, kind);
    QFETCH(QString, title);
    QFETCH(QString, picture);
    QString shownTitle;
    QString shownPicture;
    QString shownText;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        shownTitle = box->title();
        shownPicture = box->icon();
        shownText = box->text();
        box->close();
    });
    const auto result = kind(nullptr, QString(), QStringLiteral("Something happened"),
        QMessageBox::Ok, QMessageBox::NoButton, {});
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownPicture, picture);
    QCOMPARE(shownText, QStringLiteral("Something happened"));
    QCOMPARE(result, QMessageBox::Ok);
}

void tst_VMessageBox::givenTitleIsKept()
{
    QString shownTitle;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        shownTitle = box->title();
        box->close();
    });
    VMessageBox::information(QStringLiteral(":/own-64x64.png"), nullptr, QStringLiteral("Files"),
        QStringLiteral("Done"));
    QCOMPARE(shownTitle, QStringLiteral("Files"));
}

void tst_VMessageBox::closingWithoutButtonGivesCancellingButton_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes-no default no, escape")
        << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No) << true
        << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No);
    QTest::newRow("ok, window closed") << int(QMessageBox::Ok) << int(QMessageBox::NoButton)
                                       << false << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("yes-retry") << int(QMessageBox::Yes | QMessageBox::Retry)
                               << int(QMessageBox::NoButton) << false
                               << int(QMessageBox::Yes | QMessageBox::Retry)
                               << int(QMessageBox::Yes);
    QTest::newRow("help only") << int(QMessageBox::Help) << int(QMessageBox::NoButton) << true
                               << int(QMessageBox::Help) << int(QMessageBox::Help);
    QTest::newRow("no buttons") << 0 << int(QMessageBox::NoButton) << false << 0
                                << int(QMessageBox::Ok);
    QTest::newRow("cancelling default wins over order")
        << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel) << true
        << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel);
    QTest::newRow("other default falls back to order")
        << int(QMessageBox::Save | QMessageBox::Discard) << int(QMessageBox::Save) << true
        << int(QMessageBox::Save | QMessageBox::Discard) << int(QMessageBox::Discard);
}

void tst_VMessageBox::closingWithoutButtonGivesCancellingButton()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(bool, escape);
    QFETCH(int, shown);
    QFETCH(int, expected);
    int shownButtons = -1;
    int buttonCount = -1;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        shownButtons = int(box->buttons());
        buttonCount = int(box->findChild<QDialogButtonBox *>()->buttons().size());
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    const auto result = VMessageBox::question(nullptr, QString(), QStringLiteral("Sure?"),
        QMessageBox::StandardButtons(buttons), QMessageBox::StandardButton(defaultButton));
    QCOMPARE(shownButtons, shown);
    QCOMPARE(buttonCount, qPopulationCount(quint32(shown)));
    QCOMPARE(int(result), expected);
}

void tst_VMessageBox::missingDefaultButtonIsAdded()
{
    int shownButtons = 0;
    int shownDefault = 0;
    bool defaultHasFocus = false;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        shownButtons = int(box->buttons());
        shownDefault = int(box->defaultButton());
        auto *buttonBox = box->findChild<QDialogButtonBox *>();
        defaultHasFocus = box->focusWidget() == buttonBox->button(QDialogButtonBox::Cancel);
        QTest::keyClick(box, Qt::Key_Return);
    });
    const auto result = VMessageBox::warning(
        nullptr, QString(), QStringLiteral("Delete?"), QMessageBox::Ok, QMessageBox::Cancel);
    QCOMPARE(shownButtons, int(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(shownDefault, int(QMessageBox::Cancel));
    QVERIFY(defaultHasFocus);
    QCOMPARE(result, QMessageBox::Cancel);
}

void tst_VMessageBox::joinsHeadlineAndText_data()
{
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("both") << "Sent"
                          << "All files arrived."
                          << "<b>Sent</b><br><br>All files arrived.";
    QTest::newRow("headline only") << "Sent"
                                   << ""
                                   << "<b>Sent</b>";
    QTest::newRow("text only") << ""
                               << "All files arrived."
                               << "All files arrived.";
    QTest::newRow("neither") << ""
                             << ""
                             << "";
}

void tst_VMessageBox::joinsHeadlineAndText()
{
    QFETCH(QString, headline);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QString shownText = QStringLiteral("unset");
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        shownText = box->text();
        box->close();
    });
    VMessageBox::information(nullptr, QString(), headline, text);
    QCOMPARE(shownText, shown);

    // The picture form joins the same way.
    shownText = QStringLiteral("unset");
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        shownText = box->text();
        box->close();
    });
    VMessageBox::critical(QStringLiteral(":/x.png"), nullptr, QString(), headline, text);
    QCOMPARE(shownText, shown);
}

void tst_VMessageBox::buttonTextsRelabelPresentButtonsOnly()
{
    VMessageBox::ButtonTexts shown;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        shown = box->buttonTexts();
        box->close();
    });
    VMessageBox::question(nullptr, QString(), QStringLiteral("Go on?"),
        QMessageBox::Ok | QMessageBox::No, QMessageBox::NoButton,
        { { QMessageBox::Ok, QStringLiteral("Send now") },
            { QMessageBox::Cancel, QStringLiteral("Never") } });
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.value(QMessageBox::Ok), QStringLiteral("Send now"));
    QVERIFY(!shown.contains(QMessageBox::Cancel));
    QVERIFY(!shown.value(QMessageBox::No).isEmpty());
}

void tst_VMessageBox::nominatedStylesServeOnlyTheNextBox()
{
    const auto narrow = VStyle::VSpecialStylingType(1030);
    VMessageBox::nominateNextButtonStyles({ { QMessageBox::Yes, narrow } });
    VMessageBox::ButtonStyles first;
    int firstMaximum = 0;
    int expectedMaximum = 0;
    int firstMinimum = -1;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        first = box->buttonStyles();
        QPushButton *yes = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Yes);
        firstMaximum = yes->maximumWidth();
        firstMinimum = yes->minimumWidth();
        const QFontMetrics metrics(yes->font());
        expectedMaximum = metrics.horizontalAdvance(yes->text()) + metrics.lineSpacing();
        box->close();
    });
    VMessageBox::question(nullptr, QString(), QStringLiteral("One"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QCOMPARE(first.value(QMessageBox::Yes), narrow);
    QCOMPARE(first.value(QMessageBox::No), VStyle::VSST_None);
    QCOMPARE(firstMinimum, 0);
    QCOMPARE(firstMaximum, expectedMaximum);

    VMessageBox::ButtonStyles second;
    int secondMaximum = 0;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        second = box->buttonStyles();
        secondMaximum
            = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Yes)->maximumWidth();
        box->close();
    });
    VMessageBox::question(nullptr, QString(), QStringLiteral("Two"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QCOMPARE(second.value(QMessageBox::Yes), VStyle::VSST_None);
    QCOMPARE(secondMaximum, QWIDGETSIZE_MAX);
}

void tst_VMessageBox::clickedButtonClosesByItsRole_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("reset accepts") << int(QMessageBox::Reset) << true;
    QTest::newRow("yes accepts") << int(QMessageBox::Yes) << true;
    QTest::newRow("cancel rejects") << int(QMessageBox::Cancel) << false;
    QTest::newRow("apply rejects") << int(QMessageBox::Apply) << false;
}

void tst_VMessageBox::clickedButtonClosesByItsRole()
{
    QFETCH(int, button);
    QFETCH(bool, accepted);
    int dialogResult = -1;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        QObject::connect(box, &QDialog::finished, box, [&](int code) { dialogResult = code; });
        QTest::mouseClick(
            box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::StandardButton(button)),
            Qt::LeftButton);
    });
    const auto result = VMessageBox::warning(nullptr, QString(), QStringLiteral("Choose"),
        QMessageBox::Reset | QMessageBox::Yes | QMessageBox::Cancel | QMessageBox::Apply,
        QMessageBox::Cancel);
    QCOMPARE(int(result), button);
    QCOMPARE(dialogResult, accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void tst_VMessageBox::boxDeletedWithItsParentGivesCancellingButton()
{
    auto *parent = new QWidget;
    parent->show();
    whenModalShows<VMessageBox>([&](VMessageBox *) { delete parent; });
    const auto result = VMessageBox::question(parent, QString(), QStringLiteral("Still there?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    QCOMPARE(result, QMessageBox::No);
}

void tst_VMessageBox::buttonsAreAtLeastNinetyWideAndBoxFixed()
{
    QList<int> widths;
    QSize minimum;
    QSize maximum;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        const auto buttons = box->findChild<QDialogButtonBox *>()->buttons();
        for (QAbstractButton *button : buttons)
            widths.append(button->minimumWidth());
        minimum = box->minimumSize();
        maximum = box->maximumSize();
        box->close();
    });
    VMessageBox::question(nullptr, QString(), QStringLiteral("OK?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    QCOMPARE(widths.size(), 2);
    for (int width : std::as_const(widths))
        QVERIFY(width >= 90);
    QCOMPARE(minimum, maximum);
    QVERIFY(minimum.width() >= 2 * 90 + 75);
}

void tst_VMessageBox::opensOnlySafeLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.org/help" << true;
    QTest::newRow("http") << "http://example.org/" << true;
    QTest::newRow("mailto") << "mailto:help@example.org" << true;
    QTest::newRow("program") << "vorlyn://chat/12" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("smb") << "smb://host/share" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("no scheme") << "/etc/passwd" << false;
}

void tst_VMessageBox::opensOnlySafeLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    LinkRecorder recorder;
    const QStringList schemes = { QStringLiteral("http"), QStringLiteral("https"),
        QStringLiteral("mailto"), QStringLiteral("vorlyn"), QStringLiteral("file"),
        QStringLiteral("smb"), QStringLiteral("javascript") };
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    VMessageBox box;
    box.setText(QStringLiteral("Read <a href=\"%1\">this</a>").arg(link));
    Q_EMIT box.m_textLabel->linkActivated(link);
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(recorder.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(recorder.opened.first(), QUrl(link));
}

void tst_VMessageBox::desktopCentresOnParentScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget parent;
    QWidget child(&parent, Qt::Dialog);
    child.resize(201, 101);
    VDesktop::setCentered(&child);
    QCOMPARE(child.geometry().center(), screen.center());
    QCOMPARE(child.size(), QSize(201, 101));

    QWidget lone;
    lone.resize(300, 200);
    QCursor::setPos(screen.center());
    VDesktop::setCentered(&lone);
    QCOMPARE(lone.geometry().center(), screen.center());
    VDesktop::setCentered(nullptr);
}

void tst_VMessageBox::desktopSetsSolidBackground()
{
    QWidget widget;
    widget.resize(20, 20);
    widget.setBackgroundRole(QPalette::Base);
    VDesktop::setBackgroundColor(&widget, QColor(10, 200, 30));
    QVERIFY(widget.autoFillBackground());
    QCOMPARE(widget.backgroundRole(), QPalette::Window);
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        QCOMPARE(widget.palette().brush(group, QPalette::Window).color(), QColor(10, 200, 30));
        QCOMPARE(widget.palette().brush(group, QPalette::Window).style(), Qt::SolidPattern);
    }
    const QImage image = widget.grab().toImage();
    QCOMPARE(QColor(image.pixel(10, 10)), QColor(10, 200, 30));
    VDesktop::setBackgroundColor(nullptr, Qt::red);
}

QTEST_MAIN(tst_VMessageBox)
#include "tst_vmessagebox.moc"
