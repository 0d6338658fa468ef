#include "vsearchcontactdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorlyn {

VSearchContactDialog::VSearchContactDialog(bool startPage, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Search contacts"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    m_startPage = new QWidget;
    auto *startLayout = new QVBoxLayout(m_startPage);
    startLayout->addWidget(new QLabel(tr("Find people you know"), m_startPage));
    m_pages->addWidget(m_startPage);

    m_searchPage = new QWidget;
    auto *searchLayout = new QVBoxLayout(m_searchPage);
    m_typeLabel = new QLabel(m_searchPage);
    m_text = new QLineEdit(m_searchPage);
    searchLayout->addWidget(m_typeLabel);
    searchLayout->addWidget(m_text);
    m_pages->addWidget(m_searchPage);

    m_pages->setCurrentWidget(startPage ? m_startPage : m_searchPage);
}

VSearchContactDialog::~VSearchContactDialog() = default;

bool VSearchContactDialog::isStartPageShown() const
{
    return m_pages && m_pages->currentWidget() == m_startPage.data();
}

QString VSearchContactDialog::searchText() const
{
    return m_text ? m_text->text() : QString();
}

void VSearchContactDialog::openSearchPage(
    bool searchImmediately, const QString &text, vprotocol_extendedprofile::ProfileType type)
{
    m_searchImmediately = searchImmediately;
    m_type = type;
    m_text->setText(text);
    m_typeLabel->setText(type == vprotocol_extendedprofile::SingleProfile
            ? tr("Search in single profiles")
            : tr("Search in chat community profiles"));
    m_pages->setCurrentWidget(m_searchPage);
}

} // namespace vorlyn
