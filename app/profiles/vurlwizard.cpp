#include "vurlwizard.h"

#include "vurlpage1.h"
#include "vurlpage2.h"
#include "vurlpage3.h"

namespace vorlyn {

VUrlWizard::VUrlWizard(QWidget *parent)
    : QWizard(parent)
{
    addPage(new VUrlPage1);
    auto *confirm = new VUrlPage2;
    addPage(confirm);
    addPage(new VUrlPage3);
    connect(confirm, &VUrlPage2::sendWebName, this, &VUrlWizard::sendWebName);
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/sidebar_vorlynme-175x407.png")));
    setFixedSize(480, 410);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setOption(QWizard::NoBackButtonOnLastPage, true);
}

VUrlWizard::~VUrlWizard() = default;

} // namespace vorlyn
