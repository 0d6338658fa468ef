#ifndef VORLYN_SMILEYTESTUTIL_H
#define VORLYN_SMILEYTESTUTIL_H

#include "vsmileystore.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>

#include <utility>

// Helpers shared by the emoticon tests: pictures of a given size, store files named by their
// checksum, and small themes built with the resource compiler.
namespace smileytest {

// The bytes of a picture of that size in the format; padded with trailing zeros up to padTo
// bytes when given (picture readers stop at the picture's end).
inline QByteArray pictureBytes(int width, int height, const char *format = "PNG", int padTo = 0,
    QColor colour = QColor(255, 200, 0))
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    if (padTo > bytes.size())
        bytes.append(QByteArray(padTo - bytes.size(), '\0'));
    return bytes;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the bytes into the folder under their checksum name; returns the path.
inline QString storeBytes(const QString &folder, const QByteArray &bytes)
{
    const QString path = folder + QLatin1Char('/') + vorlyn::VSmileyStore::checksumName(bytes);
    writeBytes(path, bytes);
    return path;
}

// Two different byte arrays with the same CRC-16.
inline std::pair<QByteArray, QByteArray> checksumTwins()
{
    QHash<QString, QByteArray> seen;
    for (int i = 0;; ++i) {
        const QByteArray bytes = "picture " + QByteArray::number(i);
        const QString crc = vorlyn::VSmileyStore::checksumName(bytes);
        if (seen.contains(crc))
            return { seen.value(crc), bytes };
        seen.insert(crc, bytes);
    }
}

// Builds a theme folder <root>/<theme> with the description and a resource pack holding the
// pictures under ":/smileys/<theme>/<name>" (name to bytes).
inline bool buildTheme(const QString &root, const QString &theme, const QByteArray &xml,
    const QList<std::pair<QString, QByteArray>> &pictures)
{
    const QString folder = root + QLatin1Char('/') + theme;
    QDir().mkpath(folder + QStringLiteral("/src"));
    QString qrc = QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/smileys/")
        + theme + QStringLiteral("\">");
    for (const auto &[name, bytes] : pictures) {
        writeBytes(folder + QStringLiteral("/src/") + name, bytes);
        qrc += QStringLiteral("<file alias=\"%1\">src/%1</file>").arg(name);
    }
    qrc += QStringLiteral("</qresource></RCC>");
    writeBytes(folder + QStringLiteral("/smileys.qrc"), qrc.toUtf8());
    if (!xml.isNull())
        writeBytes(folder + QStringLiteral("/smileys.xml"), xml);
    QProcess rcc;
    rcc.setWorkingDirectory(folder);
    rcc.start(QStringLiteral(VORLYN_RCC),
        { QStringLiteral("--binary"), QStringLiteral("smileys.qrc"), QStringLiteral("-o"),
            QStringLiteral("smileys.res") });
    const bool built = rcc.waitForFinished(30000) && rcc.exitCode() == 0;
    QFile::remove(folder + QStringLiteral("/smileys.qrc"));
    QDir(folder + QStringLiteral("/src")).removeRecursively();
    return built;
}

// An animated GIF of two frames written by ImageMagick's convert (Qt writes no GIF).
inline QByteArray animatedGif(const QString &workFolder, int side)
{
    const QString first = workFolder + QStringLiteral("/frame1.png");
    const QString second = workFolder + QStringLiteral("/frame2.png");
    writeBytes(first, pictureBytes(side, side, "PNG", 0, QColor(255, 0, 0)));
    writeBytes(second, pictureBytes(side, side, "PNG", 0, QColor(0, 0, 255)));
    const QString gif = workFolder + QStringLiteral("/anim.gif");
    QProcess convert;
    convert.start(QStringLiteral("convert"),
        { QStringLiteral("-delay"), QStringLiteral("20"), QStringLiteral("-loop"),
            QStringLiteral("0"), first, second, gif });
    if (!convert.waitForFinished(30000) || convert.exitCode() != 0)
        return QByteArray();
    QFile file(gif);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(first);
    QFile::remove(second);
    QFile::remove(gif);
    return bytes;
}

} // namespace smileytest

#endif
