#ifndef VORLYN_VSETTINGSWIDGET_H
#define VORLYN_VSETTINGSWIDGET_H

#include "gui_export.h"

#include <QIcon>
#include <QString>
#include <QWidget>

class QShowEvent;

namespace vorlyn {

/*
 * The base of every page of the settings dialog, the program's own pages and those that
 * application plug-ins hand out. It says where the page goes and how the dialog's buttons look
 * while it is shown, and loads and saves the page's values. On the first show every label of
 * the page takes the grey medium skin font, unless the page sets its fonts itself.
 *
 * The order of the virtual operations is part of the contract with plug-ins built separately:
 * add nothing in between. GUI thread only.
 */
class GUI_EXPORT VSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    // The area of the settings dialog a page goes into.
    enum VSettingsGroupId : int {
        NoSettingsGroup = -1,
    };
    // The identity of a page, by which the settings dialog can be opened at it.
    enum VSettingsPageId : int {
        NoSettingsPage = -1,
    };

    explicit VSettingsWidget(QWidget *parent = nullptr);
    ~VSettingsWidget() override;

    virtual VSettingsGroupId group();
    // Position in the page's area; -1 appends.
    virtual int index();
    virtual QString title() = 0;
    virtual QIcon icon() const;
    virtual VSettingsPageId id() const;
    virtual bool enableSaveButton() const;
    virtual bool isCancelButtonVisible() const;
    virtual bool isSaveButtonVisible() const;
    // Called again after every close of the dialog, so that values not saved are dropped.
    virtual void load() = 0;
    virtual void save() = 0;

protected:
    // A page that calls this with true before its first show keeps its own fonts.
    void setMyOwnFont(bool own);
    // Gives the labels in the widget, at any depth, the common page font.
    void updateFont(QWidget *widget);
    void showEvent(QShowEvent *event) override;

private:
    bool m_myOwnFont = false;
};

} // namespace vorlyn

#endif
