// Making the invite-friends address model, which reads every address book, over 5,000 vCard
// files, 5,000 cards of the mail client's address book and 5,000 cards of the system book,
// against the sqlite3 command selecting the same rows of both databases plus a raw read of the
// files. Prints the ratio.
#include "addressmodel.h"
#include "vorlynbench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int PersonCount = 5000;

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString systemBook()
{
    return dataHome() + QStringLiteral("/evolution/addressbook/system/contacts.db");
}

QString clientBook()
{
    return QDir::homePath() + QStringLiteral("/.thunderbird/p.default/abook.sqlite");
}

QString contactFolder()
{
    return dataHome() + QStringLiteral("/contacts");
}

QString vcard(int i, const char *kind)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%2-%1\r\nFN:First%1 Last%1\r\n"
                          "N:Last%1;First%1;;;\r\nEMAIL;TYPE=INTERNET:%2.person%1@example.org\r\n"
                          "TEL;TYPE=CELL:+49 170 %1\r\nNOTE:Met at the conference\\, table %1.\r\n"
                          "END:VCARD\r\n")
        .arg(i)
        .arg(QLatin1String(kind));
}

bool sqlite(const QString &file, const QByteArray &sql, QByteArray *output = nullptr)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { file });
    if (!process.waitForStarted(30000))
        return false;
    process.write(sql);
    process.closeWriteChannel();
    if (!process.waitForFinished(300000))
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitCode() == 0;
}

QByteArray quoted(const QString &text)
{
    return '\'' + text.toUtf8().replace('\'', "''") + '\'';
}

bool makeAddressBooks()
{
    QByteArray system = "CREATE TABLE folders (folder_id TEXT PRIMARY KEY, version INTEGER);\n"
                        "CREATE TABLE folder_id (uid TEXT PRIMARY KEY, Rev TEXT, file_as TEXT, "
                        "full_name TEXT, given_name TEXT, family_name TEXT, is_list INTEGER, "
                        "vcard TEXT, bdata TEXT);\nBEGIN;\n";
    QByteArray client = "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);\n"
                        "CREATE INDEX properties_card ON properties(card);\n"
                        "CREATE INDEX properties_name_value ON properties(name, value);\nBEGIN;\n";
    QDir().mkpath(contactFolder());
    for (int i = 0; i < PersonCount; ++i) {
        system += "INSERT INTO folder_id (uid, is_list, vcard) VALUES ('pas-id-" + QByteArray::number(i)
            + "', 0, " + quoted(vcard(i, "system")) + ");\n";
        const QByteArray card = quoted(QStringLiteral("card-%1").arg(i));
        const QString n = QString::number(i);
        client += "INSERT INTO properties VALUES (" + card + ", 'PrimaryEmail', "
            + quoted(QStringLiteral("client.person%1@example.org").arg(i)) + ");\n";
        client += "INSERT INTO properties VALUES (" + card + ", 'DisplayName', "
            + quoted(QStringLiteral("First%1 Last%1").arg(n)) + ");\n";
        client += "INSERT INTO properties VALUES (" + card + ", 'FirstName', "
            + quoted(QStringLiteral("First%1").arg(n)) + ");\n";
        client += "INSERT INTO properties VALUES (" + card + ", 'LastName', "
            + quoted(QStringLiteral("Last%1").arg(n)) + ");\n";
        client += "INSERT INTO properties VALUES (" + card + ", '_vCard', "
            + quoted(vcard(i, "client")) + ");\n";
        QFile file(contactFolder() + QStringLiteral("/%1.vcf").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(vcard(i, "file").toUtf8()) < 0)
            return false;
    }
    system += "COMMIT;\n";
    client += "COMMIT;\n";
    QDir().mkpath(QDir::homePath() + QStringLiteral("/.thunderbird"));
    QFile ini(QDir::homePath() + QStringLiteral("/.thunderbird/profiles.ini"));
    if (!ini.open(QIODevice::WriteOnly)
        || ini.write("[Profile0]\nName=default\nIsRelative=1\nPath=p.default\nDefault=1\n") < 0)
        return false;
    ini.close();
    return sqlite(systemBook(), system) && sqlite(clientBook(), client);
}

void addressModel(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        AddressModel model;
        rows = model.rowCount();
    }
    if (rows != 3 * PersonCount)
        state.SkipWithError("the model did not list every person");
    state.counters["rows"] = rows;
}
BENCHMARK(addressModel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void sqliteAndRawRead(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        QByteArray out;
        if (!sqlite(systemBook(), "SELECT vcard FROM folder_id;\n", &out))
            state.SkipWithError("sqlite3 failed");
        bytes += out.size();
        if (!sqlite(clientBook(), "SELECT card, name, value FROM properties ORDER BY rowid;\n", &out))
            state.SkipWithError("sqlite3 failed");
        bytes += out.size();
        const QDir folder(contactFolder());
        const QStringList files
            = folder.entryList({ QStringLiteral("*.vcf") }, QDir::Files, QDir::Name);
        for (const QString &name : files) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(sqliteAndRawRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(
        VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
    QApplication app(argc, argv);
    if (!makeAddressBooks()) {
        std::fprintf(stderr, "The address books could not be written\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double modelMs = reporter.realTime("addressModel");
    const double referenceMs = reporter.realTime("sqliteAndRawRead");
    if (modelMs > 0 && referenceMs > 0) {
        std::printf("reading 3 x %d persons: address model %.1f ms, sqlite3 command and raw file "
                    "read %.1f ms, ratio %.2f\n",
            PersonCount, modelMs, referenceMs, modelMs / referenceMs);
    }
    benchmark::Shutdown();
    return 0;
}
