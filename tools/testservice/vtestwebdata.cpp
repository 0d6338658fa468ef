#include "vtestwebdata.h"

#include "vtestprotocol.h"

namespace vorlyn {

namespace {

using namespace testservice;

constexpr quint16 ApplWebData = 77;
constexpr quint16 CmdStoreWebName = 1;
constexpr quint16 CmdCheckWebName = 0x4003;
constexpr quint16 CmdSavePublicWidget = 13;
constexpr quint16 CmdGetPublicWidget = 14;

constexpr quint16 FieldWebName = VTestWebData::FieldWebName;
constexpr quint16 FieldContactWays = 863;
constexpr quint16 FieldShowAtStart = 956;
constexpr quint16 FieldFadingMode = 957;
constexpr quint16 FieldStartGallery = 958;
constexpr quint16 FieldGalleryCount = 959;
constexpr quint16 FieldGallery = 960;
constexpr quint16 FieldDriveId = 961;

QString textOf(const VTestArg &arg)
{
    if (arg.value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(arg.value.toByteArray());
    return arg.value.toString();
}

} // namespace

void VTestWebData::setWidget(quint32 userId, const Widget &widget)
{
    m_widgets.insert(userId, widget);
}

std::optional<VTestWebData::Widget> VTestWebData::widget(quint32 userId) const
{
    const auto it = m_widgets.constFind(userId);
    if (it == m_widgets.cend())
        return std::nullopt;
    return *it;
}

void VTestWebData::setWebName(quint32 userId, const QString &name)
{
    if (userId != 0) {
        const QString previous = m_names.take(userId);
        if (!previous.isEmpty())
            m_holders.remove(previous.toLower());
        if (!name.isEmpty())
            m_names.insert(userId, name);
    }
    if (!name.isEmpty())
        m_holders.insert(name.toLower(), userId);
}

QString VTestWebData::webName(quint32 userId) const
{
    return m_names.value(userId);
}

bool VTestWebData::isTaken(const QString &name, quint32 askingUserId) const
{
    const auto it = m_holders.constFind(name.toLower());
    return it != m_holders.cend() && (*it == 0 || *it != askingUserId);
}

void VTestWebData::setSuggestNames(bool suggest)
{
    m_suggestNames = suggest;
}

void VTestWebData::clear()
{
    m_widgets.clear();
    m_holders.clear();
    m_names.clear();
    m_suggestNames = true;
}

bool VTestWebData::isTaken(
    const QString &name, quint32 askingUserId, const NameOwner &nameOwner) const
{
    if (isTaken(name, askingUserId))
        return true;
    const quint32 owner = nameOwner ? nameOwner(name) : 0;
    return owner != 0 && owner != askingUserId;
}

QString VTestWebData::suggestion(
    const QString &name, quint32 askingUserId, const NameOwner &nameOwner) const
{
    for (int n = 2;; ++n) {
        const QString candidate = name + QString::number(n);
        if (!isTaken(candidate, askingUserId, nameOwner))
            return candidate;
    }
}

QList<VTestArg> VTestWebData::widgetArgs(quint32 userId) const
{
    const Widget stored = m_widgets.value(userId);
    QList<VTestArg> args;
    args.append(VTestArg { DT_UINT32, DF_USERID, userId });
    args.append(VTestArg { DT_UINT32, FieldContactWays, stored.contactWays });
    if (stored.driveId == 0)
        return args;
    args.append(VTestArg { DT_UINT32, FieldShowAtStart, uint(stored.showGalleriesAtStart) });
    args.append(VTestArg { DT_UINT32, FieldFadingMode, stored.fadingMode });
    args.append(VTestArg { DT_UINT64, FieldDriveId, QVariant::fromValue(stored.driveId) });
    args.append(VTestArg { DT_TEXT, FieldStartGallery, stored.startGallery.toUtf8() });
    args.append(VTestArg { DT_UINT16, FieldGalleryCount, uint(stored.galleries.size()) });
    for (const QString &key : stored.galleries)
        args.append(VTestArg { DT_TEXT, FieldGallery, key.toUtf8() });
    return args;
}

std::optional<VTestWebData::Answer> VTestWebData::apply(
    quint32 userId, const VTestMessage &request, const NameOwner &nameOwner)
{
    if (request.applicationId == APPL_WEBWIDGET) {
        if (request.command == CmdGetPublicWidget)
            return Answer { REQERR_NONE, widgetArgs(userId), std::nullopt };
        if (request.command != CmdSavePublicWidget)
            return std::nullopt;
        const VTestArg *ways = request.find(FieldContactWays);
        if (!ways)
            return Answer { REQERR_INVALIDMESSAGE, {}, std::nullopt };
        Widget stored = m_widgets.value(userId);
        stored.contactWays = ways->value.toUInt();
        if (const VTestArg *drive = request.find(FieldDriveId);
            drive && drive->value.toULongLong()) {
            stored.driveId = drive->value.toULongLong();
            const VTestArg *start = request.find(FieldShowAtStart);
            stored.showGalleriesAtStart = start && start->value.toUInt() == 1;
            const VTestArg *fading = request.find(FieldFadingMode);
            stored.fadingMode = fading ? fading->value.toUInt() : 1;
            const VTestArg *startGallery = request.find(FieldStartGallery);
            stored.startGallery = startGallery ? textOf(*startGallery) : QString();
            stored.galleries.clear();
            for (const VTestArg &arg : request.args) {
                if (arg.field == FieldGallery)
                    stored.galleries.append(textOf(arg));
            }
        }
        m_widgets.insert(userId, stored);
        return Answer { REQERR_NONE, widgetArgs(userId), std::nullopt };
    }
    if (request.applicationId != ApplWebData)
        return std::nullopt;

    const VTestArg *nameArg = request.find(FieldWebName);
    const QString name = nameArg ? textOf(*nameArg) : QString();
    switch (request.command) {
    case CmdCheckWebName: {
        if (!nameArg)
            return Answer { REQERR_INVALIDMESSAGE, {}, std::nullopt };
        if (!name.isEmpty() && !isTaken(name, userId, nameOwner))
            return Answer { REQERR_NONE, { VTestArg { DT_UINT8, FieldWebName, 1u } },
                std::nullopt };
        Answer answer { REQERR_NONE, { VTestArg { DT_UINT8, FieldWebName, 0u } }, std::nullopt };
        if (m_suggestNames && !name.isEmpty())
            answer.args.append(
                VTestArg { DT_TEXT, FieldWebName, suggestion(name, userId, nameOwner).toUtf8() });
        return answer;
    }
    case CmdStoreWebName:
        if (name.isEmpty() || isTaken(name, userId, nameOwner))
            return Answer { REQERR_COMMANDFAILED, {}, std::nullopt };
        setWebName(userId, name);
        return Answer { REQERR_NONE, {}, name };
    default:
        return std::nullopt;
    }
}

} // namespace vorlyn
