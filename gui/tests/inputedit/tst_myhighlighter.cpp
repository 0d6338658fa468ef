#include "myhighlighter.h"
#include "vfont.h"
#include "vinputtextedit.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace vorlyn;

using Options = QFlags<VInputTextEdit::HighlightOption>;

namespace {

// The texts of the block's ranges that are underlined in the link colour.
QStringList underlinedParts(const QTextBlock &block)
{
    QStringList parts;
    const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : ranges) {
        if (range.format.fontUnderline()
            && range.format.foreground().color() == QColor(QStringLiteral("#336699")))
            parts << block.text().mid(range.start, range.length);
    }
    return parts;
}

QStringList underlinedIn(const QString &text, Options options)
{
    QTextDocument document;
    document.documentLayout(); // made before the text, as an edit's document has it
    auto *highlighter = new MyHighlighter(&document);
    highlighter->setOptions(options);
    document.setPlainText(text);
    return underlinedParts(document.firstBlock());
}

} // namespace

class tst_MyHighlighter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VFont::init(); }
    void underlines_data();
    void underlines();
    void sameWordTwiceAtItsOwnPlaces();
    void optionsActFromTheNextHighlighting();
    void editOffersPatterns();
};

void tst_MyHighlighter::underlines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("options");
    QTest::addColumn<QStringList>("underlined");

    const int both = VInputTextEdit::HighlightUrls | VInputTextEdit::HighlightPhoneNumbers;
    const int urls = VInputTextEdit::HighlightUrls;
    const int phones = VInputTextEdit::HighlightPhoneNumbers;
    QTest::newRow("phone in parentheses") << QStringLiteral("call (030)12345 now") << both
                                          << QStringList { QStringLiteral("(030)12345") };
    QTest::newRow("phone with a dash")
        << QStringLiteral("030-1234") << both << QStringList { QStringLiteral("030-1234") };
    QTest::newRow("too short") << QStringLiteral("call 1234") << both << QStringList();
    QTest::newRow("digits before the parenthesis")
        << QStringLiteral("+49(30)12345") << both << QStringList();
    QTest::newRow("scheme without a full stop")
        << QStringLiteral("http://localhost ftp://x") << both << QStringList();
    QTest::newRow("trailing punctuation not underlined")
        << QStringLiteral("see www.x.de. and x.info, or y.de? z.de!") << both
        << QStringList { QStringLiteral("www.x.de"), QStringLiteral("x.info"),
               QStringLiteral("y.de"), QStringLiteral("z.de") };
    QTest::newRow("domain with a slash")
        << QStringLiteral("go x.de/ now") << both << QStringList { QStringLiteral("x.de/") };
    QTest::newRow("one letter after the stop") << QStringLiteral("file.x") << both << QStringList();
    QTest::newRow("only links: no phone numbers")
        << QStringLiteral("030-1234 x.de") << urls << QStringList { QStringLiteral("x.de") };
    QTest::newRow("only phone numbers: no links")
        << QStringLiteral("030-1234 x.de") << phones << QStringList { QStringLiteral("030-1234") };
    QTest::newRow("nothing") << QStringLiteral("030-1234 x.de") << 0 << QStringList();
    QTest::newRow("scheme with a full stop") << QStringLiteral(
        "https://x.org/a?b=c") << both << QStringList { QStringLiteral("https://x.org/a?b=c") };
}

void tst_MyHighlighter::underlines()
{
    QFETCH(QString, text);
    QFETCH(int, options);
    QFETCH(QStringList, underlined);
    QCOMPARE(underlinedIn(text, Options(options)), underlined);
}

void tst_MyHighlighter::sameWordTwiceAtItsOwnPlaces()
{
    QTextDocument document;
    document.documentLayout();
    new MyHighlighter(&document);
    document.setPlainText(QStringLiteral("x.de and x.de"));
    const QList<QTextLayout::FormatRange> ranges = document.firstBlock().layout()->formats();
    QList<int> starts;
    for (const QTextLayout::FormatRange &range : ranges) {
        if (range.format.fontUnderline())
            starts << range.start;
    }
    QCOMPARE(starts, (QList<int> { 0, 9 }));
}

void tst_MyHighlighter::optionsActFromTheNextHighlighting()
{
    VInputTextEdit edit;
    edit.setHighlighter();
    edit.setPlainText(QStringLiteral("030-1234 x.de"));
    QTextBlock block = edit.document()->firstBlock();
    QCOMPARE(underlinedParts(block).size(), 2);
    edit.setHighlightOptions(VInputTextEdit::HighlightUrls);
    QCOMPARE(underlinedParts(block).size(), 2);
    edit.setPlainText(QStringLiteral("030-1234 x.de"));
    QCOMPARE(
        underlinedParts(edit.document()->firstBlock()), QStringList { QStringLiteral("x.de") });
}

void tst_MyHighlighter::editOffersPatterns()
{
    VInputTextEdit edit;
    QVERIFY(edit.urlPattern().isEmpty());
    edit.setHighlightOptions(VInputTextEdit::HighlightUrls); // no highlighter: nothing happens
    edit.setHighlighter();
    const QStringList patterns = edit.urlPattern();
    QCOMPARE(patterns.size(), 9);
    QCOMPARE(patterns.last(), QStringLiteral("\\.[a-z]{2,3}($|/|:)"));
    // The highlighter dies with the document; the edit then has no patterns and sends nothing.
    delete edit.document()->findChild<QSyntaxHighlighter *>();
    QVERIFY(edit.urlPattern().isEmpty());
}

QTEST_MAIN(tst_MyHighlighter)
#include "tst_myhighlighter.moc"
