#include "vtoolbarentrails.h"

namespace vorlyn {

VToolBarEntrails::VToolBarEntrails(QWidget *parent)
    : QToolBar(parent)
{
    setCursor(Qt::PointingHandCursor);
}

VToolBarEntrails::~VToolBarEntrails() = default;

} // namespace vorlyn
