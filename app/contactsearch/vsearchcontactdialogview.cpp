#include "vsearchcontactdialogview.h"

#include "vdebug.h"

namespace vorlyn {

namespace {
VSearchContactDialogView::Factory &viewFactory()
{
    static VSearchContactDialogView::Factory factory;
    return factory;
}
} // namespace

VSearchContactDialogView::VSearchContactDialogView(QWidget *parent)
    : QListView(parent)
{
}

VSearchContactDialogView::~VSearchContactDialogView() = default;

VSearchContactDialogView *VSearchContactDialogView::create(QWidget *parent)
{
    if (!viewFactory()) {
        VDEBUG("search") << "no search result view is installed";
        return nullptr;
    }
    return viewFactory()(parent);
}

void VSearchContactDialogView::setFactory(Factory factory)
{
    viewFactory() = std::move(factory);
}

} // namespace vorlyn
