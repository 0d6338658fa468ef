#include "vthunderbirddndhandler.h"

#include "vcontact.h"

#include <QMimeData>
#include <QRegExp>

namespace vorlyn {

void VThunderbirdDndHandler::setMimeData(const QMimeData *data)
{
    m_mimeData = data;
    m_name.clear();
    m_email.clear();
    m_valid = false;
}

bool VThunderbirdDndHandler::canHandle()
{
    if (!m_mimeData || m_mimeData->text().isEmpty()
        || m_mimeData->data(QStringLiteral("text/x-moz-address")).isEmpty())
        return false;
    m_text = m_mimeData->text();
    static const QRegExp named(
        QStringLiteral(R"(^.{0,}<[a-zA-Z0-9\.\-_]{1,}@[a-zA-Z0-9\.\-_]{2,}\.[a-zA-Z]{2,6}>$)"));
    static const QRegExp bare(
        QStringLiteral(R"(^[a-zA-Z0-9\.\-_]{1,}@[a-zA-Z0-9\.\-_]{2,}\.[a-zA-Z]{2,6}$)"));
    if (named.exactMatch(m_text)) {
        m_valid = true;
    } else if (bare.exactMatch(m_text)) {
        m_text = QLatin1Char('<') + m_text + QLatin1Char('>');
        m_valid = true;
    } else {
        m_valid = false;
    }
    return m_valid;
}

bool VThunderbirdDndHandler::readContents()
{
    QRegExp address(
        QStringLiteral(R"(<[a-zA-Z0-9\.\-_]{1,}@[a-zA-Z0-9\.\-_]{2,}\.[a-zA-Z]{2,6}>)"));
    const int position = address.indexIn(m_text);
    if (position < 0) {
        // Only a text that failed the test above gets here; it stays unusable.
        m_name = m_text.trimmed();
        m_email = m_text;
    } else {
        m_name = m_text.left(position).trimmed();
        m_email = m_text.mid(position);
    }
    m_email.remove(QLatin1Char('<'));
    m_email.remove(QLatin1Char('>'));
    if (m_name.isEmpty())
        m_name = m_email;
    return m_valid;
}

void VThunderbirdDndHandler::clear()
{
    m_mimeData = nullptr;
    m_text.clear();
    m_name.clear();
    m_email.clear();
    m_valid = false;
}

VContactList VThunderbirdDndHandler::contacts()
{
    const VContact contact = contactForEmailAddress(m_name, m_email);
    return contact.isValid() ? VContactList(contact) : VContactList();
}

} // namespace vorlyn
