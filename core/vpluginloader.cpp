#include "vpluginloader.h"

#include "vdebug.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace vorlyn {

namespace {

// A signature word is a few hundred hex digits; nothing beyond this is read of a ".info" file.
constexpr qint64 VPluginLoaderMaxInfoSize = 64 * 1024;

/*
 * Verified plug-in bytes are written to a private copy, and Qt loads that copy. Verifying the
 * file and then handing its path to Qt would leave a gap in which the file could be swapped or
 * rewritten; an open descriptor does not close it either, because the file's content can still
 * change under it. A memfd would be ideal, but QPluginLoader resolves the path it is given to a
 * canonical file name, which for "/proc/self/fd/N" is no openable path. So the copy lies in a
 * folder of our own (0700, in the user's runtime folder), named by the SHA-256 of the bytes:
 * loading the same plug-in twice gives the same path, so Qt shares one library as usual. Only
 * our own user can reach the folder, and that user could change the running process anyway.
 * The folder is removed when the process ends; loaded libraries stay mapped.
 */
class VPluginLoaderCopies
{
public:
    QString place(const QString &fileName, const QByteArray &content)
    {
        QMutexLocker locker(&m_mutex);
        if (!m_dir) {
            QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
            if (base.isEmpty())
                base = QDir::tempPath();
            m_dir
                = std::make_unique<QTemporaryDir>(base + QStringLiteral("/vorlyn-plugins-XXXXXX"));
            // Removed while Qt still runs: at exit, Qt's own file system state may be gone
            // before this object.
            qAddPostRoutine(&VPluginLoaderCopies::removeAtApplicationEnd);
        }
        if (!m_dir->isValid()) {
            VDEBUG("core") << "Cannot make the private plug-in folder:" << m_dir->errorString();
            return QString();
        }
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
        const QString folder = m_dir->filePath(digest);
        const QString copy = folder + QLatin1Char('/') + QFileInfo(fileName).fileName();
        if (QFileInfo::exists(copy))
            return copy;
        if (!QDir().mkpath(folder)) {
            VDEBUG("core") << "Cannot make the private plug-in folder" << folder;
            return QString();
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Written aside and renamed: a copy that exists is always complete.
        const QString part = copy + QStringLiteral(".part");
        QFile out(part);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(content) != content.size() || !out.flush()) {
            VDEBUG("core") << "Cannot write the private plug-in copy" << part << out.errorString();
            out.remove();
            return QString();
        }
        out.close();
        QFile::setPermissions(part, QFile::ReadOwner | QFile::ExeOwner);
        if (!QFile::rename(part, copy)) {
            VDEBUG("core") << "Cannot rename the private plug-in copy" << part;
            QFile::remove(part);
            return QString();
        }
        return copy;
    }

    void remove()
    {
        QMutexLocker locker(&m_mutex);
        m_dir.reset();
    }

    static void removeAtApplicationEnd();

private:
    QMutex m_mutex;
    std::unique_ptr<QTemporaryDir> m_dir; // guarded by m_mutex
};

Q_GLOBAL_STATIC(VPluginLoaderCopies, vpluginLoaderCopies)

void VPluginLoaderCopies::removeAtApplicationEnd()
{
    if (!vpluginLoaderCopies.isDestroyed())
        vpluginLoaderCopies()->remove();
}

// The first blank-separated word; QByteArray::fromHex skips bad digits silently, so the word
// must be hexadecimal through and through.
QByteArray vpluginLoaderSignature(const QByteArray &infoText)
{
    const QByteArray text = infoText.trimmed();
    qsizetype end = 0;
    while (end < text.size() && !QChar::isSpace(uchar(text.at(end))))
        ++end;
    const QByteArray word = text.left(end);
    if (word.isEmpty() || word.size() % 2 != 0)
        return QByteArray();
    for (const char c : word) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return QByteArray();
    }
    return QByteArray::fromHex(word);
}

bool vpluginLoaderVerify(
    const QByteArray &publicKeyPem, const QByteArray &signature, const QByteArray &content)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size())), &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool good = false;
    if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) {
        VDEBUG("core") << "The built-in plug-in key is not a usable RSA public key";
    } else if (ctx) {
        EVP_PKEY_CTX *keyContext = nullptr;
        good = EVP_DigestVerifyInit_ex(
                   ctx.get(), &keyContext, "SHA256", nullptr, nullptr, key.get(), nullptr)
                == 1
            && EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) > 0
            && EVP_DigestVerify(ctx.get(),
                   reinterpret_cast<const unsigned char *>(signature.constData()),
                   size_t(signature.size()),
                   reinterpret_cast<const unsigned char *>(content.constData()),
                   size_t(content.size()))
                == 1;
    }
    // Leave no failure behind in this thread's error queue for other OpenSSL users.
    ERR_clear_error();
    return good;
}

} // namespace

VPluginLoader::VPluginLoader(QObject *parent)
    : QObject(parent)
    , m_loader(new QPluginLoader(this))
{ }

VPluginLoader::VPluginLoader(const QString &fileName, QObject *parent)
    : VPluginLoader(parent)
{
    setFileName(fileName);
}

VPluginLoader::~VPluginLoader() = default;

bool VPluginLoader::check(const QString &fileName, QByteArray *content)
{
    QFile plugin(fileName);
    if (!plugin.open(QIODevice::ReadOnly)) {
        VDEBUG("core") << "Plug-in refused, cannot read it:" << fileName;
        return false;
    }
    const QByteArray bytes = plugin.readAll();
    plugin.close();

    QFile info(fileName + QStringLiteral(".info"));
    if (!info.open(QIODevice::ReadOnly)) {
        VDEBUG("core") << "Plug-in refused, no signature file:" << info.fileName();
        return false;
    }
    const QByteArray signature = vpluginLoaderSignature(info.read(VPluginLoaderMaxInfoSize));
    if (signature.isEmpty()) {
        VDEBUG("core") << "Plug-in refused, no hexadecimal signature in" << info.fileName();
        return false;
    }

    QFile keyFile(QStringLiteral(":/keypublic.pem"));
    if (!keyFile.open(QIODevice::ReadOnly)) {
        VDEBUG("core") << "Plug-in refused, the built-in public key is missing";
        return false;
    }
    if (!vpluginLoaderVerify(keyFile.readAll(), signature, bytes)) {
        VDEBUG("core") << "Plug-in refused, bad signature:" << fileName;
        return false;
    }
    *content = bytes;
    return true;
}

void VPluginLoader::setFileName(const QString &fileName)
{
    QByteArray content;
    if (!check(fileName, &content))
        return;
    const QString copy = vpluginLoaderCopies()->place(fileName, content);
    if (copy.isEmpty())
        return;
    m_loader->setFileName(copy);
    m_fileName = QFileInfo(fileName).canonicalFilePath();
}

QString VPluginLoader::fileName() const
{
    return m_fileName;
}

QObject *VPluginLoader::instance()
{
    return m_loader->instance();
}

QString VPluginLoader::errorString() const
{
    return m_loader->errorString();
}

bool VPluginLoader::load()
{
    return m_loader->load();
}

bool VPluginLoader::unload()
{
    return m_loader->unload();
}

bool VPluginLoader::isLoaded() const
{
    return m_loader->isLoaded();
}

QLibrary::LoadHints VPluginLoader::loadHints() const
{
    return m_loader->loadHints();
}

void VPluginLoader::setLoadHints(QLibrary::LoadHints loadHints)
{
    m_loader->setLoadHints(loadHints);
}

QObjectList VPluginLoader::staticInstances()
{
    return QPluginLoader::staticInstances();
}

} // namespace vorlyn
