#ifndef VORLYN_VSIMPLETOOLBOX_H
#define VORLYN_VSIMPLETOOLBOX_H

#include "vsimpletoolboxarea.h"

namespace vorlyn {

/*
 * A vertical accordion of large buttons; each button may own an area that opens below it while
 * the button is chosen. Only one button of the box is chosen at a time. The box, its areas and
 * buttons paint skin backgrounds only under the program style. GUI thread only.
 */
class GUI_EXPORT VSimpleToolBox : public VSimpleToolBoxArea
{
    Q_OBJECT

public:
    explicit VSimpleToolBox(QWidget *parent = nullptr);
    ~VSimpleToolBox() override;

    VSimpleToolBoxButton *addButton(const QIcon &icon, const QString &text);
    VSimpleToolBoxButton *addButton(
        const QIcon &icon, const QString &text, QObject *receiver, const char *member);
    VSimpleToolBoxButton *insertButton(int index, const QIcon &icon, const QString &text);
    VSimpleToolBoxButton *insertButton(
        int index, const QIcon &icon, const QString &text, QObject *receiver, const char *member);
    VSimpleToolBoxButton *addButton(
        const QPixmap &normal, const QPixmap &active, const QString &text);
    VSimpleToolBoxButton *addButton(const QPixmap &normal, const QPixmap &active,
        const QString &text, QObject *receiver, const char *member);
    VSimpleToolBoxButton *insertButton(
        int index, const QPixmap &normal, const QPixmap &active, const QString &text);
    VSimpleToolBoxButton *insertButton(int index, const QPixmap &normal, const QPixmap &active,
        const QString &text, QObject *receiver, const char *member);

    VSimpleToolBoxArea *createArea(VSimpleToolBoxButton *button);

    void hideArea() override { }
    void showArea() override { }
    QList<QAbstractButton *> buttonList() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    int appendPosition() const override;

private:
    QList<QPointer<VSimpleToolBoxArea>> m_areas;
};

} // namespace vorlyn

#endif
