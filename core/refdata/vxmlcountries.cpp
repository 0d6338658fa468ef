#include "vxmlcountries.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

namespace vorlyn {

VXmlCountries::VXmlCountries()
    : m_file(std::make_unique<QFile>())
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/countries.xml");
    if (!QFile::exists(path))
        return;
    m_file->setFileName(path);
    if (m_file->open(QIODevice::ReadOnly)) {
        m_file->close();
        m_reader = std::make_unique<QXmlStreamReader>(m_file.get());
    }
}

VXmlCountries::~VXmlCountries()
{
    if (m_items)
        qDeleteAll(*m_items);
}

bool VXmlCountries::startPass()
{
    if (!m_reader || !m_file->open(QIODevice::ReadOnly))
        return false;
    // Each pass starts at the beginning of the document.
    m_reader->setDevice(m_file.get());
    return true;
}

void VXmlCountries::endPass()
{
    m_file->close();
    m_reader->clear();
}

const QList<VXmlCountryItem *> &VXmlCountries::getAllItems()
{
    static const QList<VXmlCountryItem *> s_noItems;
    if (!m_reader)
        return s_noItems;
    if (!m_items)
        readAllItems();
    return *m_items;
}

void VXmlCountries::readAllItems()
{
    m_items = std::make_unique<QList<VXmlCountryItem *>>();
    if (!startPass())
        return;
    while (!m_reader->atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader->readNext();
        if (token == QXmlStreamReader::EndElement && m_reader->name() == QLatin1String("countries"))
            break;
        if (token == QXmlStreamReader::StartElement && m_reader->name() == QLatin1String("item")) {
            auto item = std::make_unique<VXmlCountryItem>();
            if (readItem(item.get()))
                m_items->append(item.release());
        }
    }
    endPass();
}

bool VXmlCountries::readItem(VXmlCountryItem *item)
{
    while (!m_reader->atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader->readNext();
        if (token == QXmlStreamReader::EndElement && m_reader->name() == QLatin1String("item"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = m_reader->name();
        QString *field = nullptr;
        if (name == QLatin1String("ISO"))
            field = &item->iso;
        else if (name == QLatin1String("code"))
            field = &item->code;
        else if (name == QLatin1String("iprefix"))
            field = &item->iprefix;
        else if (name == QLatin1String("nprefix"))
            field = &item->nprefix;
        else if (name == QLatin1String("name"))
            field = &item->name;
        if (field)
            *field = m_reader->readElementText();
    }
    return !item->iso.isEmpty() || !item->code.isEmpty() || !item->iprefix.isEmpty()
        || !item->nprefix.isEmpty() || !item->name.isEmpty();
}

bool VXmlCountries::checkForPhone(const VXmlCountryItem *item, const QString &phone)
{
    return phone.size() >= item->code.size() && phone.startsWith(item->code, Qt::CaseSensitive);
}

std::unique_ptr<VXmlCountryItem> VXmlCountries::getItemFromPhone(const QString &phone)
{
    if (phone.isEmpty() || !startPass())
        return nullptr;
    const QString group = QStringLiteral("_%1").arg(phone.at(0));

    while (!m_reader->atEnd()) {
        if (m_reader->readNext() == QXmlStreamReader::StartElement && m_reader->name() == group)
            break;
    }
    std::unique_ptr<VXmlCountryItem> result;
    while (!m_reader->atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader->readNext();
        if (token == QXmlStreamReader::EndElement && m_reader->name() == group)
            break;
        if (token != QXmlStreamReader::StartElement || m_reader->name() != QLatin1String("item"))
            continue;
        auto item = std::make_unique<VXmlCountryItem>();
        if (!readItem(item.get()) || !checkForPhone(item.get(), phone))
            continue;
        // The longest code wins; on a tie the earlier record stays.
        if (!result || item->code.size() > result->code.size())
            result = std::move(item);
    }
    endPass();
    return result;
}

std::unique_ptr<VXmlCountryItem> VXmlCountries::getItemFromISO(const QString &iso)
{
    Q_UNUSED(iso);
    return nullptr;
}

} // namespace vorlyn
