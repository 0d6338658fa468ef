#ifndef VORLYN_VCONFIG_H
#define VORLYN_VCONFIG_H

#include "vcore_export.h"

#include <QMap>
#include <QString>
#include <QVariant>

class QDataStream;

namespace vorlyn {

class VConfigSection;

/*
 * A small binary file of named sections holding integer and text items ("CFG1" files, such as
 * the branding file "vorlyn.config"). Reading and writing each open and close the file; nothing
 * stays open in between. No locking: one object is used by one thread at a time.
 *
 * A file that is missing, has the wrong magic, is cut short or claims more than it holds leaves
 * the configuration empty and not valid.
 */
class VCORE_EXPORT VConfig
{
public:
    explicit VConfig(const QString &filename);
    virtual ~VConfig();

    void load();
    void save();
    void saveAs(const QString &filename);

    bool isValid() const { return m_valid; }
    QString filename() const { return m_filename; }
    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { m_comment = comment; }
    unsigned version() const { return m_version; }
    void setVersion(unsigned version) { m_version = version; }

    int count() const;
    const QMap<QString, VConfigSection *> &sections() const { return m_sections; }
    VConfigSection *getSection(const QString &name) const;

    // A new empty section; one of the same name is replaced and freed.
    VConfigSection *addSection(const QString &name);
    // Takes ownership and answers true, unless a section of that name exists: then nothing is
    // added, the answer is false and the caller keeps the section.
    bool addSection(VConfigSection *section);
    // The caller owns the section returned (null when there is none).
    VConfigSection *removeSection(const QString &name);

    bool itemExists(const QString &section, const QString &item) const;
    QVariant getItemValue(const QString &section, const QString &item) const;

    // "CFG1" read as a little-endian 32-bit number.
    static constexpr quint32 Magic = 0x31474643;

private:
    Q_DISABLE_COPY(VConfig)

    bool read(QDataStream &stream, QString *comment, quint32 *version,
        QMap<QString, VConfigSection *> *sections);
    void write(QDataStream &stream);

    QMap<QString, VConfigSection *> m_sections;
    QString m_filename;
    QString m_comment;
    quint32 m_version = 0;
    bool m_valid = false;
};

} // namespace vorlyn

#endif
