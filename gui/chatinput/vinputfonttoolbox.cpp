#include "vinputfonttoolbox.h"

#include "vfont.h"
#include "vinputtextedit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

void Ui_VInputFontToolBoxWidget::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("VInputFontToolBoxWidget"));
    form->resize(301, 79);
    form->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum));

    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(2, 2, 2, 2);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(4);
    const auto styleButton = [form](const char *name) {
        auto *button = new QToolButton(form);
        button->setObjectName(QLatin1String(name));
        button->setMaximumSize(22, 22);
        button->setCheckable(true);
        return button;
    };
    btnBold = styleButton("btnBold");
    btnItalic = styleButton("btnItalic");
    btnUnderline = styleButton("btnUnderline");
    horizontalLayout->addWidget(btnBold);
    horizontalLayout->addWidget(btnItalic);
    horizontalLayout->addWidget(btnUnderline);
    horizontalSpacer = new QSpacerItem(245, 18, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    cmbFontSize = new QComboBox(form);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    horizontalLayout->addWidget(cmbFontSize);
    verticalLayout->addLayout(horizontalLayout);

    cmbFont = new QFontComboBox(form);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    verticalLayout->addWidget(cmbFont);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer_2);
    btnDefaultFont = new QPushButton(form);
    btnDefaultFont->setObjectName(QStringLiteral("btnDefaultFont"));
    horizontalLayout_2->addWidget(btnDefaultFont);
    horizontalSpacer_3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer_3);
    verticalLayout->addLayout(horizontalLayout_2);

    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_VInputFontToolBoxWidget::retranslateUi(QWidget *form)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("VInputFontToolBoxWidget", text);
    };
    form->setWindowTitle(tr("Form"));
    btnBold->setText(tr("B"));
    btnItalic->setText(tr("I"));
    btnUnderline->setText(tr("U"));
    btnDefaultFont->setText(tr("Set default font"));
}

