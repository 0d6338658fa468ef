#include "vsearchcontactdialogview.h"

#include "vdebug.h"
#include "vsearchcontactdialogdelegate.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QSortFilterProxyModel>

namespace vorlyn {

namespace {

VSearchContactDialogView::Factory &viewFactory()
{
    static VSearchContactDialogView::Factory factory
        = [](QWidget *parent) { return new VSearchContactDialogView(parent); };
    return factory;
}

const QString VSearchContactDialogView_Animation = QStringLiteral(":/Searching_240x240.mng");

// The signature of the method of object's class named like signature, with or without the
// namespace of the program's own types; empty when the class has no such method.
QByteArray VSearchContactDialogView_method(const QObject *object, const char *signature)
{
    const QMetaObject *meta = object->metaObject();
    QByteArray normalized = QMetaObject::normalizedSignature(signature);
    if (meta->indexOfMethod(normalized.constData()) >= 0)
        return normalized;
    normalized.replace(
        "(VSearchContactDialogProfileInfoBase*)", "(vorlyn::VSearchContactDialogProfileInfoBase*)");
    if (meta->indexOfMethod(normalized.constData()) >= 0)
        return normalized;
    return QByteArray();
}

// Connects by signature, as a result model's signals and slots are known by their signatures
// only; a model without the method is left alone.
void VSearchContactDialogView_connect(const QObject *sender, const char *signal,
    const QObject *receiver, const char *method, Qt::ConnectionType type)
{
    const QByteArray s = VSearchContactDialogView_method(sender, signal);
    const QByteArray m = VSearchContactDialogView_method(receiver, method);
    if (s.isEmpty() || m.isEmpty())
        return;
    const QMetaMethod signalMethod
        = sender->metaObject()->method(sender->metaObject()->indexOfMethod(s.constData()));
    const QMetaMethod receiverMethod
        = receiver->metaObject()->method(receiver->metaObject()->indexOfMethod(m.constData()));
    QObject::connect(sender, signalMethod, receiver, receiverMethod, type);
}

} // namespace

VSearchContactDialogView::VSearchContactDialogView(QWidget *parent)
    : QListView(parent)
{
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setViewMode(QListView::IconMode);
    setUniformItemSizes(true);
    setGridSize(QSize(184, 96));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    refreshPageFilter();
}

VSearchContactDialogView::~VSearchContactDialogView() = default;

VSearchContactDialogView *VSearchContactDialogView::create(QWidget *parent)
{
    if (!viewFactory()) {
        VDEBUG("search") << "no search result view is installed";
        return nullptr;
    }
    return viewFactory()(parent);
}

void VSearchContactDialogView::setFactory(Factory factory)
{
    viewFactory() = std::move(factory);
}

QSize VSearchContactDialogView::sizeHint() const
{
    return QSize(m_columnCount * 184, m_rowCount * 96 + 2);
}

QAbstractItemModel *VSearchContactDialogView::sourceModel() const
{
    return m_pageProxy ? m_pageProxy->sourceModel() : nullptr;
}

void VSearchContactDialogView::connectModel(QAbstractItemModel *model)
{
    const auto queued = Qt::QueuedConnection;
    VSearchContactDialogView_connect(this, "signalOnProfileIndex(QModelIndex)", model,
        "slotOnProfile(QModelIndex)", Qt::AutoConnection);
    VSearchContactDialogView_connect(
        this, "signalOnChat(QModelIndex)", model, "slotOnChat(QModelIndex)", Qt::AutoConnection);
    VSearchContactDialogView_connect(
        this, "signalOnAdd(QModelIndex)", model, "slotOnAdd(QModelIndex)", Qt::AutoConnection);
    VSearchContactDialogView_connect(this, "signalOnZoom(QModelIndex,QRect)", model,
        "slotOnZoom(QModelIndex,QRect)", Qt::AutoConnection);

    disconnect(model, nullptr, this, nullptr);
    VSearchContactDialogView_connect(
        model, "signalOnStarted()", this, "slotOnModelStarted()", queued);
    VSearchContactDialogView_connect(
        model, "signalOnSomethingFound()", this, "slotOnModelSomethingFound()", queued);
    VSearchContactDialogView_connect(
        model, "signalOnSearchSucceeded()", this, "slotOnModelSearchSucceeded()", queued);
    VSearchContactDialogView_connect(
        model, "signalOnSearchFailed()", this, "slotOnModelSearchFailed()", queued);
    VSearchContactDialogView_connect(model, "signalOnProfile(VSearchContactDialogProfileInfoBase*)",
        this, "signalOnProfile(VSearchContactDialogProfileInfoBase*)", Qt::DirectConnection);
}

void VSearchContactDialogView::setModel(QAbstractItemModel *model)
{
    // The clicks of the cards go to the new model only, and once (also for the same model).
    if (m_model) {
        disconnect(this, nullptr, m_model, nullptr);
        disconnect(m_model, nullptr, this, nullptr);
    }
    m_model = model;

    QSortFilterProxyModel *oldProxy = m_pageProxy;
    m_pageProxy = new QSortFilterProxyModel(this);

    QAbstractItemDelegate *oldDelegate = itemDelegate();
    auto *delegate = new VSearchContactDialogDelegate(this);
    setItemDelegate(delegate);
    if (qobject_cast<VSearchContactDialogDelegate *>(oldDelegate))
        delete oldDelegate;
    connect(delegate, &VSearchContactDialogDelegate::signalOnProfile, this,
        &VSearchContactDialogView::onItemDelegateSignalOnProfile);
    connect(delegate, &VSearchContactDialogDelegate::signalOnChat, this,
        &VSearchContactDialogView::onItemDelegateSignalOnChat);
    connect(delegate, &VSearchContactDialogDelegate::signalOnAdd, this,
        &VSearchContactDialogView::onItemDelegateSignalOnAdd);
    connect(delegate, &VSearchContactDialogDelegate::signalOnZoom, this,
        &VSearchContactDialogView::onItemDelegateSignalOnZoom);

    if (model)
        connectModel(model);

    m_pageProxy->setSourceModel(model);
    m_pageProxy->setFilterRole(SearchResultFilterIdRole);
    m_pageProxy->setFilterRegularExpression(QString());
    QItemSelectionModel *oldSelection = selectionModel();
    QListView::setModel(m_pageProxy);
    delete oldSelection;
    delete oldProxy;
    refreshPageFilter();

    slotOnModelStarted();
    if (model && model->rowCount() > 0)
        slotOnModelSomethingFound();
}

int VSearchContactDialogView::searchState() const
{
    return m_state;
}

void VSearchContactDialogView::refreshPageFilter()
{
    QAbstractItemModel *source = sourceModel();
    if (!m_pageProxy || !source)
        return;
    const int rows = source->rowCount();
    const int pageSize = m_rowCount * m_columnCount;
    const int first = m_currentPage * pageSize;
    const int end = std::min(rows, (m_currentPage + 1) * pageSize);
    QString expression = QStringLiteral("^none$");
    for (int row = first; row < end; ++row) {
        expression += QStringLiteral("|^%1$").arg(
            source->index(row, 0).data(SearchResultFilterIdRole).toULongLong());
    }
    m_pageProxy->setFilterRegularExpression(expression);
}

int VSearchContactDialogView::currentPage() const
{
    return m_currentPage;
}

int VSearchContactDialogView::pageCount() const
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return 0;
    const int pageSize = m_rowCount * m_columnCount;
    return (source->rowCount() + pageSize - 1) / pageSize;
}

