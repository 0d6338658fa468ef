#include "recordingstyle.h"
#include "skintestutil.h"

#include "vbaseusermodel.h"
#include "vbutton.h"
#include "vcontactavatar.h"
#include "vtoolbar.h"
#include "vtoolbarentrails.h"
#include "vtoolbarpeanutbuttons.h"

#include <QBuffer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWindow>
#include <QtTest>

using namespace vorlyn;

class NamedCommand : public QUndoCommand
{
public:
    explicit NamedCommand(const QString &text) { setText(text); }
    void undo() override { }
    void redo() override { }
};

class tst_VToolBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void placingByKind();
    void regionsHideWhenRightPartLeavesNoRoom_data();
    void regionsHideWhenRightPartLeavesNoRoom();
    void expandingWidgetStretchesLeftPart();
    void peanutSegmentsFollowActionCount_data();
    void peanutSegmentsFollowActionCount();
    void peanutPressAndRelease_data();
    void peanutPressAndRelease();
    void bestIconSize_data();
    void bestIconSize();
    void undoStackDrivesBackAndForward();
    void clearingGroupDropsStandardActions();
    void smileyDrops_data();
    void smileyDrops();
    void draggingFreeAreaMovesWindow();
    void backgroundOnlyWhenDrawn();
    void contactBindingShowsAvatarAndName_data();
    void contactBindingShowsAvatarAndName();
    void invalidContactRemovesAvatarAndName();
    void laterBindingKeepsAvatarAndRenewsMenu();
    void contactMenuIsFilledByTheActionList();
    void nameFollowsTheStore();
    void clearingRightPartDropsContactActions();

private:
    static QByteArray png(QColor colour, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    static QIcon icon(int size)
    {
        QPixmap p(size, size);
        p.fill(Qt::blue);
        return QIcon(p);
    }

    static VButton *nameButton(VToolBar &bar)
    {
        return qobject_cast<VButton *>(bar.widgetForAction(bar.contactNameAction()));
    }
    static VContact createContact(const QString &nickname)
    {
        static int user = 8500;
        if (!VBaseUserModel::initialize(QString::number(++user)))
            return VContact(-1);
        return VBaseUserModel::createContact(nickname, QString());
    }
    static QStringList texts(QMenu *menu)
    {
        QStringList result;
        for (QAction *action : menu->actions()) {
            if (action->menu())
                result << action->text() + QLatin1Char('>')
                        + texts(action->menu()).join(QLatin1Char('|'));
            else if (!action->isSeparator())
                result << action->text();
        }
        return result;
    }

    QTemporaryDir m_dir;
};

void tst_VToolBar::initTestCase()
{
    const QString pack = buildResourcePack(m_dir.path(), QStringLiteral("toolbar"),
        { { QStringLiteral("toolbar_peanut_left.png"), png(Qt::red, QSize(30, 30)) },
            { QStringLiteral("toolbar_peanut_mid.png"), png(Qt::green, QSize(20, 30)) },
            { QStringLiteral("toolbar_peanut_right.png"), png(Qt::yellow, QSize(30, 30)) },
            { QStringLiteral("toolbar_peanut_back-24x24.png"), png(Qt::black, QSize(24, 24)) },
            { QStringLiteral("toolbar_peanut_forward-24x24.png"),
                png(Qt::black, QSize(24, 24)) } });
    QVERIFY(!pack.isEmpty());
    QVERIFY(QResource::registerResource(pack));
}

void tst_VToolBar::placingByKind()
{
    VToolBar bar;
    QAction *left = bar.addAction(QStringLiteral("left"), VToolBar::LeftPart);
    QAction *right = bar.addAction(icon(16), QStringLiteral("right"), VToolBar::RightPart);
    QAction *peanut = bar.addAction(icon(16), QStringLiteral("peanut"), VToolBar::PeanutGroup);
    QCOMPARE(bar.addAction(QStringLiteral("none"), 4), nullptr);
    QCOMPARE(bar.addSeparator(0), nullptr);
    QCOMPARE(bar.actions(VToolBar::LeftPart), QList<QAction *> { left });
    QCOMPARE(bar.actions(VToolBar::RightPart), QList<QAction *> { right });
    QCOMPARE(bar.actions(VToolBar::PeanutGroup), QList<QAction *> { peanut });
    QCOMPARE(bar.actions(0), (QList<QAction *> { left, right, peanut }));
    QCOMPARE(peanut->parent(), &bar);
    QAction *separator = bar.insertSeparator(peanut);
    QVERIFY(separator->isSeparator());
    QCOMPARE(bar.actions(VToolBar::PeanutGroup), (QList<QAction *> { separator, peanut }));
    bar.removeAction(right);
    QVERIFY(bar.actions(VToolBar::RightPart).isEmpty());
    QCOMPARE(bar.actionGeometry(peanut), QRect());
    QCOMPARE(bar.widgetForAction(peanut), nullptr);
}

