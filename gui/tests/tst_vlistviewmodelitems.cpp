#include "vfont.h"
#include "vlistviewmodel.h"
#include "vlistviewmodelcontrols.h"
#include "vlistviewmodelitemdelegate.h"
#include "vlistviewmodelitems.h"
#include "vpalette.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QHoverEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using vorlyn::VFont;
using vorlyn::VPalette;

namespace {

// A text cell that writes down the pointer calls it receives.
class LoggingCell : public VListViewModelTextItem
{
public:
    LoggingCell(const QString &name, VAbstractListViewModel *model, QStringList *log)
        : VListViewModelTextItem(name, model, nullptr)
        , m_log(log)
    { }

protected:
    void mouseEnter(int, int) override { *m_log << m_text + QStringLiteral(" enter"); }
    void mouseMove(int, int) override { *m_log << m_text + QStringLiteral(" move"); }
    void mouseLeave() override { *m_log << m_text + QStringLiteral(" leave"); }

private:
    QStringList *m_log;
};

QPixmap vlvmSolidPixmap(int w, int h)
{
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::red);
    return pixmap;
}

} // namespace

class tst_VListViewModelItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void textCellElidesAfterColumnZeroMoveAndTakesTooltip();
    void cellSizeHints_data();
    void cellSizeHints();
    void plainLabelNeverChangesButClicks();
    void linkShowsHandCursorAndUnderlineWhileHovered();
    void checkBoxInBoxOnlyTogglesFromIndicator();
    void checkBoxBoldOffIsNormalWeight();
    void controlCellCentresButtons();
    void buttonClicksUnlessPointerMoves();
    void checkBoxControlReportsCheckedBeforeClicked();
    void controlTooltipFollowsActiveControl();
    void progressBarFillsItsShare_data();
    void progressBarFillsItsShare();
    void hoverLeavesOldCellBeforeEnteringNext();
    void selectedRowIsFilledEvenWithoutCell();

private:
    QAbstractItemModel *qm() const { return m_model; }
    QStyleOptionViewItem optionFor(const QRect &rect) const;
    QPoint centreOf(int row, int column) const;
    void sendHover(const QPoint &pos);
    void sendPress(const QPoint &pos);
    void sendRelease(const QPoint &pos);

    VListViewModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    VListViewModelItemDelegate *m_delegate = nullptr;
};

void tst_VListViewModelItems::initTestCase()
{
    VFont::init();
    VPalette::init();
    VPalette::changeUsersChoice(QColor(0, 128, 255));
}

void tst_VListViewModelItems::init()
{
    m_model = new VListViewModel;
    new QAbstractItemModelTester(
        m_model, QAbstractItemModelTester::FailureReportingMode::Fatal, m_model);
    m_view = new QTableView;
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(40);
    m_view->horizontalHeader()->setDefaultSectionSize(200);
    m_view->resize(600, 300);
    m_view->setModel(m_model);
    m_delegate = new VListViewModelItemDelegate(m_view);
    m_delegate->setModelView(m_model, m_view);
}

void tst_VListViewModelItems::cleanup()
{
    delete m_view;
    delete m_model;
}

QStyleOptionViewItem tst_VListViewModelItems::optionFor(const QRect &rect) const
{
    QStyleOptionViewItem option;
    option.rect = rect;
    option.textElideMode = Qt::ElideRight;
    option.fontMetrics = QFontMetrics(VFont::font(VFont::Bodytext));
    return option;
}

QPoint tst_VListViewModelItems::centreOf(int row, int column) const
{
    return m_view->visualRect(m_view->model()->index(row, column)).center();
}

void tst_VListViewModelItems::sendHover(const QPoint &pos)
{
    QHoverEvent event(QEvent::HoverMove, QPointF(pos), QPointF(pos), QPointF(-1, -1));
    QCoreApplication::sendEvent(m_view->viewport(), &event);
}

