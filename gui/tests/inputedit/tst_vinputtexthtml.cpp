#include "vfont.h"
#include "vinputtextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

using namespace vorlyn;

class tst_VInputTextHtml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void removeOuterHtml_data();
    void removeOuterHtml();
    void removeParagraphTags_data();
    void removeParagraphTags();
    void removeTags_data();
    void removeTags();
    void convertToPlain_data();
    void convertToPlain();
    void replaceWordWithRef_data();
    void replaceWordWithRef();

    void outgoingMessage_data();
    void outgoingMessage();
    void outgoingMessageKeepsFormat();
    void offlineMessage_data();
    void offlineMessage();
    void receivedMessage_data();
    void receivedMessage();
    void receivedMessageWithoutHighlighter();
    void shortcutsBecomeImages_data();
    void shortcutsBecomeImages();
    void imageBecomesShortcut_data();
    void imageBecomesShortcut();

    void insertTextCleansHtml_data();
    void insertTextCleansHtml();
    void insertTextKeepsRichTextWhenAsked();
    void insertTextCutsLongInput();
    void pastedHtmlLosesLinks();
    void spaceAroundImages();

private:
    static QString removeTagsOf(const QString &html, bool only, bool atStart, bool dropSpans)
    {
        return VInputTextEdit::removeTags(html, only, atStart, dropSpans);
    }
};

void tst_VInputTextHtml::initTestCase()
{
    VFont::init();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VInputTextHtml::removeOuterHtml_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no body") << QStringLiteral("<p>hi</p>") << QStringLiteral("<p>hi</p>");
    QTest::newRow("capital body with attributes")
        << QStringLiteral("<HTML><BODY class=\"x\" style=\"y\">\n  hi <b>x</b> \n</BODY >\n</HTML>")
        << QStringLiteral("hi <b>x</b>");
    QTest::newRow("body without closing tag")
        << QStringLiteral("<body>hi") << QStringLiteral("<body>hi");
    QTest::newRow("empty") << QString() << QString();
}

void tst_VInputTextHtml::removeOuterHtml()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(VInputTextEdit::removeOuterHtml(html), expected);
}

void tst_VInputTextHtml::removeParagraphTags_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two styled paragraphs") << QStringLiteral(
        "<p style=\" margin-top:0px;\">x</p>\n<p style=\" margin-top:0px;\">y</p>")
                                           << QStringLiteral("x<br/>y");
    QTest::newRow("capitals") << QStringLiteral("<P class=a>x</P ><P class=b>y</P>")
                              << QStringLiteral("x<br/>y");
    QTest::newRow("no paragraph") << QStringLiteral("just <b>text</b>")
                                  << QStringLiteral("just <b>text</b>");
    QTest::newRow("unclosed paragraph")
        << QStringLiteral("<p style=\"a\">x") << QStringLiteral("<p style=\"a\">x");
}

void tst_VInputTextHtml::removeParagraphTags()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(VInputTextEdit::removeParagraphTags(html), expected);
}

void tst_VInputTextHtml::removeTags_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("onlyImagesAndBreaks");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bold word and link, images and breaks only") << QStringLiteral(
        "<span style=\" font-weight:700;\">bold</span> <a href=\"http://x.de\">"
        "<span style=\" text-decoration: underline; color:#0000ff;\">x.de</span>"
        "</a>") << true << QStringLiteral("bold x.de");
    QTest::newRow("a link drops the spans before and inside it")
        << QStringLiteral("<span style=\" font-weight:700;\">b</span><a href=\"u\"><span "
                          "style=\"c\">l</span></a><span style=\"d\">e</span>")
        << false << QStringLiteral("bl<span style=\"d\">e</span>");
    QTest::newRow("x-large becomes 14pt")
        << QStringLiteral("<span style=\" font-size:x-large;\">big</span>") << false
        << QStringLiteral("<span style=\" font-size:14pt;\">big</span>");
    QTest::newRow("xx-large becomes 20pt")
        << QStringLiteral("<span style=\" font-size:xx-large;\">big</span>") << false
        << QStringLiteral("<span style=\" font-size:20pt;\">big</span>");
    QTest::newRow("small becomes 8pt")
        << QStringLiteral("<span style=\" font-size:small;\">s</span>") << false
        << QStringLiteral("<span style=\" font-size:8pt;\">s</span>");
    QTest::newRow("pasted paragraphs")
        << QStringLiteral("<p style=\" margin-top:0px;\">a</p><p style=\" margin-top:12px;\">b</p>"
                          "<p style=\" margin-top:12px;\"></p><p style=\" margin-top:0px;\">c</p>")
        << true << QStringLiteral("a<br />b<br />c");
    QTest::newRow("paragraph without top margin")
        << QStringLiteral("<p style=\" margin-top:0px;\">a</p><p style=\"x\">b</p>") << true
        << QStringLiteral("ab");
    QTest::newRow("images and breaks stay")
        << QStringLiteral("<img src=\":/a.png\" />x<br />y") << true
        << QStringLiteral("<img src=\":/a.png\" />x<br />y");
    QTest::newRow("other tags go")
        << QStringLiteral("<b>x</b><ul><li>y</li></ul>") << false << QStringLiteral("xy");
    QTest::newRow("greater-than before any tag")
        << QStringLiteral("a > b<br />c") << true << QStringLiteral(" b<br />c");
    QTest::newRow("unclosed tag stays") << QStringLiteral("x <b") << true << QStringLiteral("x <b");
    QTest::newRow("only brackets") << QStringLiteral("<<<>>>") << true << QString();
    QTest::newRow("empty") << QString() << true << QString();
}

