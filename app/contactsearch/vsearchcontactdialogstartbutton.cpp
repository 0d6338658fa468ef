#include "vsearchcontactdialogstartbutton.h"

#include "vfont.h"

#include <QPainter>

namespace vorlyn {

VSearchContactDialogStartButton::VSearchContactDialogStartButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    VFont::adapt(this, VFont::Link);
    setMouseTracking(true);
}

VSearchContactDialogStartButton::~VSearchContactDialogStartButton() = default;

void VSearchContactDialogStartButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QRect r = rect();
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom();

    painter.fillRect(QRect(QPoint(L + 1, T + 1), QPoint(R - 1, B - 1)), Qt::white);

    painter.setPen(QColor(153, 153, 153));
    painter.drawLine(L + 4, T, R - 4, T);
    painter.drawLine(L + 4, B, R - 4, B);
    painter.drawLine(L, T + 4, L, B - 4);
    painter.drawLine(R, T + 4, R, B - 4);
    painter.drawLine(L + 2, T + 1, L + 3, T + 1);
    painter.drawLine(L + 2, B - 1, L + 3, B - 1);
    painter.drawLine(R - 2, T + 1, R - 3, T + 1);
    painter.drawLine(R - 2, B - 1, R - 3, B - 1);
    painter.drawLine(L + 1, T + 2, L + 1, T + 3);
    painter.drawLine(R - 1, T + 2, R - 1, T + 3);
    painter.drawLine(L + 1, B - 2, L + 1, B - 3);
    painter.drawLine(R - 1, B - 2, R - 1, B - 3);

    painter.setPen(QColor(193, 193, 193));
    const QPoint smoothing[] = { { L + 3, T }, { L, T + 3 }, { L + 1, T + 1 }, { R - 3, T },
        { R, T + 3 }, { R - 1, T + 1 }, { L + 3, B }, { L, B - 3 }, { L + 1, B - 1 },
        { R - 3, B }, { R, B - 3 }, { R - 1, B - 1 } };
    painter.drawPoints(smoothing, int(std::size(smoothing)));

    r.adjust(2, 2, -2, -2);
    const QRect iconStrip(r.left(), r.top(), 80, r.height());
    icon().paint(&painter, iconStrip, Qt::AlignCenter, QIcon::Normal, QIcon::Off);

    painter.setPen(VFont::color(VFont::Link));
    QFont font = painter.font();
    font.setUnderline(underMouse() && isEnabled());
    painter.setFont(font);
    const QRect textRect(QPoint(r.left() + 80, r.top()), QPoint(r.right() - 14, r.bottom()));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace vorlyn
