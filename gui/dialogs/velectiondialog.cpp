#include "velectiondialog.h"

#include "vsexyback.h"
#include "vstatusbar.h"
#include "vstyle.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

constexpr int electionDialogChosenRole = Qt::UserRole + 1;
constexpr int electionDialogIdRole = Qt::UserRole + 2;
constexpr int electionDialogCellWidth = 145;
constexpr int electionDialogDefaultCellHeight = 22;

} // namespace

VElectionDialog::VElectionDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VElectionDialogForm"));
    resize(386, 337);
    setMinimumSize(250, 200);
    setAutoFillBackground(true);

    auto *vboxLayout = new QVBoxLayout(this);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(0);
    vboxLayout->setContentsMargins(0, 0, 0, 0);

    m_sexyBack = new VSexyBack(this);
    m_sexyBack->setObjectName(QStringLiteral("m_sexyBack"));
    auto *gridLayout = new QGridLayout(m_sexyBack);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_listView = new VListView(m_sexyBack);
    m_listView->setObjectName(QStringLiteral("m_listView"));
    gridLayout->addWidget(m_listView, 0, 0, 1, 1);
    vboxLayout->addWidget(m_sexyBack);

    m_statusBar = new VStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("m_statusBar"));
    vboxLayout->addWidget(m_statusBar);
    m_buttonBox = new QDialogButtonBox(m_statusBar);
    m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttonBox->setCenterButtons(false);
    m_buttonBox->setMinimumSize(0, 0);

    setAttribute(Qt::WA_DeleteOnClose, false);

    m_statusBar->setLogoAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusBar->update();
    m_statusBar->setSizeGripEnabled(true);
    m_statusBar->addWidget(m_buttonBox, 1);
    m_buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);

    m_listView->setViewMode(QListView::IconMode);
    m_listView->setFlow(QListView::TopToBottom);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setMovement(QListView::Static);
    m_listView->setWrapping(true);
    m_listView->setUniformItemSizes(true);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setFrameStyle(QFrame::Plain);
    m_listView->setViewportMargins(16, 16, 0, 0);
    m_listView->setStyleType(VStyle::VPE_Nothing);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setItemDelegate(new VElectionDialogDelegate(m_listView));

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    refreshDialog();
}

VElectionDialog::~VElectionDialog() = default;

QList<VLanguage> VElectionDialog::electLanguages(const QList<VLanguage> &chosen, QWidget *parent)
{
    QPointer<VElectionDialog> dialog = new VElectionDialog(parent);
    dialog->m_captionSource = QT_TRANSLATE_NOOP(
        "vorlyn::VElectionDialog", "Please select the languages you've mastered");
    dialog->m_captionComment = "caption of language election dialog";
    dialog->refreshDialog();

    auto *itemModel = new QStandardItemModel(dialog);
    const QList<VLanguage> languages = VLanguage::all();
    for (const VLanguage &language : languages) {
        const bool wasChosen = chosen.contains(language);
        auto *item = new QStandardItem(language.name());
        item->setCheckable(true);
        item->setEditable(false);
        item->setCheckState(wasChosen ? Qt::Checked : Qt::Unchecked);
        item->setData(wasChosen, electionDialogChosenRole);
        item->setData(language.id(), electionDialogIdRole);
        item->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        itemModel->appendRow(item);
    }

    auto *sortModel = new VElectionDialogProxyModel(dialog);
    sortModel->setSourceModel(itemModel);
    sortModel->sort(0, Qt::AscendingOrder);
    dialog->m_listView->setModel(sortModel);

    QList<VLanguage> result = chosen;
    // The parent may delete the dialog while it runs; the guard then reads null.
    if (dialog->exec() == QDialog::Accepted && dialog) {
        result.clear();
        for (int row = 0; row < itemModel->rowCount(); ++row) {
            const QStandardItem *item = itemModel->item(row);
            if (item->checkState() == Qt::Checked)
                result.append(VLanguage(item->data(electionDialogIdRole).toUInt()));
        }
    }
    delete dialog.data();
    return result;
}

bool VElectionDialog::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::LocaleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
        refreshDialog();
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

void VElectionDialog::keyPressEvent(QKeyEvent *event)
{
    QDialog::keyPressEvent(event);
    // QDialog's default button may have closed the dialog already.
    if ((event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) && isVisible())
        accept();
}

void VElectionDialog::showEvent(QShowEvent *event)
{
    QSize cell(electionDialogCellWidth, electionDialogDefaultCellHeight);
    int cells = 100;
    if (const QAbstractItemModel *model = m_listView->model()) {
        cells = model->columnCount() * model->rowCount();
        if (QAbstractItemDelegate *delegate = m_listView->itemDelegate()) {
            QStyleOptionViewItem option;
            option.initFrom(m_listView);
            option.font = m_listView->font();
            cell = delegate->sizeHint(option, model->index(0, 0));
        }
    }
    const int rows = (cells + 2) / 3;
    resize(3 * cell.width() + 16, cell.height() * rows + m_statusBar->height() + 16);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void VElectionDialog::refreshDialog()
{
    // A caller's caption survives palette, font and style changes; a language change
    // translates it again.
    if (m_captionSource)
        setWindowTitle(tr(m_captionSource, m_captionComment));
    else
        setWindowTitle(
            QCoreApplication::translate("VElectionDialogForm", "Please select some entries"));
}

VElectionDialogProxyModel::VElectionDialogProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortLocaleAware(true);
    setDynamicSortFilter(true);
    setSortRole(Qt::DisplayRole);
}

bool VElectionDialogProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool leftChosen = left.data(electionDialogChosenRole).toBool();
    const bool rightChosen = right.data(electionDialogChosenRole).toBool();
    if (leftChosen != rightChosen)
        return leftChosen;
    return QSortFilterProxyModel::lessThan(left, right);
}

VElectionDialogDelegate::VElectionDialogDelegate(VListView *view)
    : VListViewDelegate(view)
{ }

QSize VElectionDialogDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(electionDialogCellWidth, option.fontMetrics.height() + 8);
}

bool VElectionDialogDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && model && index.isValid()) {
        const bool checked = model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    return VListViewDelegate::editorEvent(event, model, option, index);
}

} // namespace vorlyn
