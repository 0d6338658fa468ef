#ifndef VORLYN_VMOVIEZOOM_H
#define VORLYN_VMOVIEZOOM_H

#include "gui_export.h"

#include <QElapsedTimer>
#include <QRect>
#include <QWidget>

class QMovie;

namespace vorlyn {

/*
 * A small frameless popup that plays an animated picture at its natural size next to the
 * widget it belongs to. It fades in when shown, fades out and closes when clicked, closes at
 * once when it loses the focus, and deletes itself when closed. GUI thread only.
 */
class GUI_EXPORT VMovieZoom : public QWidget
{
    Q_OBJECT

public:
    VMovieZoom(const QString &file, const QRect &source, QWidget *parent = nullptr);
    ~VMovieZoom() override;

    // Opens a popup for the animation file beside the widget (or the mouse cursor without
    // one); a timeout other than -1 closes it after that many ms. Returns the popup.
    static VMovieZoom *zoom(const QString &file, QWidget *widget, int timeout);
    // Paints a white box with a one-pixel outline in rect and the picture centred in it.
    static void draw(QPainter *painter, const QRect &rect, const QPixmap &pixmap);

    QMovie *movie() const { return m_movie; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void slotOnFadingTimerTicked();

private:
    void align();
    void scheduleTick();

    bool m_fadingIn = true;
    QRect m_source;
    QMovie *m_movie;
    QElapsedTimer m_stopwatch;
};

} // namespace vorlyn

#endif
