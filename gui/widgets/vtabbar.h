#ifndef VORLYN_VTABBAR_H
#define VORLYN_VTABBAR_H

#include "gui_export.h"

#include <QMap>
#include <QTabBar>

namespace vorlyn {

/*
 * The program's tab bar: tabs that can carry a close button and be highlighted; the tabs are
 * drawn by the application style from a program tab option. GUI thread only.
 */
class GUI_EXPORT VTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit VTabBar(QWidget *parent = nullptr);
    ~VTabBar() override;

    bool isTabCloseable(int index) const { return m_closeable.value(index, false); }
    void setTabCloseable(int index, bool on);
    bool isTabHighlighted(int index) const { return m_highlighted.value(index, false); }
    void setTabHighlighted(int index, bool on);

private:
    QMap<int, bool> m_closeable;
    QMap<int, bool> m_highlighted;
};

} // namespace vorlyn

#endif
