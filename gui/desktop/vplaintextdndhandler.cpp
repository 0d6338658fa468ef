#include "vplaintextdndhandler.h"

#include "vcontact.h"

#include <QMimeData>
#include <QRegExp>

namespace vorlyn {

void VPlaintextDndHandler::setMimeData(const QMimeData *data)
{
    m_mimeData = data;
    m_name.clear();
    m_email.clear();
    m_valid = false;
}

bool VPlaintextDndHandler::canHandle()
{
    if (!m_mimeData || m_mimeData->text().isEmpty())
        return false;
    m_text = m_mimeData->text();
    static const QRegExp accepted(QStringLiteral(
        R"(^[a-zA-Z0-9\ \.\-_]{0,}[<\[(]{0,1}[a-zA-Z0-9\.\-_]{1,}@[a-zA-Z0-9\.\-_]{2,}\.[a-zA-Z]{2,6}[>\])]{0,1}$)"));
    if (!accepted.exactMatch(m_text))
        return false;
    m_valid = true;
    return true;
}

bool VPlaintextDndHandler::readContents()
{
    QRegExp angled(QStringLiteral(R"(<[a-zA-Z0-9\.\-_]{1,}@[a-zA-Z0-9\.\-_]{2,}\.[a-zA-Z]{2,6}>)"));
    const int position = angled.indexIn(m_text);
    if (position >= 0) {
        m_name = m_text.left(position).trimmed();
        m_email = m_text.mid(position);
        m_email.remove(QLatin1Char('<'));
        m_email.remove(QLatin1Char('>'));
        return m_valid;
    }
    // Without angle brackets the address is the last word, perhaps in round or square
    // brackets; what stands before it is the name. A bare address is its own name.
    QRegExp address(QStringLiteral(R"([a-zA-Z0-9\.\-_]{1,}@[a-zA-Z0-9\.\-_]{2,}\.[a-zA-Z]{2,6})"));
    const int start = address.indexIn(m_text);
    if (start < 0) {
        m_name = m_text.trimmed();
        m_email = m_text;
        return m_valid;
    }
    m_email = address.cap(0);
    if (start == 0 && m_email.size() == m_text.size()) {
        m_name = m_email;
        return m_valid;
    }
    m_name = m_text.left(start);
    if (m_name.endsWith(QLatin1Char('(')) || m_name.endsWith(QLatin1Char('['))
        || m_name.endsWith(QLatin1Char('<')))
        m_name.chop(1);
    m_name = m_name.trimmed();
    return m_valid;
}

void VPlaintextDndHandler::clear()
{
    m_mimeData = nullptr;
    m_text.clear();
    m_name.clear();
    m_email.clear();
    m_valid = false;
}

VContactList VPlaintextDndHandler::contacts()
{
    const VContact contact = contactForEmailAddress(m_name, m_email);
    return contact.isValid() ? VContactList(contact) : VContactList();
}

} // namespace vorlyn