void tst_VListViewModelItems::sendPress(const QPoint &pos)
{
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

void tst_VListViewModelItems::sendRelease(const QPoint &pos)
{
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

void tst_VListViewModelItems::textCellElidesAfterColumnZeroMoveAndTakesTooltip()
{
    const QString text = QStringLiteral("A rather long text that cannot fit into the cell");
    auto *cell = new VListViewModelTextItem(
        text, VFont::font(VFont::Bodytext), Qt::black, m_model, nullptr);
    m_model->appendRow({ cell });

    QImage image(100, 28, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_delegate->paint(&painter, optionFor(QRect(0, 0, 100, 28)), qm()->index(0, 0));
    painter.end();

    // Nothing is drawn left of the 4-pixel move; the elided text stays inside 96 pixels.
    int leftMost = image.width();
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height() && leftMost == image.width(); ++y) {
            if (qGray(image.pixel(x, y)) < 128)
                leftMost = x;
        }
    }
    QVERIFY(leftMost >= 4);
    QVERIFY(leftMost < 10);
    QCOMPARE(qm()->index(0, 0).data(Qt::ToolTipRole).toString(), text);
    QCOMPARE(qm()->index(0, 0).data(Qt::DisplayRole).toString(), text);

    // A short text keeps an empty tooltip.
    auto *shortCell = new VListViewModelTextItem(QStringLiteral("Hi"), m_model, nullptr);
    m_model->appendRow({ shortCell });
    QImage second(100, 28, QImage::Format_ARGB32);
    QPainter p2(&second);
    m_delegate->paint(&p2, optionFor(QRect(0, 0, 100, 28)), qm()->index(1, 0));
    QVERIFY(qm()->index(1, 0).data(Qt::ToolTipRole).toString().isEmpty());
}

void tst_VListViewModelItems::cellSizeHints_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("expected"); // (-1, -1): computed from the text

    QTest::newRow("empty text") << 0 << QString() << QSize(24, 24);
    QTest::newRow("text") << 0 << QStringLiteral("Hello") << QSize(-1, -1);
    QTest::newRow("empty check box") << 1 << QString() << QSize(28, 28);
    QTest::newRow("check box") << 1 << QStringLiteral("Hello") << QSize(-1, -1);
    QTest::newRow("no picture") << 2 << QString() << QSize(24, 24);
    QTest::newRow("picture") << 3 << QString() << QSize(18, 28);
}

void tst_VListViewModelItems::cellSizeHints()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QSize, expected);
    VListViewModelItem *cell = nullptr;
    int extra = 0;
    switch (kind) {
    case 0:
        cell = new VListViewModelTextItem(text, m_model, nullptr);
        extra = 8;
        break;
    case 1:
        cell = new VListViewModelLCheckBoxItem(text, m_model, nullptr);
        extra = 22;
        break;
    case 2:
        cell = new VListViewModelPixmapItem(m_model, nullptr);
        break;
    default:
        cell = new VListViewModelPixmapItem(vlvmSolidPixmap(16, 16), m_model, nullptr);
        break;
    }
    m_model->appendRow({ cell });
    if (expected == QSize(-1, -1)) {
        const QSize textSize
            = QFontMetrics(VFont::font(VFont::Bodytext)).size(Qt::TextSingleLine, text);
        expected = QSize(textSize.width() + extra, qMax(28, textSize.height()));
    }
    QCOMPARE(m_delegate->sizeHint(optionFor(QRect()), qm()->index(0, 0)), expected);
}

void tst_VListViewModelItems::plainLabelNeverChangesButClicks()
{
    auto *label = new VListViewModelLabelItem(QStringLiteral("Click me"), m_model, nullptr);
    m_model->appendRow({ label });
    m_view->grab(); // paints, so the cell knows its text rectangle
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    QSignalSpy clicked(label, &VListViewModelLabelItem::clicked);
    const QPoint onText = m_view->visualRect(qm()->index(0, 0)).topLeft() + QPoint(10, 20);

    sendHover(onText);
    sendPress(onText);
    sendRelease(onText + QPoint(150, 0)); // elsewhere in the same cell
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_view->viewport(), &leave);

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!label->isDown());
}

void tst_VListViewModelItems::linkShowsHandCursorAndUnderlineWhileHovered()
{
    auto *link = new VListViewModelLabelItem(QStringLiteral("Open"), m_model, nullptr);
    link->setIsLink(true);
    m_model->appendRow({ link });
    m_view->grab();
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    const QPoint onText = m_view->visualRect(qm()->index(0, 0)).topLeft() + QPoint(10, 20);

    sendHover(onText);
    QVERIFY(link->isHoverd());
    QVERIFY(changed.count() >= 1);
    m_view->grab();
    QCOMPARE(m_view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(link->font().underline());

    sendHover(QPoint(590, 290)); // outside every cell
    QVERIFY(!link->isHoverd());
    m_view->grab();
    QCOMPARE(m_view->viewport()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!link->font().underline());
}

void tst_VListViewModelItems::checkBoxInBoxOnlyTogglesFromIndicator()
{
    auto *box = new VListViewModelLCheckBoxItem(
        QStringLiteral("A check box with a text"), m_model, nullptr);
    box->setCheckInBoxOnly(true);
    m_model->appendRow({ box });
    m_view->grab();
    bool checkedAtClick = false;
    connect(box, &VListViewModelLCheckBoxItem::clicked, this,
        [&] { checkedAtClick = box->isChecked(); });
    QSignalSpy clicked(box, &VListViewModelLCheckBoxItem::clicked);
    const QRect cell = m_view->visualRect(qm()->index(0, 0));
    const int indicator = m_view->style()->pixelMetric(QStyle::PM_IndicatorWidth);

    // On the text: ignored.
    sendPress(QPoint(cell.left() + 4 + indicator + 30, cell.center().y()));
    sendRelease(QPoint(cell.left() + 4 + indicator + 30, cell.center().y()));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!box->isChecked());

    // On the indicator, released elsewhere in the cell: toggles, then reports.
    sendPress(QPoint(cell.left() + 4 + indicator / 2, cell.center().y()));
    sendRelease(QPoint(cell.right() - 5, cell.center().y()));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(box->isChecked());
    QVERIFY(checkedAtClick);
    QCOMPARE(qm()->index(0, 0).data().toBool(), true);
}

