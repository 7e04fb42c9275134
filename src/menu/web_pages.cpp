/*
 * Holds the two configured page addresses and passes one to the app to open, or logs that it is
 * empty.
 */
#include "menu/web_pages.h"

#include "engine/engine.h"

#ifndef ZORVANT_STORE_PAGE_URL
#define ZORVANT_STORE_PAGE_URL ""
#endif
#ifndef ZORVANT_PRIVACY_POLICY_URL
#define ZORVANT_PRIVACY_POLICY_URL ""
#endif

namespace zv {

const std::string& store_page_url() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::string url = ZORVANT_STORE_PAGE_URL;
    return url;
}

const std::string& privacy_policy_url() {
    static const std::string url = ZORVANT_PRIVACY_POLICY_URL;
    return url;
}

void open_web_page(Engine& engine, const std::string& url, const char* what) {
    if (url.empty()) {
        // `what` ends the sentence, so it should be a plain noun.
        engine.log().write(std::string("this build has no address for the ") + what);
        return;
    }
    engine.app().open_url(url);
}

}  // namespace zv
