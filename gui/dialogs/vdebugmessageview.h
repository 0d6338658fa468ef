#ifndef VORLYN_VDEBUGMESSAGEVIEW_H
#define VORLYN_VDEBUGMESSAGEVIEW_H

#include "gui_export.h"

#include <QTableView>

class QMenu;
class QSortFilterProxyModel;

/*
 * The table of the debug log window: the rows of the process-wide debug message model, filtered
 * by module (column "module") and by a text (column "message"), sortable by every column, with
 * a context menu that copies the current cell. GUI thread only.
 */
class GUI_EXPORT VDebugMessageView : public QTableView
{
    Q_OBJECT

public:
    explicit VDebugMessageView(QWidget *parent = nullptr);
    ~VDebugMessageView() override;

public Q_SLOTS:
    void setModuleFiler(const QString &module);
    void contextMenuRequested(const QPoint &pos);
    void debugModelDestroyed();

private Q_SLOTS:
    void copyMessage();

private:
    QSortFilterProxyModel *m_moduleFilterModel;
    QMenu *m_contextMenu;
};

#endif
