#ifndef VORLYN_VTAGVIEW_H
#define VORLYN_VTAGVIEW_H

#include "gui_export.h"
#include "vitemdelegate.h"

#include <QListView>
#include <QStringList>

namespace vorlyn {

class VAbstractContactDynamicModel;

/*
 * Shows contact tags as a wrapping cloud of words in the fonts and colours their tag model
 * gives them, selected tags on a soft pill, and hands the selection back to the tag model
 * (VTagModel or VContactTagModel), which filters contacts by it; other models are shown but
 * not told. In read-only mode the view only displays. GUI thread only.
 */
class GUI_EXPORT VTagView : public QListView
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly)

public:
    explicit VTagView(QWidget *parent = nullptr);
    ~VTagView() override;

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    // Selects exactly the given tags.
    void setPreselectedTagList(const QStringList &tags);
    // With a VTagModel as model: gives it the contact model and selects that model's dynamic
    // tags. Any other model is left alone.
    void setContactModel(VAbstractContactDynamicModel *model);

protected Q_SLOTS:
    void selectionChanged(
        const QItemSelection &selected, const QItemSelection &deselected) override;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex &index, const QEvent *event = nullptr) const override;

private:
    bool m_readOnly = false;
};

/*
 * Paints one tag: its text in the model's font and colour, centred, on a pill while selected.
 * Every tag of a row is as high as the model's common row height.
 */
class GUI_EXPORT VTagDelegate : public VItemDelegate
{
    Q_OBJECT

public:
    explicit VTagDelegate(VTagView *view);
    ~VTagDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vorlyn

#endif
