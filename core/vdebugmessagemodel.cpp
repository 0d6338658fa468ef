#include "vdebugmessagemodel.h"

#include "vdebug.h"
#include "vdir.h"
#include "vsettings.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>
#include <QTime>

namespace vorlyn {

// One message as the model keeps it. Source fields stay empty for module "qt".
struct DebugMessage
{
    int id = 0;
    QString message;
    QString module;
    QString time;
    int type = 0;
    QString mode;
    QString toolTip;
    QString file;
    QString line;
    QString function;
};

namespace {

constexpr int debugMessageModelInsertInterval = 1500;
constexpr int debugMessageModelColumns = 8;

const char debugMessageModelStyleSheet[] = "https://www.vorlynnetworks.com/debug/standard.xsl";
const char debugMessageModelClosingTag[] = "</logentries>";

QString debugMessageModelLogFile()
{
    return VDir::logDataPath(true) + QStringLiteral("/vorlyn.log.xml");
}

QString debugMessageModelLastLogFile()
{
    return VDir::logDataPath(true) + QStringLiteral("/vorlyn_last.log.xml");
}

// Characters that XML 1.0 does not allow anywhere in a document (control characters other than
// tab, line feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF) become U+FFFD, so
// that whatever a message holds the log stays well-formed.
QString debugMessageModelXmlCharacters(const QString &text)
{
    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            result.append(c);
            result.append(text.at(++i));
        } else if ((u < 0x20 && u != 0x09 && u != 0x0a && u != 0x0d) || c.isSurrogate()
            || u == 0xfffe || u == 0xffff) {
            result.append(QChar(QChar::ReplacementCharacter));
        } else {
            result.append(c);
        }
    }
    return result;
}

// The text of a CDATA section: a "]]>" inside it would end the section, so the section is
// closed after "]]" and a new one opened before ">"; a reader gets the text back unchanged.
QString debugMessageModelCData(const QString &text)
{
    QString result = debugMessageModelXmlCharacters(text);
    result.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return result;
}

QString debugMessageModelMode(int type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug");
    case QtWarningMsg:
        return QStringLiteral("Warning");
    case QtCriticalMsg:
        return QStringLiteral("Critical error");
    case QtFatalMsg:
        return QStringLiteral("Fatal error");
    case QtInfoMsg:
        return QStringLiteral("Info");
    }
    return QString();
}

QColor debugMessageModelColour(int type)
{
    switch (type) {
    case QtWarningMsg:
        return QColor(255, 128, 0);
    case QtCriticalMsg:
    case QtFatalMsg:
        return QColor(Qt::red);
    }
    return QColor(Qt::black);
}

} // namespace

QPointer<VDebugMessageModel> VDebugMessageModel::m_instance;
QMutex VDebugMessageModel::m_mutex;
VDebugMessageModel *VDebugMessageModel::s_handlerModel = nullptr;
QtMessageHandler VDebugMessageModel::s_previousHandler = nullptr;

VDebugMessageModel *VDebugMessageModel::instance()
{
    if (!m_instance)
        m_instance = new VDebugMessageModel(QCoreApplication::instance());
    return m_instance;
}

VDebugMessageModel::VDebugMessageModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    m_clock.start();
    m_deferredInsertTimer.setInterval(debugMessageModelInsertInterval);
    connect(&m_deferredInsertTimer, &QTimer::timeout, this,
        &VDebugMessageModel::soonDeferredInsertTimerTimeout);

    const QString lastModule = VSettings(QStringLiteral("debuggingwidget"), ProgramScope)
                                   .value(QStringLiteral("last modulname"))
                                   .toString();
    if (!lastModule.isEmpty()) {
        m_moduleList.append(lastModule);
        m_moduleList.sort();
    }

    // Keep the previous run's log; the new one starts empty.
    const QString logFile = debugMessageModelLogFile();
    const QString lastLogFile = debugMessageModelLastLogFile();
    if (QFile::exists(logFile)) {
        if (QFile::exists(lastLogFile))
            QFile::remove(lastLogFile);
        if (!QFile::rename(logFile, lastLogFile))
            QFile::copy(logFile, lastLogFile);
        if (QFile::exists(lastLogFile))
            QFile::setPermissions(lastLogFile, QFile::ReadOwner | QFile::WriteOwner);
    }

    // The log holds whatever the program writes, personal data included: private to the user.
    m_logFile.setFileName(logFile);
    if (m_logFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text,
            QFile::ReadOwner | QFile::WriteOwner)) {
        m_logFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QString header = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                              "<?xml-stylesheet type=\"text/xsl\" href=\"%1\"?>\n"
                                              "<logentries>\n%2")
                                   .arg(QLatin1String(debugMessageModelStyleSheet),
                                       QLatin1String(debugMessageModelClosingTag));
        m_logFile.write(header.toUtf8());
        m_logFile.flush();
    } else {
        // Said before the handler is installed, so it reaches the console.
        VDEBUG("core") << "Cannot open the debug log" << logFile << m_logFile.errorString();
    }

    connect(this, &VDebugMessageModel::atNewMessage, this,
        &VDebugMessageModel::soonNewMessageEmited, Qt::QueuedConnection);

    QMutexLocker lock(&m_mutex);
    s_handlerModel = this;
    s_previousHandler = qInstallMessageHandler(messageHandler);
}

VDebugMessageModel::~VDebugMessageModel()
{
    QMutexLocker lock(&m_mutex);
    if (s_handlerModel == this) {
        qInstallMessageHandler(s_previousHandler);
        s_handlerModel = nullptr;
    }
}

