#ifndef VORLYN_VTEXTEDIT_H
#define VORLYN_VTEXTEDIT_H

#include "gui_export.h"

#include <QPixmap>
#include <QPointer>
#include <QTextEdit>

namespace vorlyn {

/*
 * The multi-line field for short messages outside the chat window (SMS, web widgets). It can
 * paint a send key at its right edge, emits enterPressed() on Return or Enter and on a click on
 * that key, can carry a header widget over its text, limits its length softly (typed keys and
 * pasted HTML, not pasted plain text) and cleans pasted HTML. GUI thread only.
 */
class GUI_EXPORT VTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit VTextEdit(QWidget *parent = nullptr);
    ~VTextEdit() override;

    // The resize() signal hides QWidget's resize functions otherwise.
    using QWidget::resize;

    // Soft limit in characters; 0 or less: none.
    void setMaxLength(int maxLength);
    int maxLength() const;

    void enableSendButton(bool on);

    // The header becomes a child of the edit, drawn over the top of the text; a previous header
    // is deleted.
    void insertHeader(QWidget *header);
    // Deletes the header, if any.
    void removeHeader();

Q_SIGNALS:
    // Return or Enter, or a click on the send key.
    void enterPressed();
    // At the start of every resize.
    void resize();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private Q_SLOTS:
    void updateSendButton();
    void timerButton();

private:
    void alignHeader();
    bool inHoverArea(const QPoint &position) const;
    bool inClickArea(const QPoint &position) const;

    QPointer<QWidget> m_headerWidget;
    bool m_buttonHovered = false;
    bool m_buttonPressed = false;
    bool m_buttonFlash = false;
    bool m_buttonShown = false;
    bool m_textEmpty = true;
    int m_maxLength = 0;
    QPixmap m_keyActive;
    QPixmap m_keyDisabled;
    QPixmap m_keyHover;
    QPixmap m_keyClicked;
};

} // namespace vorlyn

#endif