void tst_VListViewModelItems::checkBoxBoldOffIsNormalWeight()
{
    VListViewModelLCheckBoxItem box(QStringLiteral("x"), nullptr, nullptr);
    box.setBold(true);
    QCOMPARE(box.font().weight(), QFont::Bold);
    box.setBold(false);
    QCOMPARE(box.font().weight(), QFont::Normal);
}

void tst_VListViewModelItems::controlCellCentresButtons()
{
    auto *cell = new VListViewModelControlItem(m_model, nullptr);
    cell->setTextFlags(Qt::AlignHCenter | Qt::AlignVCenter);
    VListViewModelButton first(cell);
    VListViewModelButton second(cell);
    first.setPixmap(vlvmSolidPixmap(22, 22));
    second.setPixmap(vlvmSolidPixmap(22, 22));
    cell->appendControl(&first);
    cell->appendControl(&second);
    m_model->appendRow({ new VListViewModelTextItem(QStringLiteral("x"), m_model, nullptr), cell });

    const QStyleOptionViewItem option = optionFor(QRect(300, 10, 200, 40));
    QCOMPARE(m_delegate->sizeHint(option, qm()->index(0, 1)), QSize(54, 28));
    QImage image(600, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    m_delegate->paint(&painter, option, qm()->index(0, 1));

    QCOMPARE(first.rect(), QRect(373, 10 + 9, 22, 22));
    QCOMPARE(second.rect(), QRect(399, 10 + 9, 22, 22));
    QCOMPARE(cell->findControl(QPoint(380, 25)), &first);
    QCOMPARE(cell->findControl(397, 25), nullptr);
    QCOMPARE(qm()->index(0, 1).flags(),
        Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    QVERIFY(!qm()->index(0, 1).data().isValid());

    // A cell too narrow for both keeps the second one out.
    m_delegate->paint(&painter, optionFor(QRect(0, 60, 40, 40)), qm()->index(0, 1));
    QCOMPARE(first.rect(), QRect(2, 69, 22, 22));
    QCOMPARE(second.rect(), QRect(399, 19, 22, 22));
}

void tst_VListViewModelItems::buttonClicksUnlessPointerMoves()
{
    auto *cell = new VListViewModelControlItem(m_model, nullptr);
    VListViewModelButton button(cell);
    button.setPixmap(vlvmSolidPixmap(16, 16));
    cell->appendControl(&button);
    m_model->appendRow({ cell });
    m_view->grab();
    QSignalSpy clicked(&button, &VListViewModelButton::clicked);
    const QPoint onButton = button.rect().center();

    sendPress(onButton);
    QVERIFY(button.isDown());
    sendRelease(onButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<VListViewModelControlItem *>(), cell);

    sendHover(onButton); // enters the cell
    sendPress(onButton);
    sendHover(onButton + QPoint(1, 0)); // moves over the button: the press is cancelled
    sendRelease(onButton + QPoint(1, 0));
    QCOMPARE(clicked.count(), 1);

    // A disabled button never goes down.
    button.setIsEnable(false);
    sendPress(onButton);
    sendRelease(onButton);
    QCOMPARE(clicked.count(), 1);
}

void tst_VListViewModelItems::checkBoxControlReportsCheckedBeforeClicked()
{
    auto *cell = new VListViewModelControlItem(m_model, nullptr);
    VListViewModelCheckBox box(cell);
    box.setText(QStringLiteral("Option"));
    cell->appendControl(&box);
    m_model->appendRow({ cell });
    m_view->grab();
    QStringList order;
    connect(
        &box, &VListViewModelCheckBox::checked, this, [&] { order << QStringLiteral("checked"); });
    connect(
        &box, &VListViewModelButton::clicked, this, [&] { order << QStringLiteral("clicked"); });

    sendPress(box.rect().center());
    sendRelease(box.rect().center());

    QCOMPARE(order, QStringList({ QStringLiteral("checked"), QStringLiteral("clicked") }));
    QVERIFY(box.isChecked());
}

void tst_VListViewModelItems::controlTooltipFollowsActiveControl()
{
    auto *cell = new VListViewModelControlItem(m_model, nullptr);
    cell->setToolTip(QStringLiteral("cell"));
    VListViewModelButton button(cell);
    button.setPixmap(vlvmSolidPixmap(16, 16));
    button.setToolTip(QStringLiteral("button"));
    VListViewModelLabel label(cell);
    label.setText(QStringLiteral("label"));
    cell->appendControl(&button);
    cell->appendControl(&label);
    m_model->appendRow({ cell });
    m_view->grab();
    const QModelIndex index = qm()->index(0, 0);

    QCOMPARE(index.data(Qt::ToolTipRole).toString(), QStringLiteral("cell"));
    sendHover(button.rect().center());
    sendHover(button.rect().center());
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), QStringLiteral("button"));
    sendHover(label.rect().center());
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), QStringLiteral("cell"));

    // Removing the active control forgets it.
    cell->removeControl(&label);
    QCOMPARE(cell->getControls().size(), 1);
    cell->clearControls();
    QVERIFY(cell->getControls().isEmpty());
}

