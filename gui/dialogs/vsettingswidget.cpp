#include "vsettingswidget.h"

#include "vfont.h"

#include <QShowEvent>

namespace vorlyn {

VSettingsWidget::VSettingsWidget(QWidget *parent)
    : QWidget(parent)
{ }

VSettingsWidget::~VSettingsWidget() = default;

VSettingsWidget::VSettingsGroupId VSettingsWidget::group()
{
    return NoSettingsGroup;
}

int VSettingsWidget::index()
{
    return -1;
}

QIcon VSettingsWidget::icon() const
{
    return QIcon();
}

VSettingsWidget::VSettingsPageId VSettingsWidget::id() const
{
    return NoSettingsPage;
}

bool VSettingsWidget::enableSaveButton() const
{
    return true;
}

bool VSettingsWidget::isCancelButtonVisible() const
{
    return true;
}

bool VSettingsWidget::isSaveButtonVisible() const
{
    return true;
}

void VSettingsWidget::setMyOwnFont(bool own)
{
    m_myOwnFont = own;
}

void VSettingsWidget::updateFont(QWidget *widget)
{
    if (!widget)
        return;
    if (widget->inherits("QLabel")) {
        // Grey medium text; a label's own children keep their fonts.
        VFont::adapt(widget, VFont::Tab_Bodytext);
        return;
    }
    // A copy: adapting a font can make a widget add or drop children.
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        if (child->isWidgetType())
            updateFont(static_cast<QWidget *>(child));
    }
}

void VSettingsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page shown inside a hidden parent is not visible yet; it waits for a real show.
    if (!isVisible() || m_myOwnFont)
        return;
    m_myOwnFont = true;
    const QObjectList children = this->children();
    for (QObject *child : children) {
        if (child->isWidgetType())
            updateFont(static_cast<QWidget *>(child));
    }
}

} // namespace vorlyn
