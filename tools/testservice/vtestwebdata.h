#ifndef VORLYN_VTESTWEBDATA_H
#define VORLYN_VTESTWEBDATA_H

#include "vtestmessage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vorlyn {

// What the service keeps per account for the public profile page:
// - the public widget settings (application 64): command 14 answers them, command 13 stores
//   what it carries and answers like 14. The answer is the user id (field 1), the contact-way
//   bit set (863, 32 bits) and, once a galleries drive is known, the start option (956), the
//   fading mode (957), the drive id (961, 64 bits), the start gallery key (958), the key count
//   (959) and the keys (960 each). A store without a drive id changes only the contact ways.
// - the web names of the public pages (application 77): command 16387 checks a name (field
//   967) and answers whether it is free (967, 8 bits, 1 free, 0 taken) and, for a taken one, a
//   suggested free name (967, text); command 1 stores the name as the user's web name. Names
//   compare without regard to letter case; a user's own name counts as free for him. Storing an
//   empty name or one that another user holds fails with REQERR_COMMANDFAILED.
// A plain value of the service's thread.
class VTestWebData
{
public:
    static constexpr quint16 FieldWebName = 967;

    struct Widget
    {
        quint32 contactWays = 0;
        bool showGalleriesAtStart = false;
        quint32 fadingMode = 1;
        quint64 driveId = 0;
        QString startGallery;
        QStringList galleries;
    };

    struct Answer
    {
        quint32 errorCode = 0;
        QList<VTestArg> args;
        // Set when the request stored a web name for the user.
        std::optional<QString> storedWebName;
    };

    void setWidget(quint32 userId, const Widget &widget);
    std::optional<Widget> widget(quint32 userId) const;

    // Marks a name as held (by another account when userId is 0).
    void setWebName(quint32 userId, const QString &name);
    QString webName(quint32 userId) const;
    bool isTaken(const QString &name, quint32 askingUserId) const;
    // Whether a taken name's check answer carries a suggestion (default true).
    void setSuggestNames(bool suggest);
    void clear();

    // The holder of a web name kept elsewhere (the account's user data), 0 when none.
    using NameOwner = std::function<quint32(const QString &name)>;

    // The answer to the request of that user, or nothing when it is none of the above. Names
    // that nameOwner gives to another account count as taken too.
    std::optional<Answer> apply(
        quint32 userId, const VTestMessage &request, const NameOwner &nameOwner = {});

private:
    QList<VTestArg> widgetArgs(quint32 userId) const;
    bool isTaken(const QString &name, quint32 askingUserId, const NameOwner &nameOwner) const;
    QString suggestion(const QString &name, quint32 askingUserId, const NameOwner &nameOwner) const;

    QHash<quint32, Widget> m_widgets;
    // Lower-case name -> holder (0: an account this service does not log in).
    QHash<QString, quint32> m_holders;
    QHash<quint32, QString> m_names;
    bool m_suggestNames = true;
};

} // namespace vorlyn

#endif
