#ifndef VORLYN_VOIPDATABASE_H
#define VORLYN_VOIPDATABASE_H

#include "vcore_export.h"

#include <QSqlDatabase>

namespace vorlyn {

/*
 * The signed-in user's call history file ("<application data>/logs/<VorlynId>.voiplog", table
 * voiphistory) on the connection "vorlyn_voip_history". Opened on first use after a sign-in and
 * reopened when another user has signed in; it stays open at sign-out.
 *
 * Static only; used on the GUI thread (Qt connections belong to the thread that opened them).
 */
class VCORE_EXPORT VoipDatabase
{
public:
    VoipDatabase() = delete;

    // The open call history of the signed-in user; an invalid database while nobody is signed in.
    static QSqlDatabase initDatabase();

private:
    static QSqlDatabase m_Database;
};

} // namespace vorlyn

#endif