void tst_VInputTextHtml::removeTags()
{
    QFETCH(QString, html);
    QFETCH(bool, onlyImagesAndBreaks);
    QFETCH(QString, expected);
    QCOMPARE(removeTagsOf(html, onlyImagesAndBreaks, true, false), expected);
}

void tst_VInputTextHtml::convertToPlain_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("styled runs") << QStringLiteral(
        "<span style=\" font-weight:700;\">b</span> &amp; <span style=\" "
        "color:#ff0000;\">r</span><img src=\"x\" />")
                                 << QStringLiteral("b &amp; r<img src=\"x\" />");
    QTest::newRow("opening without end stays")
        << QStringLiteral("a</span><span style=\"x") << QStringLiteral("a<span style=\"x");
    QTest::newRow("plain") << QStringLiteral("a < b") << QStringLiteral("a < b");
}

void tst_VInputTextHtml::convertToPlain()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(VInputTextEdit::convertToPlain(html), expected);
}

void tst_VInputTextHtml::replaceWordWithRef_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("href");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("position");

    QTest::newRow("word in a sentence")
        << QStringLiteral("see x.de now") << QStringLiteral("x.de") << QStringLiteral("http://x.de")
        << 0 << QStringLiteral("see <a href=\"http://x.de\">x.de</a> now") << 4 + 8 + 15;
    QTest::newRow("word before punctuation")
        << QStringLiteral("x.de, ok") << QStringLiteral("x.de") << QStringLiteral("x.de") << 0
        << QStringLiteral("<a href=\"x.de\">x.de</a>, ok") << 8 + 15;
    QTest::newRow("after a double quote")
        << QStringLiteral("say \"x.de now") << QStringLiteral("x.de") << QStringLiteral("x.de") << 0
        << QStringLiteral("say \"x.de now") << 5 + 8 + 15;
    QTest::newRow("after a slash")
        << QStringLiteral("a/x.de") << QStringLiteral("x.de") << QStringLiteral("x.de") << 0
        << QStringLiteral("a/x.de") << 2 + 8 + 15;
    QTest::newRow("part of a longer word")
        << QStringLiteral("ax.dex") << QStringLiteral("x.de") << QStringLiteral("x.de") << 0
        << QStringLiteral("ax.dex") << 0;
    QTest::newRow("searched from the position")
        << QStringLiteral("x.de x.de") << QStringLiteral("x.de") << QStringLiteral("h") << 1
        << QStringLiteral("x.de <a href=\"h\">x.de</a>") << 5 + 8 + 15;
    QTest::newRow("special characters of patterns")
        << QStringLiteral("a+b(c).de") << QStringLiteral("a+b(c).de") << QStringLiteral("%2") << 0
        << QStringLiteral("<a href=\"%2\">a+b(c).de</a>") << 18 + 15;
}

void tst_VInputTextHtml::replaceWordWithRef()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, href);
    QFETCH(int, from);
    QFETCH(QString, expected);
    QFETCH(int, position);
    int at = from;
    const QString result = VInputTextEdit::replaceWordWithRef(
        text, word, href, at, QStringLiteral("\"</:"), QStringLiteral("<a href=\"%1\">%2</a>"), 15);
    QCOMPARE(result, expected);
    QCOMPARE(at, position);
}

