// The main view's pages: sliding between them, the way back to the contact list, the plug-in
// panels with their "Back to Contact List" header and the tab bar of the plug-ins' tab widgets.
#include "vorlynmainview.h"

#include "ripplestylepanel.h"
#include "vapplicationpluginloader.h"
#include "vcontactmainlistview.h"
#include "vcontactmaintreeview.h"
#include "vdebug.h"
#include "vexternalaccounts.h"
#include "vpanelwidget.h"
#include "vsettings.h"
#include "vsexyback.h"
#include "vstackedwidget.h"
#include "vstyle.h"
#include "vtabbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

void vorlynMainViewPagesWrite(const QString &key, bool value)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    settings.setValue(key, value);
}

bool vorlynMainViewIsPage(VStackedWidget *stack, QWidget *widget)
{
    return stack && widget && stack->indexOf(widget) != -1;
}

} // namespace

int VorlynMainView::switchOrder(QWidget *page) const
{
    if (page && page == m_contactPage.data())
        return 1;
    if (page && page == static_cast<QWidget *>(m_rippleStylePanel.data()))
        return 2;
    return m_pageStack ? m_pageStack->indexOf(page) + 4 : 4;
}

void VorlynMainView::contactWidgetsSwitchCurrent(QWidget *page)
{
    if (!page || !m_pageStack || m_pageStack->currentWidget() == page)
        return;
    // A page of a higher order comes in from the right.
    m_pageStack->setSwitchAnimationStyle(
        switchOrder(m_pageStack->currentWidget()) < switchOrder(page)
            ? VStackedWidget::HorizontalFromRightSwitchAnimation
            : VStackedWidget::HorizontalFromLeftSwitchAnimation);
    m_pageStack->setCurrentWidget(page);
    page->setFocus(Qt::OtherFocusReason);
}

void VorlynMainView::goBackToContactList()
{
    VDEBUG("mainview") << "go back to contact list";
    m_preferRipplePanel = false;
    soonPluginPanelShowContactList();
}

void VorlynMainView::soonPluginPanelShowContactList()
{
    if (m_preferRipplePanel && m_rippleStylePanel
        && vorlynMainViewIsPage(m_pageStack, m_rippleStylePanel)
        && m_pageStack->currentWidget() != m_rippleStylePanel.data()) {
        contactWidgetsSwitchCurrent(m_rippleStylePanel);
        return;
    }
    contactWidgetsSwitchCurrent(m_contactPage);
    if (m_listView)
        m_listView->setFocus(Qt::OtherFocusReason);
    else if (m_treeView)
        m_treeView->setFocus(Qt::OtherFocusReason);
    if (m_rippleStylePanel) {
        m_rippleStylePanel->deleteLater();
        m_rippleStylePanel = nullptr;
    }
}

void VorlynMainView::soonPluginPanelShowPanelWidget(VPanelWidget *panel, bool toggle)
{
    if (!panel || !m_pageStack)
        return;
    if (m_tabBar && m_tabBar->count() > 0)
        m_tabBar->setCurrentIndex(0);

    QWidget *page = nullptr;
    if (vorlynMainViewIsPage(m_pageStack, panel->parentWidget()))
        page = panel->parentWidget();
    else if (vorlynMainViewIsPage(m_pageStack, panel))
        page = panel;

    if (!page) {
        if (panel->showBackToContactlistHeader()) {
            auto *wrapper = new QWidget;
            wrapper->setProperty("showBackToContactlistHeader", true);
            auto *header = new VSexyBack(wrapper);
            header->setType(VStyle::VPE_ContactInfoPanelBack);
            header->setFixedHeight(32);
            auto *headerLayout = new QHBoxLayout(header);
            headerLayout->setContentsMargins(10, 0, 10, 2);
            headerLayout->setSpacing(0);
            auto *label = new QLabel(tr("Back to Contact List"), header);
            auto *button = new QPushButton(header);
            button->setMaximumWidth(35);
            VStyle::induceSpecialStyling(button, VStyle::VSpecialStylingType(1008));
            connect(button, &QPushButton::clicked, this,
                &VorlynMainView::soonPluginPanelShowContactList);
            headerLayout->addWidget(label);
            headerLayout->addWidget(button);
            auto *wrapperLayout = new QVBoxLayout(wrapper);
            wrapperLayout->setContentsMargins(0, 0, 0, 0);
            wrapperLayout->setSpacing(0);
            wrapperLayout->addWidget(header);
            wrapperLayout->addWidget(panel);
            page = wrapper;
        } else {
            page = panel;
        }
        m_pageStack->addWidget(page);
    }

    if (m_pageStack->currentWidget() != page) {
        contactWidgetsSwitchCurrent(page);
        panel->setFocus(Qt::OtherFocusReason);
    } else if (toggle) {
        m_preferRipplePanel = true;
        soonPluginPanelShowContactList();
        m_preferRipplePanel = false;
    }
}

