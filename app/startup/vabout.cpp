#include "vabout.h"

#include "vdesktop.h"
#include "vfont.h"
#include "vorlynutilities.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <QUrl>

#ifndef VORLYN_BUILD_TAG
#define VORLYN_BUILD_TAG ""
#endif

namespace vorlyn {

VAbout::VAbout(QWidget *parent)
    : QWidget(parent)
    , m_picture(QStringLiteral(":/about.png"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setBackgroundRole(QPalette::NoRole);

    auto *credits = new QTextBrowser(this);
    credits->setObjectName(QStringLiteral("credits"));
    credits->setGeometry(220, 90, 270, 180);
    credits->setFrameShape(QFrame::NoFrame);
    credits->setFocusPolicy(Qt::NoFocus);
    credits->setAcceptDrops(false);
    credits->setOpenLinks(false);
    credits->setOpenExternalLinks(false);
    credits->setTextInteractionFlags(Qt::NoTextInteraction);
    credits->setUndoRedoEnabled(false);
    credits->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette palette = credits->viewport()->palette();
    for (QPalette::ColorGroup group :
        { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setBrush(group, QPalette::Base, Qt::transparent);
        palette.setBrush(group, QPalette::Window, Qt::transparent);
    }
    credits->viewport()->setPalette(palette);
    credits->installEventFilter(this);
    credits->viewport()->installEventFilter(this);

    QString html = QStringLiteral("<font color=\"#666666\">");
    const QList<CreditGroup> groups = creditGroups();
    for (int i = 0; i < groups.size(); ++i) {
        if (i > 0)
            html += QStringLiteral("<br><br>");
        html += QStringLiteral("<b>") + groups.at(i).label + QStringLiteral(":</b> ")
            + shuffled(groups.at(i).names).join(QStringLiteral(", "));
    }
    html += QStringLiteral("</font>");
    credits->setHtml(html);

    auto *acknowledgements = new QLabel(this);
    acknowledgements->setObjectName(QStringLiteral("acknowledgements"));
    acknowledgements->setGeometry(24, 219, 474, 45);
    acknowledgements->setTextFormat(Qt::RichText);
    acknowledgements->setText(QStringLiteral("<a href=\"mung\">")
        + tr("Acknowledgements", "for licensing") + QStringLiteral("</a>"));
    acknowledgements->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    acknowledgements->setOpenExternalLinks(false);
    acknowledgements->setIndent(10);
    VFont::adapt(acknowledgements, VFont::Link);
    connect(
        acknowledgements, &QLabel::linkActivated, this, &VAbout::onAcknowledgementsLinkActivated);

    resize(m_picture.size());
    VDesktop::setCentered(this);
    setMask(m_picture.mask());
}

VAbout::~VAbout() = default;

QList<VAbout::CreditGroup> VAbout::creditGroups()
{
    return {
        { QStringLiteral("Head"), { QStringLiteral("Jorin Vedamar") } },
        { QStringLiteral("Developer"),
            { QStringLiteral("Alessa Brunnwald"), QStringLiteral("Tobin Okareh"),
                QStringLiteral("Mirela Sandvik"), QStringLiteral("Pavo Lindqvist"),
                QStringLiteral("Ines Carrow"), QStringLiteral("Derek Almaden") } },
        { QStringLiteral("Design"), { QStringLiteral("Lune Faraday") } },
        { QStringLiteral("Quality auditor"),
            { QStringLiteral("Sven Harkort"), QStringLiteral("Nadia Pellwitz") } },
        { QStringLiteral("Languages"), { QStringLiteral("Rosalind Ekberg") } },
    };
}

QStringList VAbout::shuffled(QStringList names)
{
    QStringList result;
    result.reserve(names.size());
    while (!names.isEmpty())
        result.append(names.takeAt(QRandomGenerator::global()->bounded(int(names.size()))));
    return result;
}

QString VAbout::buildTag()
{
    return QStringLiteral(VORLYN_BUILD_TAG);
}

void VAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);

    QFont versionFont = font();
    versionFont.setWeight(QFont::Bold);
    versionFont.setPointSize(versionFont.pointSize() + 2);
    painter.setFont(versionFont);
    painter.drawText(QPoint(34, 134), tr("Version %1").arg(VorlynUtilities::vorlynVersionString()));

    const QFont small = VFont::font(VFont::Small | VFont::Black);
    painter.setFont(small);
    painter.setPen(VFont::color(VFont::Small | VFont::Black));
    if (!buildTag().isEmpty())
        painter.drawText(QPoint(34, 150), tr("(Build %1)").arg(buildTag()));
    painter.drawText(QRect(34, 160, 180, 50), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
        tr("Copyright Vorlyn Networks. All rights reserved."));
}

void VAbout::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    close();
}

bool VAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *credits = findChild<QTextBrowser *>(QStringLiteral("credits"));
        if (credits && (watched == credits || watched == credits->viewport()))
            close();
    }
    return QWidget::eventFilter(watched, event);
}

void VAbout::onAcknowledgementsLinkActivated()
{
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .absoluteFilePath(QStringLiteral("acknowledgements.txt"));
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    close();
}

} // namespace vorlyn
