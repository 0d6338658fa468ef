#include "vorlynutilities.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>

#include <limits>

using namespace vorlyn;

class tst_VorlynUtilitiesText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void convertToPlainText_data();
    void convertToPlainText();
    void replaceAreaInString_data();
    void replaceAreaInString();
    void stringBetweenIgnoresTheOrder();
    void replaceMatchesOfRegExp_data();
    void replaceMatchesOfRegExp();
    void fetchFromRegExp_data();
    void fetchFromRegExp();
    void fetchAllFromRegExp_data();
    void fetchAllFromRegExp();
    void isMatchingRegExp_data();
    void isMatchingRegExp();
    void trimming_data();
    void trimming();
    void isEmail_data();
    void isEmail();
    void isPhoneNum_data();
    void isPhoneNum();
    void isCreditcardNum_data();
    void isCreditcardNum();
    void isNumber_data();
    void isNumber();
    void intToStrIgnoresTheLocale_data();
    void intToStrIgnoresTheLocale();
    void fileSizeAsString_data();
    void fileSizeAsString();
    void humanReadableAgeOfRecentMoments_data();
    void humanReadableAgeOfRecentMoments();
    void humanReadableAgeOfOlderMoments_data();
    void humanReadableAgeOfOlderMoments();
    void ageInYearsCountsFullYears_data();
    void ageInYearsCountsFullYears();
    void sortLocaleAware();
    void layoutDirectionOfText_data();
    void layoutDirectionOfText();
};

void tst_VorlynUtilitiesText::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_VorlynUtilitiesText::convertToPlainText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");

    QTest::newRow("source line break joins") << "one\ntwo"
                                             << "onetwo";
    QTest::newRow("all kinds of source breaks") << "a\n\rb\r\nc\rd"
                                                << "abcd";
    QTest::newRow("br tags") << "one<br>two<br />three"
                             << "one\ntwo\nthree";
    QTest::newRow("capital BR is only a tag") << "one<BR>two"
                                              << "onetwo";
    QTest::newRow("paragraphs") << "<p>one</p><p>two</p>"
                                << "one\ntwo";
    QTest::newRow("tags removed one by one") << "<b>bold</b> and <i>it</i>"
                                             << "bold and it";
    QTest::newRow("entities") << "&lt;a&gt; &quot;b&quot; &apos;c&apos; &amp;"
                              << "<a> \"b\" 'c' &";
    QTest::newRow("ampersand entity last") << "&amp;lt;"
                                           << "&lt;";
}

void tst_VorlynUtilitiesText::convertToPlainText()
{
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QCOMPARE(VorlynUtilities::convertToPlainText(html), plain);
}

void tst_VorlynUtilitiesText::replaceAreaInString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two areas removed") << "a[x]b[y]c"
                                       << "["
                                       << "]" << QString() << true << "abc";
    QTest::newRow("each area ends at the first end") << "keep <!--one--> mid <!--two--> end"
                                                     << "<!--"
                                                     << "-->"
                                                     << "#" << true << "keep # mid # end";
    QTest::newRow("areas span line breaks") << "a{\n\n}b"
                                            << "{"
                                            << "}"
                                            << "-" << true << "a-b";
    QTest::newRow("begin and end are literal") << "x.*(y)z"
                                               << ".*("
                                               << ")"
                                               << "!" << true << "x!z";
    QTest::newRow("case insensitive") << "a<B>x</B>c"
                                      << "<b>"
                                      << "</b>"
                                      << "" << false << "ac";
    QTest::newRow("case sensitive") << "a<B>x</B>c"
                                    << "<b>"
                                    << "</b>"
                                    << "" << true << "a<B>x</B>c";
    QTest::newRow("no end") << "a[x"
                            << "["
                            << "]"
                            << "" << true << "a[x";
}

void tst_VorlynUtilitiesText::replaceAreaInString()
{
    QFETCH(QString, text);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, replacement);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, expected);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QCOMPARE(VorlynUtilities::replaceAreaInString(text, begin, end, replacement, cs), expected);
    if (replacement.isEmpty())
        QCOMPARE(VorlynUtilities::removeAreaInString(text, begin, end, cs), expected);
}