bool VorlynMainView::isSocialNetworkTabActive(const QString &id)
{
    const QString lower = id.toLower();
    const QSet<Im::RovedavovProtocol> &networks
        = VExternalAccounts::instance()->socialNetworksEnum();
    if (lower == QLatin1String("twitter"))
        return networks.contains(Im::Twitter);
    if (lower == QLatin1String("facebook"))
        return networks.contains(Im::Facebook);
    return false;
}

void VorlynMainView::loadTabWidgets(bool hideUnActive)
{
    if (!m_showTabs || !m_tabBar || !m_pageStack)
        return;
    const QList<QPointer<QWidget>> tabWidgets = VApplicationPluginLoader::instance()->tabWidgets();
    if (!tabWidgets.isEmpty()) {
        QWidget *remembered = m_pageStack->currentWidget();
        while (m_tabBar->count() > 1)
            m_tabBar->removeTab(m_tabBar->count() - 1);
        if (m_tabBar->count() == 0
            && (!VExternalAccounts::instance()->socialNetworks().isEmpty() || !hideUnActive))
            m_tabBar->addTab(tr("Contacts"));
        for (const QPointer<QWidget> &widget : tabWidgets) {
            if (!widget || !widget->property("name").isValid())
                continue;
            const bool active = isSocialNetworkTabActive(widget->property("id").toString());
            if (hideUnActive && vorlynMainViewIsPage(m_pageStack, widget) && !active)
                m_pageStack->removeWidget(widget);
            if (!hideUnActive || active) {
                if (!vorlynMainViewIsPage(m_pageStack, widget))
                    m_pageStack->addWidget(widget);
                const int index = m_tabBar->addTab(widget->property("name").toString());
                widget->setProperty("index", index);
            } else {
                widget->setProperty("index", -1);
            }
        }
        if (!vorlynMainViewIsPage(m_pageStack, remembered)) {
            goBackToContactList();
        } else {
            if (m_pageStack->currentWidget() != remembered && !remembered->isVisible())
                contactWidgetsSwitchCurrent(remembered);
            const QVariant index = remembered->property("index");
            if (index.isValid() && index.toInt() != -1 && index.toInt() != m_tabBar->currentIndex())
                m_tabBar->setCurrentIndex(index.toInt());
        }
    }
    if (m_tabBar->count() == 1 && hideUnActive)
        m_tabBar->removeTab(0);
    if (m_tabBar->count() > 0)
        m_tabBar->setTabText(0, tr("Contacts"));
    m_tabBar->setVisible(m_tabBar->count() > 0);
}

void VorlynMainView::unloadTabWidgets()
{
    if (!m_tabBar || m_tabBar->isHidden())
        return;
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(m_tabBar->count() - 1);
    m_tabBar->hide();
    const QList<QPointer<QWidget>> tabWidgets = VApplicationPluginLoader::instance()->tabWidgets();
    for (const QPointer<QWidget> &widget : tabWidgets) {
        if (!widget)
            continue;
        if (m_pageStack)
            m_pageStack->removeWidget(widget);
        widget->setParent(nullptr);
        widget->setProperty("index", -1);
        widget->hide();
    }
}

void VorlynMainView::onShowTabs(bool show)
{
    m_showTabs = show;
    if (show)
        loadTabWidgets(m_hideUnActiveTabs);
    else
        unloadTabWidgets();
    vorlynMainViewPagesWrite(QStringLiteral("showtabs"), show);
}

void VorlynMainView::onHideUnActiveTabs(bool hide)
{
    m_hideUnActiveTabs = hide;
    loadTabWidgets(hide);
    vorlynMainViewPagesWrite(QStringLiteral("hideunactivetabs"), hide);
}

void VorlynMainView::setCurrentTabWidget(int index)
{
    if (index == 0) {
        soonPluginPanelShowContactList();
        return;
    }
    const QList<QPointer<QWidget>> tabWidgets = VApplicationPluginLoader::instance()->tabWidgets();
    for (const QPointer<QWidget> &widget : tabWidgets) {
        if (!widget)
            continue;
        const QVariant tab = widget->property("index");
        if (tab.isValid() && tab.toInt() == index) {
            contactWidgetsSwitchCurrent(widget);
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void VorlynMainView::onChangeTab(int index)
{
    setCurrentTabWidget(index);
}

void VorlynMainView::onOpenTab(const QString &id, bool focus)
{
    if (!m_pageStack)
        return;
    for (int i = 0; i < m_pageStack->count(); ++i) {
        QWidget *page = m_pageStack->widget(i);
        const QVariant pageId = page->property("id");
        const QVariant index = page->property("index");
        if (!pageId.isValid() || pageId.toString() != id || !index.isValid())
            continue;
        if (m_tabBar)
            m_tabBar->setCurrentIndex(index.toInt());
        setCurrentTabWidget(index.toInt());
        if (focus)
            page->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void VorlynMainView::onNewSocialNetworkAccount()
{
    loadTabWidgets(m_hideUnActiveTabs);
}

} // namespace vorlyn
