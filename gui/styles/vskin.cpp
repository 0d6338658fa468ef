#include "vskin.h"

#include "vpalette.h"
#include "vskinbase.h"
#include "vskinheron.h"
#include "vskinpatchwork.h"
#include "vskinuserinfopanel.h"

#include <QPainter>

namespace vorlyn {

namespace {

QVector<VSkinBase *> VSkin_installedSkins;

} // namespace

VSkin::VSkin() = default;

void VSkin::init()
{
    qDeleteAll(VSkin_installedSkins);
    VSkin_installedSkins.clear();

    // The user info panel skin asks first and the built-in Heron skin last; in between comes
    // the patchwork of the skin document, when it has decorations.
    VSkin_installedSkins.append(new VSkinUserInfoPanel);
    auto *patchwork = new VSkinPatchwork;
    if (patchwork->loadFromFile(QStringLiteral(":/customize.xml"))
        && !patchwork->patches().isEmpty())
        VSkin_installedSkins.append(patchwork);
    else
        delete patchwork;
    VSkin_installedSkins.append(new VSkinHeron);
}

QVector<VSkinBase *> VSkin::installedSkins()
{
    return VSkin_installedSkins;
}

bool VSkin::draw(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect,
    QRect clipRect, const QWidget *widget)
{
    if (VStyle::tranquilBackgrounds()) {
        if (element == VStyle::VPE_ChatBack)
            element = VStyle::VPE_ChatBackT;
        else if (element == VStyle::VPE_ContactListBack)
            element = VStyle::VPE_ContactListBackT;
    }
    for (VSkinBase *skin : std::as_const(VSkin_installedSkins)) {
        if (skin->draw(element, painter, rect, clipRect, widget))
            return true;
    }
    if (painter)
        painter->fillRect(clipRect, VPalette::color(VPalette::UsersChoice));
    return false;
}

} // namespace vorlyn
