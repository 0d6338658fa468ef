#include "vmyprofiledialog.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

QPointer<VMyProfileDialog> s_myProfileDialog;

} // namespace

VMyProfileDialog::VMyProfileDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("My profile"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);
    const QStringList titles { tr("Overview"), tr("My profile"), tr("My public profile"),
        tr("Single profile"), tr("Chat community profile") };
    for (const QString &title : titles)
        m_pages->addWidget(new QLabel(title));
    s_myProfileDialog = this;
}

VMyProfileDialog::~VMyProfileDialog() = default;

VMyProfileDialog *VMyProfileDialog::instance()
{
    return s_myProfileDialog.data();
}

VMyProfileDialog::Page VMyProfileDialog::currentPage() const
{
    return Page(m_pages->currentIndex());
}

void VMyProfileDialog::showPage(Page page)
{
    m_pages->setCurrentIndex(int(page));
    show();
}

void VMyProfileDialog::showOverviewPage()
{
    showPage(OverviewPage);
}

void VMyProfileDialog::showProfilePage()
{
    showPage(ProfilePage);
}

void VMyProfileDialog::showProfileMePage()
{
    showPage(ProfileMePage);
}

void VMyProfileDialog::showSinglePage()
{
    showPage(SinglePage);
}

void VMyProfileDialog::showTwirlChatPage()
{
    showPage(TwirlChatPage);
}

} // namespace vorlyn
