#ifndef VORLYN_VSKINPATCHWORKPATCH_H
#define VORLYN_VSKINPATCHWORKPATCH_H

#include "gui_export.h"

#include <QColor>
#include <QList>
#include <QObject>

namespace vorlyn {

class VSkinPatchworkPatchElementBase;

/*
 * The decoration of one skin element: a background colour (by palette role or explicit) and
 * the drawing elements in document order, which it owns. Built once, never changed.
 */
class GUI_EXPORT VSkinPatchworkPatch : public QObject
{
    Q_OBJECT

public:
    VSkinPatchworkPatch(const QList<VSkinPatchworkPatchElementBase *> &elements,
        QColor backgroundColor, int backgroundColorRole);
    ~VSkinPatchworkPatch() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    int backgroundColorRole() const { return m_backgroundColorRole; }
    QList<VSkinPatchworkPatchElementBase *> elements() const { return m_elements; }
    bool isValid() const;

private:
    QColor m_backgroundColor;
    int m_backgroundColorRole;
    QList<VSkinPatchworkPatchElementBase *> m_elements;
};

} // namespace vorlyn

#endif