void VDebugMessageModel::messageHandler(
    QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QtMessageHandler forwardTo = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (s_handlerModel) {
            const int time = int(s_handlerModel->m_clock.elapsed());
            emit s_handlerModel->atNewMessage(text, int(type), time);
        }
        // Qt ends the process right after a fatal message, before the model's thread could log
        // it; the previous handler shows it at once. A message that races with the model's
        // destruction goes there too.
        if (type == QtFatalMsg || !s_handlerModel)
            forwardTo = s_previousHandler;
    }
    if (forwardTo)
        forwardTo(type, context, text);
}

void VDebugMessageModel::soonNewMessageEmited(const QString &text, int type, int time)
{
    auto message = std::make_unique<DebugMessage>();
    message->id = m_nextId++;
    message->type = type;

    if (text.startsWith(QLatin1String("VDEBUG"))) {
        QStringList pieces = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        pieces.removeFirst();
        // A line with fewer fields leaves the missing ones empty.
        auto take = [&pieces]() { return pieces.isEmpty() ? QString() : pieces.takeFirst(); };
        message->module = take();
        message->file = take();
        message->function = take();
        message->line = take();
        message->message = pieces.join(QLatin1Char(' '));
    } else {
        message->module = QStringLiteral("qt");
        message->message = text;
    }

    writeLogLine(*message, time);

    if (!m_modelFunctionalityEnabled)
        return;

    message->time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    message->mode = debugMessageModelMode(type);
    if (!message->file.isEmpty())
        message->toolTip
            = QStringLiteral("%1 - %2 %3: %4  ")
                  .arg(message->module, message->file, message->line, message->function);

    if (!m_moduleList.contains(message->module)) {
        m_moduleList.append(message->module);
        m_moduleList.sort();
        emit moduleAdded(message->module);
    }

    m_messages.push_back(std::move(message));
    if (!m_deferredInsertTimer.isActive())
        m_deferredInsertTimer.start();
}

void VDebugMessageModel::writeLogLine(const DebugMessage &message, int time)
{
    if (!m_logFile.isOpen())
        return;
    const QString line = QLatin1String("\t<le id=\"") + QString::number(message.id)
        + QLatin1String("\" ty=\"") + QString::number(message.type) + QLatin1String("\" ti=\"")
        + QString::number(time) + QLatin1String("\" mo=\"") + convertStringForXml(message.module)
        + QLatin1String("\" fi=\"") + convertStringForXml(message.file) + QLatin1String("\" li=\"")
        + convertStringForXml(message.line) + QLatin1String("\" fu=\"")
        + convertStringForXml(message.function) + QLatin1String("\"><![CDATA[")
        + debugMessageModelCData(message.message) + QLatin1String("]]></le>\n")
        + QLatin1String(debugMessageModelClosingTag);
    // Write over the closing tag, so that the file is a whole document after every message.
    m_logFile.seek(m_logFile.size() - qint64(sizeof(debugMessageModelClosingTag) - 1));
    m_logFile.write(line.toUtf8());
    m_logFile.flush();
}

QString VDebugMessageModel::convertStringForXml(const QString &text)
{
    QString result = debugMessageModelXmlCharacters(text);
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return result;
}

void VDebugMessageModel::soonDeferredInsertTimerTimeout()
{
    m_deferredInsertTimer.stop();
    const int count = int(m_messages.size());
    if (count <= m_shownRows)
        return;
    beginInsertRows(QModelIndex(), m_shownRows, count - 1);
    m_shownRows = count;
    endInsertRows();
}

bool VDebugMessageModel::isModelFunctionalityEnabled() const
{
    return m_modelFunctionalityEnabled;
}

void VDebugMessageModel::setModelFunctionalityEnabled(bool enabled)
{
    m_modelFunctionalityEnabled = enabled;
}

QStringList VDebugMessageModel::moduleList() const
{
    return m_moduleList;
}

void VDebugMessageModel::setDeferredInsertInterval(int msec)
{
    m_deferredInsertTimer.setInterval(msec);
}

int VDebugMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownRows;
}

int VDebugMessageModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : debugMessageModelColumns;
}

QVariant VDebugMessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() < 0
        || index.row() >= m_shownRows || index.column() < 0
        || index.column() >= debugMessageModelColumns)
        return QVariant();
    const DebugMessage &message = *m_messages.at(size_t(index.row()));

    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return message.id;
        case 1:
            return message.time;
        case 2:
            return message.mode;
        case 3:
            return message.module;
        case 4:
            return message.file;
        case 5:
            return message.line;
        case 6:
            return message.function;
        case 7:
            return message.message;
        }
        break;
    case Qt::ToolTipRole:
        if (!message.toolTip.isEmpty())
            return message.toolTip;
        break;
    case Qt::ForegroundRole:
        return debugMessageModelColour(message.type);
    }
    return QVariant();
}

QVariant VDebugMessageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return QStringLiteral("id");
    case 1:
        return QStringLiteral("time");
    case 2:
        return QStringLiteral("mode");
    case 3:
        return QStringLiteral("module");
    case 4:
        return QStringLiteral("file");
    case 5:
        return QStringLiteral("line");
    case 6:
        return QStringLiteral("function");
    case 7:
        return QStringLiteral("message");
    }
    return QVariant();
}

Qt::ItemFlags VDebugMessageModel::flags(const QModelIndex &index) const
{
    // The root is no item: item views and proxies expect no flags for it.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

} // namespace vorlyn
