#ifndef VORLYN_TESTS_SEARCHVIEWSTANDIN_H
#define VORLYN_TESTS_SEARCHVIEWSTANDIN_H

// A paged result view for the search dialog's page tests: it pages by rows x columns over the
// rows of its model and follows the model's search signals as the real result view does, but
// shows no cards, so that a test sees exactly what a page asks of its view.

#include "vsearchcontactdialogdossamodelbase.h"
#include "vsearchcontactdialogtargetmodel.h"
#include "vsearchcontactdialogview.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QSize>

#include <type_traits>

namespace searchtest {

class PagedTestView : public vorlyn::VSearchContactDialogView
{
public:
    using VSearchContactDialogView::VSearchContactDialogView;

    void setRowCount(int rows) override
    {
        if (rows > 0 && rows != m_rows) {
            m_rows = rows;
            Q_EMIT signalOnChanged();
        }
    }
    void setColumnCount(int columns) override
    {
        if (columns > 0 && columns != m_columns) {
            m_columns = columns;
            Q_EMIT signalOnChanged();
        }
    }
    void setShowSearchAnimation(bool show) override { m_animation = show; }
    int currentPage() const override { return m_page; }
    bool hasPreviousPage() const override { return m_page > 0; }
    bool hasNextPage() const override { return m_page < pageCount() - 1; }
    int pageCount() const override
    {
        if (!m_source)
            return 0;
        const int perPage = m_rows * m_columns;
        return (m_source->rowCount() + perPage - 1) / perPage;
    }
    void previousPage() override
    {
        if (hasPreviousPage()) {
            --m_page;
            Q_EMIT signalOnChanged();
        }
    }
    void nextPage() override
    {
        if (hasNextPage()) {
            ++m_page;
            Q_EMIT signalOnChanged();
        }
    }
    int searchState() const override { return m_state; }
    QSize sizeHint() const override { return QSize(m_columns * 184, m_rows * 96 + 2); }

    void setState(int state)
    {
        m_state = state;
        Q_EMIT signalOnChanged();
    }

    QPointer<QAbstractItemModel> m_source;
    int m_rows = 3;
    int m_columns = 3;
    int m_page = 0;
    int m_state = SearchIdle;
    bool m_animation = false;

protected:
    // Takes the model whose rows are paged and follows its search signals; the state starts
    // as "something found" when it already has rows.
    void followModel(QAbstractItemModel *model)
    {
        m_source = model;
        m_state = SearchIdle;
        auto follow = [this](auto *results) {
            using Results = std::remove_pointer_t<decltype(results)>;
            connect(results, &Results::signalOnStarted, this, [this] { setState(Searching); });
            connect(results, &Results::signalOnSomethingFound, this,
                [this] { setState(SomethingFound); });
            connect(results, &Results::signalOnSearchSucceeded, this,
                [this] { setState(SearchSucceeded); });
            connect(results, &Results::signalOnSearchFailed, this,
                [this] { setState(SearchFailed); });
            connect(results, &Results::signalOnProfile, this,
                &VSearchContactDialogView::signalOnProfile);
        };
        if (auto *target = qobject_cast<vorlyn::VSearchContactDialogTargetModel *>(model))
            follow(target);
        else if (auto *dossa = qobject_cast<vorlyn::VSearchContactDialogDossaModelBase *>(model))
            follow(dossa);
        setState(model && model->rowCount() > 0 ? SomethingFound : Searching);
    }
};

} // namespace searchtest

#endif
