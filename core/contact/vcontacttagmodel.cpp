#include "vcontacttagmodel.h"

#include "vbaseusermodel.h"

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QMimeData>

namespace vorlyn {

VContactTagModel::VContactTagModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

QString VContactTagModel::mimeType()
{
    return QStringLiteral("application/vnd.vorlyn.tags");
}

int VContactTagModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tags.size());
}

QVariant VContactTagModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tags.size())
        return QVariant();
    const VTag &tag = m_tags.at(index.row());
    if (role == Qt::DisplayRole)
        return tag.translatedText();
    if (!m_layouted)
        return QVariant();
    switch (role) {
    case Qt::FontRole: {
        // A tag whose reference count is 0 has nothing to be measured against: the smallest size.
        QFont font;
        font.setPointSize(tag.maxCount() > 0 ? tag.count() * 10 / tag.maxCount() + 10 : 10);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        return m_systemTagsGray && tag.isSystemTag() ? QColor(153, 153, 153) : QColor(51, 51, 51);
    case Vo::MaxFontRole:
        return 20;
    default:
        return QVariant();
    }
}

// Every row takes drops, and so does the empty area of the view.
Qt::ItemFlags VContactTagModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

Qt::DropActions VContactTagModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

void VContactTagModel::setIsLayouted(bool layouted)
{
    emit layoutAboutToBeChanged();
    m_layouted = layouted;
    emit layoutChanged();
}

void VContactTagModel::setTagList(const VTagList &tags)
{
    beginResetModel();
    m_tags = tags;
    endResetModel();
}

VTag VContactTagModel::tagForIndex(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_tags.size())
        return VTag();
    return m_tags.at(index.row());
}

static VTagList vContactTagModelWithoutSystemTags(VTagList tags, bool withoutSystemTags)
{
    if (withoutSystemTags) {
        for (qsizetype i = tags.size() - 1; i >= 0; --i) {
            if (tags.at(i).isSystemTag())
                tags.removeAt(i);
        }
    }
    return tags;
}

void VContactTagModel::initWithAllContacts(bool withoutSystemTags)
{
    setTagList(vContactTagModelWithoutSystemTags(
        VBaseUserModel::tagListFromAllContacts({}, {}), withoutSystemTags));
}

void VContactTagModel::initWithContact(const VContact &contact, bool withoutSystemTags)
{
    setTagList(vContactTagModelWithoutSystemTags(
        VBaseUserModel::tagListByContactList(VContactList { contact }, {}), withoutSystemTags));
}

QModelIndexList VContactTagModel::indexListForTagList(const QStringList &texts) const
{
    QModelIndexList result;
    for (int row = 0; row < m_tags.size(); ++row) {
        if (texts.contains(m_tags.at(row).text()))
            result << index(row, 0);
    }
    return result;
}

void VContactTagModel::setSelectionList(const QModelIndexList &indexes)
{
    QStringList texts;
    for (const QModelIndex &index : indexes) {
        if (index.row() >= 0 && index.row() < m_tags.size())
            texts << m_tags.at(index.row()).text();
    }
    if (m_contactModel)
        m_contactModel->setDynamicTagList(texts);
}

QStringList VContactTagModel::mimeTypes() const
{
    return { mimeType() };
}

QByteArray VContactTagModel::tagsToBytes(const QStringList &texts)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const QString &text : texts)
        stream << text;
    return bytes;
}

QStringList VContactTagModel::tagsFromBytes(const QByteArray &bytes)
{
    QStringList texts;
    QDataStream stream(bytes);
    while (!stream.atEnd()) {
        QString text;
        stream >> text;
        if (stream.status() != QDataStream::Ok)
            break;
        texts << text;
    }
    return texts;
}

QMimeData *VContactTagModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList texts;
    for (const QModelIndex &index : indexes) {
        const VTag tag = tagForIndex(index);
        if (tag.isValid())
            texts << tag.text();
    }
    auto *data = new QMimeData;
    data->setData(mimeType(), tagsToBytes(texts));
    return data;
}

bool VContactTagModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!data || !data->hasFormat(mimeType()))
        return false;
    const QStringList texts = tagsFromBytes(data->data(mimeType()));
    beginResetModel();
    for (const QString &text : texts) {
        // An entry without text names no tag.
        if (text.isEmpty())
            continue;
        VTag tag(text);
        tag.setCount(1);
        tag.setMaxCount(1);
        if (!m_tags.contains(tag))
            m_tags << tag;
    }
    endResetModel();
    emit signalAfterDndDropping();
    return true;
}

} // namespace vorlyn
