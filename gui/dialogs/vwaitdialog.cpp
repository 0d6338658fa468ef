#include "vwaitdialog.h"

#include "vsexyback.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vorlyn {

void Ui_VWaitDialogForm::setupUi(QDialog *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("VWaitDialogForm"));
    form->resize(317, 126);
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
    widget = new QWidget(m_sexyBack);
    widget->setObjectName(QStringLiteral("widget"));
    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    horizontalLayout_2->setContentsMargins(11, 11, 11, 11);
    m_pictureLabel = new QLabel(widget);
    m_pictureLabel->setObjectName(QStringLiteral("m_pictureLabel"));
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    horizontalLayout_2->addWidget(m_pictureLabel);
    widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    verticalLayout = new QVBoxLayout(widget_2);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_textLabel = new QLabel(widget_2);
    m_textLabel->setObjectName(QStringLiteral("m_textLabel"));
    verticalLayout->addWidget(m_textLabel);
    horizontalLayout_2->addWidget(widget_2);
    vboxLayout1->addWidget(widget);
    m_progressBar = new QProgressBar(m_sexyBack);
    m_progressBar->setObjectName(QStringLiteral("m_progressBar"));
    // Minimum and maximum both 0: the bar shows a busy indicator instead of a value.
    m_progressBar->setMinimum(0);
    m_progressBar->setMaximum(0);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    vboxLayout1->addWidget(m_progressBar);
    m_buttonBox = new QDialogButtonBox(m_sexyBack);
    m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
    m_buttonBox->setStandardButtons(QDialogButtonBox::NoButton);
    m_buttonBox->setCenterButtons(false);
    vboxLayout1->addWidget(m_buttonBox);
    vboxLayout->addWidget(m_sexyBack);
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_VWaitDialogForm::retranslateUi(QDialog *form)
{
    form->setWindowTitle(QCoreApplication::translate("VWaitDialogForm", "title"));
    m_pictureLabel->setText(QString());
    m_textLabel->setText(QString());
}

VWaitDialog::VWaitDialog(QWidget *parent, Qt::WindowFlags f)
    : QDialog(parent, f)
{
    setupUi(this);
    m_textLabel->setTextFormat(Qt::RichText);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // With a parent only the parent's window waits; without one the whole application does.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // A title bar without buttons: the user cannot close the dialog while the operation runs.
    // Qt puts the system menu back while a close button is asked for, and a window manager
    // offers the close button by default, so the title bar is customised without either.
    Qt::WindowFlags flags = windowFlags();
    flags &= ~(Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    setWindowFlags(flags);

    setTitle(tr("In progress", "default title of standard wait dialog"));
    setText(
        tr("<b>Operation in progress</b><br>Please wait", "default text of standard wait dialog"));
    setPicture(QPixmap(QStringLiteral(":/clock.png")));

    // Centred on the primary screen's work area whatever the parent, with the integer means
    // of the edges as centres.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - rect().center());
    }
}

VWaitDialog::~VWaitDialog() = default;

QString VWaitDialog::title() const
{
    return windowTitle();
}

void VWaitDialog::setTitle(const QString &title)
{
    setWindowTitle(title);
}

QString VWaitDialog::text() const
{
    return m_textLabel->text();
}

void VWaitDialog::setText(const QString &text)
{
    m_textLabel->setText(text);
}

QPixmap VWaitDialog::picture() const
{
    return m_pictureLabel->pixmap();
}

void VWaitDialog::setPicture(const QPixmap &picture)
{
    m_pictureLabel->setPixmap(picture);
    m_pictureLabel->setFixedSize(picture.size());
}

} // namespace vorlyn
