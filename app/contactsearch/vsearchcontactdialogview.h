#ifndef VORLYN_VSEARCHCONTACTDIALOGVIEW_H
#define VORLYN_VSEARCHCONTACTDIALOGVIEW_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofileinfobase.h"

#include <QListView>

#include <functional>

namespace vorlyn {


/*
 * Paged view of search results: rows x columns results per page, walked with previousPage()
 * and nextPage(). It follows the signals of its search model (person or partner-profile
 * search) through the search states below and passes the model's signalOnProfile() on. The
 * concrete view is installed with setFactory() by the search results code; the result pages
 * create their views through create(). GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogView : public QListView
{
    Q_OBJECT

public:
    enum SearchState {
        SearchIdle = 0,
        Searching = 1,
        SomethingFound = 2,
        SearchSucceeded = 3,
        SearchFailed = 4
    };

    using Factory = std::function<VSearchContactDialogView *(QWidget *parent)>;

    ~VSearchContactDialogView() override;

    // A new view from the installed factory; null (and a debug line) when none is installed.
    static VSearchContactDialogView *create(QWidget *parent);
    static void setFactory(Factory factory);

    // Takes a search model: a VSearchContactDialogTargetModel or a partner-profile result model.
    void setModel(QAbstractItemModel *model) override = 0;

    virtual void setRowCount(int rows) = 0;
    virtual void setColumnCount(int columns) = 0;
    virtual void setShowSearchAnimation(bool show) = 0;

    virtual int currentPage() const = 0;
    virtual bool hasPreviousPage() const = 0;
    virtual bool hasNextPage() const = 0;
    virtual int pageCount() const = 0;
    virtual void previousPage() = 0;
    virtual void nextPage() = 0;

    virtual int searchState() const = 0;

Q_SIGNALS:
    // After every change of search state or page.
    void signalOnChanged();
    void signalOnProfile(VSearchContactDialogProfileInfoBase *info);

protected:
    explicit VSearchContactDialogView(QWidget *parent);
};

} // namespace vorlyn

#endif