void tst_VListViewModelItems::progressBarFillsItsShare_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("filled");
    QTest::newRow("half") << 100 << true;
    QTest::newRow("below") << 20 << false;
    QTest::newRow("above") << 151 << false;
}

void tst_VListViewModelItems::progressBarFillsItsShare()
{
    QFETCH(int, value);
    QFETCH(bool, filled);
    auto *cell = new VListViewModelControlItem(m_model, nullptr);
    VListViewModelProgressBar bar(cell);
    bar.setMinimum(50);
    bar.setMaximum(150);
    bar.setValue(value);
    cell->appendControl(&bar);
    m_model->appendRow({ cell });

    QImage image(120, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_delegate->paint(&painter, optionFor(QRect(0, 0, 120, 20)), qm()->index(0, 0));
    painter.end();

    QCOMPARE(bar.rect(), QRect(2, 8, 100, 4));
    const QColor grey(243, 243, 243);
    QCOMPARE(QColor(image.pixel(90, 9)), grey);
    if (filled) {
        QVERIFY(QColor(image.pixel(10, 9)).blue() > 200);
        QVERIFY(QColor(image.pixel(10, 9)).red() < 120);
        QVERIFY(QColor(image.pixel(50, 9)).blue() > 200);
        QCOMPARE(QColor(image.pixel(52, 9)), grey);
    } else {
        QCOMPARE(QColor(image.pixel(10, 9)), grey);
    }
}

void tst_VListViewModelItems::hoverLeavesOldCellBeforeEnteringNext()
{
    QStringList log;
    m_model->appendRow({ new LoggingCell(QStringLiteral("A"), m_model, &log),
        new LoggingCell(QStringLiteral("B"), m_model, &log) });
    m_view->grab();

    sendHover(centreOf(0, 0));
    sendHover(centreOf(0, 0) + QPoint(1, 0));
    sendHover(centreOf(0, 1));
    QCOMPARE(log,
        QStringList(
            { QStringLiteral("A enter"), QStringLiteral("A move"), QStringLiteral("A leave") }));
    sendHover(centreOf(0, 1));
    QCOMPARE(log.last(), QStringLiteral("B enter"));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_view->viewport(), &leave);
    QCOMPARE(log.last(), QStringLiteral("B leave"));
}

void tst_VListViewModelItems::selectedRowIsFilledEvenWithoutCell()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option = optionFor(QRect(0, 0, 20, 20));
    option.state |= QStyle::State_Selected;
    m_delegate->paint(&painter, option, QModelIndex());
    painter.end();

    QColor expected = VPalette::color(VPalette::UsersChoice);
    QVERIFY(expected.isValid());
    const QColor got(image.pixel(10, 10));
    // The user's colour at alpha 200 over white.
    QVERIFY(qAbs(got.blue() - (expected.blue() * 200 + 255 * 55) / 255) <= 2);
    QVERIFY(qAbs(got.red() - (expected.red() * 200 + 255 * 55) / 255) <= 2);
    QCOMPARE(m_delegate->sizeHint(option, QModelIndex()), QSize(18, m_view->width()));
}

QTEST_MAIN(tst_VListViewModelItems)
#include "tst_vlistviewmodelitems.moc"