// The outgoing forms of real edits: what the user typed, as sendMessage carries it.
void tst_VInputTextHtml::outgoingMessage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("tagPoor");

    QTest::newRow("address ending a sentence")
        << QStringLiteral("see www.x.de.")
        << QStringLiteral("see <a href=\"http://www.x.de\">www.x.de</a>.")
        << QStringLiteral("see www.x.de.");
    QTest::newRow("address with scheme and query")
        << QStringLiteral("https://x.de/?a=1&b=2")
        << QStringLiteral("<a href=\"https://x.de/?a=1&amp;b=2\">https://x.de/?a=1&amp;b=2</a>")
        << QStringLiteral("https://x.de/?a=1&amp;b=2");
    QTest::newRow("mail address") << QStringLiteral("mail a.b@x.de please")
                                  << QStringLiteral("mail <a href=\"mailto:a.b@x.de\">a.b@x.de</a> "
                                                    "please")
                                  << QStringLiteral("mail a.b@x.de please");
    QTest::newRow("only the long number is linked")
        << QStringLiteral("0123 456789") << QStringLiteral("0123 <a href=\"sip:456789\">456789</a>")
        << QStringLiteral("0123 456789");
    QTest::newRow("number with a slash is one link")
        << QStringLiteral("0123/456789")
        << QStringLiteral("<a href=\"sip:0123/456789\">0123/456789</a>")
        << QStringLiteral("0123/456789");
    QTest::newRow("service number")
        << QStringLiteral("call 12345") << QStringLiteral("call <a href=\"sip:12345\">12345</a>")
        << QStringLiteral("call 12345");
    QTest::newRow("three blanks") << QStringLiteral("a   b c")
                                  << QStringLiteral("a&#160;&#160;&#160;b c")
                                  << QStringLiteral("a   b c");
    QTest::newRow("markup characters are escaped")
        << QStringLiteral("1 < 2 & \"x\"") << QStringLiteral("1 &lt; 2 &amp; &quot;x&quot;")
        << QStringLiteral("1 &lt; 2 &amp; &quot;x&quot;");
    QTest::newRow("scheme without a full stop") << QStringLiteral("http://localhost")
                                                << QStringLiteral("<a href=\"http://localhost\">"
                                                                  "http://localhost</a>")
                                                << QStringLiteral("http://localhost");
    QTest::newRow("word without a known ending")
        << QStringLiteral("file.x") << QStringLiteral("file.x") << QStringLiteral("file.x");
    QTest::newRow("two lines") << QStringLiteral("one\ntwo") << QStringLiteral("one<br/>two")
                               << QStringLiteral("one\ntwo");
}

void tst_VInputTextHtml::outgoingMessage()
{
    QFETCH(QString, typed);
    QFETCH(QString, html);
    QFETCH(QString, tagPoor);

    VInputTextEdit edit;
    edit.setHighlighter();
    edit.setSendMessageWithEnter(true);
    for (const QString &line : typed.split(QLatin1Char('\n'))) {
        if (edit.document()->characterCount() > 1)
            QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&edit, line);
    }
    QCOMPARE(edit.toPlainText(), typed);
    QSignalSpy sent(&edit, &VInputTextEdit::sendMessage);
    connect(&edit, &VInputTextEdit::enterPressed, &edit, &VInputTextEdit::sendAndClearContent);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().at(0).toString(), html);
    QCOMPARE(sent.first().at(1).toString(), tagPoor);
    QVERIFY(edit.toPlainText().isEmpty());
}

void tst_VInputTextHtml::outgoingMessageKeepsFormat()
{
    VInputTextEdit edit;
    edit.setHighlighter();
    edit.setFormat(VInputTextEdit::standardFont(), true, false, false, 12);
    QTest::keyClicks(&edit, QStringLiteral("bold x.de"));
    QSignalSpy sent(&edit, &VInputTextEdit::sendMessage);
    edit.sendAndClearContent();
    QCOMPARE(sent.count(), 1);
    const QString html = sent.first().at(0).toString();
    QVERIFY2(html.startsWith(QStringLiteral("<span style=\"")), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("font-weight:700;")), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("font-size:12pt;")), qPrintable(html));
    QVERIFY2(html.endsWith(QStringLiteral("bold <a href=\"http://x.de\">x.de</a></span>")),
        qPrintable(html));
    QCOMPARE(sent.first().at(1).toString(), QStringLiteral("bold x.de"));
}