namespace vorlyn {

VInputFontToolBox::VInputFontToolBox(VInputTextEdit *edit, QWidget *parent)
    : QFrame(parent)
    , textEdit(edit)
{
    setupUi(this);
    setWindowFlags(Qt::Popup);
    setFrameStyle(QFrame::StyledPanel);

    VFont::adapt(cmbFontSize, VFont::Bodytext);
    VFont::adapt(btnBold, VFont::Headline);
    VFont::adapt(btnItalic, VFont::VFontType(VFont::Bodytext) | VFont::Italic);
    VFont::adapt(btnUnderline, VFont::VFontType(VFont::Bodytext) | VFont::Underlined);

    const QList<int> sizes = QFontDatabase::standardSizes();
    for (const int size : sizes)
        cmbFontSize->addItem(QString::number(size));

    btnBold->setChecked(textEdit->fontWeight() == QFont::Bold);
    btnUnderline->setChecked(textEdit->fontUnderline());
    btnItalic->setChecked(textEdit->fontItalic());
    cmbFont->setCurrentFont(textEdit->font());
    selectFontSize(qRound(textEdit->fontPointSize()));

    connectCombos();

    m_linkEnd.setSingleShot(true);
    m_linkEnd.setInterval(100);
    connect(&m_linkEnd, &QTimer::timeout, this, &VInputFontToolBox::connectAgain);
}

VInputFontToolBox::~VInputFontToolBox() = default;

void VInputFontToolBox::connectCombos()
{
    m_fontLink = connect(
        cmbFont, &QFontComboBox::currentFontChanged, this, &VInputFontToolBox::currentFontChanged);
    // The size list reports the text of its new item, as the handler expects.
    m_sizeLink = connect(cmbFontSize, &QComboBox::currentIndexChanged, this,
        [this](int index) { currentIndexChanged(cmbFontSize->itemText(index)); });
}

void VInputFontToolBox::disconnectCombos()
{
    disconnect(m_fontLink);
    disconnect(m_sizeLink);
}

void VInputFontToolBox::makeFormatLink()
{
    if (!m_formatLink)
        m_formatLink = connect(textEdit, &QTextEdit::currentCharFormatChanged, this,
            &VInputFontToolBox::setCurrentInformations);
}

void VInputFontToolBox::cutFormatLink()
{
    disconnect(m_formatLink);
    m_formatLink = {};
}

void VInputFontToolBox::setVisible(bool visible)
{
    if (visible) {
        m_linkEnd.stop();
        disconnectCombos();
        btnBold->setChecked(textEdit->fontWeight() == QFont::Bold);
        btnUnderline->setChecked(textEdit->fontUnderline());
        btnItalic->setChecked(textEdit->fontItalic());
        cmbFont->setCurrentFont(textEdit->currentCharFormat().font());
        selectFontSize(textEdit->currentFont().pointSize());
        connectCombos();
        makeFormatLink();
    } else {
        textEdit->setFormatInformation(cmbFont->currentFont(), btnBold->isChecked(),
            btnItalic->isChecked(), btnUnderline->isChecked(),
            cmbFontSize->currentText().toDouble());
        m_linkEnd.start();
    }
    QFrame::setVisible(visible);
}

void VInputFontToolBox::on_btnBold_clicked()
{
    const QTextCursor cursor = textEdit->textCursor();
    const int weight = btnBold->isChecked() ? QFont::Bold : QFont::Normal;
    if (cursor.hasSelection()) {
        QTextCharFormat format;
        format.setFontWeight(weight);
        mergeFormatOnSelection(cursor, format);
    } else {
        textEdit->setFontWeight(weight);
    }
}

void VInputFontToolBox::on_btnItalic_clicked()
{
    const QTextCursor cursor = textEdit->textCursor();
    if (cursor.hasSelection()) {
        QTextCharFormat format;
        format.setFontItalic(btnItalic->isChecked());
        mergeFormatOnSelection(cursor, format);
    } else {
        textEdit->setFontItalic(btnItalic->isChecked());
    }
}

void VInputFontToolBox::on_btnUnderline_clicked()
{
    const QTextCursor cursor = textEdit->textCursor();
    if (cursor.hasSelection()) {
        QTextCharFormat format;
        format.setUnderlineStyle(btnUnderline->isChecked() ? QTextCharFormat::SingleUnderline
                                                           : QTextCharFormat::NoUnderline);
        mergeFormatOnSelection(cursor, format);
    } else {
        textEdit->setFontUnderline(btnUnderline->isChecked());
    }
}

void VInputFontToolBox::on_btnDefaultFont_clicked()
{
    cutFormatLink();
    textEdit->setDefaultChatFont();
    setVisible(true);
    setVisible(false);
}

void VInputFontToolBox::currentFontChanged(const QFont &font)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList { font.family() });
    const QTextCursor cursor = textEdit->textCursor();
    if (cursor.hasSelection())
        mergeFormatOnSelection(cursor, format);
    else
        textEdit->mergeCurrentCharFormat(format);
}

void VInputFontToolBox::currentIndexChanged(const QString &text)
{
    textEdit->setFontPointSize(text.toDouble());
}

void VInputFontToolBox::setCurrentInformations()
{
    on_btnBold_clicked();
    on_btnItalic_clicked();
    on_btnUnderline_clicked();
    cutFormatLink();
    currentFontChanged(cmbFont->currentFont());
    makeFormatLink();
    currentIndexChanged(cmbFontSize->currentText());
}

void VInputFontToolBox::connectAgain()
{
    cutFormatLink();
}

void VInputFontToolBox::mergeFormatOnSelection(QTextCursor cursor, const QTextCharFormat &format)
{
    const bool linked = bool(m_formatLink);
    cutFormatLink();
    cursor.mergeCharFormat(format);
    if (linked)
        makeFormatLink();
}

void VInputFontToolBox::selectFontSize(int pointSize)
{
    const int exact = cmbFontSize->findText(
        QString::number(pointSize), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0) {
        cmbFontSize->setCurrentIndex(exact);
        return;
    }
    int index = 0;
    while (index < cmbFontSize->count() && cmbFontSize->itemText(index).toInt() <= pointSize)
        ++index;
    // The item before the first one above the size: the last item when none is above, no item
    // when the first one already is.
    cmbFontSize->setCurrentIndex(index - 1);
}

} // namespace vorlyn
