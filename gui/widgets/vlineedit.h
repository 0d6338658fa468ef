#ifndef VORLYN_VLINEEDIT_H
#define VORLYN_VLINEEDIT_H

#include "gui_export.h"

#include <QLineEdit>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QCompleter;
class tst_VLineEdit;

namespace vorlyn {

/*
 * Single-line edit of the program: a grey hint while empty and unfocused, pictures inside the
 * frame at the left and the right, an erase button, and an optional drop-down list whose current
 * choice is shown inside the edit. The drop-down's model, delegate and view belong to the caller.
 * GUI thread only.
 */
class GUI_EXPORT VLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString defaultText READ defaultText WRITE setDefaultText)
    Q_PROPERTY(QPixmap leftIcon READ leftIcon WRITE setLeftIcon)
    Q_PROPERTY(QPixmap rightIcon READ rightIcon WRITE setRightIcon)
    Q_PROPERTY(bool showEraseButton READ eraseButton WRITE showEraseButton)

public:
    enum DropDownPosition { DropDownLeft = 1, DropDownRight = 2 };

    explicit VLineEdit(QWidget *parent = nullptr);
    ~VLineEdit() override;

    QString defaultText() const { return m_defaultText; }
    void setDefaultText(const QString &text);
    QColor defaultTextColor() const;
    void setDefaultTextColor(const QColor &color);
    QPixmap leftIcon() const { return m_leftIcon; }
    void setLeftIcon(const QPixmap &icon);
    QPixmap rightIcon() const { return m_rightIcon; }
    void setRightIcon(const QPixmap &icon);
    int currentDropDownIndex(QModelIndex *index) const;
    void setDropDownEnabled(bool on);

    virtual void setDropDown(QAbstractItemModel *model, QAbstractItemDelegate *delegate,
        QAbstractItemView *view, DropDownPosition position, bool popupBelow);
    virtual int findDataInDropDown(const QVariant &value, int role, int flags);

public Q_SLOTS:
    void showEraseButton(bool on);
    void showEraseButton() { showEraseButton(true); }
    bool eraseButton() const { return m_eraseButton; }
    void setTextColor(QColor color);
    virtual void setDropDownIndex(int row);
    virtual void setDropDownIndex(const QModelIndex &index);
    virtual void showDropDownPopup(bool below);
    void showDropDownPopup() { showDropDownPopup(true); }
    virtual void hideDropDownPopup();

Q_SIGNALS:
    void onLeftIconClicked();
    void onRightIconClicked();
    void onDropDownPopupShow();
    void onDropDownPopupHide();
    void onDropDownSelected(QModelIndex index);

protected Q_SLOTS:
    void dropDownSelected(const QModelIndex &index);

protected:
    virtual void calcBounds(QRect &erase, QRect &rightIcon, QRect &leftIcon, QRect &dropDown);
    virtual int calcLeftPadding();
    virtual int calcRightPadding();
    virtual QSize calcDropDownSize() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ::tst_VLineEdit;

    bool dropDownActive() const;
    // The drop-down view while it is one; null once it is gone or being destroyed.
    QAbstractItemView *dropDownView() const;
    bool eraseShown() const { return m_eraseButton && !text().isEmpty(); }
    void adaptStyleSheet();
    void recalcPaddings();
    // The right edge the erase picture and the right-hand drop-down keep clear of.
    int eraseRightInset() const;

    QString m_defaultText;
    QPixmap m_leftIcon;
    QPixmap m_rightIcon;
    QPointer<QAbstractItemDelegate> m_dropDownDelegate;
    QPointer<QAbstractItemModel> m_dropDownModel;
    // Kept as a QObject: a view being destroyed still sends events to the edit (its focus
    // leaves, it hides) when it is no longer a QAbstractItemView, only a QWidget.
    QPointer<QObject> m_dropDownView;
    QPersistentModelIndex m_dropDownIndex;
    DropDownPosition m_dropDownPosition = DropDownRight;
    bool m_popupBelow = true;
    QCompleter *m_savedCompleter = nullptr;
    int m_leftPadding = 3;
    int m_rightPadding = 3;
    QColor m_textColor;
    bool m_eraseButton = false;
};

} // namespace vorlyn

#endif
