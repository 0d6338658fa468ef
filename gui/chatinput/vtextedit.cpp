#include "vtextedit.h"

#include "vdebug.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>

namespace vorlyn {

namespace {

// The key's areas: 65 x 50 pixels at the right edge react to the mouse, the left 50 x 50 of
// them send; the picture keeps 15 pixels off the right edge.
constexpr int s_areaHeight = 50;
constexpr int s_hoverWidth = 65;
constexpr int s_clickWidth = 50;
constexpr int s_pictureInset = 15;
// Room kept free of text for the key.
constexpr int s_keyRoom = 80;
// How long the key shows pressed after Return or Enter.
constexpr int s_flashMsecs = 300;
// The height of a header that asks for none.
constexpr int s_defaultHeaderHeight = 24;

// Shortens every run of whitespace characters to its first character.
QString VTextEdit_collapseWhitespace(const QString &text)
{
    QString collapsed;
    collapsed.reserve(text.size());
    bool afterSpace = false;
    for (const QChar c : text) {
        const bool space = c.isSpace();
        if (!(space && afterSpace))
            collapsed.append(c);
        afterSpace = space;
    }
    return collapsed;
}

} // namespace

VTextEdit::VTextEdit(QWidget *parent)
    : QTextEdit(parent)
    , m_keyActive(QStringLiteral(":/key_active-44x44.png"))
    , m_keyDisabled(QStringLiteral(":/key_disabled-44x44.png"))
    , m_keyHover(QStringLiteral(":/key_hover-44x44.png"))
    , m_keyClicked(QStringLiteral(":/key_clicked-44x44.png"))
{ }

VTextEdit::~VTextEdit() = default;

void VTextEdit::setMaxLength(int maxLength)
{
    m_maxLength = maxLength;
}

int VTextEdit::maxLength() const
{
    return m_maxLength;
}

void VTextEdit::enableSendButton(bool on)
{
    if (on == m_buttonShown)
        return;
    m_buttonShown = on;
    if (on) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setMouseTracking(true);
        // The mouse moves reach the edit through its viewport.
        viewport()->setMouseTracking(true);
        connect(this, &QTextEdit::textChanged, this, &VTextEdit::updateSendButton);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &VTextEdit::updateSendButton);
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
        setMouseTracking(false);
        viewport()->setMouseTracking(false);
        disconnect(this, &QTextEdit::textChanged, this, &VTextEdit::updateSendButton);
        disconnect(
            verticalScrollBar(), &QScrollBar::valueChanged, this, &VTextEdit::updateSendButton);
    }
    viewport()->update();
}

void VTextEdit::insertHeader(QWidget *header)
{
    if (!header) {
        VDEBUG("gui") << "No header given: the edit keeps its header";
        return;
    }
    if (header == m_headerWidget)
        return;
    delete m_headerWidget.data();
    setViewportMargins(0, 0, 0, 0);
    m_headerWidget = header;
    // A new parent hides a widget; the header shows with the edit unless it was hidden on purpose.
    const bool hiddenOnPurpose
        = header->testAttribute(Qt::WA_WState_ExplicitShowHide) && header->isHidden();
    if (header->parentWidget() != this)
        header->setParent(this);
    if (!hiddenOnPurpose)
        header->show();
    alignHeader();
}

void VTextEdit::removeHeader()
{
    delete m_headerWidget.data();
    setViewportMargins(0, 0, 0, 0);
}

void VTextEdit::alignHeader()
{
    if (!m_headerWidget)
        return;
    int height = qBound(m_headerWidget->minimumHeight(), m_headerWidget->sizeHint().height(),
        m_headerWidget->maximumHeight());
    if (height == 0)
        height = s_defaultHeaderHeight;
    setViewportMargins(0, height, 0, 0);
    m_headerWidget->setGeometry(
        QRect(rect().topLeft(), QSize(width(), height)).adjusted(1, 1, -1, 1));
}

bool VTextEdit::inHoverArea(const QPoint &position) const
{
    const int top = (height() - s_areaHeight) / 2;
    return position.x() >= width() - s_hoverWidth && position.x() <= width() - 1
        && position.y() >= top && position.y() <= top + s_areaHeight - 1;
}

