#ifndef VORLYN_VSYNCANSWERREADER_H
#define VORLYN_VSYNCANSWERREADER_H

#include "request.h"
#include "vdebug.h"
#include "vsynchronizerprotocolmessage.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace vorlyn {

/*
 * Reads the answer to one download request of the synchronizer. The server's bytes decide what
 * the answer holds, so every argument is taken only when it is there with the field and type
 * the step expects: a record that lacks one ends the reading (the caller stops its count loop)
 * instead of turning into a contact or channel made of empty values. The reader never logs
 * values, only fields, counts and positions.
 *
 * Works on a copy of the response that shares its data; used in the synchronizer's thread.
 */
class VSyncAnswerReader
{
public:
    explicit VSyncAnswerReader(const Request *request)
    {
        if (request && request->responseMessage()) {
            m_message = VSynchronizerProtocolMessage(*request->responseMessage());
            m_message.beginArgs();
            m_valid = true;
        }
    }

    bool isValid() const { return m_valid; }
    VSynchronizerProtocolMessage &message() { return m_message; }

    // The next argument when it has this field and type (0: any); nothing, with the cursor
    // left where it was, otherwise.
    std::optional<QVariant> take(int field, int type)
    {
        if (!m_valid || !m_message.hasNextArg(field, type))
            return std::nullopt;
        return m_message.nextArg(field, type);
    }

    // A count argument (16 bits on the wire); 0 when it is missing or of another kind.
    quint32 count(int field)
    {
        const std::optional<QVariant> value = take(field, VProtocolDef::DT_UINT16);
        if (!value) {
            VDEBUG("vcontactsynchronizer") << "Answer without its count, field" << field;
            return 0;
        }
        return value->toUInt();
    }

    // Skips n arguments of any kind; false when fewer are left.
    bool skip(quint32 n)
    {
        for (quint32 i = 0; i < n; ++i) {
            if (!take(0, 0))
                return false;
        }
        return true;
    }

    // Logs where a count loop stopped because a record was cut short or malformed.
    static void stopped(const char *what, quint32 index, quint32 count)
    {
        VDEBUG("vcontactsynchronizer") << what << "answer ends early: record" << index + 1 << "of"
                                       << count << "is missing or malformed, the rest is ignored";
    }

    // A text argument as the wire carries it (UTF-8), whether it came as bytes or as the
    // Latin-1 string of a binary list.
    static QString utf8(const QVariant &value)
    {
        if (value.metaType().id() == QMetaType::QString)
            return QString::fromUtf8(value.toString().toLatin1());
        return QString::fromUtf8(value.toByteArray());
    }

    static QByteArray bytes(const QVariant &value)
    {
        if (value.metaType().id() == QMetaType::QString)
            return value.toString().toLatin1();
        return value.toByteArray();
    }

private:
    VSynchronizerProtocolMessage m_message;
    bool m_valid = false;
};

} // namespace vorlyn

#endif
