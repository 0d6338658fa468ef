#include "vtagseditdialog.h"

#include "vauthorizationdialogsupport.h"
#include "vcontacttagmodel.h"
#include "vorlynutilities.h"
#include "vpalette.h"
#include "vsettings.h"
#include "vtagseditdialogdelegate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStyle>

namespace vorlyn {

namespace {

const char GeometrySettings[] = "vorlyn";
const char GeometryGroup[] = "tagseditdialog";
const char GeometryKey[] = "geometry";

// The tags of list minus every tag of other (all equal copies). A set keeps it linear: the
// lists hold every tag of the user's contacts.
VTagList subtracted(const VTagList &list, const VTagList &other)
{
    const QSet<VTag> drop(other.cbegin(), other.cend());
    VTagList result;
    result.reserve(list.size());
    for (const VTag &tag : list) {
        if (!drop.contains(tag))
            result.append(tag);
    }
    return result;
}

void subtract(VContactTagModel *from, const VContactTagModel *other)
{
    from->setTagList(subtracted(from->tagList(), other->tagList()));
}

void enable(QWidget *widget, bool on)
{
    if (widget->isEnabled() != on)
        widget->setEnabled(on);
}

bool isReturnKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

VTagsEditDialog::VTagsEditDialog(const VContact &contact, QWidget *parent)
    : QDialog(parent)
    , m_contact(contact)
{
    setupUi(this);
    VorlynUtilities::closeViaEscKey(this, nullptr);
    m_statusBar->setLogoAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusBar->setSizeGripEnabled(true);

    m_allTagsModel = new VContactTagModel(m_leftListView);
    m_allTagsModel->setIsLayouted(false);
    m_allTagsModel->initWithAllContacts(true);
    setupList(m_leftListView, m_allTagsModel);

    m_contactTagsModel = new VContactTagModel(m_rightListView);
    m_contactTagsModel->setIsLayouted(false);
    m_contactTagsModel->initWithContact(m_contact, false);
    setupList(m_rightListView, m_contactTagsModel);

    subtract(m_allTagsModel, m_contactTagsModel);
    m_tagsAtOpening = m_contactTagsModel->tagList();

    connect(m_cancelButton, &QPushButton::clicked, this, &VTagsEditDialog::close);
    connect(m_applyButton, &QPushButton::clicked, this, &VTagsEditDialog::slotOnApplyButtonClicked);
    connect(m_arrowButtonAllToRight, &QAbstractButton::clicked, this,
        &VTagsEditDialog::slotOnArrowButtonAllToRightClicked);
    connect(m_arrowButtonSelectedToRight, &QAbstractButton::clicked, this,
        &VTagsEditDialog::slotOnArrowButtonSelectedToRightClicked);
    connect(m_arrowButtonSelectedToLeft, &QAbstractButton::clicked, this,
        &VTagsEditDialog::slotOnArrowButtonSelectedToLeftClicked);
    connect(m_arrowButtonAllToLeft, &QAbstractButton::clicked, this,
        &VTagsEditDialog::slotOnArrowButtonAllToLeftClicked);
    connect(m_arrowButtonEditToRight, &QAbstractButton::clicked, this,
        &VTagsEditDialog::slotOnArrowButtonEditToRightClicked);
    connect(m_allTagsModel, &VContactTagModel::signalAfterDndDropping, this,
        &VTagsEditDialog::slotOnAfterLeftDndDropped);
    connect(m_contactTagsModel, &VContactTagModel::signalAfterDndDropping, this,
        &VTagsEditDialog::slotOnAfterRightDndDropped);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &VTagsEditDialog::refreshState);
    connect(m_leftListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VTagsEditDialog::refreshState);
    connect(m_rightListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VTagsEditDialog::refreshState);
    m_leftListView->viewport()->installEventFilter(this);
    m_rightListView->viewport()->installEventFilter(this);
    // A key release in the line edit ends there and never reaches the dialog's handler: the
    // dialog watches the line edit's releases of Return and Enter itself.
    m_lineEdit->installEventFilter(this);

