#include "vstartscreen.h"

#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactsignalmapper.h"
#include "vdesktop.h"
#include "vlanguage.h"
#include "vsettings.h"
#include "vtoolbar.h"
#include "vwebbrowser.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

const QString s_linkAdressBook = QStringLiteral("vorlyn://startadressbook/");
const QString s_linkSearching = QStringLiteral("vorlyn://startsearching/");
const QString s_linkWidget = QStringLiteral("vorlyn://startwidget/");

} // namespace

VStartScreen::VStartScreen(const QString &url, int startScreenId, QWidget *parent)
    : QWidget(parent)
    , m_startScreenId(startScreenId)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new VToolBar(this);
    m_toolBar->setContact(VContact::currentUser());
    auto *gap = new QWidget(m_toolBar);
    gap->setFixedWidth(20);
    m_toolBar->addWidget(gap, VToolBar::LeftPart);
    m_nicknameLabel = new QLabel(m_toolBar);
    m_nicknameLabel->setTextFormat(Qt::RichText);
    m_nicknameLabel->setMinimumWidth(250);

    setWindowTitle(QStringLiteral(" "));

    // The mapper answers the connection with the current nickname, so the greeting is filled in
    // here already.
    m_contactMapper = new VContactSignalMapper(this);
    m_contactMapper->setContact(VContact::currentUser());
    connect(
        m_contactMapper, &VContactSignalMapper::nicknameChanged, this, &VStartScreen::setNickname);

    m_toolBar->addWidget(m_nicknameLabel, VToolBar::LeftPart);
    layout->addWidget(m_toolBar);

    auto *inner = new QWidget(this);
    m_form.setupUi(inner);
    layout->addWidget(inner);

    const VLanguage language = VLanguage::current();
    m_url = url;
    m_url.replace(QStringLiteral("$COUNTRYIC"), language.countryIsoCode(), Qt::CaseSensitive);
    m_url.replace(QStringLiteral("$LANGUAGEIC"), language.langIsoCode(), Qt::CaseSensitive);

    m_form.webBrowser->setLocation(m_url);
    m_form.webBrowser->setBlockNewWindow(true);

    connect(m_form.webBrowser, &VWebBrowser::signalBeforeNavigate, this,
        &VStartScreen::beforeNavigate, Qt::DirectConnection);
    connect(m_form.checkBox, &QCheckBox::toggled, this, &VStartScreen::checkBoxClicked);

    setAttribute(Qt::WA_DeleteOnClose);

    QPalette palette = m_form.widget->palette();
    const QBrush strip(QColor(51, 51, 51), Qt::SolidPattern);
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        palette.setBrush(QPalette::ColorGroup(group), QPalette::Window, strip);
    m_form.widget->setPalette(palette);

    m_form.label->setTextFormat(Qt::RichText);
    m_form.label->setText(
        QStringLiteral("<span style=\"color:#ffffff\">") + m_form.label->text() + "</span>");
    connect(m_form.label, &VLabel::clicked, this, &VStartScreen::toggleCheckBox);

    setFixedSize(550, 457);
    VDesktop::setCentered(this);
}

VStartScreen::~VStartScreen() = default;

void VStartScreen::setNickname(const QString &nickname)
{
    QFont font = m_nicknameLabel->font();
    font.setPointSize(14);
    const QFontMetrics metrics(font);
    // Cut the plain text and escape afterwards: a cut through an escaped character would show
    // half of its entity.
    const QString greeting = tr("Hello") + QLatin1Char(' ') + nickname;
    const QString elided = metrics.elidedText(greeting, Qt::ElideRight, m_nicknameLabel->width());
    m_nicknameLabel->setText(QStringLiteral("<span style=\"color:#ffffff; font-size:20px;\">")
        + elided.toHtmlEscaped() + QStringLiteral("</span>"));
    setWindowTitle(tr("Hello") + QLatin1Char(' ') + nickname);
}

void VStartScreen::beforeNavigate(QUrl &url, bool &cancel)
{
    const QString link = url.toString();
    if (link == s_linkAdressBook) {
        cancel = true;
        VComponentLauncher::emitOpenAdressManager(VContact(-1));
    } else if (link == s_linkSearching) {
        cancel = true;
        VComponentLauncher::emitOpenTwirlChatSearch();
    } else if (link == s_linkWidget) {
        cancel = true;
        VComponentLauncher::emitOpenWebWidget();
    }
}

void VStartScreen::checkBoxClicked(bool checked)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    if (checked)
        settings.setValue(QStringLiteral("startscreen/nostartscreen"), m_startScreenId);
    else
        settings.remove(QStringLiteral("startscreen/nostartscreen"));
}

void VStartScreen::toggleCheckBox()
{
    m_form.checkBox->setChecked(!m_form.checkBox->isChecked());
}

} // namespace vorlyn
