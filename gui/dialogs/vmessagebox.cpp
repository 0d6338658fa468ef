#include "vmessagebox.h"

#include "vdialogbuttons_p.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vfont.h"
#include "vsexyback.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

// The standard buttons in ascending order of their values, Ok to RestoreDefaults.
// The kind of button that narrows itself to its text.
constexpr int s_vMessageBoxNarrowButtonStyle = 1030;

// Text shown in a message box often comes from servers and peers; its links open only as web,
// mail or program addresses.
bool vMessageBoxIsOpenableLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto") || scheme == QLatin1String("vorlyn");
}

} // namespace

VMessageBox::ButtonStyles VMessageBox::s_nextButtonStyles;

void Ui_VMessageBoxForm::setupUi(QDialog *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("VMessageBoxForm"));
    form->resize(338, 107);
    vboxLayout = new QVBoxLayout(form);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(0);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    m_sexyBack = new VSexyBack(form);
    m_sexyBack->setObjectName(QStringLiteral("m_sexyBack"));
    verticalLayout_2 = new QVBoxLayout(m_sexyBack);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(11, 11, 11, 11);
    m_groupBox = new QGroupBox(m_sexyBack);
    m_groupBox->setObjectName(QStringLiteral("m_groupBox"));
    verticalLayout = new QVBoxLayout(m_groupBox);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    m_textLabel = new QLabel(m_groupBox);
    m_textLabel->setObjectName(QStringLiteral("m_textLabel"));
    m_textLabel->setMinimumSize(QSize(200, 0));
    m_textLabel->setMaximumSize(QSize(600, 16777215));
    m_textLabel->setWordWrap(true);
    verticalLayout->addWidget(m_textLabel);
    verticalLayout_2->addWidget(m_groupBox);
    m_buttonBox = new QDialogButtonBox(m_sexyBack);
    m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout_2->addWidget(m_buttonBox);
    vboxLayout->addWidget(m_sexyBack);
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_VMessageBoxForm::retranslateUi(QDialog *form)
{
    form->setWindowTitle(QCoreApplication::translate("VMessageBoxForm", "title"));
}

VMessageBox::VMessageBox(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    m_textLabel->setTextFormat(Qt::RichText);
    // The label hands links to soonLinkActivated, which opens only the safe kinds.
    m_textLabel->setOpenExternalLinks(false);
    m_textLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    VFont::adapt(m_textLabel, VFont::Default);
    m_buttonBox->setCenterButtons(true);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &VMessageBox::slotOnButtonClicked);
    connect(m_textLabel, &QLabel::linkActivated, this, &VMessageBox::soonLinkActivated);
}

VMessageBox::~VMessageBox() = default;

QString VMessageBox::title() const
{
    return windowTitle();
}

void VMessageBox::setTitle(const QString &title)
{
    setWindowTitle(title);
}

QString VMessageBox::text() const
{
    return m_textLabel->text();
}

void VMessageBox::setText(const QString &text)
{
    m_textLabel->setText(text);
}

QString VMessageBox::icon() const
{
    return m_groupBox->title();
}

void VMessageBox::setIcon(const QString &path)
{
    m_groupBox->setTitle(path);
}

QMessageBox::StandardButtons VMessageBox::buttons() const
{
    return dialogbuttons::shown(m_buttonBox);
}

void VMessageBox::setButtons(QMessageBox::StandardButtons buttons)
{
    const QList<QPushButton *> added = dialogbuttons::replace(m_buttonBox, buttons);
    for (QPushButton *button : added) {
        button->setAutoDefault(true);
        if (button->minimumWidth() < 90)
            button->setMinimumWidth(90);
    }
}

QMessageBox::StandardButton VMessageBox::defaultButton() const
{
    return dialogbuttons::defaultButton(m_buttonBox);
}

void VMessageBox::setDefaultButton(QMessageBox::StandardButton button)
{
    const QList<QAbstractButton *> all = m_buttonBox->buttons();
    for (QAbstractButton *candidate : all) {
        auto *push = qobject_cast<QPushButton *>(candidate);
        if (!push)
            continue;
        const bool isDefault = int(m_buttonBox->standardButton(push)) == int(button);
        if (push->isDefault() != isDefault)
            push->setDefault(isDefault);
        if (isDefault)
            push->setFocus(Qt::OtherFocusReason);
    }
}