    refreshDialog();
}

VTagsEditDialog::~VTagsEditDialog() = default;

void VTagsEditDialog::setupList(QListView *view, VContactTagModel *model)
{
    auto *proxy = new QSortFilterProxyModel(view);
    proxy->setSourceModel(model);
    proxy->setSortRole(Qt::DisplayRole);
    proxy->setSortLocaleAware(true);
    proxy->setDynamicSortFilter(true);
    proxy->sort(0, Qt::AscendingOrder);
    view->setModel(proxy);
    view->setItemDelegate(new VTagsEditDialogDelegate(view));
    view->setSelectionRectVisible(true);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDragDropOverwriteMode(false);
    view->setDropIndicatorShown(false);
}

VTag VTagsEditDialog::typedTag() const
{
    const QString text = m_lineEdit->text();
    if (!VTag::isCanonicalTag(text) || VTag::isSystemTag(text)
        || VTag::isSystemTag(VTag::translate(text)))
        return VTag();
    VTag tag;
    tag.setText(text);
    tag.setCount(1);
    tag.setMaxCount(10);
    return tag;
}

void VTagsEditDialog::refreshState()
{
    enable(m_arrowButtonAllToRight, m_allTagsModel->rowCount() > 0);
    enable(m_arrowButtonSelectedToRight, m_leftListView->selectionModel()->hasSelection());
    enable(m_arrowButtonSelectedToLeft, m_rightListView->selectionModel()->hasSelection());
    enable(m_arrowButtonAllToLeft, m_contactTagsModel->rowCount() > 0);
    const VTag typed = typedTag();
    enable(m_arrowButtonEditToRight,
        typed.isValid() && !m_allTagsModel->tagList().contains(typed)
            && !m_contactTagsModel->tagList().contains(typed));
    const VTagList right = m_contactTagsModel->tagList();
    enable(m_applyButton,
        QSet<VTag>(right.cbegin(), right.cend())
            != QSet<VTag>(m_tagsAtOpening.cbegin(), m_tagsAtOpening.cend()));
}

void VTagsEditDialog::refreshLayout()
{
    const int barWidth = m_statusBar->width();
    const int barHeight = m_statusBar->height();
    const QPoint cancel(
        barWidth - m_cancelButton->width() - 8, (barHeight - m_cancelButton->height()) / 2);
    const QPoint apply(barWidth - m_cancelButton->width() - m_applyButton->width() - 16,
        (barHeight - m_applyButton->height()) / 2);
    if (m_cancelButton->pos() != cancel)
        m_cancelButton->move(cancel);
    if (m_applyButton->pos() != apply)
        m_applyButton->move(apply);
}

void VTagsEditDialog::refreshDialog()
{
    retranslateUi(this);
    if (m_contact.isValid()) {
        const QColor color = VPalette::color(VPalette::UsersChoice);
        const QString colorText = QStringLiteral("#%1%2%3")
                                      .arg(color.red(), 2, 16, QLatin1Char('0'))
                                      .arg(color.green(), 2, 16, QLatin1Char('0'))
                                      .arg(color.blue(), 2, 16, QLatin1Char('0'));
        m_captionLabel->setText(tr("<h4>Administration of tags <font color=%2>%1</font></h4>",
            "text in dialog for editing tags of an user, %1 is the contactnickname")
                                    .arg(m_contact.nickname().toHtmlEscaped(), colorText));
    } else {
        m_captionLabel->clear();
    }
    refreshLayout();
    refreshState();
}

void VTagsEditDialog::slotOnArrowButtonAllToRightClicked()
{
    m_contactTagsModel->setTagList(m_contactTagsModel->tagList() + m_allTagsModel->tagList());
    subtract(m_allTagsModel, m_contactTagsModel);
    refreshState();
}

void VTagsEditDialog::slotOnArrowButtonAllToLeftClicked()
{
    m_allTagsModel->setTagList(m_contactTagsModel->tagList() + m_allTagsModel->tagList());
    subtract(m_contactTagsModel, m_allTagsModel);
    refreshState();
}

void VTagsEditDialog::moveSelected(
    QListView *fromView, VContactTagModel *from, VContactTagModel *to)
{
    const auto *proxy = static_cast<const QSortFilterProxyModel *>(fromView->model());
    VTagList target = to->tagList();
    QSet<VTag> present(target.cbegin(), target.cend());
    const QModelIndexList rows = fromView->selectionModel()->selectedRows();
    for (const QModelIndex &row : rows) {
        const VTag tag = from->tagForIndex(proxy->mapToSource(row));
        if (tag.isValid() && !present.contains(tag)) {
            target.append(tag);
            present.insert(tag);
        }
    }
    to->setTagList(target);
    subtract(from, to);
}

void VTagsEditDialog::slotOnArrowButtonSelectedToRightClicked()
{
    moveSelected(m_leftListView, m_allTagsModel, m_contactTagsModel);
    refreshState();
}

void VTagsEditDialog::slotOnArrowButtonSelectedToLeftClicked()
{
    moveSelected(m_rightListView, m_contactTagsModel, m_allTagsModel);
    refreshState();
}

void VTagsEditDialog::slotOnArrowButtonEditToRightClicked()
{
    const VTag tag = typedTag();
    VTagList right = m_contactTagsModel->tagList();
    if (!tag.isValid() || right.contains(tag))
        return;
    right.append(tag);
    m_lineEdit->clear();
    m_contactTagsModel->setTagList(right);
    subtract(m_allTagsModel, m_contactTagsModel);
    refreshState();
}

void VTagsEditDialog::slotOnApplyButtonClicked()
{
    if (m_contact.isValid()) {
        // Compared with the store as it is now: another change may have written meanwhile.
        VContactTagModel stored;
        stored.initWithContact(m_contact, false);
        const VTagList storedTags = stored.tagList();
        const VTagList edited = m_contactTagsModel->tagList();
        const QSet<VTag> storedSet(storedTags.cbegin(), storedTags.cend());
        const QSet<VTag> editedSet(edited.cbegin(), edited.cend());
        for (const VTag &tag : edited) {
            if (tag.isValid() && !storedSet.contains(tag))
                m_contact.addTag(tag.text(), {});
        }
        for (const VTag &tag : storedTags) {
            if (tag.isValid() && !editedSet.contains(tag))
                m_contact.removeTag(tag.text());
        }
    }
    close();
}

void VTagsEditDialog::slotOnAfterLeftDndDropped()
{
    subtract(m_contactTagsModel, m_allTagsModel);
    refreshState();
}

void VTagsEditDialog::slotOnAfterRightDndDropped()
{
    subtract(m_allTagsModel, m_contactTagsModel);
    refreshState();
}

bool VTagsEditDialog::event(QEvent *event)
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

bool VTagsEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineEdit && event->type() == QEvent::KeyRelease
        && isReturnKey(static_cast<QKeyEvent *>(event))) {
        keyReleaseEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_leftListView->viewport())
            slotOnArrowButtonSelectedToRightClicked();
        else if (watched == m_rightListView->viewport())
            slotOnArrowButtonSelectedToLeftClicked();
    }
    return QDialog::eventFilter(watched, event);
}

