#include "vscreenshooterenlightenmentdialog.h"

#include "vdebug.h"
#include "vfont.h"
#include "vlabel.h"
#include "vstyle.h"
#include "vwebbrowser.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QString enlightenmentFormText(const char *text)
{
    return QCoreApplication::translate("VScreenShooterEnlightenmentDialogForm", text);
}

// The picture on white, so that it looks the same on every page background.
QPixmap enlightenmentOnWhite(const QPixmap &picture)
{
    QPixmap white(picture.size().isEmpty() ? QSize(1, 1) : picture.size());
    white.fill(Qt::white);
    vorlyn::VStyle::insertPictureIntoPicture(picture, white, QPoint(0, 0));
    return white;
}

// The picture as a data address of a PNG.
QString pictureSource(const QPixmap &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        VDEBUG("gui") << "Cannot encode an explanation picture";
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

VScreenShooterEnlightenmentDialog::VScreenShooterEnlightenmentDialog(
    uint msecs, bool nowButton, bool cut, bool desktopSharing, QWidget *parent)
    : QDialog(parent)
{
    setupForm();

    QPalette palette = this->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        palette.setBrush(QPalette::ColorGroup(group), QPalette::Window, QBrush(Qt::white));
    setPalette(palette);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    m_buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Start", "text of ok-button"));
    if (desktopSharing) {
        setWindowTitle(tr("Desktop Sharing", "windowtitle for desktopsharing"));
        m_pictureLabel->setPixmap(
            QPixmap(QStringLiteral(":/desktop_sharing_screenshot_hintdialog.png")));
    }

    const QPixmap picture1
        = enlightenmentOnWhite(QPixmap(QStringLiteral(":/screenshoot_hintdialog_button.png")));
    const QPixmap action(desktopSharing
            ? QStringLiteral(":/desktop_sharing_button_standart-20x20.png")
            : QStringLiteral(":/snapshot-snap-32.png"));
    const QPixmap picture2 = enlightenmentOnWhite(action.isNull()
            ? action
            : action.scaled(picture1.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The pictures travel inside the page: the page may not read local files.
    const QString image = QStringLiteral("<img style=\"vertical-align:middle;\" src=\"%1\" />");
    const QString image1 = image.arg(pictureSource(picture1));
    const QString image2 = image.arg(pictureSource(picture2));

    QStringList steps;
    if (msecs != 0) {
        const QString now = nowButton
            ? tr("With a click onto %1 you don't need to wait the whole time until it's expired.")
                  .arg(image1)
            : QString();
        steps << tr("You will have %1 seconds time to positionate your windows. %2")
                     .arg(msecs / 1000)
                     .arg(now);
    }
    if (cut) {
        if (desktopSharing) {
            steps << tr("Use the left mouse button to outline the area of your screen you want to "
                        "share.")
                  << tr("Click onto %1 to share this area.").arg(image2);
        } else {
            steps << tr("Use the left mouse button to outline the area of your screen you want to "
                        "send.")
                  << tr("Click onto %1 to send this area as a picture.").arg(image2);
        }
    }

    m_page = QStringLiteral(
        "<html><meta http-equiv=\"content-type\" content=\"text/html;charset=utf-8\"/>"
        "<head></head><body style=\"border-width:0px; margin:0px; padding:0px; "
        "overflow:auto; background-color:#ffffff;\">");
    m_page += vorlyn::VFont::htmlFontTag(vorlyn::VFont::Bodytext, true);
    for (int n = 0; n < steps.size(); ++n) {
        m_page += QStringLiteral("<span style=\"line-height:%1px;\">").arg(picture1.height());
        m_page += QStringLiteral("<b>%1.</b> ").arg(n + 1);
        m_page += steps.at(n);
        m_page += QStringLiteral("</span><br><span style=\"line-height:7px;\"><br></span>");
    }
    m_page += vorlyn::VFont::htmlFontTag(vorlyn::VFont::Bodytext, false);
    m_page += QStringLiteral("</body></html>");
    m_webBrowser->setHtml(m_page, QUrl());
}

VScreenShooterEnlightenmentDialog::~VScreenShooterEnlightenmentDialog() = default;

bool VScreenShooterEnlightenmentDialog::dontShowAgain() const
{
    return m_dontShowAgainCheckBox->isChecked();
}

void VScreenShooterEnlightenmentDialog::setupForm()
{
    setObjectName(QStringLiteral("VScreenShooterEnlightenmentDialogForm"));
    resize(380, 340);
    setMinimumSize(380, 340);

    auto *gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    {
        const QMargins m = verticalLayout->contentsMargins();
        verticalLayout->setContentsMargins(m.left(), m.top(), 30, 5);
    }

    auto *verticalLayout2 = new QVBoxLayout;
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(14);
    {
        const QMargins m = verticalLayout2->contentsMargins();
        verticalLayout2->setContentsMargins(30, 20, m.right(), m.bottom());
    }
    m_glabel = new vorlyn::VLabel(this);
    m_glabel->setObjectName(QStringLiteral("glabel"));
    m_glabel->setFontType(vorlyn::VFont::Headline);
    verticalLayout2->addWidget(m_glabel);
    m_webBrowser = new vorlyn::VWebBrowser(this);
    m_webBrowser->setObjectName(QStringLiteral("m_webBrowser"));
    m_webBrowser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout2->addWidget(m_webBrowser);
    verticalLayout->addLayout(verticalLayout2);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    {
        const QMargins m = horizontalLayout->contentsMargins();
        horizontalLayout->setContentsMargins(m.left(), 0, 0, m.bottom());
    }
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("m_pictureLabel"));
    m_pictureLabel->setPixmap(QPixmap(QStringLiteral(":/screenshoot_hintdialog_back.png")));
    m_pictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    horizontalLayout->addWidget(m_pictureLabel);

    auto *verticalLayout3 = new QVBoxLayout;
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout3->setSpacing(10);
    {
        const QMargins m = verticalLayout3->contentsMargins();
        verticalLayout3->setContentsMargins(10, 0, m.right(), 5);
    }
    verticalLayout3->addItem(new QSpacerItem(5, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    verticalLayout3->addWidget(m_buttonBox);
    m_dontShowAgainCheckBox = new QCheckBox(this);
    m_dontShowAgainCheckBox->setObjectName(QStringLiteral("m_dontShowAgainCheckBox"));
    verticalLayout3->addWidget(m_dontShowAgainCheckBox);
    horizontalLayout->addLayout(verticalLayout3);
    verticalLayout->addLayout(horizontalLayout);

    gridLayout->addLayout(verticalLayout, 0, 0, 1, 1);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setWindowTitle(enlightenmentFormText("Screenshot"));
    m_glabel->setText(enlightenmentFormText("What is to do?"));
    m_dontShowAgainCheckBox->setText(enlightenmentFormText("Don't show this hint again."));
}