void tst_VToolBar::regionsHideWhenRightPartLeavesNoRoom_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("peanutShown");
    QTest::addColumn<bool>("leftShown");
    QTest::newRow("narrower than the right part") << -20 << false << false;
    QTest::newRow("narrower than right part and group") << 10 << true << false;
    QTest::newRow("wide") << 400 << true << true;
}

void tst_VToolBar::regionsHideWhenRightPartLeavesNoRoom()
{
    QFETCH(int, extra);
    QFETCH(bool, peanutShown);
    QFETCH(bool, leftShown);
    QWidget window;
    auto *bar = new VToolBar(&window);
    auto *rightWidget = new QWidget;
    rightWidget->setFixedSize(100, 20);
    bar->addWidget(rightWidget, VToolBar::RightPart);
    bar->addAction(icon(16), QStringLiteral("p"), VToolBar::PeanutGroup);
    bar->addAction(QStringLiteral("left"), VToolBar::LeftPart);
    const int rw = bar->m_right->sizeHint().width();
    const int pw = bar->m_peanut->sizeHint().width();
    QVERIFY(pw > 0);
    const int width = extra < 0 ? rw + extra : (extra < 100 ? rw + pw - 5 : rw + pw + extra);
    bar->resize(width, 42);
    window.show();
    bar->realignElements();
    QCOMPARE(bar->m_peanut->isVisible(), peanutShown);
    QCOMPARE(bar->m_left->isVisible(), leftShown);
    QCOMPARE(bar->m_right->geometry().right(), width - 1);
    QCOMPARE(bar->m_right->x(), std::max(width - 1 - rw, 0));
    QCOMPARE(bar->height(), 42);
    if (leftShown) {
        QCOMPARE(bar->m_left->x(), pw);
        QCOMPARE(bar->m_left->width(), bar->m_left->sizeHint().width() + 1);
    }
}

void tst_VToolBar::expandingWidgetStretchesLeftPart()
{
    QWidget window;
    auto *bar = new VToolBar(&window);
    bar->addAction(QStringLiteral("right"), VToolBar::RightPart);
    auto *edit = new QLineEdit;
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar->addWidget(edit, VToolBar::LeftPart);
    bar->resize(600, 42);
    window.show();
    bar->realignElements();
    const int rw = bar->m_right->sizeHint().width();
    QCOMPARE(bar->m_left->geometry().right(), 599 - rw);
    edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bar->realignElements();
    QVERIFY(bar->m_left->geometry().right() < 599 - rw);
}

void tst_VToolBar::peanutSegmentsFollowActionCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("one: the middle picture") << 1 << QList<int> { 20 };
    QTest::newRow("two: the caps") << 2 << QList<int> { 30, 30 };
    QTest::newRow("three") << 3 << QList<int> { 30, 20, 30 };
}

void tst_VToolBar::peanutSegmentsFollowActionCount()
{
    QFETCH(int, count);
    QFETCH(QList<int>, widths);
    VToolBar bar;
    for (int i = 0; i < count; ++i)
        bar.addAction(icon(16), QStringLiteral("a%1").arg(i), VToolBar::PeanutGroup);
    // Neither an action without icon, nor an invisible one, nor a separator takes a segment.
    bar.addAction(QStringLiteral("no icon"), VToolBar::PeanutGroup);
    bar.addAction(icon(16), QStringLiteral("hidden"), VToolBar::PeanutGroup)->setVisible(false);
    bar.addSeparator(VToolBar::PeanutGroup);
    const auto segments = bar.m_peanut->segments();
    QCOMPARE(segments.size(), count);
    const int s = bar.m_peanut->separatorExtent();
    int x = s;
    int total = 0;
    for (int i = 0; i < count; ++i) {
        QCOMPARE(segments.at(i).picture.width(), widths.at(i));
        QCOMPARE(segments.at(i).x, x);
        x += widths.at(i);
        total += widths.at(i);
    }
    QCOMPARE(bar.m_peanut->sizeHint().width(), total + 2 * s);
    QCOMPARE(bar.m_peanut->sizeHint().height(), 42);
    // The segment pictures are painted side by side.
    bar.m_peanut->resize(bar.m_peanut->sizeHint());
    const QImage image = WidgetTest::render(bar.m_peanut);
    const QColor first = count == 1 ? QColor(Qt::green) : QColor(Qt::red);
    QCOMPARE(image.pixelColor(s + 1, 8), first);
}