void tst_VorlynUtilitiesText::stringBetweenIgnoresTheOrder()
{
    const QString text = QStringLiteral("0123456789");
    QCOMPARE(VorlynUtilities::stringBetween(text, 2, 5), QStringLiteral("234"));
    QCOMPARE(VorlynUtilities::stringBetween(text, 5, 2), QStringLiteral("234"));
    QCOMPARE(VorlynUtilities::stringBetween(text, 4, 4), QString());
    QCOMPARE(VorlynUtilities::stringBetween(text, 8, 20), QStringLiteral("89"));
}

void tst_VorlynUtilitiesText::replaceMatchesOfRegExp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("greedy");
    QTest::addColumn<QString>("expected");

    QTest::newRow("captures") << "John Smith"
                              << "(\\w+) (\\w+)"
                              << "\\2, \\1" << true << true << "Smith, John";
    QTest::newRow("greedy") << "<a><b>"
                            << "<.*>"
                            << "X" << true << true << "X";
    QTest::newRow("minimal") << "<a><b>"
                             << "<.*>"
                             << "X" << true << false << "XX";
    QTest::newRow("case insensitive") << "aAa"
                                      << "a"
                                      << "-" << false << true << "---";
    QTest::newRow("invalid pattern matches nothing") << "abc"
                                                     << "(?<n>b)"
                                                     << "-" << true << true << "abc";
}

void tst_VorlynUtilitiesText::replaceMatchesOfRegExp()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, greedy);
    QFETCH(QString, expected);
    QCOMPARE(VorlynUtilities::replaceMatchesOfRegExp(text, pattern, replacement,
                 caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, greedy),
        expected);
}

void tst_VorlynUtilitiesText::fetchFromRegExp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("found");

    QTest::newRow("first") << "a1 b22 c333"
                           << "\\d+" << 0 << "1" << true;
    QTest::newRow("third") << "a1 b22 c333"
                           << "\\d+" << 2 << "333" << true;
    QTest::newRow("only one match") << "a1"
                                    << "\\d+" << 1 << QString() << false;
    QTest::newRow("negative index") << "a1"
                                    << "\\d+" << -1 << QString() << false;
    QTest::newRow("searches go on after a match") << "aaaa"
                                                  << "aa" << 1 << "aa" << true;
}

void tst_VorlynUtilitiesText::fetchFromRegExp()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QFETCH(bool, found);
    bool ok = !found;
    QCOMPARE(VorlynUtilities::fetchFromRegExp(text, pattern, Qt::CaseSensitive, true, index, &ok),
        expected);
    QCOMPARE(ok, found);
    // ok may be null
    QCOMPARE(
        VorlynUtilities::fetchFromRegExp(text, pattern, Qt::CaseSensitive, true, index, nullptr),
        expected);
}

void tst_VorlynUtilitiesText::fetchAllFromRegExp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("greedy");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("numbers") << "a1 b22 c333"
                             << "\\d+" << true << QStringList { "1", "22", "333" };
    QTest::newRow("minimal") << "<a><b>"
                             << "<.*>" << false << QStringList { "<a>", "<b>" };
    QTest::newRow("none") << "abc"
                          << "\\d" << true << QStringList();
    // A pattern that matches the empty text must still come to an end.
    QTest::newRow("empty matches") << "ab1"
                                   << "\\d*" << true << QStringList { "", "", "1", "" };
}

void tst_VorlynUtilitiesText::fetchAllFromRegExp()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, greedy);
    QFETCH(QStringList, expected);
    QCOMPARE(
        VorlynUtilities::fetchAllFromRegExp(text, pattern, Qt::CaseSensitive, greedy), expected);
}

void tst_VorlynUtilitiesText::isMatchingRegExp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");

    QTest::newRow("whole text") << "abc"
                                << "a.c" << true;
    QTest::newRow("anchors removed") << "abc"
                                     << "^a.c$" << true;
    QTest::newRow("part only") << "abcd"
                               << "a.c" << false;
    QTest::newRow("case sensitive") << "ABC"
                                    << "abc" << false;
    QTest::newRow("alternatives cover all") << "ab"
                                            << "a|ab" << true;
    QTest::newRow("dot takes a line break") << "a\nc"
                                            << "a.c" << true;
    QTest::newRow("invalid pattern") << "a"
                                     << "(?<x>a)" << false;
}

void tst_VorlynUtilitiesText::isMatchingRegExp()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(VorlynUtilities::isMatchingRegExp(text, pattern), matches);
}

