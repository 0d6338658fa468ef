#ifndef VORLYN_VSTATUSBAR_H
#define VORLYN_VSTATUSBAR_H

#include "gui_export.h"

#include <QStatusBar>

namespace vorlyn {

/*
 * The status bar at the foot of the program's windows; the application style paints its panel
 * with the program logo where the bar asks for it. GUI thread only.
 */
class GUI_EXPORT VStatusBar : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(bool logoEnabled READ logoEnabled WRITE setLogoEnabled)
    Q_PROPERTY(Qt::Alignment logoAlignment READ logoAlignment WRITE setLogoAlignment)

public:
    explicit VStatusBar(QWidget *parent = nullptr);
    ~VStatusBar() override;

    bool logoEnabled() const { return m_logoEnabled; }
    void setLogoEnabled(bool on);
    Qt::Alignment logoAlignment() const { return m_logoAlignment; }
    void setLogoAlignment(Qt::Alignment alignment);

private:
    bool m_logoEnabled = true;
    Qt::Alignment m_logoAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
};

} // namespace vorlyn

#endif
