#include "menu/consent_texts.h"

namespace zv {

namespace {

const ConsentTexts kEnglish{
    .Text_GDPR = {"PRIVACY POLICY", kAdNetworkName, "YES", "NO", "ENGLISH"},
    .TextLoading = "LOADING",
};

// The language button names the language in English letters in both languages.
const ConsentTexts kRussian{
    .Text_GDPR = {"ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", kAdNetworkName, "ДА", "НЕТ", "RUSSIAN"},
    .TextLoading = "ЗАГРУЗКА",
};

}  // namespace

const ConsentTexts* ConsentTexts::for_language(int language) {
    switch (language) {
        case 0:
            return &kEnglish;
        case 1:
            return &kRussian;
        default:
            return nullptr;
    }
}

}  // namespace zv
