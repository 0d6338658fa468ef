#ifndef VORLYN_VCONTACTFILTER_H
#define VORLYN_VCONTACTFILTER_H

#include "vorlynapp_export.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class VButton;
class tst_VContactFilter;

namespace vorlyn {

class VContactFilterMenu;
class VCountry;
class VCountryComboDelegate;
class VCountryComboModel;
class VCountryComboView;
class VLineEdit;
class VPhoneInfo;
class VPhoneParser;
class VorlynMainView;

/*
 * The row above the contact list: a text field whose every change is published through
 * filter(), a search button, the optional multi-contact and web folder buttons and a "More"
 * menu. When the text matches no contact, an action popup under the field offers to search the
 * service for it or, for an e-mail address or a telephone number, to reach it at once; a number
 * gets a country drop-down in the field that settles the number those actions use. The text
 * clears itself ten seconds after its last change.
 *
 * The main view tells the filter line whether its filtered list is empty (setNoContactMatches)
 * and whether a number is on show (showCountryDropDown / hideCountryDropDown). GUI thread only.
 */
class VORLYNAPP_EXPORT VContactFilter : public QWidget
{
    Q_OBJECT

public:
    // Milliseconds of a monotonic clock; the clearing timer measures the wait with it.
    using Clock = std::function<qint64()>;

    VContactFilter(QWidget *parent, VorlynMainView *mainView);
    ~VContactFilter() override;

    VLineEdit *lineEdit() const;
    VorlynMainView *mainView() const { return m_mainView; }
    void installEventFilters(QObject *filter);
    void setNoContactMatches(bool empty);

    // The text clears itself clearAfterMs after its last change, checked every tickMs against
    // clock. Defaults: 10000, 1000 and the steady clock.
    void setClearingTimer(int clearAfterMs, int tickMs, Clock clock = Clock());

public Q_SLOTS:
    void clearFilter();
    void showCountryDropDown();
    void hideCountryDropDown();

Q_SIGNALS:
    void filter(const QString &text);

protected Q_SLOTS:
    void actionTriggered(QAction *action);
    void doOnDropDownPopupShow();
    void doOnDropDownPopupHide();
    void onAddContact();
    void onShowMultiMenu();
    void onShowSettings();
    void onAboutToShowMoreMenu();

protected:
    void timerEvent(QTimerEvent *event) override;

private Q_SLOTS:
    void filterTextChanged(QString text);
    void countryDropDownSelected(QModelIndex index);
    void showHistrory();
    void onOpenVorlynStore();
    void onShowCreditAccount();

private:
    friend class ::tst_VContactFilter;

    // Pops the action popup up under the field when the field's text (as it stands) has at
    // least 5 characters and the main view found no contact for it.
    void popupWhenNoMatches();
    bool countryViewVisible() const;
    void bindParser(const VCountry &country);
    // The drop-down row of the country that the parsed number names, else start.
    int countryRowOfNumber(const VPhoneInfo &info, int start) const;
    void buildMoreMenu();
    void buildActionMenu();

    QPointer<VLineEdit> m_lineEdit;
    // A plain pointer: the main view is only declared here, and it outlives its filter line.
    VorlynMainView *m_mainView = nullptr;
    QPointer<QMenu> m_moreMenu;
    QPointer<QMenu> m_searchMenu;
    int m_timerId = -1;
    qint64 m_lastEdit = 0;
    QPointer<VCountryComboModel> m_countryModel;
    QPointer<VCountryComboView> m_countryView;
    QPointer<VCountryComboDelegate> m_countryListDelegate;
    QPointer<VCountryComboDelegate> m_countryFieldDelegate;
    QPointer<VPhoneParser> m_phoneParser;
    QPointer<VContactFilterMenu> m_actionMenu;
    QPointer<QAction> m_searchAction;
    QPointer<QAction> m_chatAction;
    QPointer<QAction> m_sendFileAction;
    QPointer<QAction> m_callAction;
    QPointer<QAction> m_smsAction;
    QPointer<QAction> m_sendPictureAction;
    QPointer<QAction> m_sendScreenshotAction;
    QPointer<VButton> m_searchButton;
    QPointer<VButton> m_multiButton;
    QPointer<VButton> m_webFolderButton;
    QPointer<VButton> m_moreButton;
    QPointer<QAction> m_settingsAction;
    QPointer<QAction> m_historyAction;
    QPointer<QAction> m_addressBookAction;
    QPointer<QAction> m_onlineSeparator;
    QPointer<QAction> m_mailAction;
    QPointer<QAction> m_inviteAction;
    QPointer<QAction> m_webWidgetAction;
    bool m_internationalNumber = false;
    bool m_noContactMatches = false;

    int m_clearAfterMs = 10000;
    int m_tickMs = 1000;
    Clock m_clock;
};

} // namespace vorlyn

#endif
