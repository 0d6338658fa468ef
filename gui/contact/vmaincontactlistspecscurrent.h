#ifndef VMAINCONTACTLISTSPECSCURRENT_H
#define VMAINCONTACTLISTSPECSCURRENT_H

#include "gui_export.h"
#include "vcontactactionlist.h"
#include "vmaincontactlistspecs.h"

#include <QElapsedTimer>
#include <QPixmap>

class QMenu;
class tst_VMainContactListSpecs;

/*
 * The current row of the main contact list: taller than the others, with the contact's
 * picture, full name and status text on lines of their own, an actions button that opens the
 * contact's action menu, a camera icon that starts a video chat and a picture that opens the
 * zoomed view. Address-book contacts get links with their default phone number and e-mail
 * address, and arrows that open menus to choose another default. Menus run modally inside the
 * delegate's deferred click; for 250 milliseconds after one of them closed the row does not
 * react to the mouse, so the click that closed the menu does not act on the row.
 * VMainContactListSpecsCurrent1 to VMainContactListSpecsCurrent4 give the geometry of layout
 * modes 1 to 4. GUI thread only.
 */
class GUI_EXPORT VMainContactListSpecsCurrent : public VMainContactListSpecs
{
    Q_OBJECT

public:
    explicit VMainContactListSpecsCurrent(QObject *parent = nullptr);
    ~VMainContactListSpecsCurrent() override;

    VAreaBasedDelegateSpecs *instateItem(const QModelIndex &index) override;
    int heightForWidth(int width) override;
    unsigned int areaCount() override;
    // Areas 9 to 12, the links of address-book contacts; the null rectangle for others.
    QRect areaRect(int area, QRect whole) override;
    QString areaTooltip(int area, int &delay) override;
    Qt::CursorShape areaCursor(int area) override;
    void areaDraw(int area, QPainter *painter, QRect rect) override;
    bool isAreaMouseSensitive(int area) override;
    void onAreaClicked(int area) override;
    void onAreaBecomeHovered(int area) override;
    void onAreaCeasedHovered(int area) override;
    void onAreaBecomePressed(int area) override;
    void onAreaCeasedPressed(int area) override;
    void onItemBecomeCurrent() override;

protected:
    int buttonWidth() const { return m_buttonWidth; }
    int buttonHeight() const { return m_buttonHeight; }
    bool isAddressContact() const { return m_addressContact; }
    // The reserves for the small icons at the right: a for the messenger type icon, s for the
    // system type icon, c for a contact that is not offline.
    void smallIconReserves(int &a, int &s, int &c);
    // Areas 0 to 8 of mode 1 within its inner rectangle (mode 2 shares most of them).
    QRect firstModeAreaRect(int area, QRect inner);
    // A pressed area is drawn one pixel lower.
    QRect pressedOffset(int area, QRect rect) const;

private:
    friend class ::tst_VMainContactListSpecs;

    void drawActionsButton(QPainter *painter, QRect rect);
    void drawDefaultPhoneNumber(QPainter *painter, QRect rect);
    void drawDefaultEmailAddress(QPainter *painter, QRect rect);
    void drawLinkArrow(QPainter *painter, QRect rect);
    void drawLink(QPainter *painter, QRect rect, int area, const QString &text);
    // Repaints the area where it stands pressed and where it stands released.
    void repaintArea(int area);
    void onActionsButtonClicked();
    void onPhoneClicked(int area);
    void onEmailClicked(int area);
    // Runs a menu filled by a new action list of the given load; the row stays guarded after.
    void execAddressContactMenu(int area, bool numbersOnly, bool byDefaultChannel);

    QPixmap m_buttonLeft;
    QPixmap m_buttonMiddle;
    QPixmap m_buttonRight;
    QString m_buttonText;
    int m_buttonWidth = 79;
    int m_buttonHeight = 0;
    bool m_addressContact = false;
    bool m_menuOpen = false;
    VContactActionList m_standardActions;
    VContactActionList m_addressActions;
    // Started whenever a menu opened from the row has closed; not started: no guard.
    QElapsedTimer m_menuClosedTime;
    int m_linkLineHeight = 0;
    QString m_addNumberText;
    QString m_addEmailText;
    QString m_phoneText;
    QString m_emailText;
    int m_phoneTextWidth = 0;
    int m_emailTextWidth = 0;
    bool m_hasPhone = false;
    bool m_hasEmail = false;
};

// The current row in layout mode 1.
class GUI_EXPORT VMainContactListSpecsCurrent1 : public VMainContactListSpecsCurrent
{
    Q_OBJECT

public:
    explicit VMainContactListSpecsCurrent1(QObject *parent = nullptr);
    ~VMainContactListSpecsCurrent1() override;

    QRect areaRect(int area, QRect whole) override;
};

// The current row in layout mode 2.
class GUI_EXPORT VMainContactListSpecsCurrent2 : public VMainContactListSpecsCurrent
{
    Q_OBJECT

public:
    explicit VMainContactListSpecsCurrent2(QObject *parent = nullptr);
    ~VMainContactListSpecsCurrent2() override;

    int heightForWidth(int width) override;
    QRect areaRect(int area, QRect whole) override;
    void areaDraw(int area, QPainter *painter, QRect rect) override;
};

// The current row in layout mode 3.
class GUI_EXPORT VMainContactListSpecsCurrent3 : public VMainContactListSpecsCurrent
{
    Q_OBJECT

public:
    explicit VMainContactListSpecsCurrent3(QObject *parent = nullptr);
    ~VMainContactListSpecsCurrent3() override;

    QRect areaRect(int area, QRect whole) override;
};

// The current row in layout mode 4.
class GUI_EXPORT VMainContactListSpecsCurrent4 : public VMainContactListSpecsCurrent
{
    Q_OBJECT

public:
    explicit VMainContactListSpecsCurrent4(QObject *parent = nullptr);
    ~VMainContactListSpecsCurrent4() override;

    int heightForWidth(int width) override;
    QRect areaRect(int area, QRect whole) override;
    void areaDraw(int area, QPainter *painter, QRect rect) override;
};

#endif