void VTagsEditDialog::keyPressEvent(QKeyEvent *event)
{
    // Return in the line edit adds the tag on release; the default button must not fire.
    if (isReturnKey(event) && m_lineEdit->hasFocus()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void VTagsEditDialog::keyReleaseEvent(QKeyEvent *event)
{
    if (!isReturnKey(event)) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    if (m_lineEdit->hasFocus())
        slotOnArrowButtonEditToRightClicked();
    else
        slotOnApplyButtonClicked();
    event->accept();
}

void VTagsEditDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    refreshLayout();
}

void VTagsEditDialog::closeEvent(QCloseEvent *event)
{
    VSettings settings(QString::fromLatin1(GeometrySettings), UserScope);
    settings.beginGroup(QString::fromLatin1(GeometryGroup));
    settings.setValue(QString::fromLatin1(GeometryKey), saveGeometry());
    settings.endGroup();
    QDialog::closeEvent(event);
}

void VTagsEditDialog::showEvent(QShowEvent *event)
{
    VSettings settings(QString::fromLatin1(GeometrySettings), UserScope);
    settings.beginGroup(QString::fromLatin1(GeometryGroup));
    const QByteArray geometry = settings.value(QString::fromLatin1(GeometryKey)).toByteArray();
    settings.endGroup();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        authdialogs::centreOnScreen(this);
    refreshLayout();
    QDialog::showEvent(event);
}

} // namespace vorlyn