VMessageBox::ButtonTexts VMessageBox::buttonTexts() const
{
    ButtonTexts texts;
    const QList<QAbstractButton *> all = m_buttonBox->buttons();
    for (QAbstractButton *button : all)
        texts.insert(
            QMessageBox::StandardButton(int(m_buttonBox->standardButton(button))), button->text());
    return texts;
}

void VMessageBox::setButtonTexts(const ButtonTexts &texts)
{
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (QPushButton *button
            = m_buttonBox->button(QDialogButtonBox::StandardButton(int(it.key()))))
            button->setText(it.value());
    }
}

VMessageBox::ButtonStyles VMessageBox::buttonStyles() const
{
    ButtonStyles styles;
    const QList<QAbstractButton *> all = m_buttonBox->buttons();
    for (QAbstractButton *button : all)
        styles.insert(QMessageBox::StandardButton(int(m_buttonBox->standardButton(button))),
            VStyle::specialStyling(button));
    return styles;
}

void VMessageBox::setButtonStyles(const ButtonStyles &styles)
{
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        QPushButton *button = m_buttonBox->button(QDialogButtonBox::StandardButton(int(it.key())));
        if (!button)
            continue;
        VStyle::induceSpecialStyling(button, it.value());
        if (int(it.value()) == s_vMessageBoxNarrowButtonStyle) {
            const QFontMetrics metrics(button->font());
            button->setMinimumWidth(0);
            button->setMaximumWidth(
                metrics.horizontalAdvance(button->text()) + metrics.lineSpacing());
        }
    }
}

void VMessageBox::nominateNextButtonStyles(ButtonStyles styles)
{
    s_nextButtonStyles = std::move(styles);
}

void VMessageBox::slotOnButtonClicked(QAbstractButton *button)
{
    // Only standard buttons count; a button of another kind leaves the last answer as it is.
    const int standard = int(m_buttonBox->standardButton(button));
    if (standard != int(QDialogButtonBox::NoButton))
        m_pressedButton = QMessageBox::StandardButton(standard);
    switch (m_buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
    case QDialogButtonBox::YesRole:
    case QDialogButtonBox::ResetRole:
        accept();
        break;
    default:
        reject();
        break;
    }
}

void VMessageBox::soonLinkActivated(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!vMessageBoxIsOpenableLink(url)) {
        VDEBUG("gui") << "Refusing to open a link of the scheme" << url.scheme();
        return;
    }
    if (!QDesktopServices::openUrl(url))
        VDEBUG("gui") << "Cannot open a link of the scheme" << url.scheme();
}

QString VMessageBox::oneTextFromTwo(const QString &headline, const QString &text)
{
    if (!headline.isEmpty() && !text.isEmpty())
        return QStringLiteral("<b>") + headline + QStringLiteral("</b><br><br>") + text;
    if (!headline.isEmpty())
        return QStringLiteral("<b>") + headline + QStringLiteral("</b>");
    return text;
}

