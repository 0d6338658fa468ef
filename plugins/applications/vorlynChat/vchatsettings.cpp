#include "vchatsettings.h"

#include "vfont.h"
#include "vinputtextedit.h"
#include "vsettings.h"
#include "vtooltip.h"

#include <QFontDatabase>
#include <QPixmap>
#include <QTextCharFormat>
#include <QTextCursor>

using namespace vorlyn;

namespace {

const QString s_chat = QStringLiteral("chat");
const QString s_defaultFont = QStringLiteral("defaultfont");

// Qt 4 weights 75 and 50: "bold" means heavier than normal.
bool isBold(const QFont &font)
{
    return font.weight() > QFont::Normal;
}

} // namespace

VChatSettings::VChatSettings(QWidget *parent)
    : VSettingsWidget(parent)
{
    m_ui.setupUi(this);
    m_ui.tabWidget->setCurrentIndex(0);
    setMyOwnFont(true);

    //: Only to be translated for another alphabet or numeral system.
    m_ui.m_PreviewTextEdit->setPlainText(tr("ABC abc 123 !?;"));

    const QList<QWidget *> checkBoxes { m_ui.m_SaveChatHistoryCheckBox, m_ui.m_SoundCheckBox,
        m_ui.m_SmileySoundCheckBox, m_ui.m_InsertTextCheckBox, m_ui.m_TabsCheckBox,
        m_ui.m_FileTransferCheckBox, m_ui.m_EnterToVoiceCheckBox, m_ui.m_SaveFontCheckBox };
    for (QWidget *box : checkBoxes)
        VFont::adapt(box, VFont::Tab_Bodytext);
    VFont::adapt(m_ui.m_FontSizeComboBox, VFont::Bodytext);
    VFont::adapt(m_ui.m_FontFamilyComboBox, VFont::Bodytext);
    VFont::adapt(m_ui.m_BoldToolButton, VFont::Headline);
    VFont::adapt(m_ui.m_ItalicToolButton, VFont::Bodytext | VFont::Italic);
    VFont::adapt(m_ui.m_UnderlineToolButton, VFont::Bodytext | VFont::Underlined);
    m_ui.glabel->setFontType(VFont::Tab_Headline);
    m_ui.vlabel_2->setFontType(VFont::Tab_Bodytext);
    m_ui.vlabel_3->setFontType(VFont::Tab_Bodytext);
    m_ui.vlabel_4->setFontType(VFont::Tab_Bodytext);

    m_ui.m_ColorToolButton->setStandardColors();

    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes)
        m_ui.m_FontSizeComboBox->addItem(QString::number(size));

    connect(m_ui.m_BoldToolButton, &QToolButton::clicked, this, &VChatSettings::showPreview);
    connect(m_ui.m_ItalicToolButton, &QToolButton::clicked, this, &VChatSettings::showPreview);
    connect(m_ui.m_UnderlineToolButton, &QToolButton::clicked, this, &VChatSettings::showPreview);
    connect(m_ui.m_FontFamilyComboBox, &QFontComboBox::currentFontChanged, this,
        &VChatSettings::showPreview);
    connect(m_ui.m_FontSizeComboBox, &QComboBox::currentIndexChanged, this,
        &VChatSettings::showPreview);
    connect(m_ui.m_ColorToolButton, &VColorPicker::colorChanged, this, &VChatSettings::showPreview);
    connect(m_ui.m_ColorToolButton, &VColorPicker::colorChanged, this, &VChatSettings::setColor);
    connect(m_ui.m_DefaultPushButton, &QPushButton::clicked, this, &VChatSettings::setDefaultFont);

    m_ui.m_ColorToolButton->setToolTip(
        VToolTip::compose(tr("Choose font color"), QStringLiteral(":/color2-16x16.png")));
    m_ui.m_ColorToolButton->setIcon(QIcon(QStringLiteral(":/color-16x16.png")));
}

VChatSettings::~VChatSettings() = default;

QString VChatSettings::title()
{
    return tr("Chat");
}

QIcon VChatSettings::icon() const
{
    return QIcon(QStringLiteral(":/chat-16x16.png"));
}

