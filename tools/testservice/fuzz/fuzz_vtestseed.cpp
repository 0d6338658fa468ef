// Reads arbitrary bytes as a seed file. A seed the reader accepts must fill a directory that
// answers every download it knows without crashing, for every user it holds as the owner.
#include "vtestdirectory.h"
#include "vtestprotocol.h"
#include "vtestseed.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace vorlyn::testservice;

void fuzzVTestSeedAsk(const vorlyn::VTestDirectory &directory, quint32 owner)
{
    const quint16 commands[] = { CMD_CL_UD_GETUSERDATA, CMD_CL_UD_GETGENERALUSERINFOS,
        CMD_CL_UD_GETBLOCKLIST, CMD_CL_UD_GETVISIBLELIST, CMD_CL_UD_GETIMAGEHASHES,
        CMD_CL_UD_GETIMAGE, CMD_CL_UD_GETUSERINFOS, CMD_CL_UD_GETFADEOUTLIST,
        CMD_CL_UD_GETINVISIBLELIST, CMD_CL_UD_GETPRIVATEUSERDATA, CMD_CL_UD_GETFTAUTOACCEPTLIST,
        CMD_CL_UD_GETOTHERUSERDATA, CMD_CL_UD_GETNEWOTHERUSERDATAIDS, CMD_CL_UD_GETUSERSSTATUS,
        CMD_CL_UD_GETAUTHWAITINGLIST, CMD_CL_UD_GETAUTHREQUESTEDLIST };
    vorlyn::VTestMessage known(APPL_GENERAL, CMD_CL_MS_GETKNOWNUSERS);
    known.add(DT_UINT16, DF_KNOWNUSERFLAG, 3);
    if (!directory.answer(owner, known))
        std::abort();
    for (const quint16 command : commands) {
        // Once bare, once with a user list and a field list.
        vorlyn::VTestMessage request(APPL_USERDATA, command);
        if (!directory.answer(owner, request))
            std::abort();
        request.add(DT_UINT16, DF_USERCOUNT, 1).add(DT_UINT32, DF_USERID, owner);
        request.add(DT_UINT16, DF_USERDATAFIELDCOUNT, 2)
            .add(DT_UINT16, DF_USERDATAFIELD, DF_PROFILEID)
            .add(DT_UINT16, DF_USERDATAFIELD, DF_LANGUAGES);
        if (!directory.answer(owner, request))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    vorlyn::VTestSeed seed;
    QString error;
    if (!vorlyn::VTestSeed::parse(input, &seed, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    for (const quint32 id : seed.directory.userIds())
        fuzzVTestSeedAsk(seed.directory, id);
    return 0;
}
