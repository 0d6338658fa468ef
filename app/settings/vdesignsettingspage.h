#ifndef VORLYN_VDESIGNSETTINGSPAGE_H
#define VORLYN_VDESIGNSETTINGSPAGE_H

#include "vorlynapp_export.h"
#include "vsettingswidget.h"

#include <QAbstractItemDelegate>
#include <QColor>
#include <QSize>

class QCheckBox;
class QFrame;
class QLabel;
class QListView;
class QPushButton;
class QSlider;
class QTabWidget;

namespace vorlyn {

class VDesignSettingsPageUserInfoPanelListView;

// The page's form: the header picture list, the colour list, the intensity and the switches.
class Ui_VDesignSettingsPageUi
{
public:
    QTabWidget *m_tabWidget = nullptr;
    QWidget *tab_2 = nullptr;
    QLabel *m_label1 = nullptr;
    VDesignSettingsPageUserInfoPanelListView *m_userInfoPanelListView = nullptr;
    QCheckBox *m_colorizeUserInfoPanelCheckBox = nullptr;
    QPushButton *m_addOwnUserInfoPanelButton = nullptr;
    QFrame *frame = nullptr;
    QLabel *m_label2 = nullptr;
    QListView *m_colorListView = nullptr;
    QLabel *label_2 = nullptr;
    QSlider *m_intensitySlider = nullptr;
    QCheckBox *m_tranquilCheckBox = nullptr;
    QPushButton *m_resetButton = nullptr;

    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);
};

// Paints one colour of the colour list as its icon, framed while selected.
class VORLYNAPP_EXPORT VDesignSettingsPageColorDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit VDesignSettingsPageColorDelegate(QObject *parent = nullptr);
    ~VDesignSettingsPageColorDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QSize m_itemSize = QSize(25, 22);
};

/*
 * The "Design" page of the settings dialog: the header picture, the program's base colour and
 * its intensity, and the background switch. Every choice applies at once, program-wide; save()
 * keeps it and load() returns to what was kept.
 */
class VORLYNAPP_EXPORT VDesignSettingsPage : public VSettingsWidget, public Ui_VDesignSettingsPageUi
{
    Q_OBJECT

public:
    enum { ColorRole = Qt::UserRole + 1, IconRole = Qt::UserRole + 2 };

    explicit VDesignSettingsPage(QWidget *parent = nullptr);
    ~VDesignSettingsPage() override;

    QString title() override;
    VSettingsPageId id() const override;
    void load() override;
    void save() override;

    QColor baseColor() const { return m_baseColor; }
    QColor currentColor() const { return m_currentColor; }

    // The "Custom" entry's colour field: a hue band with white above and black below.
    static QPixmap colorField(int width, int height);

private Q_SLOTS:
    void refreshPage();
    void slotOnUserInfoPanelListViewPictureDropped(const QString &path);
    void slotOnAddOwnUserInfoPanelButtonClicked();
    void slotOnUserInfoPanelListViewSelectionChanged();
    void slotOnColorizeUserInfoPanelCheckBoxStateChanged();
    void slotOnResetButtonClicked();
    void slotOnColorListViewSelectionChanged();
    void slotOnIntensitySliderValueChanged();
    void slotOnTranquilCheckBoxStateChanged();

private:
    void fillColorList();
    void addOwnUserInfoPanelPicture(const QString &path);

    QColor m_baseColor;
    QColor m_currentColor;
};

} // namespace vorlyn

#endif
