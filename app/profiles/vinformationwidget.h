#ifndef VORLYN_VINFORMATIONWIDGET_H
#define VORLYN_VINFORMATIONWIDGET_H

#include "vorlynapp_export.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QStackedLayout;

namespace vorlyn {

/*
 * The strip at the left end of the own-profile dialog's save row (24 pixels high): nothing, an
 * alert text with or without its icon, or the "profile active" check box of the extended
 * profile being edited. Switched by the dialog only. GUI thread only.
 */
class VORLYNAPP_EXPORT VInformationWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page { NothingPage = 0, MessagePage = 1, CheckBoxPage = 2 };

    explicit VInformationWidget(QWidget *parent = nullptr);
    ~VInformationWidget() override;

    void showNothing();
    void showMessage(QString text, bool withIcon);
    // Sets the box's state without emitting sendChecked.
    void showCheckBox(bool checked);

    Page currentPage() const;
    QString message() const;
    bool isIconShown() const;
    QCheckBox *checkBox() const { return m_checkBox; }

Q_SIGNALS:
    void sendChecked(bool checked);

private:
    QStackedLayout *m_stack = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QCheckBox *m_checkBox = nullptr;
};

} // namespace vorlyn

#endif
