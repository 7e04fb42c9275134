#pragma once

// The texts of the start-up scene's privacy panel in English and Russian, and the name of the ad
// network that both privacy panels show.

#include <optional>
#include <string_view>
#include <vector>

namespace zv {

// Our ad network as the privacy panels name it, in capitals.
inline constexpr std::string_view kAdNetworkName = "ZORVANT ADS";

struct ConsentTexts {
    // Text_GDPR slots 0 to 4: the policy link, the ad network, YES, NO, the language button.
    std::vector<std::optional<std::string_view>> Text_GDPR;
    std::string_view TextLoading;

    // 0 English, 1 Russian; nullptr for any other value, which changes nothing on the panel.
    static const ConsentTexts* for_language(int language);
};

}  // namespace zv
