#include "vtaglist.h"

#include "vbaseusermodel.h"

#include <QDebug>

namespace vorlyn {

VTag::VTag(const QString &text, Vo::TagOptions options)
    : m_text(text)
    , m_options(options)
{
    if (isSystemTag(text))
        m_options |= Vo::TagSystem;
}

QString VTag::translatedText() const
{
    return VBaseUserModel::translatedTag(m_text);
}

QStringList VTag::systemTags()
{
    return VBaseUserModel::systemTagList();
}

bool VTag::isSystemTag(const QString &text)
{
    return systemTags().contains(text, Qt::CaseInsensitive);
}

QString VTag::translate(const QString &text)
{
    return VBaseUserModel::translatedTag(text);
}

QString VTag::retranslate(const QString &text)
{
    return VBaseUserModel::nativeTag(text);
}

QDebug operator<<(QDebug debug, const VTag &tag)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "VTag( text: " << tag.text() << " count: " << tag.count()
                              << " max: " << tag.maxCount() << " )";
    return debug;
}

QStringList VTagList::toStringList() const
{
    QStringList result;
    for (const VTag &tag : *this)
        result << tag.text();
    return result;
}

QStringList VTagList::toTranslatedStringList() const
{
    QStringList result;
    for (const VTag &tag : *this)
        result << tag.translatedText();
    return result;
}

VTagList::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

QDebug operator<<(QDebug debug, const VTagList &tags)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << "VTagList( ";
    for (const VTag &tag : tags)
        debug << tag << "  ";
    debug << ")";
    return debug;
}

} // namespace vorlyn
