#ifndef VORLYN_TESTS_TRANSLATIONFOLDER_H
#define VORLYN_TESTS_TRANSLATIONFOLDER_H

// The "translations" folder beside the test program, filled with copies of the sample .qm files
// that the build compiled (VORLYN_TEST_QM_DIR) and removed again when the object goes.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

class TranslationFolder
{
public:
    TranslationFolder()
    {
        QDir(path()).removeRecursively();
        QDir().mkpath(path());
    }
    ~TranslationFolder() { QDir(path()).removeRecursively(); }
    TranslationFolder(const TranslationFolder &) = delete;
    TranslationFolder &operator=(const TranslationFolder &) = delete;

    static QString path()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    }

    // Copies the compiled sample <sample>.qm under the name <name> (the sample's own name when
    // empty).
    bool add(const QString &sample, const QString &name = QString()) const
    {
        const QString source
            = QStringLiteral(VORLYN_TEST_QM_DIR "/") + sample + QStringLiteral(".qm");
        const QString target
            = path() + QLatin1Char('/') + (name.isEmpty() ? sample + QStringLiteral(".qm") : name);
        return QFile::copy(source, target);
    }
    bool write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path() + QLatin1Char('/') + name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

#endif
