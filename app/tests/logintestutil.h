#ifndef VORLYN_LOGINTESTUTIL_H
#define VORLYN_LOGINTESTUTIL_H

#include <QTest>
#include <QWidget>

// Types the text key by key, also characters beyond ASCII (QTest::keyClicks takes ASCII only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

#endif