void tst_VInputTextHtml::offlineMessage_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("link shows its address")
        << QStringLiteral("see <a href=\"http://www.x.de\">www.x.de</a>.")
        << QStringLiteral("see http://www.x.de.");
    QTest::newRow("breaks, runs and images") << QStringLiteral(
        "<span style=\" font-weight:700;\">a</span><br />b<br/>c<br>d "
        "<img src=\":/smile.png\" />!") << QStringLiteral("a\nb\nc\nd !");
    QTest::newRow("entities stay") << QStringLiteral("1 &lt; 2") << QStringLiteral("1 &lt; 2");
    QTest::newRow("link without target stays")
        << QStringLiteral("<a name=\"x\">y</a>") << QStringLiteral("<a name=\"x\">y</a>");
    QTest::newRow("unclosed link stays")
        << QStringLiteral("<a href=\"x.de\">y") << QStringLiteral("<a href=\"x.de\">y");
    QTest::newRow("unclosed image stays")
        << QStringLiteral("a <img src=\"x") << QStringLiteral("a <img src=\"x");
    QTest::newRow("closing before link")
        << QStringLiteral("</a><a href=\"x.de\">y") << QStringLiteral("</a><a href=\"x.de\">y");
}

void tst_VInputTextHtml::offlineMessage()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    VInputTextEdit edit;
    edit.setHighlighter();
    QCOMPARE(edit.makeOfflineMessage(html), expected);
}

void tst_VInputTextHtml::receivedMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("address ending a sentence") << QStringLiteral(
        "see www.x.de.") << QStringLiteral("see <a href=\"http://www.x.de\">www.x.de</a>.");
    QTest::newRow("same address twice")
        << QStringLiteral("x.de x.de")
        << QStringLiteral("<a href=\"http://x.de\">x.de</a> <a href=\"http://x.de\">x.de</a>");
    QTest::newRow("mail and numbers")
        << QStringLiteral("a@b.de 0123 456789 0123/456789")
        << QStringLiteral("<a href=\"mailto:a@b.de\">a@b.de</a> 0123 <a href=\"sip:456789\">"
                          "456789</a> <a href=\"sip:0123/456789\">0123/456789</a>");
    QTest::newRow("phone patterns")
        << QStringLiteral("(030)12345 030-1234 1234 +49(30)12345")
        << QStringLiteral("<a href=\"sip:(030)12345\">(030)12345</a> <a href=\"sip:030-1234\">"
                          "030-1234</a> 1234 +49(30)12345");
    QTest::newRow("received link stays one link") << QStringLiteral(
        "<a href=\"http://x.de\">x.de</a>") << QStringLiteral("<a href=\"http://x.de\">x.de</a>");
    QTest::newRow("tags stay as they are") << QStringLiteral("<b>www.x.de</b> &lt;x.de&gt;")
                                           << QStringLiteral("<b>www.x.de</b> &lt;x.de&gt;");
    QTest::newRow("no scheme of its own")
        << QStringLiteral("javascript:alert(1)") << QStringLiteral("javascript:alert(1)");
    QTest::newRow("empty") << QString() << QString();
}

void tst_VInputTextHtml::receivedMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    VInputTextEdit edit;
    edit.setHighlighter();
    QCOMPARE(edit.makeOfflineToVorlynMessage(text), expected);
}

void tst_VInputTextHtml::receivedMessageWithoutHighlighter()
{
    VInputTextEdit edit;
    QCOMPARE(edit.makeOfflineToVorlynMessage(QStringLiteral("see www.x.de.")),
        QStringLiteral("see www.x.de."));
    QVERIFY(edit.urlPattern().isEmpty());
}

void tst_VInputTextHtml::shortcutsBecomeImages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString smile = QStringLiteral("<img src=\":/smile.png\" />");
    QTest::newRow("after a word") << QStringLiteral("ok :)") << QStringLiteral("ok ") + smile;
    QTest::newRow("twice") << QStringLiteral(":) :)") << smile + QStringLiteral(" ") + smile;
    QTest::newRow("touching a letter before") << QStringLiteral("ok:)") << QStringLiteral("ok:)");
    QTest::newRow("touching a letter after") << QStringLiteral(":)x") << QStringLiteral(":)x");
    QTest::newRow("longer shortcut not taken by its prefix")
        << QStringLiteral(":(( :(")
        << QStringLiteral("<img src=\":/cry.png\" /> ")
            + QStringLiteral("<img src=\":/sad.png\" />");
}

void tst_VInputTextHtml::shortcutsBecomeImages()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QMap<QString, QString> table { { QStringLiteral(":)"), QStringLiteral(":/smile.png") },
        { QStringLiteral(":("), QStringLiteral(":/sad.png") },
        { QStringLiteral(":(("), QStringLiteral(":/cry.png") } };
    QCOMPARE(VInputTextEdit::replaceShortcuts(text, table), expected);
    // Without a picker the edit has no shortcuts.
    VInputTextEdit edit;
    QCOMPARE(edit.replaceShortcutsWithSmileys(text), text);
}

