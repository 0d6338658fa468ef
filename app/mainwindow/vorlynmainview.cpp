#include "vorlynmainview.h"

#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VorlynMainView> s_mainView;

} // namespace

VorlynMainView::VorlynMainView(QWidget *parent)
    : QWidget(parent)
{
    resize(width(), 570);
    s_mainView = this;
}

VorlynMainView::~VorlynMainView() = default;

VorlynMainView *VorlynMainView::instance()
{
    return s_mainView.data();
}

} // namespace vorlyn
