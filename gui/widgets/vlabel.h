#ifndef VORLYN_VLABEL_H
#define VORLYN_VLABEL_H

#include "gui_export.h"
#include "vfont.h"

#include <QLabel>

namespace vorlyn {

/*
 * A label that takes its font and colour from a font type, can cut its text to its width
 * (text() always answers the whole text) and can act as a link: hand cursor, hover signal and a
 * drop shadow under its picture while hovered. GUI thread only.
 */
class GUI_EXPORT VLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool elide READ isElided WRITE enableElide)
    Q_PROPERTY(bool link READ isLink WRITE enableLink)
    Q_PROPERTY(vorlyn::VFont::VFontType fontType READ fontType WRITE setFontType)

public:
    explicit VLabel(QWidget *parent = nullptr);
    VLabel(bool elide, QWidget *parent);
    ~VLabel() override;

    QString text() const { return m_fullText; }

    VFont::VFontType fontType() const { return m_fontType; }
    void setFontType(VFont::VFontTypeFlag type) { setFontType(VFont::VFontType(type)); }
    void setFontType(VFont::VFontType type);

    void enableElide(bool on);
    bool isElided() const { return m_elide; }
    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    void enableLink(bool on) { m_link = on; }
    bool isLink() const { return m_link; }

public Q_SLOTS:
    void setText(const QString &text);

Q_SIGNALS:
    void clicked();
    void hovered(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reElide();

    bool m_elide = false;
    VFont::VFontType m_fontType = VFont::Default;
    bool m_link = false;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    QString m_fullText;
};

} // namespace vorlyn

#endif