bool VTextEdit::inClickArea(const QPoint &position) const
{
    const int top = (height() - s_areaHeight) / 2;
    const int left = width() - s_hoverWidth;
    return position.x() >= left && position.x() <= left + s_clickWidth - 1 && position.y() >= top
        && position.y() <= top + s_areaHeight - 1;
}

void VTextEdit::mousePressEvent(QMouseEvent *event)
{
    if (m_buttonShown && event->button() == Qt::LeftButton
        && inClickArea(event->position().toPoint()) && !toPlainText().isEmpty()) {
        m_buttonPressed = true;
        viewport()->update();
    }
    QTextEdit::mousePressEvent(event);
}

void VTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_buttonShown && m_buttonPressed) {
        m_buttonPressed = false;
        viewport()->update();
        if (inClickArea(event->position().toPoint()))
            Q_EMIT enterPressed();
    }
    QTextEdit::mouseReleaseEvent(event);
}

void VTextEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (m_buttonShown) {
        const bool hovered = inHoverArea(event->position().toPoint());
        const Qt::CursorShape shape = hovered ? Qt::ArrowCursor : Qt::IBeamCursor;
        viewport()->setCursor(shape);
        setCursor(shape);
        if (hovered != m_buttonHovered) {
            m_buttonHovered = hovered;
            viewport()->update();
        }
    }
    QTextEdit::mouseMoveEvent(event);
}

void VTextEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Shift+Return makes a line break; the keypad's Enter sends with any modifier.
    if (event->modifiers() != Qt::NoModifier && key != Qt::Key_Enter) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
        QTextEdit::keyPressEvent(event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_buttonShown && !toPlainText().isEmpty()) {
            m_buttonFlash = true;
            viewport()->update();
            QTimer::singleShot(s_flashMsecs, this, &VTextEdit::timerButton);
        }
        event->accept();
        Q_EMIT enterPressed();
        return;
    default:
        break;
    }
    if (m_maxLength >= 1 && toPlainText().size() == m_maxLength) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void VTextEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (!m_buttonShown)
        return;

    int wrapWidth = width() - s_keyRoom;
    if (verticalScrollBar()->isVisible())
        wrapWidth -= verticalScrollBar()->width();
    if (lineWrapColumnOrWidth() != wrapWidth)
        setLineWrapColumnOrWidth(wrapWidth);

    const QPixmap *picture = &m_keyActive;
    if (m_buttonPressed || m_buttonFlash)
        picture = &m_keyClicked;
    else if (m_textEmpty)
        picture = &m_keyDisabled;
    else if (m_buttonHovered)
        picture = &m_keyHover;
    if (picture->isNull())
        return;
    QRect area = viewport()->rect();
    area.setRight(area.right() - s_pictureInset);
    QPainter painter(viewport());
    style()->drawItemPixmap(&painter, area, Qt::AlignRight | Qt::AlignVCenter, *picture);
}

void VTextEdit::resizeEvent(QResizeEvent *event)
{
    Q_EMIT resize();
    QTextEdit::resizeEvent(event);
    alignHeader();
}

void VTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu is a child of the edit: whoever closes the edit while the menu is open deletes it.
    QPointer<QMenu> menu = createStandardContextMenu();
    menu->exec(event->globalPos());
    delete menu.data();
}

void VTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasHtml()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextDocument document;
    document.setHtml(source->html());
    if (m_maxLength > 0 && toPlainText().size() + document.toPlainText().size() > m_maxLength) {
        VDEBUG("gui") << "Pasted text over the length limit is dropped";
        return;
    }
    insertHtml(VTextEdit_collapseWhitespace(document.toHtml().trimmed()));
    setFocus(Qt::OtherFocusReason);
}

void VTextEdit::updateSendButton()
{
    m_textEmpty = toPlainText().isEmpty();
    viewport()->update();
}

void VTextEdit::timerButton()
{
    m_buttonFlash = false;
    viewport()->update();
}

} // namespace vorlyn
