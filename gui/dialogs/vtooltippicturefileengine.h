#ifndef VORLYN_VTOOLTIPPICTUREFILEENGINE_H
#define VORLYN_VTOOLTIPPICTUREFILEENGINE_H

#include "gui_export.h"

#include <QtCore/private/qabstractfileengine_p.h>

#include <QByteArray>
#include <QString>

namespace vorlyn {

/*
 * One opened tooltip picture: a read-only in-memory file that holds the picture as PNG. Made by
 * VTooltipPictureFileEngineHandler and owned by the file object that opened the name; used in
 * the thread of that file object.
 */
class GUI_EXPORT VTooltipPictureFileEngine : public QAbstractFileEngine
{
public:
    VTooltipPictureFileEngine(const QByteArray &png, const QString &fileName);
    ~VTooltipPictureFileEngine() override;

    bool open(QIODevice::OpenMode openMode,
        std::optional<QFile::Permissions> permissions = std::nullopt) override;
    bool close() override;
    bool flush() override;
    qint64 size() const override;
    qint64 pos() const override;
    bool seek(qint64 pos) override;
    bool isSequential() const override;
    bool remove() override;
    bool copy(const QString &newName) override;
    bool rename(const QString &newName) override;
    bool link(const QString &newName) override;
    bool mkdir(const QString &dirName, bool createParentDirectories,
        std::optional<QFile::Permissions> permissions = std::nullopt) const override;
    bool rmdir(const QString &dirName, bool recurseParentDirectories) const override;
    bool setSize(qint64 size) override;
    bool caseSensitive() const override;
    bool isRelativePath() const override;
    QStringList entryList(QDir::Filters filters, const QStringList &filterNames) const override;
    FileFlags fileFlags(FileFlags type = FileInfoAll) const override;
    bool setPermissions(uint perms) override;
    QString fileName(FileName file = DefaultName) const override;
    uint ownerId(FileOwner owner) const override;
    QString owner(FileOwner owner) const override;
    QDateTime fileTime(FileTime time) const override;
    void setFileName(const QString &file) override;
    int handle() const override;
    Iterator *beginEntryList(QDir::Filters filters, const QStringList &filterNames) override;
    Iterator *endEntryList() override;
    qint64 read(char *data, qint64 maxlen) override;
    qint64 readLine(char *data, qint64 maxlen) override;
    qint64 write(const char *data, qint64 len) override;
    bool extension(Extension extension, const ExtensionOption *option = nullptr,
        ExtensionReturn *output = nullptr) override;
    bool supportsExtension(Extension extension) const override;

    // The base's atEnd() asks the file object; this one answers from the engine's own position.
    virtual bool atEnd() const;

private:
    QByteArray m_data;
    qint64 m_pos = 0;
    QString m_fileName;
};

} // namespace vorlyn

#endif
