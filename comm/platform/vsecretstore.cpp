#include "vsecretstore.h"

#include "vdebug.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace vorlyn {

namespace {

const QString kSecretStoreService = QStringLiteral("vorlyn");

bool secretStoreRun(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() != QKeychain::NoError) {
        VDEBUG("comm") << "Secret store:" << job.errorString();
        return false;
    }
    return true;
}

} // namespace

bool VSecretStore::write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(kSecretStoreService);
    job.setKey(key);
    job.setTextData(secret);
    return secretStoreRun(job);
}

bool VSecretStore::read(const QString &key, QString *secret)
{
    QKeychain::ReadPasswordJob job(kSecretStoreService);
    job.setKey(key);
    if (!secretStoreRun(job))
        return false;
    *secret = job.textData();
    return true;
}

bool VSecretStore::remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(kSecretStoreService);
    job.setKey(key);
    return secretStoreRun(job);
}

} // namespace vorlyn
