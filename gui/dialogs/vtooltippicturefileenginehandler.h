#ifndef VORLYN_VTOOLTIPPICTUREFILEENGINEHANDLER_H
#define VORLYN_VTOOLTIPPICTUREFILEENGINEHANDLER_H

#include "gui_export.h"

#include <QtCore/private/qabstractfileengine_p.h>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QPixmap>
#include <QString>

namespace vorlyn {

/*
 * Serves pictures that exist only in memory under file names of the form
 * "vtooltippicture:/pic<n>.png", so that any rich-text renderer that loads an image by name (the
 * standard tooltip among them) finds them. Pictures are registered and replaced in the GUI
 * thread; the toolkit asks create() from whatever thread resolves a file name.
 *
 * Qt's image reader holds a lock of its own while it resolves a file name, and encoding inside
 * create() would take it again. Every picture is therefore encoded as PNG when it is added or
 * replaced; create() only copies those bytes. m_mutex guards m_encoded, the one map that
 * create() reads; the picture maps and the counter are touched by the GUI thread alone.
 */
class GUI_EXPORT VTooltipPictureFileEngineHandler : public QAbstractFileEngineHandler
{
public:
    static VTooltipPictureFileEngineHandler *instance();

    QString addPicture(const QPixmap &pixmap);
    QString addPicture(const QImage &image);
    void replacePicture(const QString &name, const QPixmap &pixmap);
    void replacePicture(const QString &name, const QImage &image);

    QAbstractFileEngine *create(const QString &fileName) const override;

private:
    VTooltipPictureFileEngineHandler() = default;
    ~VTooltipPictureFileEngineHandler() override = default;
    Q_DISABLE_COPY_MOVE(VTooltipPictureFileEngineHandler)

    QString nextName();
    void storeEncoded(const QString &name, const QByteArray &png);

    QMap<QString, QImage> m_images;
    QMap<QString, QPixmap> m_pixmaps;
    int m_counter = 0;

    mutable QMutex m_mutex;
    QHash<QString, QByteArray> m_encoded; // guarded by m_mutex
};

} // namespace vorlyn

#endif
