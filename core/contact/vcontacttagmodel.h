#ifndef VORLYN_VCONTACTTAGMODEL_H
#define VORLYN_VCONTACTTAGMODEL_H

#include "vabstractcontactdynamicmodel.h"
#include "vtaglist.h"

#include <QAbstractListModel>
#include <QPointer>

namespace vorlyn {

/*
 * A snapshot of tags for tag clouds and pickers: the tags of one contact or of all contacts,
 * each shown in a font that grows with how often it is used. Tags are dragged out and dropped
 * in as "application/vnd.vorlyn.tags"; a selection becomes the dynamic tag list of a contact
 * model. It does not follow the store. GUI thread.
 */
class VCORE_EXPORT VContactTagModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VContactTagModel(QObject *parent = nullptr);

    static QString mimeType();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
        const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool isLayouted() const { return m_layouted; }
    void setIsLayouted(bool layouted);
    void setShowSystemTagsGray(bool gray) { m_systemTagsGray = gray; }
    void setContactModel(VAbstractContactDynamicModel *model) { m_contactModel = model; }
    void setTagList(const VTagList &tags);
    VTagList tagList() const { return m_tags; }
    VTag tagForIndex(const QModelIndex &index) const;
    void initWithAllContacts(bool withoutSystemTags);
    void initWithContact(const VContact &contact, bool withoutSystemTags);
    QModelIndexList indexListForTagList(const QStringList &texts) const;
    void setSelectionList(const QModelIndexList &indexes);

    // The texts of the tag drag form: each a data-stream string, no count. Reading stops at
    // the end of the data or at the first entry cut short.
    static QByteArray tagsToBytes(const QStringList &texts);
    static QStringList tagsFromBytes(const QByteArray &bytes);

signals:
    void signalAfterDndDropping();

private:
    VTagList m_tags;
    QPointer<VAbstractContactDynamicModel> m_contactModel;
    bool m_layouted = true;
    bool m_systemTagsGray = false;
};

} // namespace vorlyn

#endif
