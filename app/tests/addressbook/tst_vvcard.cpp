// The vCard reader on the texts other programs write: versions 2.1, 3.0 and 4.0, folded lines,
// quoted-printable values with soft line breaks, character sets, escapes and groups.

#include "vvcard.h"

#include <QtTest>

using namespace vorlyn;

class tst_VVCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsNameAndAddress_data();
    void readsNameAndAddress();
    void readsEveryCardInOrder();
    void keepsGroupsAndParameters();
    void unescapesByVersion_data();
    void unescapesByVersion();
    void readsBadInputWithoutLoss_data();
    void readsBadInputWithoutLoss();
};

void tst_VVCard::readsNameAndAddress_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QStringList>("name");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("3.0 CRLF") << QByteArray(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\n"
        "FN:Anna Berg\r\nEMAIL;TYPE=INTERNET:anna@example.org\r\n"
        "END:VCARD\r\n") << "anna@example.org"
                              << QStringList { "Berg", "Anna", "", "", "" } << "Anna Berg";
    QTest::newRow("4.0 LF, lower-case names")
        << QByteArray("begin:vcard\nversion:4.0\nn:Roth;Johanna;;;\nemail;pref=1:jo@example.org\n"
                      "end:vcard\n")
        << "jo@example.org" << QStringList { "Roth", "Johanna", "", "", "" } << QString();
    QTest::newRow("folded with blank and tab") << QByteArray(
        "BEGIN:VCARD\nVERSION:3.0\nEMAIL:anna.berg@exa\n mple.org\nN:Be\n\trg;An\n na\n"
        "END:VCARD\n") << "anna.berg@example.org"
                                               << QStringList { "Berg", "Anna" } << QString();
    QTest::newRow("2.1 quoted-printable Latin-1 with soft break")
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:"
                      "M=FCller;J=FC=\nrgen\nEMAIL;INTERNET:juergen@example.org\nEND:VCARD\n")
        << "juergen@example.org" << QStringList { u"Müller"_qs, u"Jürgen"_qs } << QString();
    QTest::newRow("2.1 bare QUOTED-PRINTABLE and UTF-8 charset") << QByteArray(
        "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8;QUOTED-PRINTABLE:"
        "=D0=9F=D1=91=D1=82=D1=80 =\r\nIvanov\r\nEMAIL;PREF;INTERNET:p@example.org\r\n"
        "END:VCARD\r\n") << "p@example.org" << QStringList() << u"Пётр Ivanov"_qs;
    QTest::newRow("2.1 Windows-1252 without charset")
        << QByteArray(
               "BEGIN:VCARD\nVERSION:2.1\nN:Gr\xfc\xdf;Zo\xeb\nEMAIL:z@example.org\nEND:VCARD\n")
        << "z@example.org" << QStringList { u"Grüß"_qs, u"Zoë"_qs } << QString();
    QTest::newRow("UTF-8 byte-order mark") << QByteArray(
        "\xEF\xBB\xBF"
        "BEGIN:VCARD\nVERSION:3.0\nN:\xC3\x96z;\xC3\x87\x61n\nEMAIL:c@example.org\nEND:VCARD\n")
                                           << "c@example.org" << QStringList { u"Öz"_qs, u"Çan"_qs }
                                           << QString();
    QTest::newRow("first EMAIL wins, grouped") << QByteArray(
        "BEGIN:VCARD\nVERSION:3.0\nitem1.EMAIL;type=INTERNET;type=pref:first@example.org\n"
        "EMAIL:second@example.org\nEND:VCARD\n")
                                               << "first@example.org" << QStringList() << QString();
    QTest::newRow("base64 value") << QByteArray("BEGIN:VCARD\nVERSION:3.0\nEMAIL;ENCODING=b:")
            + QByteArray("b@example.org").toBase64() + QByteArray("\nEND:VCARD\n")
                                  << "b@example.org" << QStringList() << QString();
    QTest::newRow("quoted parameter holding a colon")
        << QByteArray("BEGIN:VCARD\nVERSION:4.0\nEMAIL;LABEL=\"home: main;box\":q@example.org\n"
                      "END:VCARD\n")
        << "q@example.org" << QStringList() << QString();
}

void tst_VVCard::readsNameAndAddress()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, email);
    QFETCH(QStringList, name);
    QFETCH(QString, formatted);

    const QList<VVCard> cards = VVCard::parse(text);
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.at(0).text("EMAIL"), email);
    QCOMPARE(cards.at(0).components("N"), name);
    QCOMPARE(cards.at(0).text("FN"), formatted);
}

