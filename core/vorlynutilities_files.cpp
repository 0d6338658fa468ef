#include "vorlynutilities.h"

#include "vdebug.h"
#include "vdir.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPalette>
#include <QShortcut>
#include <QTextDocument>
#include <QTextOption>
#include <QThread>
#include <QWidget>

#include <cmath>

namespace vorlyn {

QTextDocument *VorlynUtilities::s_textDocument = nullptr;

namespace {

// The version caches; several threads may ask for the version at once.
struct VorlynUtilitiesVersion
{
    QMutex mutex;
    QString text;
    quint32 number = 0;
};

VorlynUtilitiesVersion &vorlynUtilitiesVersion()
{
    static VorlynUtilitiesVersion version;
    return version;
}

// Four parts, each (as an unsigned 16-bit number, 0 when it is none) below 255.
bool vorlynUtilitiesIsVersion(const QStringList &parts)
{
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (part.toUShort() >= 255)
            return false;
    }
    return true;
}

QTextDocument *vorlynUtilitiesTextDocument(QTextDocument *&document)
{
    if (!document)
        document = new QTextDocument; // shared by every call, lives until the process ends
    return document;
}

} // namespace

QByteArray VorlynUtilities::readFile(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        VDEBUG("core") << "Cannot read" << path << file.errorString();
        return QByteArray();
    }
    return file.readAll();
}

bool VorlynUtilities::writeFile(QString path, QByteArray data)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
        VDEBUG("core") << "Cannot create folder" << folder;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Truncate)) {
        VDEBUG("core") << "Cannot write" << path << file.errorString();
        return false;
    }
    if (file.write(data) != data.size())
        VDEBUG("core") << "Cannot write all of" << path << file.errorString();
    file.close();
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}

bool VorlynUtilities::createEmptyFile(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Truncate)) {
        VDEBUG("core") << "Cannot create" << path << file.errorString();
        return false;
    }
    // Writing a byte and cutting it off again gives an existing file a fresh modification time.
    file.write("\x17", 1);
    file.resize(0);
    file.close();
    const QFileInfo created(path);
    return created.exists() && created.size() == 0;
}

bool VorlynUtilities::recursiveRemoveDir(QDir dir)
{
    if (!dir.exists())
        return true;

    bool result = true;
    const QFileInfoList entries
        = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        // A link is removed as a link: following one into a folder elsewhere would empty that
        // folder too.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!recursiveRemoveDir(QDir(entry.absoluteFilePath())))
                result = false;
        } else if (!QFile::remove(entry.absoluteFilePath())) {
            VDEBUG("core") << "Cannot remove" << entry.absoluteFilePath();
            result = false;
        }
    }
    if (!dir.rmdir(dir.absolutePath())) {
        VDEBUG("core") << "Cannot remove folder" << dir.absolutePath();
        result = false;
    }
    return result;
}

QString VorlynUtilities::vorlynVersionString()
{
    VorlynUtilitiesVersion &version = vorlynUtilitiesVersion();
    QMutexLocker locker(&version.mutex);
    if (!version.text.isEmpty())
        return version.text;

    QFile file(VDir::applicationSharedDataPath() + QStringLiteral("/version.vrs"));
    if (file.exists() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString text = QString::fromUtf8(file.readAll());
        if (vorlynUtilitiesIsVersion(text.split(QLatin1Char('.'), Qt::SkipEmptyParts))) {
            version.text = text;
            return version.text;
        }
        VDEBUG("core") << "No valid version in" << file.fileName();
    }
    return QStringLiteral("0.0.0.0");
}

unsigned int VorlynUtilities::vorlynVersionNumber()
{
    {
        VorlynUtilitiesVersion &version = vorlynUtilitiesVersion();
        QMutexLocker locker(&version.mutex);
        if (version.number != 0)
            return version.number;
    }
    const QStringList parts = vorlynVersionString().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (!vorlynUtilitiesIsVersion(parts))
        return 0;
    quint32 number = 0;
    for (const QString &part : parts)
        number = (number << 8) + part.toUShort();

    VorlynUtilitiesVersion &version = vorlynUtilitiesVersion();
    QMutexLocker locker(&version.mutex);
    version.number = number;
    return number;
}

