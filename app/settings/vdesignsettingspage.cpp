#include "vdesignsettingspage.h"

#include "vdesignsettingspageuserinfopanellistview.h"
#include "vdesignsettingspageuserinfopanelwizard.h"
#include "vdir.h"
#include "vfont.h"
#include "vmessagebox.h"
#include "vorlynutilities.h"
#include "vpalette.h"
#include "vsettings.h"
#include "vskinuserinfopanel.h"
#include "vskinuserinfopanelsettings.h"
#include "vskinuserinfopanelsettingsback.h"
#include "vstyle.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorlyn {

void Ui_VDesignSettingsPageUi::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("VDesignSettingsPageUi"));
    auto *pageLayout = new QVBoxLayout(page);
    m_tabWidget = new QTabWidget(page);
    m_tabWidget->setObjectName(QStringLiteral("m_tabWidget"));
    tab_2 = new QWidget;
    tab_2->setObjectName(QStringLiteral("tab_2"));
    auto *layout = new QVBoxLayout(tab_2);
    m_label1 = new QLabel(tab_2);
    m_label1->setObjectName(QStringLiteral("m_label1"));
    layout->addWidget(m_label1);
    m_userInfoPanelListView = new VDesignSettingsPageUserInfoPanelListView(tab_2);
    m_userInfoPanelListView->setObjectName(QStringLiteral("m_userInfoPanelListView"));
    m_userInfoPanelListView->setFrameShape(QFrame::NoFrame);
    m_userInfoPanelListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_userInfoPanelListView, 1);
    auto *headerRow = new QHBoxLayout;
    m_colorizeUserInfoPanelCheckBox = new QCheckBox(tab_2);
    m_colorizeUserInfoPanelCheckBox->setObjectName(QStringLiteral("m_colorizeUserInfoPanelCheckBox"));
    headerRow->addWidget(m_colorizeUserInfoPanelCheckBox);
    headerRow->addStretch();
    m_addOwnUserInfoPanelButton = new QPushButton(tab_2);
    m_addOwnUserInfoPanelButton->setObjectName(QStringLiteral("m_addOwnUserInfoPanelButton"));
    m_addOwnUserInfoPanelButton->setMinimumSize(86, 25);
    headerRow->addWidget(m_addOwnUserInfoPanelButton);
    layout->addLayout(headerRow);
    frame = new QFrame(tab_2);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    layout->addWidget(frame);
    m_label2 = new QLabel(tab_2);
    m_label2->setObjectName(QStringLiteral("m_label2"));
    m_label2->setIndent(6);
    layout->addWidget(m_label2);
    m_colorListView = new QListView(tab_2);
    m_colorListView->setObjectName(QStringLiteral("m_colorListView"));
    m_colorListView->setFrameShape(QFrame::NoFrame);
    m_colorListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_colorListView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_colorListView);
    auto *intensityRow = new QHBoxLayout;
    label_2 = new QLabel(tab_2);
    label_2->setObjectName(QStringLiteral("label_2"));
    intensityRow->addWidget(label_2);
    m_intensitySlider = new QSlider(Qt::Horizontal, tab_2);
    m_intensitySlider->setObjectName(QStringLiteral("m_intensitySlider"));
    m_intensitySlider->setRange(0, 100);
    m_intensitySlider->setPageStep(20);
    m_intensitySlider->setTracking(false);
    m_intensitySlider->setTickPosition(QSlider::NoTicks);
    intensityRow->addWidget(m_intensitySlider, 1);
    layout->addLayout(intensityRow);
    auto *bottomRow = new QHBoxLayout;
    m_tranquilCheckBox = new QCheckBox(tab_2);
    m_tranquilCheckBox->setObjectName(QStringLiteral("m_tranquilCheckBox"));
    bottomRow->addWidget(m_tranquilCheckBox);
    bottomRow->addStretch();
    m_resetButton = new QPushButton(tab_2);
    m_resetButton->setObjectName(QStringLiteral("m_resetButton"));
    m_resetButton->setMinimumSize(86, 25);
    bottomRow->addWidget(m_resetButton);
    layout->addLayout(bottomRow);
    m_tabWidget->addTab(tab_2, QString());
    pageLayout->addWidget(m_tabWidget);
    retranslateUi(page);
}