void tst_VorlynUtilitiesText::trimming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("withoutLastSlash");

    QTest::newRow("two at the end") << "/a/b//"
                                    << "a/b"
                                    << "/a/b";
    QTest::newRow("backslashes") << "\\\\a\\b\\"
                                 << "a\\b"
                                 << "\\\\a\\b";
    QTest::newRow("mixed") << "/\\a\\/"
                           << "a"
                           << "/\\a";
    QTest::newRow("only slashes") << "//\\"
                                  << ""
                                  << "";
    QTest::newRow("none") << "a"
                          << "a"
                          << "a";
}

void tst_VorlynUtilitiesText::trimming()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(QString, withoutLastSlash);
    QCOMPARE(VorlynUtilities::trimSlashes(text), trimmed);
    QCOMPARE(VorlynUtilities::removeLastSlash(text), withoutLastSlash);

    QCOMPARE(VorlynUtilities::trimAdLibitum(
                 QStringLiteral("xXaXbxX"), QStringLiteral("x"), QString(), Qt::CaseInsensitive),
        QStringLiteral("aXbxX"));
    QCOMPARE(VorlynUtilities::trimAdLibitum(
                 QStringLiteral("xXaXbxX"), QString(), QStringLiteral("x"), Qt::CaseSensitive),
        QStringLiteral("xXaXbxX"));
    QCOMPARE(VorlynUtilities::trimAdLibitum(QStringLiteral("-+a+-"), QStringLiteral("+-"),
                 QStringLiteral("-"), Qt::CaseSensitive),
        QStringLiteral("a+"));
}

void tst_VorlynUtilitiesText::isEmail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isEmail");

    QTest::newRow("plain") << "john.smith@example.com" << true;
    QTest::newRow("capitals") << "John.Smith@Example.COM" << true;
    QTest::newRow("country domain") << "a@mail.example.de" << true;
    QTest::newRow("listed long domain") << "a@example.museum" << true;
    QTest::newRow("special characters") << "a!#$%&'*+/=?^_`{|}~-b@example.org" << true;
    QTest::newRow("unlisted three letters") << "a@example.xyz" << false;
    QTest::newRow("no at") << "example.com" << false;
    QTest::newRow("two points") << "a..b@example.com" << false;
    QTest::newRow("label ends in a dash") << "a@exam-.com" << false;
    QTest::newRow("space") << "a b@example.com" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_VorlynUtilitiesText::isEmail()
{
    QFETCH(QString, text);
    QFETCH(bool, isEmail);
    QCOMPARE(VorlynUtilities::isEmail(text), isEmail);
}

void tst_VorlynUtilitiesText::isPhoneNum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isPhoneNum");

    QTest::newRow("seven digits with letters and marks") << "tel. (030) 12-34 5" << true;
    QTest::newRow("international") << "+49 30 1234567" << true;
    QTest::newRow("six digits") << "123456" << true;
    QTest::newRow("no digit") << "call me maybe" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("three digits") << "123" << true; // the second pattern takes them
    QTest::newRow("two digits") << "12" << false;
}

void tst_VorlynUtilitiesText::isPhoneNum()
{
    QFETCH(QString, text);
    QFETCH(bool, isPhoneNum);
    QCOMPARE(VorlynUtilities::isPhoneNum(text), isPhoneNum);
}

void tst_VorlynUtilitiesText::isCreditcardNum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");

    QTest::newRow("valid") << "4111111111111111" << true;
    QTest::newRow("spaces") << "4111 1111 1111 1111" << true;
    QTest::newRow("dashes") << "4111-1111-1111-1111" << true;
    QTest::newRow("wrong sum") << "4111111111111112" << false;
    QTest::newRow("seven digits") << "0000000" << false;
    QTest::newRow("eight digits") << "00000000" << true;
    QTest::newRow("letter") << "411111111111111a" << false;
    QTest::newRow("twenty-one digits") << "000000000000000000000" << false;
    QTest::newRow("twenty digits") << "00000000000000000000" << true;
    QTest::newRow("other script digit") << QString::fromUtf8("٤111111111111111") << false;
}

void tst_VorlynUtilitiesText::isCreditcardNum()
{
    QFETCH(QString, text);
    QFETCH(bool, passes);
    QCOMPARE(VorlynUtilities::isCreditcardNum(text), passes);
}

