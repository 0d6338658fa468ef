#ifndef VORLYN_VTREEVIEW_H
#define VORLYN_VTREEVIEW_H

#include "gui_export.h"

#include <QModelIndex>
#include <QPointer>
#include <QSize>
#include <QTreeView>
#include <QValidator>

namespace vorlyn {

/*
 * The program's tree view: a skin element behind its rows, one row height from the program
 * style, and its own drop indicator. GUI thread only.
 */
class GUI_EXPORT VTreeView : public QTreeView
{
    Q_OBJECT
    Q_PROPERTY(bool showSelectedBold READ showSelectedBold WRITE setShowSelectedBold)
    Q_PROPERTY(
        bool showSelectedBackground READ showSelectedBackground WRITE setShowSelectedBackground)
    Q_PROPERTY(qint32 itemHeight READ itemHeight WRITE setItemHeight)
    Q_PROPERTY(bool ignoreKeys READ ignoreKeys WRITE setIgnoreKeys)

public:
    explicit VTreeView(QWidget *parent = nullptr);
    ~VTreeView() override;

    bool showSelectedBold() const { return m_showSelectedBold; }
    void setShowSelectedBold(bool on);
    bool showSelectedBackground() const { return m_showSelectedBackground; }
    void setShowSelectedBackground(bool on);
    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    int styleType() const { return m_styleType; }
    void setStyleType(int element);
    bool ignoreKeys() const { return m_ignoreKeys; }
    void setIgnoreKeys(bool on) { m_ignoreKeys = on; }
    bool fitSizeHintAtContent() const { return m_fitSizeHintAtContent; }
    QSize fixedSizeHint() const { return m_fixedSizeHint; }
    QSize fixedMinimumSizeHint() const { return m_fixedMinimumSizeHint; }
    bool showDropIndicator() const { return m_showDropIndicator; }
    QModelIndex dropIndicatorIndex() const { return m_dropIndicatorIndex; }
    QValidator *editValidator() const { return m_editValidator; }
    void setEditValidator(QValidator *validator)
    {
        if (m_editValidator != validator)
            m_editValidator = validator;
    }

private:
    bool m_showSelectedBold = true;
    bool m_showSelectedBackground = false;
    int m_itemHeight = 0;
    QPointer<QValidator> m_editValidator;
    int m_styleType = 0;
    bool m_ignoreKeys = true;
    bool m_fitSizeHintAtContent = false;
    QSize m_fixedSizeHint { -1, -1 };
    QSize m_fixedMinimumSizeHint { -1, -1 };
    bool m_showDropIndicator = true;
    QModelIndex m_dropIndicatorIndex;
    bool m_itemHeightFixed = false;
};

} // namespace vorlyn

#endif