void Ui_VDesignSettingsPageUi::retranslateUi(QWidget *)
{
    const char *context = "VDesignSettingsPageUi";
    m_label1->setText(QCoreApplication::translate(context, "Base design of the header:"));
    m_colorizeUserInfoPanelCheckBox->setText(
        QCoreApplication::translate(context, "Keep the color of the header"));
    m_addOwnUserInfoPanelButton->setText(QCoreApplication::translate(context, "Add own ..."));
    m_label2->setText(QCoreApplication::translate(context, "Base color of the messenger:"));
    label_2->setText(QCoreApplication::translate(context, "Intensity"));
    m_tranquilCheckBox->setText(
        QCoreApplication::translate(context, "No background color in contactlist and chat"));
    m_resetButton->setText(QCoreApplication::translate(context, "Reset"));
}

// ---- colour delegate ----

VDesignSettingsPageColorDelegate::VDesignSettingsPageColorDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
{ }

VDesignSettingsPageColorDelegate::~VDesignSettingsPageColorDelegate() = default;

QSize VDesignSettingsPageColorDelegate::sizeHint(
    const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_itemSize;
}

void VDesignSettingsPageColorDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const QPixmap icon = index.data(VDesignSettingsPage::IconRole).value<QPixmap>();
    painter->drawPixmap(r.left() + 1, r.top() + 1, icon);
    if (option.state & QStyle::State_Selected) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(Qt::darkGray);
        painter->drawRect(QRect(r.topLeft(), QPoint(r.right() - 4, r.bottom() - 1)));
        painter->setPen(Qt::white);
        painter->drawRect(QRect(r.topLeft(), QPoint(r.right() - 5, r.bottom() - 2)));
        painter->restore();
    }
}

// ---- page ----

namespace {

const QColor CustomMarker(0, 0, 0, 0);

// Hue (-1 without hue), saturation and value in double precision.
void hsvOf(const QColor &color, double &h, double &s, double &v)
{
    const QColor rgb = color.toRgb();
    const double r = rgb.red() / 255.0;
    const double g = rgb.green() / 255.0;
    const double b = rgb.blue() / 255.0;
    const double max = std::max({ r, g, b });
    const double min = std::min({ r, g, b });
    v = max;
    s = max > 0 ? (max - min) / max : 0.0;
    h = (max == min) ? -1.0 : double(rgb.hsvHueF());
}

bool isCustomMarker(const QColor &color)
{
    return color.isValid() && color.rgba() == 0;
}

} // namespace

