#ifndef VORLYN_TESTS_DESKTOPTESTUTIL_H
#define VORLYN_TESTS_DESKTOPTESTUTIL_H

// What the X server itself says about a window, read with the tools of x11-utils, so that the
// tests of the desktop helpers check where a window really is, not only what Qt believes.

#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace desktoptestutil {

// The output of an X tool, or a null string when it failed.
inline QString runXTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The window's client area on the screen as the server has it; invalid when it cannot be read.
inline QRect serverGeometry(QWidget *window)
{
    const QString info = runXTool(
        QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window->winId()) });
    const auto number = [&info](const char *label) {
        const QRegularExpression pattern(
            QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label)));
        const QRegularExpressionMatch match = pattern.match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -100000;
    };
    const int x = number("Absolute upper-left X");
    const int y = number("Absolute upper-left Y");
    const int width = number("Width");
    const int height = number("Height");
    if (x == -100000 || y == -100000 || width <= 0 || height <= 0)
        return QRect();
    return QRect(x, y, width, height);
}

// The atoms of the window's _NET_WM_STATE property as xprop names them.
inline QStringList serverWindowStates(QWidget *window)
{
    const QString text = runXTool(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(window->winId()),
            QStringLiteral("_NET_WM_STATE") });
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    QStringList states;
    for (const QString &state : text.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        states << state.trimmed();
    return states;
}

} // namespace desktoptestutil

#endif