void tst_VVCard::readsEveryCardInOrder()
{
    // A nested 2.1 agent card is not a person of the file.
    const QByteArray text("junk before\nBEGIN:VCARD\nVERSION:2.1\nEMAIL:one@example.org\n"
                          "AGENT:\nBEGIN:VCARD\nEMAIL:agent@example.org\nEND:VCARD\n"
                          "FN:One\nEND:VCARD\n\nBEGIN:VCARD\nVERSION:3.0\nEMAIL:two@example.org\n"
                          "END:VCARD\nBEGIN:VCARD\nEMAIL:three@example.org\n");
    const QList<VVCard> cards = VVCard::parse(text);
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards.at(0).text("EMAIL"), u"one@example.org"_qs);
    QCOMPARE(cards.at(0).text("FN"), u"One"_qs);
    QCOMPARE(cards.at(0).version(), QByteArray("2.1"));
    QCOMPARE(cards.at(1).text("EMAIL"), u"two@example.org"_qs);
    // The last card has no end: what it holds is kept.
    QCOMPARE(cards.at(2).text("EMAIL"), u"three@example.org"_qs);
    QVERIFY(cards.at(2).version().isEmpty());
}

void tst_VVCard::keepsGroupsAndParameters()
{
    const QList<VVCard> cards = VVCard::parse("BEGIN:VCARD\nVERSION:3.0\nitem7.Email;Type=WORK,"
                                              "pref;X-Note=\"a;b\":w@example.org\nEND:VCARD\n");
    QCOMPARE(cards.size(), 1);
    const VVCard::Property *email = cards.at(0).property("EMAIL");
    QVERIFY(email);
    QCOMPARE(email->group, QByteArray("item7"));
    QCOMPARE(email->name, QByteArray("EMAIL"));
    const QList<QPair<QByteArray, QByteArray>> expected
        = { { "TYPE", "WORK,pref" }, { "X-NOTE", "a;b" } };
    QCOMPARE(email->parameters, expected);
    QCOMPARE(cards.at(0).property("TEL"), nullptr);
}

void tst_VVCard::unescapesByVersion_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("components");

    QTest::newRow("3.0") << QByteArray("3.0") << QByteArray(R"(a\,b\;c\\d\ne;f)") << "a,b;c\\d\ne;f"
                         << QStringList { "a,b;c\\d\ne", "f" };
    QTest::newRow("4.0 capital N")
        << QByteArray("4.0") << QByteArray(R"(x\Ny)") << "x\ny" << QStringList { "x\ny" };
    QTest::newRow("2.1 keeps backslashes") << QByteArray("2.1") << QByteArray(R"(C:\new\;x;y)")
                                           << "C:\\new;x;y" << QStringList { "C:\\new;x", "y" };
    QTest::newRow("trailing backslash")
        << QByteArray("3.0") << QByteArray(R"(end\)") << "end\\" << QStringList { "end\\" };
}

void tst_VVCard::unescapesByVersion()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    QFETCH(QStringList, components);

    const QList<VVCard> cards
        = VVCard::parse("BEGIN:VCARD\nVERSION:" + version + "\nNOTE:" + value + "\nEND:VCARD\n");
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.at(0).text("NOTE"), text);
    QCOMPARE(cards.at(0).components("NOTE"), components);
}

void tst_VVCard::readsBadInputWithoutLoss_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("email");

    QTest::newRow("empty") << QByteArray() << 0 << QString();
    QTest::newRow("no card") << QByteArray("EMAIL:a@example.org\n") << 0 << QString();
    QTest::newRow("lines without colon or name")
        << QByteArray("BEGIN:VCARD\nnonsense\n:value\n;x:y\nEMAIL:a@example.org\nEND:VCARD\n") << 1
        << "a@example.org";
    QTest::newRow("stray END") << QByteArray(
        "END:VCARD\nBEGIN:VCARD\nEMAIL:a@example.org\nEND:VCARD\n")
                               << 1 << "a@example.org";
    QTest::newRow("quoted-printable ends in =")
        << QByteArray("BEGIN:VCARD\nEMAIL;ENCODING=QUOTED-PRINTABLE:a=40example.org=") << 1
        << "a@example.org";
    QTest::newRow("bad quoted-printable escape kept")
        << QByteArray("BEGIN:VCARD\nEMAIL;ENCODING=QUOTED-PRINTABLE:a=4Gb=\nEND:VCARD\n") << 1
        << "a=4GbEND:VCARD";
    QTest::newRow("unknown charset falls back to UTF-8")
        << QByteArray("BEGIN:VCARD\nEMAIL;CHARSET=no-such-set:a@example.org\nEND:VCARD\n") << 1
        << "a@example.org";
    QTest::newRow("UTF-16 little endian") << (QByteArray("\xFF\xFE")
        + QByteArray(
            reinterpret_cast<const char *>(u"BEGIN:VCARD\r\nEMAIL:u@example.org\r\nEND:VCARD\r\n"),
            2 * 45)) << 1 << "u@example.org";
    QTest::newRow("unbalanced quote in head")
        << QByteArray("BEGIN:VCARD\nEMAIL;X=\"open:a@example.org\nEMAIL:b@example.org\nEND:VCARD\n")
        << 1 << "b@example.org";
}

void tst_VVCard::readsBadInputWithoutLoss()
{
    QFETCH(QByteArray, text);
    QFETCH(int, cards);
    QFETCH(QString, email);

    const QList<VVCard> read = VVCard::parse(text);
    QCOMPARE(read.size(), cards);
    if (cards)
        QCOMPARE(read.at(0).text("EMAIL"), email);
}

QTEST_MAIN(tst_VVCard)

#include "tst_vvcard.moc"
