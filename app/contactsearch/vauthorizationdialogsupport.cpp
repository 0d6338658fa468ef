#include "vauthorizationdialogsupport.h"

#include "vlabel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace vorlyn::authdialogs {

QString deleteNoticeMarker()
{
    return QStringLiteral(
        "000 don't send this as message to other user - it was only a deletenotice 000");
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    window->setGeometry(QStyle::alignedRect(
        window->layoutDirection(), Qt::AlignCenter, window->size(), screen->availableGeometry()));
}

bool isLookChange(QEvent::Type type)
{
    switch (type) {
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::LocaleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
        return true;
    default:
        return false;
    }
}

void setTextIfChanged(QLabel *label, const QString &text)
{
    if (!label)
        return;
    // A VLabel answers its whole text even while it shows it cut to its width.
    auto *vlabel = qobject_cast<VLabel *>(label);
    const QString shown = vlabel ? vlabel->text() : label->text();
    if (shown == text)
        return;
    if (vlabel)
        vlabel->setText(text);
    else
        label->setText(text);
}

QString quotedStatement(const QString &statement)
{
    if (statement.isEmpty())
        return QString();
    return QLatin1Char('"') + statement + QLatin1Char('"');
}

} // namespace vorlyn::authdialogs
