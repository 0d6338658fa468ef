// The anchor filter for peer HTML: every spelling of an anchor the rich-text reader accepts loses
// its link and keeps its text, other mark-up stays, and no removal joins pieces into a new
// anchor. Results are read back through a real QTextDocument, as the conversation view reads
// them.
#include "vchathtmlfilter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace vorlyn;

namespace {

QStringList htmlFilterTest_links(const QString &html)
{
    QStringList links;
    QTextDocument document;
    document.setHtml(html);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty())
                links.append(href);
        }
    }
    return links;
}

QString htmlFilterTest_text(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

class tst_VChatHtmlFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anchorsLoseTheirLinks_data();
    void anchorsLoseTheirLinks();
    void otherMarkupStays_data();
    void otherMarkupStays();
    void filteringTwiceChangesNothing();
};

void tst_VChatHtmlFilter::anchorsLoseTheirLinks_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");

    QTest::newRow("file transfer")
        << "ok <a href=\"vorlyn://openFileTransfer#/tmp/x+1+2\">take</a>!"
        << "ok take!";
    QTest::newRow("slide show upper case")
        << "<A HREF=\"vorlyn://OPENSLIDESHOW#/home/u/p.png+3\">look</A>"
        << "look";
    QTest::newRow("open file") << "<a href='vorlyn://openFile#/etc/passwd'>x</a>"
                               << "x";
    QTest::newRow("file url") << "<a href=file:///tmp/run.sh>run</a>"
                              << "run";
    QTest::newRow("blank after the bracket") << "< a\thref=\"file:/x\">y</ a >"
                                             << "y";
    QTest::newRow("quoted name") << "<\"a\" href=\"file:/x\">q</a>"
                                 << "<\"a\" href=\"file:/x\">q";
    QTest::newRow("entity name") << "<&#97; href=file:/x>e</a>"
                                 << "<a href=file:/x>e";
    QTest::newRow("joined by the removal") << "<<a>a href=\"file:/y\">j</a>"
                                           << "<a href=\"file:/y\">j";
    QTest::newRow("quoted greater-than") << "<a href=\"file:/x>y\">z</a>"
                                         << "z";
    QTest::newRow("inside an attribute") << "<b title=\"<a href=x>\">in</b>"
                                         << "in";
    QTest::newRow("never closed") << "before <a href=\"file:/x\""
                                  << "before ";
    QTest::newRow("nested") << "<a href=x><b>bold</b><a href=y>two</a></a>"
                            << "boldtwo";
    QTest::newRow("no name after the bracket") << "a <1 and c<"
                                               << "a <1 and c<";
}

void tst_VChatHtmlFilter::anchorsLoseTheirLinks()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    const QString filtered = vRemoveAnchors(html);
    QCOMPARE(htmlFilterTest_links(filtered), QStringList());
    QCOMPARE(htmlFilterTest_text(filtered), text);
}

void tst_VChatHtmlFilter::otherMarkupStays_data()
{
    QTest::addColumn<QString>("html");

    QTest::newRow("styled") << "<span style=\"font-size:12pt; color:#ff0000;\">hi</span>";
    QTest::newRow("smiley") << "a <img src=\":/smileys/grin.png\"> b";
    QTest::newRow("abbr and address") << "<abbr>x</abbr><address>y</address><b>z</b>";
    QTest::newRow("entities") << "&lt;a href=x&gt; &amp; &nbsp;";
    QTest::newRow("comment") << "x<!-- note -->y";
    QTest::newRow("empty") << "";
}

void tst_VChatHtmlFilter::otherMarkupStays()
{
    QFETCH(QString, html);
    QCOMPARE(vRemoveAnchors(html), html);
}

void tst_VChatHtmlFilter::filteringTwiceChangesNothing()
{
    const QString html = QStringLiteral("<<a>a href=x>1</a> < 2 <\"a\"> <a\nhref=y>3</a>");
    const QString once = vRemoveAnchors(html);
    QCOMPARE(vRemoveAnchors(once), once);
}

QTEST_MAIN(tst_VChatHtmlFilter)
#include "tst_vchathtmlfilter.moc"
