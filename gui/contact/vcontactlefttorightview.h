#ifndef VORLYN_VCONTACTLEFTTORIGHTVIEW_H
#define VORLYN_VCONTACTLEFTTORIGHTVIEW_H

#include "gui_export.h"
#include "vcontact.h"
#include "vcontactlist.h"

#include <QListView>

class QMenu;
class VButton;
class VContactLeftToRightDelegate;
class tst_VContactLeftToRightView;

namespace vorlyn {
class VContactListModel;
} // namespace vorlyn

/*
 * A short list of contacts as a row of name chips from left to right, like the recipient line
 * of a mail program. Collapsed it is one line high with "..." where the line is full and a
 * "show all" link; expanded it wraps onto as many lines as the chips need. The user may drop
 * contacts on it, remove them by key or menu, and type new e-mail recipients where he clicks:
 * such an entry is a temporary store contact (a rookie) that the store drops after logout.
 * GUI thread only.
 */
class GUI_EXPORT VContactLeftToRightView : public QListView
{
    Q_OBJECT

public:
    explicit VContactLeftToRightView(QWidget *parent = nullptr);
    ~VContactLeftToRightView() override;

    vorlyn::VContactList contactList() const;
    void setContactList(const vorlyn::VContactList &contacts);

    bool isEditable() const;
    void setIsEditable(bool editable);
    bool canAddContacts() const { return m_canAddContacts; }
    void setCanAddContacts(bool can);
    bool canDeleteContacts() const { return m_canDeleteContacts; }
    void setCanDeleteContacts(bool can);
    bool showCollapsed() const { return m_showCollapsed; }
    void setShowCollapsed(bool value);
    bool showAddContactLink() const { return m_showAddContactLink; }
    void setShowAddContactLink(bool show);
    const vorlyn::VContact &specialContact() const { return m_specialContact; }
    void setSpecialContact(const vorlyn::VContact &contact);
    bool isExpanded() const { return m_expanded; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void atContextMenuRequested(vorlyn::VContact contact, QMenu &menu);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private Q_SLOTS:
    void refreshView();
    void refreshLayout();
    void removeRookiesFromList();
    void onExpandingLinkClicked();
    void onAddContactClicked();
    void onContextMenuRemoveItemTriggered();
    void onContextMenuInsertItemTriggered();

private:
    friend class VContactLeftToRightDelegate;
    friend class ::tst_VContactLeftToRightView;

    bool isInsertionPossibleUnderMouse() const;
    QString generateFakeName(bool atMouse) const;
    void createNewContact(bool atMouse);
    void removeContact(const vorlyn::VContact &contact);
    void appendContacts(const vorlyn::VContactList &contacts);

    // The mouse cursor in viewport coordinates.
    QPoint cursorInViewport() const;
    // A chip of a collapsed view that lies behind the "..." at the end of the line.
    bool isCutOff(const QModelIndex &index) const;
    void updateCursor();
    int verticalScrollBarWidth() const;
    static bool isRookie(const vorlyn::VContact &contact);

    vorlyn::VContact m_specialContact;
    bool m_showCollapsed = true;
    bool m_expanded = false;
    bool m_showAddContactLink = false;
    bool m_canDeleteContacts = false;
    bool m_canAddContacts = false;
    vorlyn::VContactListModel *m_model = nullptr;
    VButton *m_expandingLink = nullptr;
    VButton *m_addContactLink = nullptr;
    int m_lastWidth = 0;
};

#endif
