/*
 * Turns a store notice into the sentences the player reads, in English or Russian.
 * save_notice_text() picks the phrases by the notice's kind and joins them with the counts, the
 * name of the kept copy or the reason a save failed. The phrases are fragments that carry their
 * own spaces and punctuation, so a change to one has to be checked against its neighbours in the
 * joined text.
 */
#include "menu/save_notice_texts.h"

#include <cerrno>
#include <system_error>

namespace zv {

namespace {

// Both language tables fill this by position, so a member added or moved here must be added or
// moved in both. The two phrases for many need a "%d"; those for one have none.
struct Words {
    const char* restored;
    const char* restored_unread;
    const char* repaired;  // followed by the counts
    const char* taken_one;
    const char* taken;
    const char* reset_one;
    const char* reset;
    const char* started_anew;
    const char* not_saving;
    const char* save_failed;
    const char* try_again;
    const char* copy_kept;
};

constexpr Words kEnglish = {
    "Your save was damaged, so the game went on from its backup.",
    "Your save could not be read, so the game went on from its backup.",
    "Part of your save was damaged:",
    "1 value was restored from the backup",
    "%d values were restored from the backup",
    "1 value was reset to its default",
    "%d values were reset to their defaults",
    "Your save and its backup were damaged, so the game starts anew.",
    "The game is already running in another window. Progress made in this window will not be "
    "saved.",
    "Progress could not be saved: ",
    ". The game tries again at the next save.",
    " A copy of the damaged file was kept: ",
};

// The count phrases put the number last, after a colon, so the words before it need no plural
// forms.
constexpr Words kRussian = {
    "Сохранение было повреждено, игра продолжена с резервной копии.",
    "Сохранение не удалось прочитать, игра продолжена с резервной копии.",
    "Часть сохранения была повреждена:",
    "восстановлено из резервной копии: 1",
    "восстановлено из резервной копии: %d",
    "сброшено: 1",
    "сброшено: %d",
    "Сохранение и его резервная копия повреждены, игра начата заново.",
    "Игра уже запущена в другом окне. Прогресс в этом окне сохраняться не будет.",
    "Не удалось сохранить прогресс: ",
    ". Игра попробует снова при следующем сохранении.",
    " Копия повреждённого файла сохранена: ",
};

// Any language but 1 gets English, so a notice always has words, even where the menu's labels
// would be left alone.
const Words& words_for(int language) { return language == 1 ? kRussian : kEnglish; }

std::string with_count(const char* one, const char* many, int n) {
    if (n == 1) return one;
    std::string text = many;
    const auto at = text.find("%d");
    // Replaces the two characters of "%d". A phrase without it would make replace() throw, because
    // find() then returns npos.
    return text.replace(at, 2, std::to_string(n));
}

// The first part starts with a space and the second with a comma if there was a first. In English,
// 2 restored and 1 reset give " 2 values were restored from the backup, 1 value was reset to its
// default."
std::string counts(const Words& w, const StoreNotice& notice) {
    std::string out;
    if (notice.restored > 0) out += " " + with_count(w.taken_one, w.taken, notice.restored);
    if (notice.reset > 0)
        out +=
            std::string(out.empty() ? " " : ", ") + with_count(w.reset_one, w.reset, notice.reset);
    return out + ".";
}

std::string copy_kept(const Words& w, const StoreNotice& notice) {
    return notice.kept_as.empty() ? std::string() : w.copy_kept + notice.kept_as;
}

}  // namespace

// Gives a fragment with no capital and no full stop, because it is set between save_failed and
// try_again, which opens with the full stop.
std::string save_failure_reason(int error, int language) {
    const bool ru = language == 1;
    switch (error) {
        case ENOSPC:
            return ru ? "на устройстве не осталось места" : "no space left on the device";
        case EDQUOT:
            return ru ? "исчерпана дисковая квота" : "the disk quota is used up";
        case EROFS:
            return ru ? "папка сохранения доступна только для чтения"
                      : "the save folder is read-only";
        case EACCES:
        case EPERM:
            return ru ? "нет прав на запись в папку сохранения"
                      : "no permission to write the save folder";
        case EIO:
            return ru ? "ошибка диска" : "the disk reported an error";
        case EILSEQ:
            return ru ? "имя сохраняемого значения не является текстом"
                      : "a saved name is not valid text";
        default:
            break;
    }
    std::string message = std::generic_category().message(error);
    // The system's message may begin with a capital, which would look wrong after the colon. Only
    // A to Z is changed; any other first character stays.
    if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z')
        message[0] = static_cast<char>(message[0] - 'A' + 'a');
    // The system's message is not translated, so in Russian it stands in brackets after a Russian
    // phrase.
    return ru ? "ошибка записи (" + message + ")" : message;
}

std::string save_notice_text(const StoreNotice& notice, int language) {
    const Words& w = words_for(language);
    switch (notice.kind) {
        case StoreNotice::Kind::restored:
            // No kept copy selects the "could not be read" wording. Only resets are counted here,
            // as the whole save came from the backup. The brackets around the choice are needed,
            // since + binds tighter than ?:.
            return std::string(notice.kept_as.empty() ? w.restored_unread : w.restored) +
                   (notice.reset > 0 ? " " + with_count(w.reset_one, w.reset, notice.reset) + "."
                                     : std::string()) +
                   copy_kept(w, notice);
        case StoreNotice::Kind::repaired:
            return w.repaired + counts(w, notice) + copy_kept(w, notice);
        case StoreNotice::Kind::started_anew:
            return w.started_anew + copy_kept(w, notice);
        case StoreNotice::Kind::not_saving:
            return w.not_saving;
        case StoreNotice::Kind::save_failed:
            return w.save_failed + save_failure_reason(notice.error, language) + w.try_again;
    }
    // Reached only by a kind that has no case above; the text is then empty.
    return {};
}

}  // namespace zv