VDesignSettingsPage::VDesignSettingsPage(QWidget *parent)
    : VSettingsWidget(parent)
{
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("designsettings.res"));
    setupUi(this);
    m_tabWidget->setTabText(0, title());

    auto *model = new QStandardItemModel(m_colorListView);
    auto *delegate = new VDesignSettingsPageColorDelegate(m_colorListView);
    m_colorListView->setModel(model);
    m_colorListView->setItemDelegate(delegate);
    m_colorListView->setViewMode(QListView::IconMode);
    m_colorListView->setFlow(QListView::LeftToRight);
    m_colorListView->setResizeMode(QListView::Adjust);
    m_colorListView->setMovement(QListView::Static);
    m_colorListView->setWrapping(true);
    m_colorListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_colorListView->setSelectionRectVisible(true);
    m_colorListView->setUniformItemSizes(true);
    m_colorListView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_colorListView->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_colorListView->setDragEnabled(false);
    m_colorListView->setAcceptDrops(false);
    m_colorListView->setDropIndicatorShown(false);
    m_colorListView->setDragDropOverwriteMode(false);
    m_colorListView->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_colorListView->viewport()->setAutoFillBackground(false);
    m_colorListView->setFixedHeight(delegate->sizeHint(QStyleOptionViewItem(), QModelIndex()).height());

    m_resetButton->setMinimumSize(86, 25);
    m_addOwnUserInfoPanelButton->setMinimumSize(86, 25);

    connect(&VSkinUserInfoPanel::settings(), &VSkinUserInfoPanelSettings::onChanged, this,
        &VDesignSettingsPage::refreshPage, Qt::QueuedConnection);
    connect(m_userInfoPanelListView, &VDesignSettingsPageUserInfoPanelListView::onPictureDropped,
        this, &VDesignSettingsPage::slotOnUserInfoPanelListViewPictureDropped, Qt::QueuedConnection);
    connect(m_addOwnUserInfoPanelButton, &QPushButton::clicked, this,
        &VDesignSettingsPage::slotOnAddOwnUserInfoPanelButtonClicked, Qt::QueuedConnection);
    connect(m_userInfoPanelListView->selectionModel(), &QItemSelectionModel::selectionChanged,
        this, &VDesignSettingsPage::slotOnUserInfoPanelListViewSelectionChanged);
    connect(m_colorizeUserInfoPanelCheckBox, &QCheckBox::stateChanged, this,
        &VDesignSettingsPage::slotOnColorizeUserInfoPanelCheckBoxStateChanged, Qt::QueuedConnection);
    connect(m_resetButton, &QPushButton::clicked, this,
        &VDesignSettingsPage::slotOnResetButtonClicked, Qt::QueuedConnection);
    connect(m_colorListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VDesignSettingsPage::slotOnColorListViewSelectionChanged);
    connect(m_intensitySlider, &QSlider::valueChanged, this,
        &VDesignSettingsPage::slotOnIntensitySliderValueChanged, Qt::QueuedConnection);
    connect(m_tranquilCheckBox, &QCheckBox::stateChanged, this,
        &VDesignSettingsPage::slotOnTranquilCheckBoxStateChanged, Qt::QueuedConnection);

    m_baseColor = m_currentColor = VPalette::color(VPalette::UsersChoice);

    setMyOwnFont(true);
    VFont::adapt(this, VFont::Tab_Bodytext);
    VFont::adapt(m_label1, VFont::Tab_Headline);
    VFont::adapt(m_label2, VFont::Tab_Headline);
    fillColorList();
}

VDesignSettingsPage::~VDesignSettingsPage() = default;

QString VDesignSettingsPage::title()
{
    return tr("Design", "title of settingspage");
}

VSettingsWidget::VSettingsPageId VDesignSettingsPage::id() const
{
    return VSettingsPageId(1);
}