void tst_VInputTextHtml::imageBecomesShortcut_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("theme emoticon") << QStringLiteral(":/smile.png") << QStringLiteral(":)");
    QTest::newRow("unknown resource") << QStringLiteral(":/other.png") << QString();
    QTest::newRow("own file") << QStringLiteral("/home/u/fav.png") << QString();
}

void tst_VInputTextHtml::imageBecomesShortcut()
{
    QFETCH(QString, path);
    QFETCH(QString, shortcut);
    const QMap<QString, QString> table { { QStringLiteral(":)"), QStringLiteral(":/smile.png") },
        { QStringLiteral("fav"), QStringLiteral("/home/u/fav.png") } };
    QCOMPARE(VInputTextEdit::shortcutOfImage(path, table), shortcut);
}

void tst_VInputTextHtml::insertTextCleansHtml_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    QTest::newRow("paragraphs become lines")
        << QStringLiteral("<html><body><p style=\" margin-top:0px;\">a</p>\n<p style=\" "
                          "margin-top:12px;\">b</p><p style=\" margin-top:12px;\"></p>"
                          "<p style=\" margin-top:0px;\">c</p></body></html>")
        << QStringLiteral("a\nb\nc");
    QTest::newRow("list items become lines")
        << QStringLiteral("<ul><li>one</li><li>two</li></ul>") << QStringLiteral("one\ntwo\n");
    QTest::newRow("tabs and line feeds go")
        << QStringLiteral("a\tb\r\nc\nd") << QStringLiteral("abcd");
    QTest::newRow("entities") << QStringLiteral("1 &lt; 2 &amp;&amp; 3")
                              << QStringLiteral("1 < 2 && 3");
    QTest::newRow("images of no picker are left out")
        << QStringLiteral("a<img src=\":/smile.png\" />b") << QStringLiteral("ab");
    QTest::newRow("unclosed tag at the end becomes a break")
        << QStringLiteral("a<br") << QStringLiteral("a\n");
}

void tst_VInputTextHtml::insertTextCleansHtml()
{
    QFETCH(QString, html);
    QFETCH(QString, plain);
    VInputTextEdit edit;
    edit.insertText(html);
    QCOMPARE(edit.toPlainText(), plain);
}

void tst_VInputTextHtml::insertTextKeepsRichTextWhenAsked()
{
    VInputTextEdit edit;
    edit.setInsertPlainText(false);
    edit.insertText(QStringLiteral("<span style=\" font-weight:700;\">b</span>n"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("bn"));
    QTextCursor cursor(edit.document());
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    cursor.setPosition(2);
    QVERIFY(cursor.charFormat().fontWeight() != int(QFont::Bold));

    // In plain mode the same span loses its weight.
    VInputTextEdit plain;
    plain.insertText(QStringLiteral("<span style=\" font-weight:700;\">b</span>n"));
    QTextCursor plainCursor(plain.document());
    plainCursor.setPosition(1);
    QVERIFY(plainCursor.charFormat().fontWeight() != int(QFont::Bold));
}

void tst_VInputTextHtml::insertTextCutsLongInput()
{
    VInputTextEdit edit;
    edit.insertText(QString(20000, QLatin1Char('x')));
    QCOMPARE(edit.toPlainText().size(), 10000);
}

void tst_VInputTextHtml::pastedHtmlLosesLinks()
{
    VInputTextEdit edit;
    edit.setStartText(QStringLiteral("Write a message"));
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<p>see <a href=\"http://x.de\"><b>x.de</b></a></p><p>next</p>"));
    mime->setText(QStringLiteral("ignored"));
    QApplication::clipboard()->setMimeData(mime);
    edit.paste();
    QVERIFY(!edit.showStartText());
    QCOMPARE(edit.toPlainText(), QStringLiteral("see x.de\nnext"));
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QVERIFY(!it.fragment().charFormat().isAnchor());
    }
}

void tst_VInputTextHtml::spaceAroundImages()
{
    VInputTextEdit edit;
    edit.setHtml(QStringLiteral("a<img src=\":/none.png\" />b <img src=\":/none.png\" /> c"));
    edit.spaceBetweenImageAndText();
    QCOMPARE(edit.toPlainText(),
        QStringLiteral("a ") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral(" b ")
            + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral(" c"));
}

QTEST_MAIN(tst_VInputTextHtml)
#include "tst_vinputtexthtml.moc"