VSettingsWidget::VSettingsPageId VChatSettings::id() const
{
    return VSettingsPageId(5);
}

void VChatSettings::load()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(s_chat);
    m_soundOther = settings.value(QStringLiteral("soundother"), true).toBool();
    m_soundSmiley = settings.value(QStringLiteral("soundsmiley"), true).toBool();
    m_insertPlain = settings.value(QStringLiteral("insertplain"), false).toBool();
    m_tabbedChat = settings.value(QStringLiteral("tabbedchat"), true).toBool();
    m_saveFont = settings.value(QStringLiteral("savefont"), false).toBool();
    m_saveHistory = settings.value(QStringLiteral("savehistory"), true).toBool();
    m_ui.m_FileTransferCheckBox->setChecked(
        settings.value(QStringLiteral("filetransfer"), true).toBool());
    m_ui.m_EnterToVoiceCheckBox->setChecked(
        settings.value(QStringLiteral("voicewithoutrequest"), false).toBool());
    settings.endGroup();

    m_ui.m_SoundCheckBox->setChecked(m_soundOther);
    m_ui.m_SmileySoundCheckBox->setChecked(m_soundSmiley);
    m_ui.m_InsertTextCheckBox->setChecked(!m_insertPlain);
    m_ui.m_TabsCheckBox->setChecked(m_tabbedChat);
    m_ui.m_SaveFontCheckBox->setChecked(m_saveFont);
    m_ui.m_SaveChatHistoryCheckBox->setChecked(m_saveHistory);

    settings.beginGroup(s_defaultFont);
    m_font = VInputTextEdit::standardFont();
    m_font.setWeight(
        settings.value(QStringLiteral("bold"), false).toBool() ? QFont::Bold : QFont::Normal);
    m_font.setStyle(settings.value(QStringLiteral("italic"), false).toBool() ? QFont::StyleItalic
                                                                             : QFont::StyleNormal);
    m_font.setUnderline(settings.value(QStringLiteral("underline"), false).toBool());
    m_font.setFamily(settings.value(QStringLiteral("fontname"), m_font.family()).toString());
    int size = int(settings.value(QStringLiteral("fontsize"), m_font.pointSizeF()).toDouble());
    // A size of 0 or less (or no number) cannot be shown: the standard size stays.
    if (size <= 0)
        size = int(m_font.pointSizeF());
    if (size > 0)
        m_font.setPointSize(size);
    m_color = settings.value(QStringLiteral("fontcolor")).value<QColor>();
    settings.endGroup();

    m_ui.m_BoldToolButton->setChecked(isBold(m_font));
    m_ui.m_ItalicToolButton->setChecked(m_font.style() != QFont::StyleNormal);
    m_ui.m_UnderlineToolButton->setChecked(m_font.underline());
    m_ui.m_FontFamilyComboBox->setCurrentFont(m_font);
    selectFontSize(m_font.pointSize());
    m_ui.m_ColorToolButton->setCurrentColor(m_color);
    setColor(m_color);
}

