#ifndef VORLYN_VLLOG_H
#define VORLYN_VLLOG_H

#include "vcore_export.h"

#include <QString>

#include <memory>
#include <string>

class QFile;

namespace vorlyn {

/*
 * A plain-text log file written line by line: a line is begun (optionally with the time of day),
 * values are appended with <<, and the line is ended with a carriage return and a line feed.
 * The text is written as Latin-1. The file is opened at setFileName() or at the first write
 * ("vorlynLog.log" in the working folder when no name was given) and stays open; writes are
 * buffered until flush(), appendLine() or vorlynLogWrite().
 *
 * No locking: one object must be used by one thread at a time. Instance() is not guarded either
 * and must be called once before other threads use it.
 */
class VCORE_EXPORT vlLog
{
public:
    vlLog();
    ~vlLog();

    vlLog(const vlLog &) = delete;
    vlLog &operator=(const vlLog &) = delete;

    // The process-wide log, made on the first call and never destroyed; throws the integer 0
    // when it cannot be made.
    static vlLog &Instance();

    void setFileName(QString name);
    QString fileName() const;

    void clear();
    void flush();

    void beginLine(bool withTime);
    void append(const QString &text, bool newLine);
    void endLine();
    void appendLine(const QString &text, bool withTime);

    vlLog &operator()(const QString &text);

    vlLog &operator<<(const char *text);
    vlLog &operator<<(char c);
    vlLog &operator<<(bool value);
    vlLog &operator<<(signed char value);
    vlLog &operator<<(short value);
    vlLog &operator<<(int value);
    vlLog &operator<<(qint64 value);
    vlLog &operator<<(unsigned char value);
    vlLog &operator<<(unsigned short value);
    vlLog &operator<<(unsigned int value);
    vlLog &operator<<(quint64 value);
    vlLog &operator<<(float value);
    vlLog &operator<<(double value);
    vlLog &operator<<(const QString &text);
    vlLog &operator<<(const std::string &text);

private:
    bool openFile();

    std::unique_ptr<QFile> m_file;
    static vlLog *_instance;
};

VCORE_EXPORT vlLog &vorlynLog();
VCORE_EXPORT vlLog &vorlynLogWrite(const QString &text);

} // namespace vorlyn

#endif
