#include "vtagmodel.h"

#include "vbaseusermodel.h"

#include <QBrush>
#include <QFont>
#include <QMimeData>

namespace vorlyn {

VTagModel::VTagModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

VTagModel::~VTagModel() = default;

int VTagModel::rowCount(const QModelIndex &) const
{
    return int(m_tags.size());
}

QVariant VTagModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tags.size())
        return QVariant();
    const VTag &tag = m_tags.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return tag.translatedText();
    case Qt::FontRole: {
        QFont font;
        font.setPointSize(tag.maxCount() < 1 ? 10 : tag.count() * 10 / tag.maxCount() + 10);
        return font;
    }
    case Qt::ForegroundRole:
        return QBrush(Qt::darkYellow);
    case TagCountRole:
        return tag.count();
    case TagTextRole:
        return tag.text();
    case Vo::MaxFontRole:
        return 20;
    default:
        return QVariant();
    }
}

Qt::ItemFlags VTagModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_tags.size() || m_tags.at(index.row()).isSystemTag())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

Qt::DropActions VTagModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QStringList VTagModel::mimeTypes() const
{
    return { VContactList::mimeType() };
}

void VTagModel::setContactModel(VAbstractContactDynamicModel *model)
{
    if (m_contactModel)
        disconnect(
            m_contactModel, &VAbstractContactModel::tagListChanged, this, &VTagModel::updateTags);
    m_contactModel = model;
    updateTags();
    if (model)
        connect(model, &VAbstractContactModel::tagListChanged, this, &VTagModel::updateTags);
}

void VTagModel::updateTags()
{
    emit layoutAboutToBeChanged();
    const VTagList oldTags = m_tags;
    m_tags = m_contactModel ? m_contactModel->tagList()
                            : VBaseUserModel::tagListFromAllContacts({}, {});
    addInternalTempTags();
    updatePersistentIndexList(oldTags);
    emit layoutChanged();
}

void VTagModel::addInternalTempTags()
{
    for (const VTag &tag : std::as_const(m_tempTags)) {
        if (!m_tags.contains(tag))
            m_tags << tag;
    }
}

// A selected tag stays selected on its new row; an index whose tag is gone becomes invalid,
// as its row may no longer exist.
void VTagModel::updatePersistentIndexList(const VTagList &oldTags)
{
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent) {
        if (old.row() < 0 || old.row() >= oldTags.size()) {
            changePersistentIndex(old, QModelIndex());
            continue;
        }
        const qsizetype row = m_tags.indexOf(oldTags.at(old.row()));
        changePersistentIndex(old, row < 0 ? QModelIndex() : index(int(row), 0));
    }
}

void VTagModel::addTempTag(const QString &text)
{
    VTag tag(text);
    m_tempTags << tag;
    updateTags();
}

void VTagModel::removeAllTempTags()
{
    m_tempTags.clear();
    updateTags();
}

bool VTagModel::removeTag(const QString &text)
{
    if (text == QLatin1String("all"))
        return false;
    for (qsizetype i = 0; i < m_tempTags.size(); ++i) {
        if (m_tempTags.at(i).text() == text) {
            m_tempTags.removeAt(i);
            updateTags();
            return true;
        }
    }
    const VContactList contacts = VBaseUserModel::generateDynamicList(QString(),
        m_tags.toStringList(), QStringList(), QStringList(),
        VContactList { VContact::currentUser() }, Vo::SortByNickname, Vo::ShowAllContacts);
    const bool removed
        = VBaseUserModel::removeTagByContactList(contacts, text, VBaseUserModel::NoSenderId);
    updateTags();
    return removed;
}

VContactList VTagModel::contactListForTagList(const QStringList &tagTexts) const
{
    return VBaseUserModel::generateDynamicList(QString(), tagTexts, QStringList(), QStringList(),
        VContactList(), Vo::SortByNickname, Vo::ShowAllContacts);
}

QModelIndexList VTagModel::indexListForTagList(const QStringList &tagTexts) const
{
    QModelIndexList result;
    for (int row = 0; row < m_tags.size(); ++row) {
        if (tagTexts.contains(m_tags.at(row).text()))
            result << index(row, 0);
    }
    return result;
}

void VTagModel::setSelectionList(const QModelIndexList &indexes)
{
    QStringList texts;
    for (const QModelIndex &index : indexes) {
        if (index.row() >= 0 && index.row() < m_tags.size())
            texts << m_tags.at(index.row()).text();
    }
    if (m_contactModel)
        m_contactModel->setDynamicTagList(texts);
}

QMimeData *VTagModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList texts;
    for (const QModelIndex &index : indexes) {
        if (index.row() >= 0 && index.row() < m_tags.size())
            texts << m_tags.at(index.row()).text();
    }
    const VContactList contacts
        = m_contactModel ? m_contactModel->contactListForTagList(texts) : VContactList();
    QMimeData *data = contacts.toMimeData();
    // The tag cloud offers the contact-list form only.
    data->removeFormat(QStringLiteral("text/csv"));
    return data;
}

// Always reported as not accepted, so that a drag source never removes what was dropped.
bool VTagModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (data && data->hasFormat(VContactList::mimeType()))
        addTagToContactList(VContactList::fromMimeData(data), row, parent);
    return false;
}

// A drop below the last row or on the empty area names no tag and tags nobody.
void VTagModel::addTagToContactList(
    const VContactList &contacts, int row, const QModelIndex &parent)
{
    const int tagRow = row >= 0 ? row : parent.row();
    if (tagRow < 0 || tagRow >= m_tags.size())
        return;
    VBaseUserModel::addTagByContactList(
        contacts, m_tags.at(tagRow).text(), {}, VBaseUserModel::NoSenderId);
}

} // namespace vorlyn