QString VorlynUtilities::supportedImageFormatsFilter()
{
    QStringList patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    return patterns.join(QLatin1Char(' '));
}

bool VorlynUtilities::isSupportedImageFile(QFileInfo file)
{
    const QString suffix = file.suffix().toLower();
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats) {
        if (QString::fromLatin1(format).toLower() == suffix)
            return true;
    }
    return false;
}

QSize VorlynUtilities::sizeOfHtmlText(QString text, QFont font, Qt::Alignment alignment, int width)
{
    // Plain text is measured without a width. Word wrap without a width would break the text at
    // every word and measure a column of single words; each line of the text is one line here.
    if (!Qt::mightBeRichText(text))
        return QFontMetrics(font).size(Qt::TextShowMnemonic, text);

    QTextDocument *document = vorlynUtilitiesTextDocument(s_textDocument);
    document->setHtml(text);
    document->setDefaultFont(font);
    document->setPageSize(width >= 0 ? QSizeF(width, 32768) : QSizeF(-1, -1));
    document->setDefaultTextOption(QTextOption(alignment));
    return document->size().toSize();
}

void VorlynUtilities::drawHtmlText(
    QPainter *painter, QString text, QRect rect, Qt::Alignment alignment, const QPalette &palette)
{
    if (!Qt::mightBeRichText(text)) {
        painter->save();
        painter->setPen(palette.color(palette.currentColorGroup(), QPalette::Text));
        painter->drawText(rect, int(alignment) | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
        painter->restore();
        return;
    }

    QTextDocument *document = vorlynUtilitiesTextDocument(s_textDocument);
    document->setHtml(text);
    document->setDefaultFont(painter->font());
    document->setPageSize(QSizeF(rect.width(), rect.height()));
    document->setDefaultTextOption(QTextOption(alignment));

    const int height = int(document->size().height());
    if (alignment & Qt::AlignVCenter) {
        rect.setTop(rect.top() + (rect.height() - height) / 2);
        rect.setBottom(rect.top() + height);
    }
    if (alignment & Qt::AlignBottom)
        rect.setTop(rect.bottom() - height);

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    context.clip = QRectF(0, 0, rect.width(), rect.height());
    painter->save();
    painter->translate(rect.left(), rect.top());
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

void VorlynUtilities::closeViaEscKey(QWidget *widget, const char *slot)
{
    if (!widget)
        return;
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), widget);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, SIGNAL(activated()), widget, slot ? slot : SLOT(close()));
}

double VorlynUtilities::vectorLength2d(QPointF v)
{
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

double VorlynUtilities::vectorLength2d(QPoint v)
{
    return vectorLength2d(QPointF(v));
}

double VorlynUtilities::vectorLength2d(QPointF a, QPointF b)
{
    return vectorLength2d(b - a);
}

double VorlynUtilities::vectorLength2d(QPoint a, QPoint b)
{
    return vectorLength2d(QPointF(b - a));
}

double VorlynUtilities::vectorAngle2d(QPointF v)
{
    const double up = -v.y(); // y grows downwards on screen
    double angle = std::asin(up / vectorLength2d(v)) * 180.0 / 3.141592653589793;
    if (v.x() < 0)
        angle = 180.0 - std::fabs(angle);
    return up < 0 ? 360.0 - std::fabs(angle) : angle;
}

double VorlynUtilities::vectorAngle2d(QPoint v)
{
    return vectorAngle2d(QPointF(v));
}

double VorlynUtilities::vectorAngle2d(QPointF a, QPointF b)
{
    return vectorAngle2d(b - a);
}

double VorlynUtilities::vectorAngle2d(QPoint a, QPoint b)
{
    return vectorAngle2d(QPointF(b - a));
}

void VorlynUtilities::sleep(unsigned long seconds)
{
    QThread::sleep(seconds);
}

void VorlynUtilities::msleep(unsigned long milliseconds)
{
    QThread::msleep(milliseconds);
}

void VorlynUtilities::usleep(unsigned long microseconds)
{
    QThread::usleep(microseconds);
}

} // namespace vorlyn
