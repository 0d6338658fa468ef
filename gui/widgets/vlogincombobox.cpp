#include "vlogincombobox.h"

#include "vlogincomboboxdelegate.h"
#include "vloginuserdatamodel.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>

namespace vorlyn {

VLoginComboBox::VLoginComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setItemDelegate(new VLoginComboBoxDelegate(this));
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    setModel(model);

    m_idList = new QStringListModel(model->userIdStingList(), this);
    m_emailList = new QStringListModel(model->emailList(), this);
    m_idCompleter = new QCompleter(m_idList, this);
    m_idCompleter->setCompletionMode(QCompleter::InlineCompletion);
    m_emailCompleter = new QCompleter(m_emailList, this);
    m_emailCompleter->setCompletionMode(QCompleter::InlineCompletion);
    useCompleter(m_idCompleter);

    view()->setAttribute(Qt::WA_MouseTracking, true);
    view()->setMouseTracking(true);

    connect(this, &QComboBox::editTextChanged, this, &VLoginComboBox::onEditTextChanged);
    connect(this, &QComboBox::currentIndexChanged, this, &VLoginComboBox::onCurrentIndexChanged);
    connect(view(), &QAbstractItemView::entered, this, &VLoginComboBox::onEntered);
    connect(model, &VLoginUserDataModel::userAdded, this, &VLoginComboBox::onUserAdded);
    connect(model, &VLoginUserDataModel::userRemoved, this, &VLoginComboBox::onUserRemoved);
}

VLoginComboBox::~VLoginComboBox() = default;

void VLoginComboBox::useCompleter(QCompleter *completer)
{
    // A combo box takes a completer only while it is editable.
    if (lineEdit() && completer != this->completer())
        setCompleter(completer);
}

VLoginUserData VLoginComboBox::lookUp(const QString &text, bool *isNumber) const
{
    bool number = false;
    const quint32 id = text.toUInt(&number, 10);
    if (isNumber)
        *isNumber = number;
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    return number ? model->findUser(id) : model->findUser(text);
}

void VLoginComboBox::onEditTextChanged(QString text)
{
    bool number = false;
    const VLoginUserData user = lookUp(text, &number);
    useCompleter(number ? m_idCompleter : m_emailCompleter);
    if (!user.isValid() || user.data() == currentUser().data())
        return;
    if (!(number && !user.eMail().isEmpty()))
        setCurrentUser(user);
    setToolTip(VLoginUserDataModel::toolTipText(user));
}

void VLoginComboBox::onCurrentIndexChanged(int)
{
    if (lineEdit())
        lineEdit()->selectAll();
    const VLoginUserData user = currentUser();
    setToolTip(user.isValid() ? VLoginUserDataModel::toolTipText(user) : QStringLiteral("0"));
}

void VLoginComboBox::onEntered(QModelIndex index)
{
    if (index.row() < 0)
        return;
    const VLoginUserData user
        = itemData(index.row(), Qt::UserRole).value<VPrivateLoginUserData *>();
    if (user.isValid())
        view()->setToolTip(VLoginUserDataModel::toolTipText(user));
}

void VLoginComboBox::refillCompletions()
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    m_idList->setStringList(model->userIdStingList());
    m_emailList->setStringList(model->emailList());
}

void VLoginComboBox::onUserAdded(quint32)
{
    refillCompletions();
}

void VLoginComboBox::onUserRemoved(quint32)
{
    refillCompletions();
}

void VLoginComboBox::setCurrentUser(const VLoginUserData &data)
{
    const int row = VLoginUserDataModel::instance()->indexOf(data).row();
    if (currentText().isEmpty() || row != currentIndex())
        setCurrentIndex(row);
}

void VLoginComboBox::setCurrentUser(quint32 userId)
{
    setCurrentUser(VLoginUserDataModel::instance()->findUser(userId));
}

void VLoginComboBox::setCurrentUser(QString eMail)
{
    setCurrentUser(VLoginUserDataModel::instance()->findUser(eMail));
}

VLoginUserData VLoginComboBox::currentUser() const
{
    if (currentIndex() < 0)
        return VLoginUserData();
    return itemData(currentIndex(), Qt::UserRole).value<VPrivateLoginUserData *>();
}

void VLoginComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const VLoginUserData user = lookUp(currentText(), nullptr);
    if (!user.isValid())
        return;
    if (user.data() != currentUser().data())
        setCurrentUser(user);
    Q_EMIT login(user.userId());
}

void VLoginComboBox::showPopup()
{
    QComboBox::showPopup();
    bool number = false;
    const VLoginUserData user = lookUp(currentText(), &number);
    if (number && user.isValid() && user.data() != currentUser().data())
        view()->setCurrentIndex(VLoginUserDataModel::instance()->indexOf(user));
}

} // namespace vorlyn
