#ifndef VORLYN_VTAGSEDITDIALOGFORM_H
#define VORLYN_VTAGSEDITDIALOGFORM_H

// The form of the tags edit dialog, written the way uic writes a form: setupUi builds the
// widgets into the given widget, retranslateUi sets the texts in the context
// "VTagsEditDialogForm".

#include "viconbutton.h"
#include "vsexyback.h"
#include "vstatusbar.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VTagsEditDialogForm
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    vorlyn::VSexyBack *m_sexyBack = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widget_4 = nullptr;
    QLabel *m_captionLabel = nullptr;
    QWidget *widget_5 = nullptr;
    QWidget *widget_2 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QWidget *widget_6 = nullptr;
    QWidget *widget_8 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QListView *m_leftListView = nullptr;
    QLineEdit *m_lineEdit = nullptr;
    QWidget *widget_9 = nullptr;
    QGridLayout *gridLayout = nullptr;
    vorlyn::VIconButton *m_arrowButtonAllToRight = nullptr;
    vorlyn::VIconButton *m_arrowButtonSelectedToRight = nullptr;
    vorlyn::VIconButton *m_arrowButtonSelectedToLeft = nullptr;
    vorlyn::VIconButton *m_arrowButtonAllToLeft = nullptr;
    vorlyn::VIconButton *m_arrowButtonEditToRight = nullptr;
    QListView *m_rightListView = nullptr;
    QWidget *widget_7 = nullptr;
    QWidget *widget_3 = nullptr;
    vorlyn::VStatusBar *m_statusBar = nullptr;
    QPushButton *m_applyButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VTagsEditDialogForm");
        form->setMinimumSize(QSize(462, 314));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        m_sexyBack = new vorlyn::VSexyBack(form);
        m_sexyBack->setObjectName("m_sexyBack");
        verticalLayout_2 = new QVBoxLayout(m_sexyBack);
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);

        widget = new QWidget(m_sexyBack);
        widget->setObjectName("widget");
        widget->setFixedHeight(33);
        horizontalLayout = new QHBoxLayout(widget);
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        widget_4 = fixedWidth(widget, "widget_4", 15);
        horizontalLayout->addWidget(widget_4);
        m_captionLabel = new QLabel(widget);
        m_captionLabel->setObjectName("m_captionLabel");
        m_captionLabel->setTextFormat(Qt::RichText);
        horizontalLayout->addWidget(m_captionLabel);
        widget_5 = fixedWidth(widget, "widget_5", 15);
        horizontalLayout->addWidget(widget_5);
        verticalLayout_2->addWidget(widget);

        widget_2 = new QWidget(m_sexyBack);
        widget_2->setObjectName("widget_2");
        horizontalLayout_2 = new QHBoxLayout(widget_2);
        horizontalLayout_2->setSpacing(0);
        horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
        widget_6 = fixedWidth(widget_2, "widget_6", 15);
        horizontalLayout_2->addWidget(widget_6);

        widget_8 = new QWidget(widget_2);
        widget_8->setObjectName("widget_8");
        verticalLayout_3 = new QVBoxLayout(widget_8);
        verticalLayout_3->setSpacing(10);
        verticalLayout_3->setContentsMargins(0, 0, 0, 0);
        m_leftListView = new QListView(widget_8);
        m_leftListView->setObjectName("m_leftListView");
        verticalLayout_3->addWidget(m_leftListView);
        m_lineEdit = new QLineEdit(widget_8);
        m_lineEdit->setObjectName("m_lineEdit");
        verticalLayout_3->addWidget(m_lineEdit);
        horizontalLayout_2->addWidget(widget_8);

        widget_9 = fixedWidth(widget_2, "widget_9", 32);
        gridLayout = new QGridLayout(widget_9);
        gridLayout->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
        m_arrowButtonAllToRight
            = arrowButton(widget_9, "m_arrowButtonAllToRight", ":/arrow_right_multi-16x16.png");
        gridLayout->addWidget(m_arrowButtonAllToRight, 1, 0);
        m_arrowButtonSelectedToRight = arrowButton(
            widget_9, "m_arrowButtonSelectedToRight", ":/arrow_right_single-16x16.png");
        gridLayout->addWidget(m_arrowButtonSelectedToRight, 2, 0);
        m_arrowButtonSelectedToLeft
            = arrowButton(widget_9, "m_arrowButtonSelectedToLeft", ":/arrow_left_single-16x16.png");
        gridLayout->addWidget(m_arrowButtonSelectedToLeft, 3, 0);
        m_arrowButtonAllToLeft
            = arrowButton(widget_9, "m_arrowButtonAllToLeft", ":/arrow_left_multi-16x16.png");
        gridLayout->addWidget(m_arrowButtonAllToLeft, 4, 0);
        gridLayout->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
        m_arrowButtonEditToRight
            = arrowButton(widget_9, "m_arrowButtonEditToRight", ":/arrow_right_single-16x16.png");
        gridLayout->addWidget(m_arrowButtonEditToRight, 6, 0);
        horizontalLayout_2->addWidget(widget_9);

        m_rightListView = new QListView(widget_2);
        m_rightListView->setObjectName("m_rightListView");
        horizontalLayout_2->addWidget(m_rightListView);
        widget_7 = fixedWidth(widget_2, "widget_7", 15);
        horizontalLayout_2->addWidget(widget_7);
        verticalLayout_2->addWidget(widget_2);

        widget_3 = new QWidget(m_sexyBack);
        widget_3->setObjectName("widget_3");
        widget_3->setFixedHeight(13);
        verticalLayout_2->addWidget(widget_3);
        verticalLayout->addWidget(m_sexyBack);

        m_statusBar = new vorlyn::VStatusBar(form);
        m_statusBar->setObjectName("m_statusBar");
        m_statusBar->setFixedHeight(57);
        m_applyButton = statusButton(m_statusBar, "m_applyButton", 248);
        m_applyButton->setDefault(true);
        m_cancelButton = statusButton(m_statusBar, "m_cancelButton", 354);
        verticalLayout->addWidget(m_statusBar);

        QWidget::setTabOrder(m_leftListView, m_lineEdit);
        QWidget::setTabOrder(m_lineEdit, m_arrowButtonAllToRight);
        QWidget::setTabOrder(m_arrowButtonAllToRight, m_arrowButtonSelectedToRight);
        QWidget::setTabOrder(m_arrowButtonSelectedToRight, m_arrowButtonSelectedToLeft);
        QWidget::setTabOrder(m_arrowButtonSelectedToLeft, m_arrowButtonAllToLeft);
        QWidget::setTabOrder(m_arrowButtonAllToLeft, m_arrowButtonEditToRight);
        QWidget::setTabOrder(m_arrowButtonEditToRight, m_rightListView);
        QWidget::setTabOrder(m_rightListView, m_applyButton);
        QWidget::setTabOrder(m_applyButton, m_cancelButton);

        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        form->setWindowTitle(tr("Edit tags for contact"));
        m_captionLabel->setText(QString());
        m_leftListView->setToolTip(tr("All known tags"));
        m_lineEdit->setToolTip(tr("Add new tag to contact"));
        m_arrowButtonAllToRight->setToolTip(tr("Add all tags to contact"));
        m_arrowButtonSelectedToRight->setToolTip(tr("Add selected tags to contact"));
        m_arrowButtonSelectedToLeft->setToolTip(tr("Remove selected tags from contact"));
        m_arrowButtonAllToLeft->setToolTip(tr("Remove all tags from contact"));
        m_arrowButtonEditToRight->setToolTip(tr("Add new tag to contact"));
        m_rightListView->setToolTip(tr("Tags for contact"));
        m_applyButton->setText(tr("Apply"));
        m_cancelButton->setText(tr("Cancel"));
    }

private:
    static QString tr(const char *text)
    {
        return QCoreApplication::translate("VTagsEditDialogForm", text);
    }

    static QWidget *fixedWidth(QWidget *parent, const char *name, int width)
    {
        auto *spacer = new QWidget(parent);
        spacer->setObjectName(QString::fromLatin1(name));
        spacer->setFixedWidth(width);
        return spacer;
    }

    static vorlyn::VIconButton *arrowButton(QWidget *parent, const char *name, const char *icon)
    {
        auto *button = new vorlyn::VIconButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumSize(QSize(24, 24));
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        return button;
    }

    static QPushButton *statusButton(QWidget *parent, const char *name, int x)
    {
        auto *button = new QPushButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(QRect(x, 14, 100, 28));
        button->setMinimumSize(QSize(100, 28));
        button->setAutoDefault(false);
        return button;
    }
};

namespace Ui {
class VTagsEditDialogForm : public Ui_VTagsEditDialogForm
{
};
} // namespace Ui

#endif