QPixmap VDesignSettingsPage::colorField(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QPixmap();
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double hue = double(x) / width;
            const double saturation = std::min(5.0 * y / height, 1.0);
            const double value = 1.0 - double(y) / height;
            QColor color = QColor::fromHsvF(float(hue), float(saturation), float(value));
            color.setAlpha(192);
            image.setPixel(x, y, color.rgba());
        }
    }
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void VDesignSettingsPage::fillColorList()
{
    auto *model = qobject_cast<QStandardItemModel *>(m_colorListView->model());
    model->clear();
    struct Named
    {
        const char *name;
        int r, g, b;
    };
    // Translated with the comment "name of a colorworld in settingsdialog".
    static const Named colours[] = {
        { QT_TR_NOOP("Strawberry"), 255, 0, 0 },
        { QT_TR_NOOP("Rose"), 211, 141, 143 },
        { QT_TR_NOOP("Aubergine"), 180, 133, 156 },
        { QT_TR_NOOP("Violet"), 180, 134, 176 },
        { QT_TR_NOOP("Lavender"), 165, 134, 180 },
        { QT_TR_NOOP("Lilac"), 170, 161, 216 },
        { QT_TR_NOOP("Ocean"), 90, 150, 210 },
        { QT_TR_NOOP("Cool Blue"), 160, 179, 215 },
        { QT_TR_NOOP("Ice Blue"), 149, 180, 200 },
        { QT_TR_NOOP("Light Blue"), 165, 201, 220 },
        { QT_TR_NOOP("Green Blue"), 145, 185, 195 },
        { QT_TR_NOOP("Blue Green"), 134, 180, 180 },
        { QT_TR_NOOP("Robin Hood"), 0, 160, 0 },
        { QT_TR_NOOP("Kiwi"), 174, 212, 140 },
        { QT_TR_NOOP("Desert"), 255, 232, 171 },
        { QT_TR_NOOP("Cappuccino"), 195, 182, 162 },
        { QT_TR_NOOP("Silver"), 204, 204, 204 },
    };
    const QPixmap background(QStringLiteral(":/colorselect_bg.png"));
    const QPixmap foreground(QStringLiteral(":/colorselect_fg.png"));
    auto makeItem = [&](const QString &name, const QColor &color, const QPixmap &icon) {
        auto *item = new QStandardItem(name);
        item->setToolTip(name);
        item->setData(color, ColorRole);
        item->setData(icon, IconRole);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        model->appendRow(item);
    };
    for (const Named &colour : colours) {
        const QColor color(colour.r, colour.g, colour.b);
        QPixmap icon = background;
        if (!icon.isNull()) {
            VStyle::colorizeGrayscalePicture(icon, color, QPainter::CompositionMode_Multiply);
            VStyle::insertPictureIntoPicture(foreground, icon, QPoint(0, 0));
            icon = icon.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        makeItem(tr(colour.name, "name of a colorworld in settingsdialog"), color, icon);
    }
    QPixmap custom = background;
    if (!custom.isNull()) {
        VStyle::insertPictureIntoPicture(
            colorField(custom.width() - 5, custom.height() - 4), custom, QPoint(1, 1));
        custom = custom.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    makeItem(tr("Custom", "choose color via dialog"), CustomMarker, custom);
}

void VDesignSettingsPage::refreshPage()
{
    if (m_currentColor != VPalette::color(VPalette::UsersChoice))
        VPalette::changeUsersChoice(m_currentColor);

    QAbstractItemModel *colors = m_colorListView->model();
    QItemSelectionModel *colorSelection = m_colorListView->selectionModel();
    {
        const QSignalBlocker blocker(colorSelection);
        QModelIndex match;
        for (int column = 0; column < colors->columnCount() && !match.isValid(); ++column) {
            for (int row = 0; row < colors->rowCount(); ++row) {
                const QModelIndex index = colors->index(row, column);
                const QColor color = index.data(ColorRole).value<QColor>();
                if (!isCustomMarker(color) && color == m_currentColor) {
                    match = index;
                    break;
                }
            }
        }
        if (match.isValid())
            colorSelection->setCurrentIndex(match, QItemSelectionModel::ClearAndSelect);
        else
            colorSelection->clearSelection();
    }
    m_colorListView->viewport()->update();

    double h = 0, s = 0, v = 0;
    hsvOf(m_currentColor, h, s, v);
    const double raw = h < 0 ? 100.0 * (1.0 - v) : 100.0 * s;
    const int value = std::clamp(int(std::trunc(raw)), 0, 100);
    if (value != m_intensitySlider->value()) {
        const QSignalBlocker blocker(m_intensitySlider);
        m_intensitySlider->setValue(value);
    }

    VSkinUserInfoPanelSettingsBack *selected = VSkinUserInfoPanel::settings().selectedBack();
    {
        QItemSelectionModel *selection = m_userInfoPanelListView->selectionModel();
        const QSignalBlocker blocker(selection);
        const QModelIndex index = m_userInfoPanelListView->indexOf(selected);
        if (selected && index.isValid())
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        else
            selection->clearSelection();
    }
    m_userInfoPanelListView->viewport()->update();

    const bool ticked = selected && !selected->colorize();
    if (m_colorizeUserInfoPanelCheckBox->isChecked() != ticked) {
        const QSignalBlocker blocker(m_colorizeUserInfoPanelCheckBox);
        m_colorizeUserInfoPanelCheckBox->setChecked(ticked);
    }
    m_colorizeUserInfoPanelCheckBox->setEnabled(selected != nullptr);
}

void VDesignSettingsPage::slotOnIntensitySliderValueChanged()
{
    double h = 0, s = 0, v = 0;
    hsvOf(m_baseColor, h, s, v);
    const double value = m_intensitySlider->value() / 100.0;
    if (h < 0)
        v = std::clamp(1.0 - value, 0.0, 1.0);
    else
        s = std::clamp(value, 0.0, 1.0);
    const QColor color = QColor::fromHsvF(float(h), float(s), float(v), 1.0f).toRgb();
    if (!color.isValid())
        return;
    m_currentColor = color;
    refreshPage();
}

void VDesignSettingsPage::slotOnColorListViewSelectionChanged()
{
    const QModelIndexList selected = m_colorListView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    QColor color = selected.first().data(ColorRole).value<QColor>();
    if (!color.isValid())
        return;
    if (isCustomMarker(color)) {
        color = QColorDialog::getColor(VPalette::color(VPalette::UsersChoice), this);
        if (!color.isValid()) {
            refreshPage();
            return;
        }
    }
    m_baseColor = m_currentColor = color;
    refreshPage();
}

void VDesignSettingsPage::slotOnUserInfoPanelListViewSelectionChanged()
{
    VSkinUserInfoPanelSettingsBack *back = m_userInfoPanelListView->selectedBack();
    VSkinUserInfoPanel::settings().setSelectedBack(back);
    if (!back)
        return;
    const QColor preferred = back->preferredColor();
    if (preferred.isValid())
        m_baseColor = m_currentColor = preferred;
    refreshPage();
}

void VDesignSettingsPage::slotOnColorizeUserInfoPanelCheckBoxStateChanged()
{
    if (VSkinUserInfoPanelSettingsBack *back = VSkinUserInfoPanel::settings().selectedBack())
        back->setColorize(!m_colorizeUserInfoPanelCheckBox->isChecked());
}

void VDesignSettingsPage::slotOnTranquilCheckBoxStateChanged()
{
    VStyle::setTranquilBackgrounds(m_tranquilCheckBox->isChecked());
}

void VDesignSettingsPage::slotOnResetButtonClicked()
{
    VPalette::resetUsersChoice();
    m_baseColor = m_currentColor = VPalette::color(VPalette::UsersChoice);
    if (VSkinUserInfoPanelSettingsBack *back = VSkinUserInfoPanel::settings().selectedBack())
        back->setIsSelected(false);
    refreshPage();
}

void VDesignSettingsPage::slotOnAddOwnUserInfoPanelButtonClicked()
{
    VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
    settings.beginGroup(QStringLiteral("uip"));
    QString folder = settings.value(QStringLiteral("defaultfolder"), QString()).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = VDir::myPicturesPath();
    const QString path = QFileDialog::getOpenFileName(this,
        tr("Choose own background image", "caption of open-file-dialog"), folder,
        tr("Image files (%1)", "filefilters in open-file-dialog")
            .arg(VorlynUtilities::supportedImageFormatsFilter()));
    if (path.isEmpty())
        return;
    settings.setValue(QStringLiteral("defaultfolder"), QFileInfo(path).absolutePath());
    settings.endGroup();
    addOwnUserInfoPanelPicture(path);
}

void VDesignSettingsPage::slotOnUserInfoPanelListViewPictureDropped(const QString &path)
{
    addOwnUserInfoPanelPicture(path);
}

void VDesignSettingsPage::addOwnUserInfoPanelPicture(const QString &path)
{
    const QPixmap picture(path);
    if (picture.isNull()) {
        // Scaling a picture of no size into the header has no meaning: say so instead.
        VMessageBox::warning(this, QString(),
            tr("The picture \"%1\" could not be loaded.").arg(path.toHtmlEscaped()),
            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    VDesignSettingsPageUserInfoPanelWizard wizard(picture, this);
    if (wizard.exec() != QDialog::Accepted || !wizard.isResultValid())
        return;
    auto *back = new VSkinUserInfoPanelSettingsBack(path, wizard.clippingScaling(),
        wizard.clippingOffset(), false, true, QColor(), wizard.preferredColorOfClipping());
    VSkinUserInfoPanel::settings().addBack(back);
    back->setIsSelected(true);
    const QColor preferred = back->preferredColor();
    if (preferred.isValid()) {
        m_baseColor = m_currentColor = preferred;
        refreshPage();
    }
}

void VDesignSettingsPage::load()
{
    VStyle::loadSettings();
    VPalette::loadSettings();
    VSkinUserInfoPanel::settings().load();
    m_baseColor = m_currentColor = VPalette::color(VPalette::UsersChoice);
    m_tranquilCheckBox->setChecked(VStyle::tranquilBackgrounds());
    refreshPage();
}

void VDesignSettingsPage::save()
{
    VSkinUserInfoPanel::settings().save();
    VPalette::saveSettings();
    VStyle::saveSettings();
}

} // namespace vorlyn