void tst_VorlynUtilitiesText::isNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");

    QTest::newRow("empty") << "" << true;
    QTest::newRow("digits") << "0123" << true;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("٤٥٦") << true;
    QTest::newRow("sign") << "-1" << false;
    QTest::newRow("point") << "1.5" << false;
}

void tst_VorlynUtilitiesText::isNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QCOMPARE(VorlynUtilities::isNumber(text), isNumber);
}

void tst_VorlynUtilitiesText::intToStrIgnoresTheLocale_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("thousands") << qint64(1234567) << "1234567";
    QTest::newRow("negative") << qint64(-42000) << "-42000";
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
}

void tst_VorlynUtilitiesText::intToStrIgnoresTheLocale()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString result = VorlynUtilities::intToStr(value);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(result, text);
}

void tst_VorlynUtilitiesText::fileSizeAsString_data()
{
    QTest::addColumn<quint64>("size");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<bool>("inKilobytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("one and a half KB") << quint64(1536) << true << false << "1.5 KB";
    QTest::newRow("one KB") << quint64(1024) << true << false << "1.0 KB";
    QTest::newRow("bytes") << quint64(1023) << true << false << "1,023 Byte";
    QTest::newRow("half up") << quint64(1280) << true << false << "1.3 KB"; // 1.25
    QTest::newRow("below half") << quint64(1075) << true << false << "1.0 KB"; // 1.0498
    QTest::newRow("below one MB") << quint64(1048575) << true << false << "1,024.0 KB";
    QTest::newRow("one MB") << quint64(1048576) << true << false << "1.0 MB";
    QTest::newRow("GB") << quint64(5368709120ULL) << true << false << "5.0 GB";
    QTest::newRow("huge GB") << quint64(1099511627776ULL) << true << false << "1,024.0 GB";
    QTest::newRow("not scaled") << quint64(1048576) << false << false << "1,048,576 Byte";
    QTest::newRow("kilobytes rounded up") << quint64(1) << false << true << "1 KB";
    QTest::newRow("zero kilobytes") << quint64(0) << false << true << "0 KB";
    QTest::newRow("kilobytes ignore scaled") << quint64(2049) << true << true << "3 KB";
    QTest::newRow("many kilobytes") << quint64(2048000) << false << true << "2,000 KB";
}

void tst_VorlynUtilitiesText::fileSizeAsString()
{
    QFETCH(quint64, size);
    QFETCH(bool, scaled);
    QFETCH(bool, inKilobytes);
    QFETCH(QString, text);
    QCOMPARE(VorlynUtilities::fileSizeAsString(size, scaled, inKilobytes), text);
}

void tst_VorlynUtilitiesText::humanReadableAgeOfRecentMoments_data()
{
    QTest::addColumn<int>("secondsAgo");
    QTest::addColumn<QString>("text");

    QTest::newRow("future") << -30 << "1 s ago";
    QTest::newRow("now") << 0 << "1 s ago";
    QTest::newRow("seconds") << 42 << "42 s ago";
    QTest::newRow("minutes") << 125 << "2 min ago";
    QTest::newRow("last minute of the hour") << 3599 << "59 min ago";
    QTest::newRow("hours") << 3600 * 5 + 59 << "5 h ago";
    QTest::newRow("last hour of the day") << 86399 << "23 h ago";
}

void tst_VorlynUtilitiesText::humanReadableAgeOfRecentMoments()
{
    QFETCH(int, secondsAgo);
    QFETCH(QString, text);
    const QDateTime moment = QDateTime::currentDateTime().addSecs(-secondsAgo);
    QCOMPARE(VorlynUtilities::dateTimeToHumanReadableTimeFormat(moment, false), text);
    QCOMPARE(VorlynUtilities::dateTimeToHumanReadableTimeFormat(moment, true), text);
}

void tst_VorlynUtilitiesText::humanReadableAgeOfOlderMoments_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");

    const QDate today = QDate::currentDate();
    const QTime time(7, 5);
    // More than a day ago, whatever the time now.
    const QDateTime yesterday(today.addDays(-1), QTime(0, 0));
    QTest::newRow("yesterday") << yesterday << "Yesterday at 00:00";
    // 24 hours and more ago, but two calendar days back: not "Yesterday".
    const QDateTime dayBefore(today.addDays(-2), QTime(23, 59));
    QTest::newRow("day before yesterday")
        << dayBefore << dayBefore.date().toString(QStringLiteral("ddd")) + ". at 23:59";
    const QDateTime fourDays(today.addDays(-4), time);
    QTest::newRow("four days") << fourDays
                               << fourDays.date().toString(QStringLiteral("ddd")) + ". at 07:05";
    const QDateTime lastYear(QDate(today.year() - 1, 3, 9), time);
    QTest::newRow("last year") << lastYear
                               << QStringLiteral("09.Mar.%1 at 07:05")
                                      .arg(lastYear.date().year() % 100, 2, 10, QLatin1Char('0'));
    if (today.dayOfYear() > 5) {
        const QDateTime thisYear(QDate(today.year(), 1, 1), time);
        QTest::newRow("this year") << thisYear << "01.Jan. at 07:05";
    }
}

