#ifndef VORLYN_VLINEEDIT_H
#define VORLYN_VLINEEDIT_H

#include "gui_export.h"

#include <QLineEdit>
#include <QPixmap>

namespace vorlyn {

/*
 * Single-line edit of the program, with pictures inside its frame. GUI thread only.
 */
class GUI_EXPORT VLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit VLineEdit(QWidget *parent = nullptr);
    ~VLineEdit() override;

    QPixmap rightIcon() const { return m_rightIcon; }
    void setRightIcon(const QPixmap &icon);

private:
    QPixmap m_rightIcon;
};

} // namespace vorlyn

#endif
