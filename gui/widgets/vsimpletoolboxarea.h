#ifndef VORLYN_VSIMPLETOOLBOXAREA_H
#define VORLYN_VSIMPLETOOLBOXAREA_H

#include "gui_export.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QIcon;
class QVBoxLayout;

namespace vorlyn {

class VSimpleToolBoxButton;

/*
 * A panel of a simple tool box: a column of exclusive tool-box buttons or any widgets, shown
 * while its owner button (a button of the box) is chosen. GUI thread only.
 */
class GUI_EXPORT VSimpleToolBoxArea : public QWidget
{
    Q_OBJECT

public:
    explicit VSimpleToolBoxArea(QWidget *parent = nullptr, VSimpleToolBoxButton *owner = nullptr);
    ~VSimpleToolBoxArea() override;

    VSimpleToolBoxButton *addButton(const QIcon &icon, const QString &text);
    VSimpleToolBoxButton *addButton(
        const QIcon &icon, const QString &text, QObject *receiver, const char *member);
    VSimpleToolBoxButton *insertButton(int index, const QIcon &icon, const QString &text);
    VSimpleToolBoxButton *insertButton(
        int index, const QIcon &icon, const QString &text, QObject *receiver, const char *member);
    void setWidget(QWidget *widget);
    QVBoxLayout *layout() const { return m_layout; }

    virtual void hideArea();
    virtual void showArea();
    virtual QList<QAbstractButton *> buttonList() const;

    VSimpleToolBoxButton *owner() const { return m_owner; }

public Q_SLOTS:
    void setFirstChecked(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

    QWidget *widgetAt(int position) const;
    VSimpleToolBoxButton *buttonAt(int position) const;
    // Where a new button goes in the layout when appended.
    virtual int appendPosition() const;
    void paintBackground(int element, QPaintEvent *event);

private:
    QVBoxLayout *m_layout;
    QButtonGroup *m_buttonGroup;
    QPointer<VSimpleToolBoxButton> m_owner;
    QList<QPointer<VSimpleToolBoxButton>> m_buttons;
};

} // namespace vorlyn

#endif
