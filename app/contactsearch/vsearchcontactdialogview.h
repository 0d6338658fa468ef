#ifndef VORLYN_VSEARCHCONTACTDIALOGVIEW_H
#define VORLYN_VSEARCHCONTACTDIALOGVIEW_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofileinfobase.h"

#include <QListView>
#include <QMovie>
#include <QPointer>
#include <QRect>

#include <functional>

class QSortFilterProxyModel;

namespace vorlyn {

/*
 * The roles of a search result model. A result model is a QAbstractItemModel whose column 0
 * answers these roles and that offers the signals signalOnStarted(), signalOnSomethingFound(),
 * signalOnSearchSucceeded(), signalOnSearchFailed() and
 * signalOnProfile(VSearchContactDialogProfileInfoBase*), and the public slots
 * slotOnProfile(const QModelIndex&), slotOnChat(const QModelIndex&), slotOnAdd(const QModelIndex&)
 * and slotOnZoom(const QModelIndex&, QRect). The view connects to them by signature: the index
 * it passes is one of the model itself, the rectangle the avatar square in screen coordinates.
 */
enum SearchResultRole {
    SearchResultFilterIdRole = 1030669, // quint64, unique per row
    SearchResultIdRole = 1030670, // qint64, the model's own id of the row
    SearchResultValidRole = 1030671, // bool, false: the cell stays empty
    SearchResultAccountsRole = 1030672, // QString, second text line
    SearchResultNameRole = 1030673, // QString, first text line (bold)
    SearchResultFullNameRole = 1030674, // QString, third text line
    SearchResultLastLoginRole = 1030675, // QDateTime
    SearchResultPictureRole = 1030676, // QPixmap; a picture makes the avatar clickable
    SearchResultAgeRole = 1030677, // int, years; shown for 1 to 70
    SearchResultGenderRole = 1030678, // int, 1 male, 2 female
    SearchResultStatusRole = 1030679, // int, a Vo::CommunicationChannelStatus
    SearchResultCanAddRole = 1030680, // bool, link "Add Contact"
    SearchResultCanChatRole = 1030681, // bool, link "Chat"
    SearchResultCanShowProfileRole = 1030682 // bool, link "Show Profile"
};

/*
 * The result area of the contact search dialog: a paged grid of result cards over any model
 * that follows the result-model contract above. A filter proxy of its own lets only the rows
 * of the current page through; the cards are painted by VSearchContactDialogDelegate, whose
 * link and avatar clicks reach the model's slots. The view follows the model's search signals
 * (queued) through the states below and shows an animation while the search runs. The result
 * pages create their views through create(), which makes this view unless another factory is
 * installed with setFactory(). GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogView : public QListView
{
    Q_OBJECT

public:
    enum State {
        StateNone = 0,
        StateStarted = 1,
        StateSomethingFound = 2,
        StateSearchSucceeded = 3,
        StateSearchFailed = 4
    };
    Q_ENUM(State)
    // The same states under the names the search pages use.
    enum SearchState {
        SearchIdle = StateNone,
        Searching = StateStarted,
        SomethingFound = StateSomethingFound,
        SearchSucceeded = StateSearchSucceeded,
        SearchFailed = StateSearchFailed
    };

    using Factory = std::function<VSearchContactDialogView *(QWidget *parent)>;

    explicit VSearchContactDialogView(QWidget *parent = nullptr);
    ~VSearchContactDialogView() override;

    // A new view from the installed factory (this view unless another one is installed); null
    // (and a debug line) when the factory was cleared.
    static VSearchContactDialogView *create(QWidget *parent);
    static void setFactory(Factory factory);

    QSize sizeHint() const override;

    // Takes a result model: a VSearchContactDialogTargetModel or a partner-profile result model.
    void setModel(QAbstractItemModel *model) override;

    int state() const { return m_state; }
    virtual int searchState() const;

    void setBusyAnimationEnabled(bool enabled);
    bool isBusyAnimationEnabled() const { return m_busyAnimationEnabled; }
    virtual void setShowSearchAnimation(bool show);

    virtual void setRowCount(int rows);
    virtual void setColumnCount(int columns);
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }

    virtual int currentPage() const;
    virtual int pageCount() const;
    virtual bool hasPreviousPage() const;
    virtual bool hasNextPage() const;
    virtual void previousPage();
    virtual void nextPage();
    // One page back or forward, where there is one (the result pages' back and forward buttons).
    void turnPage(bool forward);
    void firstPage();
    void lastPage();

Q_SIGNALS:
    // After every change of state, page or page size.
    void signalOnChanged();
    // Relayed from the model: the receiver takes the info over.
    void signalOnProfile(VSearchContactDialogProfileInfoBase *info);
    // A link or the avatar of a card was clicked; the index is one of the model set.
    void signalOnProfileIndex(const QModelIndex &index);
    void signalOnChat(const QModelIndex &index);
    void signalOnAdd(const QModelIndex &index);
    void signalOnZoom(const QModelIndex &index, QRect rect);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void slotOnModelStarted();
    void slotOnModelSomethingFound();
    void slotOnModelSearchSucceeded();
    void slotOnModelSearchFailed();
    void onItemDelegateSignalOnProfile(const QModelIndex &index);
    void onItemDelegateSignalOnChat(const QModelIndex &index);
    void onItemDelegateSignalOnAdd(const QModelIndex &index);
    void onItemDelegateSignalOnZoom(const QModelIndex &index, QRect rect);

private:
    void refreshPageFilter();
    void createAnimation();
    void deleteAnimation();
    QAbstractItemModel *sourceModel() const;
    void connectModel(QAbstractItemModel *model);

    int m_state = StateNone;
    bool m_busyAnimationEnabled = false;
    int m_rowCount = 3;
    int m_columnCount = 3;
    QPointer<QMovie> m_animation;
    QSortFilterProxyModel *m_pageProxy = nullptr;
    int m_currentPage = 0;
    QPointer<QAbstractItemModel> m_model;
};

} // namespace vorlyn

#endif
