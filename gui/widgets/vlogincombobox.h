#ifndef VORLYN_VLOGINCOMBOBOX_H
#define VORLYN_VLOGINCOMBOBOX_H

#include "gui_export.h"
#include "vloginuserdata.h"

#include <QComboBox>

class QCompleter;
class QStringListModel;
class tst_VLoginComboBox;

namespace vorlyn {

/*
 * The user-id field of the login view: an editable combo box over the saved accounts in which
 * the user types or picks a user id or e-mail; Return on a saved account asks to log in. Its
 * owner makes it editable right after constructing it. GUI thread only.
 */
class GUI_EXPORT VLoginComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit VLoginComboBox(QWidget *parent = nullptr);
    ~VLoginComboBox() override;

    void setCurrentUser(const VLoginUserData &data);
    void setCurrentUser(quint32 userId);
    void setCurrentUser(QString eMail);
    VLoginUserData currentUser() const;

    void showPopup() override;

Q_SIGNALS:
    void login(quint32 userId);

protected Q_SLOTS:
    void onEditTextChanged(QString text);
    void onCurrentIndexChanged(int index);
    void onEntered(QModelIndex index);
    void onUserAdded(quint32 userId);
    void onUserRemoved(quint32 userId);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class ::tst_VLoginComboBox;

    // The saved account named by the text (a number is an id, anything else an e-mail).
    VLoginUserData lookUp(const QString &text, bool *isNumber) const;
    void useCompleter(QCompleter *completer);
    void refillCompletions();

    QStringListModel *m_idList;
    QStringListModel *m_emailList;
    QCompleter *m_idCompleter;
    QCompleter *m_emailCompleter;
};

} // namespace vorlyn

#endif
