#include "vinputdialog.h"

#include "vdialogbuttons_p.h"
#include "vsexyback.h"
#include "vstatusbar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vorlyn {

void Ui_VInputDialogForm::setupUi(QDialog *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("VInputDialogForm"));
    form->resize(347, 147);
    vboxLayout = new QVBoxLayout(form);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(0);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    m_sexyBack = new VSexyBack(form);
    m_sexyBack->setObjectName(QStringLiteral("m_sexyBack"));
    vboxLayout1 = new QVBoxLayout(m_sexyBack);
    vboxLayout1->setObjectName(QStringLiteral("vboxLayout1"));
    vboxLayout1->setSpacing(0);
    vboxLayout1->setContentsMargins(10, 10, 10, 10);
    m_textLabel = new QLabel(m_sexyBack);
    m_textLabel->setObjectName(QStringLiteral("m_textLabel"));
    vboxLayout1->addWidget(m_textLabel);
    vboxLayout1->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_lineEdit = new QLineEdit(m_sexyBack);
    m_lineEdit->setObjectName(QStringLiteral("m_lineEdit"));
    vboxLayout1->addWidget(m_lineEdit);
    m_comboBox = new QComboBox(m_sexyBack);
    m_comboBox->setObjectName(QStringLiteral("m_comboBox"));
    m_comboBox->hide();
    vboxLayout1->addWidget(m_comboBox);
    m_spinBox = new QSpinBox(m_sexyBack);
    m_spinBox->setObjectName(QStringLiteral("m_spinBox"));
    m_spinBox->hide();
    vboxLayout1->addWidget(m_spinBox);
    vboxLayout1->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    vboxLayout->addWidget(m_sexyBack);
    // A status bar keeps its own layout; the button area joins it in the dialog's constructor.
    m_statusBar = new VStatusBar(form);
    m_statusBar->setObjectName(QStringLiteral("m_statusBar"));
    m_statusBarWidget = new QWidget(m_statusBar);
    m_statusBarWidget->setObjectName(QStringLiteral("m_statusBarWidget"));
    gridLayout1 = new QGridLayout(m_statusBarWidget);
    gridLayout1->setObjectName(QStringLiteral("gridLayout1"));
    gridLayout1->setSpacing(6);
    gridLayout1->setHorizontalSpacing(0);
    gridLayout1->setVerticalSpacing(0);
    gridLayout1->setContentsMargins(-1, 0, -1, 0);
    m_buttonBox = new QDialogButtonBox(m_statusBarWidget);
    m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttonBox->setCenterButtons(false);
    gridLayout1->addWidget(m_buttonBox, 0, 0);
    vboxLayout->addWidget(m_statusBar);
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_VInputDialogForm::retranslateUi(QDialog *form)
{
    form->setWindowTitle(QCoreApplication::translate("VInputDialogForm", "title"));
    m_textLabel->setText(QCoreApplication::translate("VInputDialogForm", "TextLabel"));
}

VInputDialog::VInputDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    m_statusBar->addWidget(m_statusBarWidget, 1);
    m_statusBar->setLogoEnabled(true);
    m_statusBar->setLogoAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusBar->setMessagesEnabled(false);
    m_statusBar->setSizeGripEnabled(true);
    m_textLabel->setTextFormat(Qt::RichText);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &VInputDialog::slotOnButtonClicked);
}

VInputDialog::~VInputDialog() = default;

QString VInputDialog::title() const
{
    return windowTitle();
}

void VInputDialog::setTitle(const QString &title)
{
    setWindowTitle(title);
}

QString VInputDialog::text() const
{
    return m_textLabel->text();
}

void VInputDialog::setText(const QString &text)
{
    m_textLabel->setText(text);
}

QMessageBox::StandardButtons VInputDialog::buttons() const
{
    return dialogbuttons::shown(m_buttonBox);
}

void VInputDialog::setButtons(QMessageBox::StandardButtons buttons)
{
    const QList<QPushButton *> added = dialogbuttons::replace(m_buttonBox, buttons);
    for (QPushButton *button : added)
        button->setMinimumSize(90, 26);
}

QMessageBox::StandardButton VInputDialog::defaultButton() const
{
    return dialogbuttons::defaultButton(m_buttonBox);
}

void VInputDialog::setDefaultButton(QMessageBox::StandardButton button)
{
    const QList<QAbstractButton *> all = m_buttonBox->buttons();
    for (QAbstractButton *candidate : all) {
        auto *push = qobject_cast<QPushButton *>(candidate);
        if (!push)
            continue;
        const bool isDefault = int(m_buttonBox->standardButton(push)) == int(button);
        if (push->isDefault() != isDefault)
            push->setDefault(isDefault);
        // The focus stays in the line edit; Enter there triggers the default button.
        push->setAutoDefault(false);
    }
}

void VInputDialog::jamSize()
{
    m_statusBar->setSizeGripEnabled(true);
    // Polished and laid out now, the dialog keeps the size computed here when it shows.
    ensurePolished();
    if (layout())
        layout()->activate();
    const QSize hint = minimumSizeHint();
    setMinimumSize(qMax(hint.width() + 100, 350), qMax(hint.height() - 40, 150));
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect rect = geometry();
    rect.moveCenter(available.center());
    move(rect.topLeft());
}

void VInputDialog::showEvent(QShowEvent *event)
{
    m_lineEdit->hide();
    m_comboBox->hide();
    m_spinBox->hide();
    QDialog::showEvent(event);
    const QList<QWidget *> inputs = { m_lineEdit, m_comboBox, m_spinBox };
    for (QWidget *input : inputs)
        input->setVisible(input == m_currentInput);
    // Hiding moved the focus away; Enter in the input must reach the default button.
    if (m_currentInput)
        m_currentInput->setFocus(Qt::OtherFocusReason);
}

void VInputDialog::slotOnButtonClicked(QAbstractButton *button)
{
    m_pressedButton = QMessageBox::StandardButton(int(m_buttonBox->standardButton(button)));
    switch (m_buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
    case QDialogButtonBox::YesRole:
    case QDialogButtonBox::ResetRole:
        accept();
        break;
    default:
        reject();
        break;
    }
}

QString VInputDialog::getText(QWidget *parent, const QString &title, const QString &label,
    QLineEdit::EchoMode mode, const QString &text, bool *ok, Qt::WindowFlags flags)
{
    const QString shownTitle = title.isEmpty()
        ? tr("Input", "standard title of an inputdialog, for editing purposes")
        : title;
    // The dialog may go with its parent while it runs; the guard notices that.
    QPointer<VInputDialog> dialog = new VInputDialog(parent, flags);
    dialog->setTitle(shownTitle);
    dialog->setText(label);
    dialog->setButtons(QMessageBox::Ok | QMessageBox::Cancel);
    dialog->setDefaultButton(QMessageBox::Ok);
    dialog->m_currentInput = dialog->m_lineEdit;
    dialog->m_lineEdit->setEchoMode(mode);
    dialog->m_lineEdit->setText(text);
    dialog->m_lineEdit->selectAll();
    dialog->jamSize();
    dialog->exec();
    QMessageBox::StandardButton pressed = QMessageBox::NoButton;
    QString entered;
    if (dialog) {
        pressed = dialog->m_pressedButton;
        entered = dialog->m_lineEdit->text();
        delete dialog;
    }
    const bool accepted = pressed == QMessageBox::Ok;
    if (ok)
        *ok = accepted;
    return accepted ? entered : QString();
}

} // namespace vorlyn
