#ifndef VORLYN_VIMAGECOMPRESSIONSETTINGSPAGE_H
#define VORLYN_VIMAGECOMPRESSIONSETTINGSPAGE_H

#include "vimagecompressionsettings.h"
#include "vimagecompressionsettingspageform.h"
#include "vorlynapp_export.h"
#include "vsettingswidget.h"

namespace vorlyn {

/*
 * The settings page of how pictures are shrunk before sending: one group for screenshots, one
 * for slide-show pictures, each with "Compress", the strength and "Ask before every action".
 * The stored values are read once per page object; later loads put the values last loaded or
 * saved back into the widgets. GUI thread only.
 */
class VORLYNAPP_EXPORT VImageCompressionSettingsPage : public VSettingsWidget,
                                                       public Ui_VImageCompressionSettingsPageForm
{
    Q_OBJECT

public:
    explicit VImageCompressionSettingsPage(QWidget *parent = nullptr);
    ~VImageCompressionSettingsPage() override;

    QString title() override;
    VSettingsPageId id() const override;
    void load() override;
    void save() override;

private Q_SLOTS:
    void refreshPage();

private:
    VImageCompressionSettings m_screenshotSettings;
    VImageCompressionSettings m_pictureSettings;
};

} // namespace vorlyn

#endif
