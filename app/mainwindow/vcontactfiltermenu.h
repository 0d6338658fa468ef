#ifndef VORLYN_VCONTACTFILTERMENU_H
#define VORLYN_VCONTACTFILTERMENU_H

#include "vcontactfiltermenuaction.h"
#include "vorlynapp_export.h"

#include <QIcon>
#include <QListView>
#include <QPoint>

namespace vorlyn {

class VContactFilterMenuDelegate;
class VContactFilterMenuModel;

/*
 * A small popup list of actions beside a text field (the anchor) that opens while the user
 * types, much like a completer popup: the keyboard focus stays in the field, typed keys go on
 * to the field, the arrow keys move the popup's current row, Return triggers it and Escape
 * closes the popup. Only the entries whose visibility flags contain every bit of the current
 * visibility flag are shown, so one popup serves e-mail addresses, telephone numbers and other
 * text. The entries are children of the popup; after the first popup the popup is a child of
 * its anchor. GUI thread only.
 */
class VORLYNAPP_EXPORT VContactFilterMenu : public QListView
{
    Q_OBJECT

public:
    enum VisibilityFlag { vfNone = -1, vfEmail = 1, vfNumber = 2, vfOther = 4 };
    Q_ENUM(VisibilityFlag)

    explicit VContactFilterMenu(QWidget *parent = nullptr);
    ~VContactFilterMenu() override;

    VContactFilterMenuAction *addAction(const QIcon &icon, const QString &text, int flags);
    VContactFilterMenuAction *addSeparator(int flags);

    QSize sizeHint() const override;

    VContactFilterMenuModel *filterModel() const { return m_model; }
    // The text field the popup was last popped up on; null before the first popup.
    QWidget *anchor() const { return m_anchor; }

public Q_SLOTS:
    void setVisibilityFlag(vorlyn::VContactFilterMenu::VisibilityFlag flag);
    void popupOnWidget(QWidget *widget, QPoint pos = QPoint(), bool below = true);
    void actionTriggerd();
    void itemActivated(const QModelIndex &index);

Q_SIGNALS:
    void triggered(QAction *action);

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Handles a key press while an anchor exists; true when the key is consumed.
    bool anchorKeyPress(QKeyEvent *event);
    bool isSeparatorRow(int row) const;

    VContactFilterMenuModel *m_model;
    VContactFilterMenuDelegate *m_delegate;
    QWidget *m_anchor = nullptr;
};

} // namespace vorlyn

#endif
