#ifndef VORLYN_VPIEMENU_H
#define VORLYN_VPIEMENU_H

#include "gui_export.h"
#include "vcontact.h"

#include <QMap>
#include <QRect>
#include <QSet>
#include <QThread>
#include <QWidget>

class tst_VPieMenu;

namespace vorlyn {

class VPieMenu_Slice;

/*
 * The controller of the radial pop-up menu of up to six actions on one contact. Never shown
 * itself: each popup() builds a fresh VPieMenuWidget. Holds the per-menu changes to the slices;
 * the default slices and the two user settings are shared. A menu that was never changed deletes
 * itself after its pop-up has gone. While a pop-up exists the GUI thread and the process run at
 * raised priority; both are restored when it goes. GUI thread only.
 */
class GUI_EXPORT VPieMenu : public QWidget
{
    Q_OBJECT

public:
    enum VPieMenuKnownSlicesType {
        NoKnownSlice = 0,
        InfoCenterSlice = 1,
        ChatSlice = 2,
        AddressBookSlice = 3,
        PhoneSlice = 4,
        FileTransferSlice = 5,
        WebFolderSlice = 6,
        SlideshowSlice = 7
    };

    explicit VPieMenu(QWidget *parent = nullptr);
    ~VPieMenu() override;

    void popup(QWidget *widget, QRect rect);
    void replaceSlice(int position, QPixmap picture, QPoint offset, QObject *receiver,
        const char *member, QString text);
    void replaceSlice(VPieMenuKnownSlicesType which, VPieMenuKnownSlicesType by, QObject *receiver,
        const char *member);
    void removeSlice(int position);

    VContact contact() const { return m_contact; }
    void setContact(VContact contact) { m_contact = contact; }
    // True from popup() until the pop-up window is gone (hides QWidget::isVisible).
    bool isVisible() const { return m_visible; }

    static void loadSettings();
    static void saveSettings();
    static bool quickSelect() { return s_quickSelect; }
    static void setQuickSelect(bool on) { s_quickSelect = on; }
    static unsigned int animationSpeed() { return s_animationSpeed; }
    static void setAnimationSpeed(unsigned int msec) { s_animationSpeed = msec; }

private Q_SLOTS:
    void soonSliceClicked(int position);
    void soonPoppedDown();

private:
    friend class ::tst_VPieMenu;

    void restorePriorities();
    static VPieMenu_Slice *createKnownSlice(VPieMenuKnownSlicesType type);
    static void executeKnownSliceCommand(VPieMenuKnownSlicesType type, VContact contact);

    VContact m_contact = VContact(-1);
    bool m_visible = false;
    QMap<int, VPieMenu_Slice *> m_overrides;
    QSet<int> m_removed;
    QThread::Priority m_savedThreadPriority = QThread::NormalPriority;
    QThread::Priority m_savedProcessPriority = QThread::NormalPriority;

    static QMap<int, VPieMenu_Slice *> s_defaultSlices;
    static bool s_quickSelect;
    static unsigned int s_animationSpeed;
    static bool s_justInitialized;
};

} // namespace vorlyn

#endif
