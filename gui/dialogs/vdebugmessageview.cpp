#include "vdebugmessageview.h"

#include "vdebugmessagemodel.h"
#include "vsettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QSortFilterProxyModel>

namespace {

constexpr int debugMessageViewModuleColumn = 3;
constexpr int debugMessageViewMessageColumn = 7;

QSortFilterProxyModel *debugMessageViewFilter(QObject *parent, int column)
{
    auto *filter = new QSortFilterProxyModel(parent);
    filter->setFilterKeyColumn(column);
    filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter->setDynamicSortFilter(true);
    return filter;
}

} // namespace

VDebugMessageView::VDebugMessageView(QWidget *parent)
    : QTableView(parent)
    , m_moduleFilterModel(debugMessageViewFilter(this, debugMessageViewModuleColumn))
    , m_contextMenu(new QMenu(this))
{
    vorlyn::VDebugMessageModel *debugModel = vorlyn::VDebugMessageModel::instance();
    m_moduleFilterModel->setSourceModel(debugModel);
    QSortFilterProxyModel *textFilterModel
        = debugMessageViewFilter(this, debugMessageViewMessageColumn);
    textFilterModel->setSourceModel(m_moduleFilterModel);
    setModel(textFilterModel);

    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->hide();
    setSortingEnabled(true);

    QAction *copy = m_contextMenu->addAction(QStringLiteral("copy message"));
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &VDebugMessageView::copyMessage);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        this, &QWidget::customContextMenuRequested, this, &VDebugMessageView::contextMenuRequested);
    connect(debugModel, &QObject::destroyed, this, &VDebugMessageView::debugModelDestroyed);
}

VDebugMessageView::~VDebugMessageView() = default;

void VDebugMessageView::setModuleFiler(const QString &module)
{
    if (module == QLatin1String("all")) {
        m_moduleFilterModel->setFilterFixedString(QString());
        return;
    }
    m_moduleFilterModel->setFilterFixedString(module);
    // The debug message model offers this module first at its next start.
    vorlyn::VSettings settings(QStringLiteral("debuggingwidget"), vorlyn::ProgramScope);
    settings.setValue(QStringLiteral("last modulname"), module);
}

void VDebugMessageView::contextMenuRequested(const QPoint &pos)
{
    m_contextMenu->popup(viewport()->mapToGlobal(pos));
}

void VDebugMessageView::debugModelDestroyed() { }

void VDebugMessageView::copyMessage()
{
    const QVariant value = currentIndex().data(Qt::DisplayRole);
    if (value.typeId() != QMetaType::QString)
        return;
    QApplication::clipboard()->setText(value.toString(), QClipboard::Clipboard);
}
