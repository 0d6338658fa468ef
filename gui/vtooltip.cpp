#include "vtooltip.h"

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

QString VToolTip::composeVideoToolTip(QString text, QString picture, QString)
{
    text.remove(QStringLiteral("[skipvideo]"), Qt::CaseInsensitive);
    return compose(text, picture);
}

void VToolTip::hideText()
{
    QToolTip::showText(QPoint(0, 0), QString(), nullptr);
}

} // namespace vorlyn
