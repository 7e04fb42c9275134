#pragma once

// The two web pages the menus open, as this build was configured (CMake cache variables
// ZORVANT_STORE_PAGE_URL and ZORVANT_PRIVACY_POLICY_URL). An empty address means the build has
// none; the button then logs that and opens nothing.

#include <string>

namespace zv {

class Engine;

const std::string& store_page_url();
const std::string& privacy_policy_url();

// Opens `url` in the browser through the app, or logs why it cannot.
void open_web_page(Engine& engine, const std::string& url, const char* what);

}  // namespace zv
