#ifndef VORLYN_VINPUTSMILEY_H
#define VORLYN_VINPUTSMILEY_H

#include "gui_export.h"

#include <QLabel>
#include <QPoint>

namespace vorlyn {

/*
 * One emoticon cell of the picker: a 26 x 26 label with the picture or animation. A left click
 * chooses it; hovering it for a second shows its name and shortcuts (theme emoticons) or an
 * enlarged view (the user's own); it can be dragged as "application/vnd.vorlyn.smiley"; the
 * user's own have a context menu to remove one or add another. GUI thread only.
 */
class GUI_EXPORT VInputSmiley : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString m_ToolTipHeader READ toolTipHeader WRITE setToolTipHeader)
    Q_PROPERTY(QString m_Res READ res WRITE setRes)

public:
    explicit VInputSmiley(QWidget *parent = nullptr);
    ~VInputSmiley() override;

    QString toolTipHeader() const { return m_ToolTipHeader; }
    void setToolTipHeader(const QString &header);
    QString res() const { return m_Res; }
    void setRes(const QString &res);

    // The MIME type of a dragged emoticon; the data is the picture path in UTF-8.
    static QString mimeType();

Q_SIGNALS:
    void add();
    void clicked();
    void hid();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void slotToolTip();
    void slotContextMenu(const QPoint &pos);
    void slotRemoveSmiley();

private:
    QString m_ToolTipHeader;
    QString m_Res;
    bool m_outside = false;
    QPoint m_pressPosition;
    bool m_pressed = false;
};

} // namespace vorlyn

#endif