QMessageBox::StandardButton VMessageBox::buttonForCancel(QMessageBox::StandardButton pressed,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    if (pressed != QMessageBox::NoButton)
        return pressed;
    static constexpr QMessageBox::StandardButton cancelling[]
        = { QMessageBox::Ok, QMessageBox::No, QMessageBox::NoToAll, QMessageBox::Abort,
              QMessageBox::Ignore, QMessageBox::Close, QMessageBox::Cancel, QMessageBox::Discard };
    for (QMessageBox::StandardButton button : cancelling) {
        if (defaultButton == button)
            return defaultButton;
    }
    static constexpr QMessageBox::StandardButton order[] = { QMessageBox::Ok, QMessageBox::No,
        QMessageBox::NoToAll, QMessageBox::Abort, QMessageBox::Ignore, QMessageBox::Close,
        QMessageBox::Cancel, QMessageBox::Discard, QMessageBox::Save, QMessageBox::SaveAll,
        QMessageBox::Open, QMessageBox::Yes, QMessageBox::YesToAll, QMessageBox::Retry,
        QMessageBox::Help, QMessageBox::Apply, QMessageBox::Reset, QMessageBox::RestoreDefaults };
    for (QMessageBox::StandardButton button : order) {
        if (buttons.testFlag(button))
            return button;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton VMessageBox::execDialog(const QString &icon, QWidget *parent,
    const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, const ButtonTexts &buttonTexts)
{
    buttons |= defaultButton;
    QPointer<VMessageBox> box = new VMessageBox(parent);
    box->setTitle(title);
    box->setText(text);
    box->setButtons(buttons);
    box->setButtonTexts(buttonTexts);
    box->setButtonStyles(s_nextButtonStyles);
    box->setDefaultButton(defaultButton);
    box->setIcon(icon);
    box->setFixedSize(box->sizeHint() + QSize(75, 10));
    VDesktop::setCentered(box);
    box->exec();
    QMessageBox::StandardButton pressed = QMessageBox::NoButton;
    if (box) {
        pressed = box->m_pressedButton;
        delete box;
    }
    s_nextButtonStyles.clear();
    return buttonForCancel(pressed, buttons, defaultButton);
}

// Forms B, C and D of each kind lead to form A, which fills in the kind's default title.
#define VMESSAGEBOX_FORMS(kind, picture)                                                           \
    QMessageBox::StandardButton VMessageBox::kind(const QString &icon, QWidget *parent,            \
        const QString &title, const QString &headline, const QString &text,                        \
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,           \
        const ButtonTexts &buttonTexts)                                                            \
    {                                                                                              \
        return kind(icon, parent, title, oneTextFromTwo(headline, text), buttons, defaultButton,   \
            buttonTexts);                                                                          \
    }                                                                                              \
    QMessageBox::StandardButton VMessageBox::kind(QWidget *parent, const QString &title,           \
        const QString &text, QMessageBox::StandardButtons buttons,                                 \
        QMessageBox::StandardButton defaultButton, const ButtonTexts &buttonTexts)                 \
    {                                                                                              \
        return kind(                                                                               \
            QStringLiteral(picture), parent, title, text, buttons, defaultButton, buttonTexts);    \
    }                                                                                              \
    QMessageBox::StandardButton VMessageBox::kind(QWidget *parent, const QString &title,           \
        const QString &headline, const QString &text, QMessageBox::StandardButtons buttons,        \
        QMessageBox::StandardButton defaultButton, const ButtonTexts &buttonTexts)                 \
    {                                                                                              \
        return kind(                                                                               \
            parent, title, oneTextFromTwo(headline, text), buttons, defaultButton, buttonTexts);   \
    }

VMESSAGEBOX_FORMS(critical, ":/stop-64x64.png")
VMESSAGEBOX_FORMS(information, ":/info-64x64.png")
VMESSAGEBOX_FORMS(question, ":/question-64x64.png")
VMESSAGEBOX_FORMS(warning, ":/alert-64x64.png")

#undef VMESSAGEBOX_FORMS

QMessageBox::StandardButton VMessageBox::critical(const QString &icon, QWidget *parent,
    const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, const ButtonTexts &buttonTexts)
{
    return execDialog(icon, parent,
        title.isEmpty() ? tr("Error", "standard title of messagebox") : title, text, buttons,
        defaultButton, buttonTexts);
}

QMessageBox::StandardButton VMessageBox::information(const QString &icon, QWidget *parent,
    const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, const ButtonTexts &buttonTexts)
{
    return execDialog(icon, parent,
        title.isEmpty() ? tr("Information", "standard title of messagebox") : title, text, buttons,
        defaultButton, buttonTexts);
}

QMessageBox::StandardButton VMessageBox::question(const QString &icon, QWidget *parent,
    const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, const ButtonTexts &buttonTexts)
{
    return execDialog(icon, parent,
        title.isEmpty() ? tr("Question", "standard title of messagebox") : title, text, buttons,
        defaultButton, buttonTexts);
}

QMessageBox::StandardButton VMessageBox::warning(const QString &icon, QWidget *parent,
    const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, const ButtonTexts &buttonTexts)
{
    return execDialog(icon, parent,
        title.isEmpty() ? tr("Warning", "standard title of messagebox") : title, text, buttons,
        defaultButton, buttonTexts);
}

} // namespace vorlyn
