#include "vllog.h"

#include "vdebug.h"

#include <QFile>
#include <QTime>

#include <new>

namespace vorlyn {

vlLog *vlLog::_instance = nullptr;

vlLog::vlLog()
    : m_file(std::make_unique<QFile>())
{ }

vlLog::~vlLog()
{
    m_file->close();
}

vlLog &vlLog::Instance()
{
    if (!_instance) {
        _instance = new (std::nothrow) vlLog;
        if (!_instance)
            throw 0;
    }
    return *_instance;
}

bool vlLog::openFile()
{
    // Logs may hold personal data: a file made here is private to the user.
    return m_file->open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text,
        QFile::ReadOwner | QFile::WriteOwner);
}

void vlLog::setFileName(QString name)
{
    if (m_file->isOpen())
        m_file->close();
    m_file->setFileName(name);
    if (!openFile()) {
        qWarning() << "VDEBUG"
                   << "vlLog" << vdebug::baseName(__FILE__) << "vlLog::setFileName" << __LINE__
                   << "Can not open log file" << name << m_file->errorString();
    }
}

QString vlLog::fileName() const
{
    return m_file->fileName();
}

void vlLog::clear()
{
    if (!m_file->isOpen())
        return;
    m_file->resize(0);
    m_file->flush();
}

void vlLog::flush()
{
    if (m_file->isOpen())
        m_file->flush();
}

void vlLog::beginLine(bool withTime)
{
    if (withTime)
        append(QStringLiteral(">> [")
                + QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                + QStringLiteral("] "),
            false);
    else
        append(QStringLiteral(">> "), false);
}

void vlLog::append(const QString &text, bool newLine)
{
    if (!m_file->isOpen()) {
        if (m_file->fileName().isEmpty())
            m_file->setFileName(QStringLiteral("vorlynLog.log"));
        if (!openFile())
            return;
    }
    QByteArray bytes = text.toLatin1();
    if (newLine)
        bytes.append("\r\n");
    // The text ends at its first zero byte, as a C string would.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    m_file->write(bytes);
}

void vlLog::endLine()
{
    append(QString(), true);
}

void vlLog::appendLine(const QString &text, bool withTime)
{
    beginLine(withTime);
    append(text, true);
    flush();
}

vlLog &vlLog::operator()(const QString &text)
{
    append(text, false);
    return *this;
}

vlLog &vlLog::operator<<(const char *text)
{
    append(QString::fromLatin1(text ? text : ""), false);
    return *this;
}

vlLog &vlLog::operator<<(char c)
{
    append(QString(QChar::fromLatin1(c)), false);
    return *this;
}

vlLog &vlLog::operator<<(bool value)
{
    append(value ? QStringLiteral("true") : QStringLiteral("false"), false);
    return *this;
}

vlLog &vlLog::operator<<(signed char value)
{
    append(QString::number(int(value)), false);
    return *this;
}

vlLog &vlLog::operator<<(short value)
{
    append(QString::number(value), false);
    return *this;
}

vlLog &vlLog::operator<<(int value)
{
    append(QString::number(value), false);
    return *this;
}

vlLog &vlLog::operator<<(qint64 value)
{
    append(QString::number(value), false);
    return *this;
}

vlLog &vlLog::operator<<(unsigned char value)
{
    append(QString::number(uint(value)), false);
    return *this;
}

vlLog &vlLog::operator<<(unsigned short value)
{
    append(QString::number(value), false);
    return *this;
}

vlLog &vlLog::operator<<(unsigned int value)
{
    append(QString::number(value), false);
    return *this;
}

vlLog &vlLog::operator<<(quint64 value)
{
    append(QString::number(value), false);
    return *this;
}

vlLog &vlLog::operator<<(float value)
{
    append(QString::number(double(value), 'g', 6), false);
    return *this;
}

vlLog &vlLog::operator<<(double value)
{
    append(QString::number(value, 'g', 6), false);
    return *this;
}

vlLog &vlLog::operator<<(const QString &text)
{
    append(text, false);
    return *this;
}

vlLog &vlLog::operator<<(const std::string &text)
{
    append(QString::fromLatin1(text.data(), qsizetype(text.size())), false);
    return *this;
}

vlLog &vorlynLog()
{
    return vlLog::Instance();
}

vlLog &vorlynLogWrite(const QString &text)
{
    vlLog &log = vlLog::Instance();
    log.beginLine(true);
    // An empty text only begins the line; the caller continues it with <<.
    if (!text.isEmpty()) {
        log.append(text, true);
        log.flush();
    }
    return log;
}

} // namespace vorlyn