void tst_VToolBar::peanutPressAndRelease_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("releaseOutside");
    QTest::addColumn<int>("triggers");
    QTest::newRow("press and release on it") << true << false << 1;
    QTest::newRow("release outside") << true << true << 0;
    QTest::newRow("disabled") << false << false << 0;
}

void tst_VToolBar::peanutPressAndRelease()
{
    QFETCH(bool, enabled);
    QFETCH(bool, releaseOutside);
    QFETCH(int, triggers);
    VToolBar bar;
    bar.setIconSize(QSize(16, 16));
    QAction *action = bar.addAction(icon(16), QStringLiteral("a"), VToolBar::PeanutGroup);
    action->setEnabled(enabled);
    VToolBarPeanutButtons *group = bar.m_peanut;
    group->resize(group->sizeHint());
    const QRect r = group->iconRect(group->segments().first(), false);
    QCOMPARE(group->actionAt(r.center()), action);
    QCOMPARE(group->actionAt(QPoint(r.left() + 1, 1)), nullptr);
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::mousePress(group, Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(group, Qt::LeftButton, {}, releaseOutside ? QPoint(1, 1) : r.center());
    QCOMPARE(triggered.count(), triggers);
}

void tst_VToolBar::bestIconSize_data()
{
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("24 x 24 icons") << 24 << QSize(26, 25);
    QTest::newRow("no icons") << 0 << QSize(18, 17);
}

void tst_VToolBar::bestIconSize()
{
    QFETCH(int, iconSize);
    QFETCH(QSize, expected);
    VToolBar bar;
    if (iconSize > 0) {
        bar.addAction(icon(iconSize), QStringLiteral("a"), VToolBar::LeftPart);
        bar.addAction(icon(16), QStringLiteral("b"), VToolBar::RightPart);
    } else {
        bar.addAction(QStringLiteral("text only"), VToolBar::LeftPart);
    }
    bar.setBestIconSize(true);
    QCOMPARE(bar.iconSize(), expected);
    QCOMPARE(bar.m_right->iconSize(), expected);
    bar.setIconSize(QSize(40, 40));
    QCOMPARE(bar.iconSize(), expected);
    bar.setBestIconSize(false);
    QCOMPARE(bar.iconSize(), expected);
    bar.setIconSize(QSize(40, 40));
    QCOMPARE(bar.iconSize(), QSize(40, 40));
}

void tst_VToolBar::undoStackDrivesBackAndForward()
{
    VToolBar bar;
    QUndoStack stack;
    bar.setUndoStack(&stack);
    QVERIFY(bar.showBackwardPeanut());
    QVERIFY(bar.showForwardPeanut());
    QVERIFY(!bar.backwardPeanutAction()->isEnabled());
    const QString standardBack = bar.backwardPeanutAction()->toolTip();
    QVERIFY(standardBack.contains(QStringLiteral("Back")));

    stack.push(new NamedCommand(QStringLiteral("Type")));
    stack.push(new NamedCommand(QString()));
    QVERIFY(bar.backwardPeanutAction()->isEnabled());
    // An empty undo text: the standard tooltip.
    QCOMPARE(bar.backwardPeanutAction()->toolTip(), standardBack);
    bar.backwardPeanutAction()->trigger();
    QCOMPARE(stack.index(), 1);
    QVERIFY(bar.backwardPeanutAction()->toolTip().contains(QStringLiteral("Undo: Type")));
    QVERIFY(bar.forwardPeanutAction()->isEnabled());
    bar.forwardPeanutAction()->trigger();
    QCOMPARE(stack.index(), 2);

    bar.setUndoStack(nullptr);
    QVERIFY(!bar.showBackwardPeanut());
    QVERIFY(!bar.showForwardPeanut());
    QCOMPARE(bar.actions(VToolBar::PeanutGroup).size(), 0);
}

void tst_VToolBar::clearingGroupDropsStandardActions()
{
    VToolBar bar;
    bar.setShowBackwardPeanut(true);
    bar.setShowRefreshPeanut(true);
    QPointer<QAction> back = bar.backwardPeanutAction();
    bar.setShowBackwardPeanut(true); // already shown: nothing
    QCOMPARE(bar.backwardPeanutAction(), back.data());
    bar.clear(3);
    QVERIFY(!bar.showBackwardPeanut());
    QVERIFY(!bar.showRefreshPeanut());
    QVERIFY(!back.isNull()); // taken out, not deleted
    QVERIFY(bar.actions(VToolBar::PeanutGroup).isEmpty());
}

void tst_VToolBar::smileyDrops_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("drops");
    QTest::newRow("smiley") << true << QStringLiteral("application/vnd.vorlyn.smiley") << 1;
    QTest::newRow("drops off") << false << QStringLiteral("application/vnd.vorlyn.smiley") << 0;
    QTest::newRow("other data") << true << QStringLiteral("text/plain") << 0;
}