void tst_VorlynUtilitiesText::humanReadableAgeOfOlderMoments()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(VorlynUtilities::dateTimeToHumanReadableTimeFormat(moment, false), text);
    QCOMPARE(VorlynUtilities::dateTimeToHumanReadableTimeFormat(moment, true),
        QLocale().toString(moment, QStringLiteral("ddd dd. MMM hh:mm")));
}

void tst_VorlynUtilitiesText::ageInYearsCountsFullYears_data()
{
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<int>("age");

    const QDate today = QDate::currentDate();
    QTest::newRow("birthday today") << QDate(today.year() - 30, today.month(), today.day()) << 30;
    const QDate tomorrow = today.addDays(1);
    QTest::newRow("birthday tomorrow")
        << QDate(tomorrow.year() - 30, tomorrow.month(), tomorrow.day()) << 29;
    const QDate yesterday = today.addDays(-1);
    QTest::newRow("birthday yesterday")
        << QDate(yesterday.year() - 30, yesterday.month(), yesterday.day()) << 30;
    const QDate nextMonth = today.addMonths(1);
    QTest::newRow("birthday next month")
        << QDate(nextMonth.year() - 30, nextMonth.month(), 1) << 29;
}

void tst_VorlynUtilitiesText::ageInYearsCountsFullYears()
{
    QFETCH(QDate, birthday);
    QFETCH(int, age);
    QCOMPARE(VorlynUtilities::ageInYears(birthday), age);
}

void tst_VorlynUtilitiesText::sortLocaleAware()
{
    QStringList list { "b", "B", "a", "c", "A" };
    VorlynUtilities::sortLocaleAware(list);
    for (qsizetype i = 0; i + 1 < list.size(); ++i)
        QVERIFY2(QString::localeAwareCompare(list.at(i), list.at(i + 1)) <= 0,
            qPrintable(list.join(',')));
    QCOMPARE(list.size(), 5);
    QCOMPARE(QSet<QString>(list.begin(), list.end()), (QSet<QString> { "a", "A", "b", "B", "c" }));

    QStringList empty;
    VorlynUtilities::sortLocaleAware(empty);
    QVERIFY(empty.isEmpty());
}

void tst_VorlynUtilitiesText::layoutDirectionOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    const QString hebrew = QString::fromUtf8("שלום");
    QTest::newRow("empty") << QString() << Qt::LeftToRight;
    QTest::newRow("latin") << "hello" << Qt::LeftToRight;
    QTest::newRow("hebrew with a latin letter") << hebrew + QStringLiteral(" a") << Qt::RightToLeft;
    QTest::newRow("tie") << QString::fromUtf8("ab") + QString::fromUtf8("של") << Qt::LeftToRight;
    QTest::newRow("digits only") << "12345" << Qt::LeftToRight;
    QTest::newRow("arabic numbers") << QString::fromUtf8("٤٥") << Qt::RightToLeft;
    QTest::newRow("right-to-left override")
        << QString(QChar(0x202E)) + QStringLiteral("hello") << Qt::RightToLeft;
    QTest::newRow("left-to-right override after hebrew")
        << QStringLiteral("a") + QChar(0x202D) + hebrew << Qt::LeftToRight;
}

void tst_VorlynUtilitiesText::layoutDirectionOfText()
{
    QFETCH(QString, text);
    QFETCH(Qt::LayoutDirection, direction);
    QCOMPARE(VorlynUtilities::layoutDirectionOfText(text), direction);
}

QTEST_GUILESS_MAIN(tst_VorlynUtilitiesText)
#include "tst_vorlynutilitiestext.moc"
