#include "menu/consent_texts.h"

#include "state/language_tables.h"

namespace zv {

namespace {

const ConsentTexts kEnglishTexts{
    .Text_GDPR = {"PRIVACY POLICY", kAdNetworkName, "YES", "NO", "ENGLISH"},
    .TextLoading = "LOADING",
};

// The language button names the language in English letters in both languages.
const ConsentTexts kRussianTexts{
    .Text_GDPR = {"ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", kAdNetworkName, "ДА", "НЕТ", "RUSSIAN"},
    .TextLoading = "ЗАГРУЗКА",
};

}  // namespace

const ConsentTexts* ConsentTexts::for_language(int language) {
    return pick_language(language, kEnglishTexts, kRussianTexts);
}

}  // namespace zv