void tst_VToolBar::smileyDrops()
{
    QFETCH(bool, enabled);
    QFETCH(QString, format);
    QFETCH(int, drops);
    VToolBar bar;
    bar.setCanDropSmileys(enabled);
    QCOMPARE(bar.acceptDrops(), enabled);
    QSignalSpy spy(&bar, &VToolBar::dropSmiley);
    QMimeData data;
    data.setData(format, QByteArray(":-)"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&bar, &enter);
    QCOMPARE(enter.isAccepted(), drops == 1);
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&bar, &drop);
    QCOMPARE(spy.count(), drops);
    if (drops)
        QCOMPARE(spy.first().first().toString(), QStringLiteral(":-)"));
}

void tst_VToolBar::draggingFreeAreaMovesWindow()
{
    QWidget window;
    window.setGeometry(100, 100, 400, 200);
    auto *bar = new VToolBar(&window);
    bar->setGeometry(0, 0, 400, 42);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.geometry();
    QWindow *handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(handle, QPoint(330, 45));
    QTRY_COMPARE(window.geometry().topLeft(), before.topLeft() + QPoint(30, 25));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(300, 20));
    QVERIFY(!bar->m_dragging);
}

void tst_VToolBar::backgroundOnlyWhenDrawn()
{
    ScopedRecordingStyle style;
    VToolBar bar;
    bar.resize(300, 42);
    style->clear();
    WidgetTest::render(&bar);
    QVERIFY(style->askedFor(RecordingStyle::Control, QStyle::CE_ToolBar));
    bar.setDrawBackground(false);
    QVERIFY(!bar.testAttribute(Qt::WA_OpaquePaintEvent));
    style->clear();
    WidgetTest::render(&bar);
    QVERIFY(!style->askedFor(RecordingStyle::Control, QStyle::CE_ToolBar));
}

void tst_VToolBar::contactBindingShowsAvatarAndName_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("forename");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nickname") << "Anna"
                              << "Ada"
                              << "Lovelace"
                              << "Anna";
    QTest::newRow("no nickname: forename and surname") << QString() << "Ada"
                                                       << "Lovelace"
                                                       << "Ada Lovelace";
    QTest::newRow("an ampersand is no mnemonic")
        << "Tom & Jerry" << QString() << QString() << "Tom & Jerry";
}

void tst_VToolBar::contactBindingShowsAvatarAndName()
{
    QFETCH(QString, nickname);
    QFETCH(QString, forename);
    QFETCH(QString, surname);
    QFETCH(QString, shown);
    const VContact contact = createContact(nickname);
    QVERIFY(contact.isValid());
    QVERIFY(forename.isEmpty() || contact.setForename(forename));
    QVERIFY(surname.isEmpty() || contact.setSurname(surname));
    {
        VToolBar bar;
        bar.resize(400, 42);
        bar.show();
        QVERIFY(!bar.contactAction());
        bar.setContact(contact);
        QCOMPARE(bar.contact(), contact);
        QVERIFY(bar.contactAction());
        QVERIFY(bar.contactNameAction());
        QCOMPARE(bar.actions(VToolBar::RightPart),
            (QList<QAction *> { bar.contactAction(), bar.contactNameAction() }));
        auto *avatar = qobject_cast<VContactAvatar *>(bar.widgetForAction(bar.contactAction()));
        QVERIFY(avatar);
        QCOMPARE(avatar->type(), VContactAvatar::avtToolBar);
        QCOMPARE(avatar->size(), QSize(42, 31));
        QVERIFY(avatar->zoomAtClick());
        QCOMPARE(avatar->contact(), contact);
        VButton *button = nameButton(bar);
        QVERIFY(button);
        QCOMPARE(button->text(), shown);
        QVERIFY(button->shortcut().isEmpty());
        QCOMPARE(button->arrowType(), Qt::DownArrow);
        QCOMPARE(button->leftMargin(), 5);
        QVERIFY(button->underlineAtHover());
        QVERIFY(button->menu());
    }
    VBaseUserModel::cleanup();
}

