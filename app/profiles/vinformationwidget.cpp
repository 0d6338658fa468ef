#include "vinformationwidget.h"

#include "vfont.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStackedLayout>

namespace vorlyn {

VInformationWidget::VInformationWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(24);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_stack->addWidget(new QWidget(this));

    auto *messagePage = new QWidget(this);
    auto *messageLayout = new QHBoxLayout(messagePage);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    messageLayout->setSpacing(10);
    m_iconLabel = new QLabel(messagePage);
    const QPixmap alert(QStringLiteral(":/alert-24x24.png"));
    m_iconLabel->setPixmap(alert);
    m_iconLabel->setFixedSize(alert.size());
    messageLayout->addWidget(m_iconLabel);
    m_textLabel = new QLabel(messagePage);
    VFont::adapt(m_textLabel, VFont::VFontType(VFont::Advice_big));
    messageLayout->addWidget(m_textLabel);
    m_stack->addWidget(messagePage);

    m_checkBox = new QCheckBox(tr("Profil aktiv"), this);
    VFont::adapt(m_checkBox, VFont::VFontType(VFont::Bodytext));
    m_stack->addWidget(m_checkBox);
    connect(m_checkBox, &QCheckBox::clicked, this, &VInformationWidget::sendChecked);
}

VInformationWidget::~VInformationWidget() = default;

void VInformationWidget::showNothing()
{
    m_stack->setCurrentIndex(NothingPage);
}

void VInformationWidget::showMessage(QString text, bool withIcon)
{
    m_textLabel->setText(text);
    m_stack->setCurrentIndex(MessagePage);
    m_iconLabel->setVisible(withIcon);
}

void VInformationWidget::showCheckBox(bool checked)
{
    m_checkBox->setChecked(checked);
    m_stack->setCurrentIndex(CheckBoxPage);
}

VInformationWidget::Page VInformationWidget::currentPage() const
{
    return Page(m_stack->currentIndex());
}

QString VInformationWidget::message() const
{
    return m_textLabel->text();
}

bool VInformationWidget::isIconShown() const
{
    return !m_iconLabel->isHidden();
}

} // namespace vorlyn
