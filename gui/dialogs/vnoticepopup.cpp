#include "vnoticepopup.h"

#include "vdebug.h"
#include "vfadereventfilter.h"
#include "vfont.h"
#include "vlabel.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

void Ui_VNoticeClass::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("VNoticeClass"));
    form->resize(295, 173);
    vboxLayout = new QVBoxLayout(form);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(11);
    vboxLayout->setContentsMargins(20, 23, 20, 20);
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    m_PictureLabel = new QLabel(form);
    m_PictureLabel->setObjectName(QStringLiteral("m_PictureLabel"));
    hboxLayout->addWidget(m_PictureLabel);
    m_TitleLabel = new vorlyn::VLabel(form);
    m_TitleLabel->setObjectName(QStringLiteral("m_TitleLabel"));
    QSizePolicy titlePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    titlePolicy.setHeightForWidth(m_TitleLabel->sizePolicy().hasHeightForWidth());
    m_TitleLabel->setSizePolicy(titlePolicy);
    m_TitleLabel->setFontType(vorlyn::VFont::Headline);
    hboxLayout->addWidget(m_TitleLabel);
    hboxLayout->addItem(new QSpacerItem(40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vboxLayout->addLayout(hboxLayout);
    m_InformationLabel = new vorlyn::VLabel(form);
    m_InformationLabel->setObjectName(QStringLiteral("m_InformationLabel"));
    m_InformationLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_InformationLabel->setWordWrap(true);
    m_InformationLabel->setFontType(vorlyn::VFont::Bodytext);
    vboxLayout->addWidget(m_InformationLabel);
    hboxLayout1 = new QHBoxLayout();
    hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
    hboxLayout1->setSpacing(6);
    hboxLayout1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_InvitePushButton = new QPushButton(form);
    m_InvitePushButton->setObjectName(QStringLiteral("m_InvitePushButton"));
    hboxLayout1->addWidget(m_InvitePushButton);
    hboxLayout1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vboxLayout->addLayout(hboxLayout1);
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_VNoticeClass::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QCoreApplication::translate("VNoticeClass", "VNotice"));
    m_PictureLabel->setText(QString());
    m_TitleLabel->setText(QString());
    m_InformationLabel->setText(QString());
    m_InvitePushButton->setText(QCoreApplication::translate("VNoticeClass", "User jetzt einladen"));
}

VNotice::VNotice(QPoint position, QPixmap picture, QString title, QString information,
    vorlyn::VContact contact, QWidget *parent)
    : QWidget(parent)
    , m_bubble(QStringLiteral(":/notice.png"))
    , m_contact(contact)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setBackgroundRole(QPalette::NoRole);
    m_ui.setupUi(this);
    // Titles and texts often name contacts; they are never read as mark-up.
    m_ui.m_TitleLabel->setTextFormat(Qt::PlainText);
    m_ui.m_InformationLabel->setTextFormat(Qt::PlainText);
    m_ui.m_PictureLabel->setPixmap(picture);
    m_ui.m_InformationLabel->setText(information);
    m_ui.m_TitleLabel->setText(title);
    resize(m_bubble.size());
    move(position.x() - width() / 2, position.y() - height() / 2);
    VFaderEventFilter::installEventFilter(this, 1000);
    if (m_bubble.isNull())
        VDEBUG("gui") << "The bubble picture of the notice is missing";
    else
        setMask(m_bubble.mask());
    m_ui.m_InvitePushButton->hide();
    connect(m_ui.m_InvitePushButton, &QPushButton::clicked, this, &VNotice::authorization);
}

VNotice::~VNotice() = default;

void VNotice::authorization() { }

void VNotice::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bubble);
}

void VNotice::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    close();
}
