#include "vtooltip.h"

#include "vcontact.h"
#include "vdebug.h"
#include "vfont.h"
#include "vo.h"
#include "vsharedtext.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPixmap>
#include <QPoint>
#include <QToolTip>

namespace vorlyn {

QString VToolTip::compose(QString text, QString picture)
{
    if (picture.isEmpty())
        return text;
    QString source = picture;
    if (source.startsWith(QLatin1Char(':')))
        source.prepend(QStringLiteral("qrc"));
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"top\">"
                          "<img src=\"%1\"></td><td width=\"6\"></td><td>%2</td></tr></table>")
        .arg(source.toHtmlEscaped(), text);
}

QString VToolTip::compose(const VContact &contact, QString text)
{
    if (!contact.isValid())
        return text;
    if (text.isEmpty()) {
        // Names and texts come from other users: always escaped.
        auto part = [](QString value, VFont::VFontType font, bool keepTogether) {
            if (value.isEmpty())
                return QString();
            value = value.toHtmlEscaped();
            if (keepTogether)
                value.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
            return QString(
                VFont::htmlFontTag(font, true) + value + VFont::htmlFontTag(font, false));
        };
        const QStringList parts = {
            part(contact.nickname(), VFont::Delegate_selUsername, true),
            part(contact.value(Vo::FullNameRole).toString(), VFont::Delegate_selName, true),
            part(contact.statusText(), VFont::Delegate_selBodytext, false),
            part(contact.statusToString(), VFont::Delegate_selBodytext, true),
        };
        QStringList shown;
        for (const QString &p : parts) {
            if (!p.isEmpty())
                shown << p;
        }
        text = shown.join(QStringLiteral("<br>"));
    }
    // The contact's own picture travels inside the mark-up as a data address.
    QString picture = QStringLiteral(":/userpic-32x32.png");
    const QPixmap small = contact.smallPicture();
    if (!small.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
        picture = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
    }
    return compose(text, picture);
}

QString VToolTip::composeVideoToolTip(QString text, QString picture, QString)
{
    text.remove(QStringLiteral("[skipvideo]"), Qt::CaseInsensitive);
    return compose(text, picture);
}

QString VToolTip::standard(VToolTipStandardType type)
{
    struct Standard
    {
        const char *title;
        const char *picture;
        const char *video;
    };
    static const Standard standards[] = {
        { nullptr, nullptr, nullptr },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Show slideshow"), ":/pictures-24x24.png",
            "rovedavov-slideshow" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Take a screenshot"), ":/screenshot-24x24.png",
            "rovedavov-screenshot" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Discussion"), ":/board-24x24.png",
            "rovedavov-discussion" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Chat"), ":/chat-24x24.png", "rovedavov-chat" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Webfolder"), ":/webfolder-24x24.png",
            "rovedavov-webfolder1" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Widget"), ":/widget-24x24.png",
            "rovedavov-widget" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Add Contact"), ":/search-24x24.png",
            "rovedavov-addcontact" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Contact Page Profile"), ":/globe_grey-20x20.png",
            "rovedavov-contactpage" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Start Multi Chat"), ":/add_user-24x24.png",
            "rovedavov-chat" },
    };
    switch (type) {
    case stTutorialLink:
        return QCoreApplication::translate(
            "vorlyn::VToolTip", "Watch the tutorial", "text of link to tutorials in tooltips");
    case stDesktopSharing:
        return compose(VSharedText::shareDesktop(), QStringLiteral(":/desktop_sharing-24x24.png"));
    case stSlideshow:
    case stScreenshot:
    case stDiscussion:
    case stChat:
    case stWebfolder:
    case stWidget:
    case stAddContact:
    case stContactPage:
    case stMultiChat: {
        const Standard &entry = standards[type];
        return composeVideoToolTip(
            QCoreApplication::translate("vorlyn::VToolTip", entry.title, "standard tooltip"),
            QString::fromLatin1(entry.picture), QString::fromLatin1(entry.video));
    }
    }
    VDEBUG("vtooltip") << "unknown standard tooltip-type" << int(type);
    return QString();
}

void VToolTip::hideText()
{
    QToolTip::showText(QPoint(0, 0), QString(), nullptr);
}

} // namespace vorlyn
