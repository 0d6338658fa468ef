#include "vconfig.h"

#include "vconfigitem.h"
#include "vconfigsection.h"
#include "vdebug.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <memory>

namespace vorlyn {

namespace {

// The comment and its zero byte take at least this many bytes.
constexpr qint64 VConfigCommentMinSize = 14;
// The smallest section record: item count and name length.
constexpr qint64 VConfigMinSectionSize = 8;
// Configuration files are small; a larger file is not read at all, so a damaged or hostile one
// cannot make us allocate much.
constexpr qint64 VConfigMaxFileSize = 16 * 1024 * 1024;

} // namespace

VConfig::VConfig(const QString &filename)
    : m_filename(filename)
{
    load();
}

VConfig::~VConfig()
{
    qDeleteAll(m_sections);
}

void VConfig::load()
{
    m_valid = false;
    QFile file(m_filename);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        VDEBUG("core") << "Cannot open configuration file" << m_filename << file.errorString();
        return;
    }
    if (file.size() > VConfigMaxFileSize) {
        VDEBUG("core") << "Configuration file too large:" << m_filename << file.size();
        return;
    }
    const QByteArray content = file.read(file.size());
    file.close();

    QDataStream stream(content);
    stream.setByteOrder(QDataStream::LittleEndian);
    QString comment;
    quint32 version = 0;
    QMap<QString, VConfigSection *> sections;
    // Read everything aside first: a file that turns out damaged half-way leaves nothing behind.
    if (!read(stream, &comment, &version, &sections)) {
        qDeleteAll(sections);
        VDEBUG("core") << "Configuration file not valid:" << m_filename;
        return;
    }
    qDeleteAll(m_sections);
    m_sections = sections;
    m_comment = comment;
    m_version = version;
    m_valid = true;
}

bool VConfig::read(QDataStream &stream, QString *comment, quint32 *version,
    QMap<QString, VConfigSection *> *sections)
{
    quint32 magic = 0;
    stream >> magic;
    if (stream.status() != QDataStream::Ok || magic != Magic)
        return false;

    QByteArray commentBytes;
    for (;;) {
        char c = 0;
        if (stream.readRawData(&c, 1) != 1)
            return false;
        if (c == 0)
            break;
        commentBytes.append(c);
    }
    const qint64 commentSize = commentBytes.size() + 1;
    if (commentSize < VConfigCommentMinSize) {
        const int padding = int(VConfigCommentMinSize - commentSize);
        if (stream.skipRawData(padding) != padding)
            return false;
    }
    *comment = QString::fromLatin1(commentBytes);

    quint32 sectionCount = 0;
    stream >> *version >> sectionCount;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (sectionCount > stream.device()->bytesAvailable() / VConfigMinSectionSize) {
        VDEBUG("core") << "Configuration file claims too many sections:" << sectionCount;
        return false;
    }
    for (quint32 i = 0; i < sectionCount; ++i) {
        auto section = std::make_unique<VConfigSection>();
        if (!section->load(stream))
            return false;
        // A section whose name repeats an earlier one is dropped.
        const QString name = section->name();
        if (!sections->contains(name))
            sections->insert(name, section.release());
    }
    return stream.status() == QDataStream::Ok;
}

void VConfig::save()
{
    saveAs(m_filename);
}

void VConfig::saveAs(const QString &filename)
{
    // Written aside and renamed into place: a failed write never leaves a half file behind.
    QSaveFile file(filename);
    if (!file.open(QIODevice::WriteOnly)) {
        VDEBUG("core") << "Cannot write configuration file" << filename << file.errorString();
        return;
    }
    QDataStream stream(&file);
    stream.setByteOrder(QDataStream::LittleEndian);
    write(stream);
    if (stream.status() != QDataStream::Ok || !file.commit())
        VDEBUG("core") << "Cannot write configuration file" << filename << file.errorString();
}

void VConfig::write(QDataStream &stream)
{
    stream << Magic;
    QByteArray comment = m_comment.toLatin1();
    comment.append('\0');
    if (comment.size() < VConfigCommentMinSize)
        comment.append(QByteArray(VConfigCommentMinSize - comment.size(), '\0'));
    stream.writeRawData(comment.constData(), int(comment.size()));
    stream << m_version << quint32(m_sections.size());
    for (VConfigSection *section : std::as_const(m_sections))
        section->save(stream);
}

int VConfig::count() const
{
    return int(m_sections.size());
}

VConfigSection *VConfig::getSection(const QString &name) const
{
    return m_sections.value(name, nullptr);
}

VConfigSection *VConfig::addSection(const QString &name)
{
    auto *section = new VConfigSection(name);
    VConfigSection *&slot = m_sections[name];
    delete slot;
    slot = section;
    return section;
}

bool VConfig::addSection(VConfigSection *section)
{
    if (!section || m_sections.contains(section->name()))
        return false;
    m_sections.insert(section->name(), section);
    return true;
}

VConfigSection *VConfig::removeSection(const QString &name)
{
    return m_sections.take(name);
}

bool VConfig::itemExists(const QString &section, const QString &item) const
{
    const VConfigSection *s = getSection(section);
    return s && s->itemExists(item);
}

QVariant VConfig::getItemValue(const QString &section, const QString &item) const
{
    const VConfigSection *s = getSection(section);
    const VConfigItem *i = s ? s->item(item) : nullptr;
    return i ? i->value() : QVariant();
}

} // namespace vorlyn
