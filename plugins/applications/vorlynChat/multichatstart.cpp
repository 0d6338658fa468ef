#include "multichatstart.h"

#include "vfont.h"
#include "vsexyback.h"

#include <QHBoxLayout>

using namespace vorlyn;

MultiChatStart::MultiChatStart(QWidget *parent)
    : QDialog(parent, Qt::WindowFlags())
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *back = new VSexyBack(this);
    layout->addWidget(back);
    m_ui.setupUi(back);
    setWindowTitle(back->windowTitle());

    // The application style draws a title that names a resource as that picture.
    m_ui.groupBox->setTitle(QStringLiteral(":/icon_multi-75x80.png"));

    const VFont::VFontType caption = VFont::Huge | VFont::Bold | VFont::DarkGray;
    VFont::adapt(m_ui.m_MultiChatLabel, caption);
    VFont::adapt(m_ui.m_VideoConferenceLabel, caption);
    VFont::adapt(m_ui.m_MultiMessageLabel, caption);

    setFixedWidth(450);
    setFixedHeight(sizeHint().height());

    connect(
        m_ui.m_MultiChatPushButton, &QPushButton::clicked, this, &MultiChatStart::multiChatClicked);
    connect(m_ui.m_MultiMessagePushButton, &QPushButton::clicked, this,
        &MultiChatStart::multiMessageClicked);
    connect(m_ui.m_VideoConferencePushButton, &QPushButton::clicked, this,
        &MultiChatStart::videoConferenceClicked);
}

MultiChatStart::~MultiChatStart() = default;

void MultiChatStart::multiChatClicked()
{
    choose(QStringLiteral("add"));
}

void MultiChatStart::videoConferenceClicked()
{
    choose(QStringLiteral("videoconference"));
}

void MultiChatStart::multiMessageClicked()
{
    choose(QStringLiteral("multimessage"));
}

void MultiChatStart::choose(const QString &kind)
{
    // Hidden first: whoever acts on the choice never finds the dialog still on screen.
    accept();
    Q_EMIT sendStart(kind, m_tabIndex);
}
