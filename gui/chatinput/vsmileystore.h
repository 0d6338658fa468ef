#ifndef VORLYN_VSMILEYSTORE_H
#define VORLYN_VSMILEYSTORE_H

#include "gui_export.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * The favourites store (the user's own emoticons as picture files named after the CRC-16 of
 * their bytes) and the process-wide shortcut table of the installed themes. The picker and its
 * theme frames use it; it holds no widgets. GUI thread only: the shortcut table is unguarded.
 */
class GUI_EXPORT VSmileyStore
{
public:
    // What adding a picture from a file came to.
    enum AddResult {
        Added, // stored (or found stored already); the path is the stored copy
        Cancelled, // the file cannot be read: nothing stored, nothing said
        TooLarge, // wider or higher than maxSide
        TooBig, // maxKiB KiB or more
        NotEncodable, // the picture cannot be written in its suffix's format
    };

    static constexpr int maxSide = 200;
    static constexpr int maxKiB = 99;

    // The decimal text of the CRC-16 (ISO 3309) of the bytes: the name of a stored picture.
    static QString checksumName(const QByteArray &bytes);
    // The name up to its first dot: "36974" for "36974" and for "36974.1".
    static QString checksumPart(const QString &fileName);
    static bool isTooLarge(int width, int height) { return width > maxSide || height > maxSide; }
    static bool isTooBig(qint64 bytes) { return bytes / 1024 >= maxKiB; }

    // The files of the store folder that pass the checks, in listing order; the others are
    // logged and left out.
    static QStringList acceptedFavourites(const QString &folder);
    // Copies the file into the store folder and returns the stored copy's path; the file's own
    // path when it cannot be read. A stored file with the same bytes is reused; another picture
    // with the same checksum gets the name "<crc>.<n>" with the first free n.
    static QString saveInFavourites(const QString &path, const QString &folder);
    // The adding procedure after the file was chosen: checks the limits, re-encodes pictures of
    // other formats than SVG, GIF and TIFF (wider or higher than maxSide shrunk to fit) and
    // stores the result. *stored receives the stored path when the result is Added.
    static AddResult addFromFile(const QString &file, const QString &folder, QString *stored);
    // Deletes a stored favourite; theme emoticons (":/" paths) are never removed.
    static bool removeFavourite(const QString &res);

    // The shortcut table shared by all pickers: shortcut text to picture path.
    static QMap<QString, QString> &shortcutTable();
};

} // namespace vorlyn

#endif