void VChatSettings::save()
{
    const bool saveHistory = m_ui.m_SaveChatHistoryCheckBox->isChecked();
    const bool soundOther = m_ui.m_SoundCheckBox->isChecked();
    const bool soundSmiley = m_ui.m_SmileySoundCheckBox->isChecked();
    const bool insertPlain = !m_ui.m_InsertTextCheckBox->isChecked();
    const bool tabbedChat = m_ui.m_TabsCheckBox->isChecked();
    const bool saveFont = m_ui.m_SaveFontCheckBox->isChecked();
    const bool bold = m_ui.m_BoldToolButton->isChecked();
    const bool italic = m_ui.m_ItalicToolButton->isChecked();
    const bool underline = m_ui.m_UnderlineToolButton->isChecked();
    const QString family = m_ui.m_FontFamilyComboBox->currentFont().family();
    const int size = chosenFontSize();
    const QColor color = m_ui.m_ColorToolButton->currentColor();

    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(s_chat);
    bool changed = false;
    const auto store = [&settings](const QString &key, bool value, bool &known) {
        if (value == known)
            return false;
        known = value;
        settings.setValue(key, value);
        return true;
    };
    changed |= store(QStringLiteral("savehistory"), saveHistory, m_saveHistory);
    changed |= store(QStringLiteral("soundother"), soundOther, m_soundOther);
    changed |= store(QStringLiteral("soundsmiley"), soundSmiley, m_soundSmiley);
    changed |= store(QStringLiteral("insertplain"), insertPlain, m_insertPlain);
    changed |= store(QStringLiteral("tabbedchat"), tabbedChat, m_tabbedChat);
    store(QStringLiteral("savefont"), saveFont, m_saveFont);
    settings.setValue(QStringLiteral("filetransfer"), m_ui.m_FileTransferCheckBox->isChecked());
    settings.setValue(
        QStringLiteral("voicewithoutrequest"), m_ui.m_EnterToVoiceCheckBox->isChecked());
    settings.endGroup();

    settings.beginGroup(s_defaultFont);
    if (bold != isBold(m_font)) {
        m_font.setWeight(bold ? QFont::Bold : QFont::Normal);
        settings.setValue(QStringLiteral("bold"), isBold(m_font));
    }
    if (italic != (m_font.style() != QFont::StyleNormal)) {
        m_font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
        settings.setValue(QStringLiteral("italic"), italic);
    }
    if (underline != m_font.underline()) {
        m_font.setUnderline(underline);
        settings.setValue(QStringLiteral("underline"), underline);
    }
    if (family != m_font.family()) {
        m_font.setFamily(family);
        settings.setValue(QStringLiteral("fontname"), m_font.family());
    }
    // A size box without a selection says nothing about the size: the stored one stays.
    if (size > 0 && double(size) != m_font.pointSizeF()) {
        m_font.setPointSize(size);
        settings.setValue(QStringLiteral("fontsize"), size);
    }
    if (color != m_color) {
        m_color = color;
        settings.setValue(QStringLiteral("fontcolor"), m_color);
    }
    settings.endGroup();

    if (changed)
        Q_EMIT sendSettingsChanged();
}

void VChatSettings::showPreview()
{
    QFont font = m_ui.m_FontFamilyComboBox->currentFont();
    font.setWeight(m_ui.m_BoldToolButton->isChecked() ? QFont::Bold : QFont::Normal);
    font.setItalic(m_ui.m_ItalicToolButton->isChecked());
    font.setUnderline(m_ui.m_UnderlineToolButton->isChecked());
    const int size = chosenFontSize();
    font.setPointSize(size > 0 ? size : m_font.pointSize() > 0 ? m_font.pointSize() : 9);

    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(QBrush(m_ui.m_ColorToolButton->currentColor(), Qt::SolidPattern));
    QTextCursor cursor(m_ui.m_PreviewTextEdit->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
}

void VChatSettings::setColor(const QColor &color)
{
    // No colour stored yet: no swatch rather than a black one.
    if (!color.isValid()) {
        m_ui.label->setPixmap(QPixmap());
        return;
    }
    QPixmap swatch(16, 16);
    swatch.fill(color);
    m_ui.label->setPixmap(swatch);
}

void VChatSettings::setDefaultFont()
{
    m_ui.m_BoldToolButton->setChecked(false);
    m_ui.m_ItalicToolButton->setChecked(false);
    m_ui.m_UnderlineToolButton->setChecked(false);
    const QFont standard = VInputTextEdit::standardFont();
    m_ui.m_FontFamilyComboBox->setCurrentFont(standard);
    selectFontSize(standard.pointSize());
    m_ui.m_ColorToolButton->setCurrentColor(Qt::black);
}

void VChatSettings::selectFontSize(int size)
{
    QComboBox *box = m_ui.m_FontSizeComboBox;
    int index = box->findText(QString::number(size), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        index = 0;
        while (index < box->count() && box->itemText(index).toInt() <= size)
            ++index;
        --index;
    }
    box->setCurrentIndex(index);
}

int VChatSettings::chosenFontSize() const
{
    bool ok = false;
    const int size = m_ui.m_FontSizeComboBox->currentText().toInt(&ok);
    return ok && size > 0 ? size : 0;
}