void tst_VToolBar::invalidContactRemovesAvatarAndName()
{
    const VContact contact = createContact(QStringLiteral("Anna"));
    VToolBar bar;
    bar.setContact(contact);
    QPointer<QWidget> avatar = bar.widgetForAction(bar.contactAction());
    QPointer<QWidget> button = bar.widgetForAction(bar.contactNameAction());
    QVERIFY(avatar && button);
    bar.setContact(VContact(-1));
    QVERIFY(!bar.contactAction());
    QVERIFY(!bar.contactNameAction());
    QVERIFY(avatar.isNull());
    QVERIFY(button.isNull());
    QVERIFY(bar.actions(VToolBar::RightPart).isEmpty());
    VBaseUserModel::cleanup();
}

void tst_VToolBar::laterBindingKeepsAvatarAndRenewsMenu()
{
    const VContact anna = createContact(QStringLiteral("Anna"));
    const VContact bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QString());
    VToolBar bar;
    bar.setContact(anna);
    QAction *avatarAction = bar.contactAction();
    QPointer<QMenu> first = nameButton(bar)->menu();
    QVERIFY(first);
    bar.setContact(bert);
    QCOMPARE(bar.contactAction(), avatarAction);
    auto *avatar = qobject_cast<VContactAvatar *>(bar.widgetForAction(avatarAction));
    QCOMPARE(avatar->contact(), bert);
    QCOMPARE(nameButton(bar)->text(), QStringLiteral("Bert"));
    QVERIFY(nameButton(bar)->menu());
    QVERIFY(nameButton(bar)->menu() != first);
    QVERIFY(first.isNull()); // the menu of the first binding does not linger
    VBaseUserModel::cleanup();
}

void tst_VToolBar::contactMenuIsFilledByTheActionList()
{
    const VContact anna = createContact(QStringLiteral("Anna"));
    QVERIFY(anna.addTag(QStringLiteral("all"), Vo::TagOptions(Vo::TagInvisible | Vo::TagSystem)));
    VToolBar bar;
    bar.setContact(anna);
    QMenu *menu = nameButton(bar)->menu();
    Q_EMIT menu->aboutToShow();
    // Offline, without plug-ins: what needs neither.
    QCOMPARE(texts(menu),
        (QStringList {
            "Contact details", "Edit Contact>Hide|Block|Delete", "Groups>&New Group..." }));
    bar.removeContactAction(VContactActionList::etHide);
    Q_EMIT menu->aboutToShow();
    QCOMPARE(texts(menu).at(1), QStringLiteral("Edit Contact>Block|Delete"));
    VBaseUserModel::cleanup();
}

void tst_VToolBar::nameFollowsTheStore()
{
    const VContact anna = createContact(QStringLiteral("Anna"));
    VToolBar bar;
    bar.setContact(anna);
    QVERIFY(anna.setNickname(QStringLiteral("Annie")));
    QTRY_COMPARE(nameButton(bar)->text(), QStringLiteral("Annie"));
    QVERIFY(anna.setNickname(QString(200, QLatin1Char('W'))));
    QTRY_VERIFY(nameButton(bar)->text().endsWith(QChar(0x2026)));
    QVERIFY(
        QFontMetrics(nameButton(bar)->font()).horizontalAdvance(nameButton(bar)->text()) <= 200);
    VBaseUserModel::cleanup();
}

void tst_VToolBar::clearingRightPartDropsContactActions()
{
    const VContact anna = createContact(QStringLiteral("Anna"));
    VToolBar bar;
    bar.setContact(anna);
    QAction *avatarAction = bar.contactAction();
    bar.clear(VToolBar::RightPart);
    QVERIFY(!bar.contactAction());
    QVERIFY(!bar.contactNameAction());
    QVERIFY(!bar.actions(VToolBar::RightPart).contains(avatarAction));
    // Bound again, the tool bar makes new ones.
    bar.setContact(anna);
    QVERIFY(bar.contactAction());
    QVERIFY(bar.actions(VToolBar::RightPart).contains(bar.contactAction()));
    VBaseUserModel::cleanup();
}

QTEST_MAIN(tst_VToolBar)
#include "tst_vtoolbar.moc"
