#ifndef VORLYN_VTAGMODEL_H
#define VORLYN_VTAGMODEL_H

#include "vabstractcontactdynamicmodel.h"
#include "vtaglist.h"

#include <QAbstractListModel>
#include <QPointer>

namespace vorlyn {

/*
 * The tag cloud of the contact list: one row per tag, in a font that grows with the number of
 * contacts carrying it. The selection filters a dynamic contact model, contact lists dropped
 * on a tag get that tag, dragged tags carry their contacts, and tags the user made but no
 * contact carries yet stay as temporary rows. GUI thread.
 */
class VCORE_EXPORT VTagModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // TagTextRole: the tag as the store keeps it, untranslated; every store call takes this
    // text, never the translated display text.
    enum { TagCountRole = 69, TagTextRole = 70 };

    explicit VTagModel(QObject *parent = nullptr);
    ~VTagModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
        const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;

    bool hasUnsavedTags() const { return !m_tempTags.isEmpty(); }
    void setContactModel(VAbstractContactDynamicModel *model);
    void addTempTag(const QString &text);
    void removeAllTempTags();
    bool removeTag(const QString &text);
    VContactList contactListForTagList(const QStringList &tagTexts) const;
    QModelIndexList indexListForTagList(const QStringList &tagTexts) const;
    void setSelectionList(const QModelIndexList &indexes);

public slots:
    void updateTags();

protected:
    void addTagToContactList(const VContactList &contacts, int row, const QModelIndex &parent);
    void updatePersistentIndexList(const VTagList &oldTags);
    void addInternalTempTags();

private:
    VTagList m_tempTags;
    VTagList m_tags;
    QPointer<VAbstractContactDynamicModel> m_contactModel;
};

} // namespace vorlyn

#endif
