#ifndef VORLYN_VCONTACTLEFTTORIGHTDELEGATE_H
#define VORLYN_VCONTACTLEFTTORIGHTDELEGATE_H

#include "gui_export.h"
#include "vcontact.h"

#include <QItemDelegate>
#include <QPersistentModelIndex>
#include <QPointer>

class QLineEdit;
class VContactLeftToRightView;
class tst_VContactLeftToRightView;

namespace vorlyn {
class VContactFilterPopup;
}

/*
 * Paints the chips of the left-to-right contact view ("name;" on a plain background, the
 * special contact in bold, "..." where a collapsed line ends) and runs the line editor in which
 * the user types a new recipient: the contact filter popup offers matching contacts while he
 * types, Return confirms an e-mail address, Backspace on an empty editor gives the entry up.
 * Only the view's temporary entries (rookies) are ever edited. GUI thread only.
 */
class GUI_EXPORT VContactLeftToRightDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit VContactLeftToRightDelegate(VContactLeftToRightView *view);
    ~VContactLeftToRightDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;

public Q_SLOTS:
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onEditorTextChanged();
    void onEditorClosed(QWidget *editor);
    void onContactSelected(const vorlyn::VContact &contact);

private:
    friend class ::tst_VContactLeftToRightView;

    QString chipText(const QModelIndex &index) const;
    void adjustEditorWidth(QLineEdit *editor) const;
    void refreshView() const;
    // The typed address without blanks around it and without one trailing ";".
    static QString enteredText(const QLineEdit *editor);

    VContactLeftToRightView *m_view = nullptr;
    mutable QPointer<QWidget> m_editor;
    QPointer<vorlyn::VContactFilterPopup> m_filterPopup;
    mutable QPersistentModelIndex m_editIndex;
    mutable int m_editorWidth = 0;
    // True while the "enter an e-mail address" question is open over the editor.
    bool m_askingForAddress = false;
};

#endif
