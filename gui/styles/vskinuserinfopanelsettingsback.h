#ifndef VORLYN_VSKINUSERINFOPANELSETTINGSBACK_H
#define VORLYN_VSKINUSERINFOPANELSETTINGSBACK_H

#include "gui_export.h"

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSizeF>
#include <QStringList>

class QPainter;
class QSettings;

namespace vorlyn {

/*
 * One user info panel background: its picture and options, the backup copy of a user's own
 * picture (which outlives the file the user chose) and the ready-made pictures of the panel and
 * of the settings page's sample. A replaced backup copy is removed only when the new choice is
 * saved. GUI thread only.
 */
class GUI_EXPORT VSkinUserInfoPanelSettingsBack : public QObject
{
    Q_OBJECT

public:
    VSkinUserInfoPanelSettingsBack(const QString &source, const QSizeF &scaling,
        const QPoint &offset, bool colorize, bool tiled, const QColor &backgroundColor,
        const QColor &preferredColor);
    ~VSkinUserInfoPanelSettingsBack() override;

    bool isStandard() const { return m_standard; }
    bool isChanged() const { return m_changed; }
    bool isSelected() const { return m_selected; }
    QString source() const { return m_source; }
    QSizeF scaling() const { return m_scaling; }
    QPoint offset() const { return m_offset; }
    bool colorize() const { return m_colorize; }
    bool tiled() const { return m_tiled; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor preferredColor() const;
    QString backupSource() const { return m_backupSource; }

    void setColorize(bool colorize);
    void setBackgroundColor(const QColor &color);
    void setPreferredColor(const QColor &color);
    void setSource(const QString &source);
    void setScaling(const QSizeF &scaling);
    void setOffset(const QPoint &offset);
    void setTiled(bool tiled);
    void setIsSelected(bool selected);

    static QColor assessPrefferedColorFromPicture(QPixmap picture);
    // True for a name of the form this class gives backup copies: 32 hexadecimal digits, a dot
    // and a short lower-case suffix. Anything else (a path above all) is never used.
    static bool isValidBackupName(const QString &name);

    void draw(QPainter *painter, QRect rect, QRect clipRect, bool preview);

Q_SIGNALS:
    void onChanged();

private:
    friend class VSkinUserInfoPanelSettings;

    QPixmap loadPictureFromSource() const;
    void loadFromSettings(QSettings &settings);
    void saveToSettings(QSettings &settings);
    void invalidateDrawingPictures(bool keepShownPicture);
    void noteChange();

    bool m_standard = false;
    bool m_changed = false;
    bool m_selected = false;
    QString m_source;
    QSizeF m_scaling;
    QPoint m_offset;
    bool m_colorize = false;
    bool m_tiled = false;
    QColor m_backgroundColor;
    QColor m_preferredColor;
    QString m_backupSource;
    // Backup copies replaced since the last save; removed from disk by the next save.
    QStringList m_obsoleteBackups;
    QPixmap m_mainPicture;
    QPixmap m_mainGrayPicture;
    QPixmap m_mainColoredPicture;
    QPixmap m_previewPicture;
    QPixmap m_previewGrayPicture;
    QPixmap m_previewColoredPicture;
    QPixmap m_framedPreviewPicture;
    QColor m_cacheColour;
};

} // namespace vorlyn

#endif