bool VSearchContactDialogView::hasPreviousPage() const
{
    return m_currentPage > 0;
}

bool VSearchContactDialogView::hasNextPage() const
{
    return m_currentPage < pageCount() - 1;
}

void VSearchContactDialogView::previousPage()
{
    if (!hasPreviousPage())
        return;
    --m_currentPage;
    refreshPageFilter();
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogView::nextPage()
{
    if (!hasNextPage())
        return;
    ++m_currentPage;
    refreshPageFilter();
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogView::turnPage(bool forward)
{
    if (forward && hasNextPage())
        nextPage();
    else if (!forward && hasPreviousPage())
        previousPage();
}

void VSearchContactDialogView::firstPage()
{
    if (m_currentPage > 0)
        m_currentPage = 0;
    refreshPageFilter();
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogView::lastPage()
{
    const int last = pageCount() - 1;
    if (m_currentPage < last)
        m_currentPage = last;
    refreshPageFilter();
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogView::setRowCount(int rows)
{
    if (rows <= 0 || rows == m_rowCount)
        return;
    m_rowCount = rows;
    refreshPageFilter();
    updateGeometry();
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogView::setColumnCount(int columns)
{
    if (columns <= 0 || columns == m_columnCount)
        return;
    m_columnCount = columns;
    refreshPageFilter();
    updateGeometry();
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogView::setBusyAnimationEnabled(bool enabled)
{
    if (enabled == m_busyAnimationEnabled)
        return;
    m_busyAnimationEnabled = enabled;
    if (m_state != StateStarted)
        return;
    if (enabled)
        createAnimation();
    else
        deleteAnimation();
}

void VSearchContactDialogView::setShowSearchAnimation(bool show)
{
    setBusyAnimationEnabled(show);
}

void VSearchContactDialogView::createAnimation()
{
    if (m_animation)
        return;
    m_animation = new QMovie(VSearchContactDialogView_Animation, QByteArray(), this);
    m_animation->setCacheMode(QMovie::CacheNone);
    if (!m_animation->isValid())
        VDEBUG("search") << "the searching animation cannot be read:"
                         << m_animation->lastErrorString();
    QWidget *port = viewport();
    connect(m_animation.data(), &QMovie::frameChanged, port, [port] { port->repaint(); });
    if (isVisible())
        m_animation->start();
}

void VSearchContactDialogView::deleteAnimation()
{
    delete m_animation.data();
}

void VSearchContactDialogView::slotOnModelStarted()
{
    m_state = StateStarted;
    if (m_busyAnimationEnabled)
        createAnimation();
    else
        deleteAnimation();
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogView::slotOnModelSomethingFound()
{
    m_state = StateSomethingFound;
    deleteAnimation();
    refreshPageFilter();
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogView::slotOnModelSearchSucceeded()
{
    m_state = StateSearchSucceeded;
    deleteAnimation();
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogView::slotOnModelSearchFailed()
{
    m_state = StateSearchFailed;
    deleteAnimation();
    Q_EMIT signalOnChanged();
    viewport()->repaint();
}

namespace {
QModelIndex VSearchContactDialogView_toSource(
    const QSortFilterProxyModel *proxy, const QModelIndex &index)
{
    if (proxy && index.model() == proxy)
        return proxy->mapToSource(index);
    return index;
}
} // namespace

void VSearchContactDialogView::onItemDelegateSignalOnProfile(const QModelIndex &index)
{
    Q_EMIT signalOnProfileIndex(VSearchContactDialogView_toSource(m_pageProxy, index));
}

void VSearchContactDialogView::onItemDelegateSignalOnChat(const QModelIndex &index)
{
    Q_EMIT signalOnChat(VSearchContactDialogView_toSource(m_pageProxy, index));
}

void VSearchContactDialogView::onItemDelegateSignalOnAdd(const QModelIndex &index)
{
    Q_EMIT signalOnAdd(VSearchContactDialogView_toSource(m_pageProxy, index));
}

void VSearchContactDialogView::onItemDelegateSignalOnZoom(const QModelIndex &index, QRect rect)
{
    Q_EMIT signalOnZoom(VSearchContactDialogView_toSource(m_pageProxy, index), rect);
}

void VSearchContactDialogView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Down:
        previousPage();
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        nextPage();
        break;
    case Qt::Key_Home:
        firstPage();
        break;
    case Qt::Key_End:
        lastPage();
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void VSearchContactDialogView::paintEvent(QPaintEvent *event)
{
    if (m_busyAnimationEnabled && m_state == StateStarted && m_animation
        && m_animation->isValid()) {
        const QPixmap frame = m_animation->currentPixmap();
        if (!frame.isNull()) {
            QPainter painter(viewport());
            const QRect port = viewport()->rect();
            painter.drawPixmap(port.left() + (port.width() - frame.width()) / 2,
                port.top() + (port.height() - frame.height()) / 2, frame);
        }
    }
    QListView::paintEvent(event);
}

void VSearchContactDialogView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    refreshPageFilter();
}

void VSearchContactDialogView::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    if (m_busyAnimationEnabled && m_animation)
        m_animation->start();
}

} // namespace vorlyn
