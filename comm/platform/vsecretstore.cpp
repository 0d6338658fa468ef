#include "vsecretstore.h"

#include "vdebug.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

constexpr int VSecretStore_timeoutMs = 15000;

// Runs the job to its end; false when it did not finish in time.
bool VSecretStore_run(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&]() {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(VSecretStore_timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

// Runs a write job that has its key and data; false when the keyring did not take the secret.
bool VSecretStore_store(QKeychain::WritePasswordJob *job)
{
    if (!VSecretStore_run(job)) {
        VDEBUG("comm") << "The keyring did not answer a write in time";
        return false;
    }
    if (job->error() != QKeychain::NoError) {
        VDEBUG("comm") << "Cannot write to the keyring, the secret is not remembered:"
                       << job->errorString();
        return false;
    }
    return true;
}

} // namespace

namespace vorlyn {

QString VSecretStore::serviceName()
{
    return QStringLiteral("vorlyn");
}

bool VSecretStore::read(const QString &key, QByteArray *secret)
{
    secret->clear();
    QKeychain::ReadPasswordJob job(serviceName());
    job.setKey(key);
    if (!VSecretStore_run(&job)) {
        VDEBUG("comm") << "The keyring did not answer a read in time";
        return false;
    }
    if (job.error() == QKeychain::EntryNotFound)
        return false;
    if (job.error() != QKeychain::NoError) {
        VDEBUG("comm") << "Cannot read from the keyring:" << job.errorString();
        return false;
    }
    *secret = job.binaryData();
    return true;
}

bool VSecretStore::read(const QString &key, QString *secret)
{
    QByteArray bytes;
    const bool found = read(key, &bytes);
    *secret = QString::fromUtf8(bytes);
    return found;
}

bool VSecretStore::write(const QString &key, const QByteArray &secret)
{
    QKeychain::WritePasswordJob job(serviceName());
    job.setKey(key);
    job.setBinaryData(secret);
    return VSecretStore_store(&job);
}

bool VSecretStore::write(const QString &key, const QString &secret)
{
    // Text secrets are filed as text, as earlier versions filed them.
    QKeychain::WritePasswordJob job(serviceName());
    job.setKey(key);
    job.setTextData(secret);
    return VSecretStore_store(&job);
}

bool VSecretStore::remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(serviceName());
    job.setKey(key);
    if (!VSecretStore_run(&job)) {
        VDEBUG("comm") << "The keyring did not answer a removal in time";
        return false;
    }
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) {
        VDEBUG("comm") << "Cannot remove from the keyring:" << job.errorString();
        return false;
    }
    return true;
}

} // namespace vorlyn
