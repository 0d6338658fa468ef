#ifndef VORLYN_VPUBLICPAGECONFIG_H
#define VORLYN_VPUBLICPAGECONFIG_H

#include "vorlynapp_export.h"

#include <QString>
#include <QUrl>

namespace vorlyn {

/*
 * Where the public profile pages live and what the service calls them: the full base address
 * ("https://vorlyn.me/"), its short form ("vorlyn.me/") and the brand of the pages
 * ("vorlyn.me"). The values come from the program settings ("settings", group "publicPage",
 * keys "baseAddress", "shortBaseAddress", "brand"), else these defaults; both addresses end
 * with a slash. A page's address is the full base address followed by the web name as one
 * percent-encoded path segment; only such http(s) addresses are handed to the browser. Any
 * thread.
 */
class VORLYNAPP_EXPORT VPublicPageConfig
{
public:
    static QString fullBaseAddress();
    static QString shortBaseAddress();
    static QString brand();

    // The page of that web name; an empty URL when the name cannot be one path segment or the
    // base address is not an http(s) address.
    static QUrl pageUrl(const QString &webName);
    // Whether the address is http(s) and lies below the full base address.
    static bool isPageUrl(const QUrl &url);
};

} // namespace vorlyn

#endif
