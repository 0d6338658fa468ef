#ifndef VORLYN_VIMAGECOMPRESSIONSETTINGS_H
#define VORLYN_VIMAGECOMPRESSIONSETTINGS_H

#include "gui_export.h"
#include "ui_vimagecompressionsettings.h"

#include <QDialog>
#include <QObject>

/*
 * How strongly pictures for one destination (screenshots or slide shows) are compressed before
 * they are sent: an impact level, the save quality and largest edge that follow from it, and
 * whether to ask the user. Stored per user in "settings", group "imagecompression". A value
 * object: copies carry the five fields.
 */
class GUI_EXPORT VImageCompressionSettings : public QObject
{
    Q_OBJECT

public:
    enum Destination : int {
        DestinationNone = 0,
        DestinationScreenshot = 1,
        DestinationSlideshow = 2,
    };
    Q_ENUM(Destination)

    enum Impact : int {
        ImpactNone = 0,
        ImpactMedium = 1,
        ImpactHeavy = 2,
    };
    Q_ENUM(Impact)

    // The largest edge when the size is not limited.
    static constexpr int NoSizeLimit = 0xFFFFFF;

    VImageCompressionSettings();
    VImageCompressionSettings(const VImageCompressionSettings &other);
    VImageCompressionSettings &operator=(const VImageCompressionSettings &other);
    ~VImageCompressionSettings() override;

    bool isValid() const { return m_destination != DestinationNone; }
    Destination destination() const { return m_destination; }
    Impact impact() const { return m_impact; }
    int quality() const { return m_quality; }
    int maxSize() const { return m_maxSize; }
    bool dontAsk() const { return m_dontAsk; }
    void setDontAsk(bool dontAsk) { m_dontAsk = dontAsk; }

    // Stores the impact and sets quality and largest edge from it.
    void setImpact(Impact impact);

    // Reads the destination's settings (destination 0 keeps the one bound before) and, unless
    // noDialog or the stored "don't ask", asks the user. False when no destination is known or
    // the user closed the dialog without choosing.
    bool load(Destination destination, bool noDialog);
    void save();

private:
    Destination m_destination = DestinationNone;
    Impact m_impact = ImpactNone;
    int m_quality = -1;
    int m_maxSize = NoSizeLimit;
    bool m_dontAsk = false;
};

/*
 * Asks how a picture should be sent: compressed (impact 2) or as the original file (impact 0).
 * After exec() returns Accepted, chosenImpact() and the check box m_dontAskCheckBox hold the
 * answer.
 */
class GUI_EXPORT VImageCompressionSettingsDialog : public QDialog,
                                                   public Ui_VImageCompressionSettingsDialogForm
{
    Q_OBJECT

public:
    explicit VImageCompressionSettingsDialog(QWidget *parent);

    int chosenImpact() const { return m_impact; }

private Q_SLOTS:
    void onPushButton1Clicked();
    void onPushButton2Clicked();

private:
    int m_impact = 0;
};

#endif
